/*
 * Maintains the list of files given to resgen. Paths enter through the text field or a file
 * dialog, collect in the list widget, and travel to and from the action as one string list. The
 * list widget is the only store while the page is open.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenInputFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

TResGenInputFrame::TResGenInputFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  auto* entry = Named(new QLineEdit(this), "edtInputFile");
  auto* browse = Named(new QPushButton(QStringLiteral("..."), this), "btnInputFile");
  auto* entryRow = new QHBoxLayout;
  entryRow->addWidget(entry, 1);
  entryRow->addWidget(browse);
  AddRow(entryRow);
  auto* files = Named(new QListWidget(this), "lstInputFiles");
  auto* add = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("Remove"), this), "btnRemove");
  auto* clear = Named(new QPushButton(QStringLiteral("Clear"), this), "btnClear");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addWidget(clear);
  buttons->addStretch(1);
  AddRow(QString(), files);
  AddRow(buttons);
  AddRow(QString(),
         new QLabel(QStringLiteral("Multiple input file support only available when using SDK versions above 2.0."),
                    this));
  // Browsing here works on the text field only; the path joins the list when Add is pressed or the
  // page is written.
  connect(browse, &QPushButton::clicked, this, [this, entry] { GetFile(Current(), entry, kResourceFilter); });
  connect(add, &QPushButton::clicked, this, [this, entry, files] {
    // Typed text takes priority and is moved into the list. With an empty field, Add opens a
    // dialog and puts the choice straight into the list.
    if (!entry->text().isEmpty()) {
      files->addItem(entry->text());
      entry->clear();
      return;
    }
    QString chosen;
    if (ActionBrowseForFile(this, QStringLiteral("Select File"), kResourceFilter, QString(), chosen))
      files->addItem(chosen);
  });
  // Deleting an item also takes it out of its list widget. With no current item the pointer is
  // null and delete does nothing.
  connect(remove, &QPushButton::clicked, this, [files] { delete files->currentItem(); });
  connect(clear, &QPushButton::clicked, files, &QListWidget::clear);
  m_binder.BindCustom(
      "InputFiles",
      [files](const QVariant& v) {
        // Emptying first makes a read replace the list, so reading twice does not double the
        // entries.
        files->clear();
        files->addItems(v.toStringList());
      },
      [entry, files] {
        // A file typed but not added is what the user meant too; taken once, so a second write adds nothing.
        if (!entry->text().isEmpty()) {
          files->addItem(entry->text());
          entry->clear();
        }
        // Paths are returned in display order, and duplicates are kept.
        QStringList list;
        for (int i = 0; i < files->count(); ++i) list << files->item(i)->text();
        return QVariant(list);
      });
}
