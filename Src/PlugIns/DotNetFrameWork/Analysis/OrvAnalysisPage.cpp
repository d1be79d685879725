/*
 * Builds the controls that the analysis tool pages share and ties each one to an action property
 * through m_binder. A page's constructor calls the builder methods, which add rows to its grid and
 * register a binding for the named property. ReadActionData later fills all bound controls from an
 * action and WriteActionData stores them back. The action kept by the last read also serves the
 * browse buttons, which expand the edit's text with it.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace OrvAnalysisPages {

// Joins a prefix and a property name, so "edt" and "ReportFile" give the object name
// "edtReportFile".
QString ObjectName(const char* prefix, const char* property) { return QLatin1String(prefix) + QLatin1String(property); }

QToolButton* Button(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  return button;
}

}  // namespace OrvAnalysisPages

using namespace OrvAnalysisPages;

TOrvAnalysisPage::TOrvAnalysisPage(const QString& pageName, QWidget* parent) : QWidget(parent), m_pageName(pageName) {}

// Keeps the action for BrowseFile, so it must stay alive while the page can still browse.
// BeforeRead runs ahead of the binder so that a page can prepare its controls before values
// arrive.
void TOrvAnalysisPage::ReadActionData(TOrvAction* action) {
  m_action = action;
  BeforeRead(action);
  m_binder.Read(action);
}

void TOrvAnalysisPage::WriteActionData(TOrvAction* action) { m_binder.Write(action); }

void TOrvAnalysisPage::BrowseFile(QLineEdit* edit, const QString& filter, const QString& defaultExt) {
  QString file;
  try {
    // Before the first read there is no action, and the dialog then starts from the text as typed.
    file = m_action ? m_action->ExpandExpression(edit->text(), false) : edit->text();
  } catch (...) {
    file.clear();
  }
  // The edit changes only when the dialog reports success.
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), filter, defaultExt, file)) edit->setText(file);
}

QLineEdit* TOrvAnalysisPage::FileEdit(QGridLayout* grid, const QString& label, const char* property,
                                      const QString& filter, const QString& defaultExt) {
  // An empty QGridLayout already counts one row, so a first call uses rows 1 and 2 and the next
  // call starts at row 3.
  const int row = grid->rowCount();
  auto* edit = new QLineEdit(this);
  edit->setObjectName(ObjectName("edt", property));
  QToolButton* browse = Button(this, QStringLiteral("..."), ObjectName("btn", property));
  grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
  grid->addWidget(edit, row + 1, 0, 1, 2);
  grid->addWidget(browse, row + 1, 2);
  // The filter and extension are captured by copy because the references end with this call, long
  // before a click.
  connect(browse, &QToolButton::clicked, this,
          [this, edit, filter, defaultExt] { BrowseFile(edit, filter, defaultExt); });
  m_binder.Bind(property, edit);
  return edit;
}

QListWidget* TOrvAnalysisPage::FileList(QGridLayout* grid, const QString& label, const char* property,
                                        const QString& filter, QLineEdit** editOut) {
  const int row = grid->rowCount();
  auto* edit = new QLineEdit(this);
  edit->setObjectName(ObjectName("edt", property));
  QToolButton* browse = Button(this, QStringLiteral("..."), ObjectName("btn", property));
  QToolButton* add = Button(this, QStringLiteral("+"), ObjectName("btnAdd", property));
  auto* list = new QListWidget(this);
  list->setObjectName(ObjectName("lst", property));
  grid->addWidget(new QLabel(label, this), row, 0, 1, 3);
  grid->addWidget(edit, row + 1, 0);
  grid->addWidget(browse, row + 1, 1);
  grid->addWidget(add, row + 1, 2);
  grid->addWidget(list, row + 2, 0, 1, 3);
  connect(browse, &QToolButton::clicked, this, [this, edit, filter] { BrowseFile(edit, filter); });
  connect(add, &QToolButton::clicked, this, [edit, list] {
    // Empty text adds nothing; a text already in the list is added again.
    if (edit->text().isEmpty()) return;
    list->addItem(edit->text());
    edit->clear();
  });
  // The list is bound, not the edit, so text that was typed but not added with "+" is not written
  // to the action.
  m_binder.BindCustom(
      property,
      [list](const QVariant& v) {
        // Clearing first keeps a second read from doubling the lines.
        list->clear();
        list->addItems(v.toStringList());
      },
      [list] {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return QVariant(lines);
      });
  if (editOut) *editOut = edit;
  return list;
}

TOrvNameValueGrid* TOrvAnalysisPage::Grid(QGridLayout* layout, const char* property, const QString& nameTitle,
                                          const QString& valueTitle, bool uniqueNames) {
  const int row = layout->rowCount();
  // These object names do not depend on the property, unlike those of the file controls.
  auto* grid = Named(new TOrvNameValueGrid(nameTitle, valueTitle, this), "grdValues");
  grid->SetUniqueNames(uniqueNames);
  auto* add = Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd");
  auto* remove = Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete");
  grid->SetButtons(add, remove);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  layout->addWidget(grid, row, 0, 1, 2);
  layout->addLayout(buttons, row, 2);
  m_binder.BindCustom(
      property, [grid](const QVariant& v) { grid->SetLines(v.toStringList()); },
      [grid] { return QVariant(grid->Lines()); });
  return grid;
}
