/*
 * Turns lists of field descriptions into property pages and carries values between their controls
 * and an action's properties. A frame's constructor passes its list to Build, which creates the
 * controls and records each field with its widget in m_bound; Read and Write later walk m_bound
 * and pick the conversion by the widget's type. Read also keeps the action pointer, because some
 * browse buttons use it when clicked, so the page should be read before the user works with it.
 * The main frame lets its base class handle its own part of the action first, then does the same
 * for the fields.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCodePageForm.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetResourceListEditForm.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

using namespace OrvCompilerPages;

// The caller's list may be destroyed after the call, since the click handlers and m_bound hold
// copies of the field. Its control and property names are copied as bare pointers, though, so they
// must refer to lasting strings such as literals.
void TOrvCompilerFields::Build(QWidget* page, QGridLayout* grid, const std::vector<TOrvCompilerField>& fields) {
  int row = grid->rowCount();
  for (const TOrvCompilerField& field : fields) {
    QWidget* widget = nullptr;
    QToolButton* browse = nullptr;
    if (field.kind == F::Check) {
      widget = new QCheckBox(field.text, page);
      grid->addWidget(widget, row, 0, 1, 3);
    } else if (field.kind == F::NameValues) {
      auto* grid2 = new TOrvNameValueGrid(QStringLiteral("Package"), QStringLiteral("Association"), page);
      auto* add = new QPushButton(QStringLiteral("&Add"), page);
      auto* del = new QPushButton(QStringLiteral("&Delete"), page);
      grid2->SetButtons(add, del);  // which connects them; a second connection would delete two rows a click
      Named(add, "btnAdd");
      Named(del, "btnDelete");
      widget = grid2;
      grid->addWidget(widget, row, 0, 1, 2);
      auto* buttons = new QVBoxLayout;
      buttons->addWidget(add);
      buttons->addWidget(del);
      buttons->addStretch(1);
      grid->addLayout(buttons, row, 2);
    } else {
      grid->addWidget(new QLabel(field.text, page), row, 0);
      if (field.kind == F::IndexCombo) {
        auto* combo = new QComboBox(page);
        combo->addItems(field.items);
        widget = combo;
      } else {
        widget = new QLineEdit(page);
      }
      grid->addWidget(widget, row, 1);
      const bool hasBrowse = field.kind == F::Path || field.kind == F::File || field.kind == F::Folder ||
                             field.kind == F::CodePage || field.kind == F::Resources;
      if (hasBrowse) {
        browse = new QToolButton(page);
        browse->setText(QStringLiteral("..."));
        // The first three characters of the control name are taken as its prefix and replaced, so
        // txtDoco gets a button named btnDoco.
        browse->setObjectName(QStringLiteral("btn") + QLatin1String(field.control).mid(3));
        grid->addWidget(browse, row, 2);
      }
    }
    widget->setObjectName(QLatin1String(field.control));
    ++row;
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (field.kind == F::CodePage) {
      auto* label = Named(new QLabel(page), "lblCodePage");
      // The name label has a row of its own, so a code-page field moves the counter twice: edit in
      // row 4, label in row 5, next field in row 6.
      grid->addWidget(label, row++, 1);
      QObject::connect(edit, &QLineEdit::textChanged, label,
                       [label](const QString& t) { label->setText(CodePageName(t)); });
      QObject::connect(browse, &QToolButton::clicked, page, [page, edit] {
        TCodePageForm form(page);
        if (OrvExecDialog(form) == QDialog::Accepted) edit->setText(QString::number(form.CodePage()));
      });
    } else if (field.kind == F::Path) {
      // Capturing this means m_action is looked up at click time, so the dialog works with the
      // action of the latest Read or SetAction. It also ties the handler to this object's address,
      // which holds because the object is a member of the page.
      QObject::connect(browse, &QToolButton::clicked, page, [this, field, edit] {
        QString text = edit->text();
        if (EditPath(m_action, text, field.caption, field.title, field.fileSpec, 0, field.separator,
                     field.selectFile ? poSelectFile : poSelectDir, field.hideBrowse))
          edit->setText(text);
      });
    } else if (field.kind == F::File) {
      QObject::connect(browse, &QToolButton::clicked, page,
                       [this, field, edit] { GetFile(m_action, edit, field.filter); });
    } else if (field.kind == F::Folder) {
      QObject::connect(browse, &QToolButton::clicked, page, [this, field, edit, page] {
        // Browsing starts from the expanded form of the text. On acceptance the resulting folder
        // replaces what was typed; on cancel the edit keeps its text.
        QString folder = OrvExpandForPage(m_action, edit->text(), QString());
        if (ActionBrowseForDirectory(page, field.title, folder)) edit->setText(folder);
      });
    } else if (field.kind == F::Resources) {
      QObject::connect(browse, &QToolButton::clicked, page, [edit, page] {
        QString list = edit->text();
        if (EditResourceList(page, QStringLiteral("Resource Files"), kResourceListFilter, list)) edit->setText(list);
      });
    }
    m_bound.push_back({field, widget});
  }
}

void TOrvCompilerFields::Read(TOrvAction* action) {
  m_action = action;
  for (const TBound& b : m_bound) {
    // A value that is not valid converts to false, 0, empty text or an empty list, so the controls
    // are reset instead of keeping what a previous action left in them.
    const QVariant value = action->property(b.field.property);
    if (auto* check = qobject_cast<QCheckBox*>(b.widget))
      check->setChecked(value.toBool());
    else if (auto* combo = qobject_cast<QComboBox*>(b.widget))
      combo->setCurrentIndex(value.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(b.widget)) {
      edit->setText(value.toString());
      // The code page's name follows the edit, also when the text did not change.
      if (b.field.kind == F::CodePage)
        if (auto* label = b.widget->parentWidget()->findChild<QLabel*>(QStringLiteral("lblCodePage")))
          label->setText(CodePageName(edit->text()));
    } else if (auto* grid = qobject_cast<TOrvNameValueGrid*>(b.widget))
      grid->SetLines(value.toStringList());
  }
}

void TOrvCompilerFields::Write(TOrvAction* action) {
  for (const TBound& b : m_bound) {
    QVariant value;
    if (auto* check = qobject_cast<QCheckBox*>(b.widget))
      value = check->isChecked();
    else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
      // No current item means Read met an index outside the list. Skipping keeps the action's own
      // value: with two items, a stored 5 selects nothing (-1), and after Write the property is
      // still 5.
      if (combo->currentIndex() < 0) continue;
      value = combo->currentIndex();
    } else if (auto* edit = qobject_cast<QLineEdit*>(b.widget))
      value = edit->text();
    else if (auto* grid = qobject_cast<TOrvNameValueGrid*>(b.widget))
      value = grid->Lines();
    action->setProperty(b.field.property, value);
  }
}

TOrvCompilerFieldsFrame::TOrvCompilerFieldsFrame(const QString& caption, const std::vector<TOrvCompilerField>& fields,
                                                 QWidget* parent)
    : QWidget(parent), m_caption(caption) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  layout->addStretch(1);
  m_fields.Build(this, grid, fields);
}

void TOrvCompilerFieldsFrame::ReadActionData(TOrvAction* action) { m_fields.Read(action); }
void TOrvCompilerFieldsFrame::WriteActionData(TOrvAction* action) { m_fields.Write(action); }

TOrvCompilerMainFrame::TOrvCompilerMainFrame(const std::vector<TOrvCompilerField>& fields, QWidget* parent)
    : TDotNetToolBaseFrame(parent) {
  auto* grid = new QGridLayout;
  // The cast is unchecked and relies on the base constructor having installed a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Inserting at count - 1 puts the fields before the base layout's last item, which stays at the
  // bottom. With two items the grid becomes index 1 and the former second item index 2.
  layout->insertLayout(layout->count() - 1, grid);
  m_fields.Build(this, grid, fields);
}

void TOrvCompilerMainFrame::ReadActionData(TOrvAction* action) {
  TDotNetToolBaseFrame::ReadActionData(action);
  m_fields.Read(action);
}

void TOrvCompilerMainFrame::WriteActionData(TOrvAction* action) {
  TDotNetToolBaseFrame::WriteActionData(action);
  m_fields.Write(action);
}
