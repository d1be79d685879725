/*
 * Gives the file pages their common behaviour: a page keeps the meta object of the action class it
 * edits and checks each action against it, so a null or foreign action leaves both page and action
 * untouched. Reading first lets the page fill its lists and then hands over to the binder, while
 * writing goes straight to the binder. The helpers for rows and browse buttons create widgets
 * owned by the page and leave their layout partly to the caller.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TOrvFilePageBase::TOrvFilePageBase(const QString& caption, const QMetaObject& actionClass, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_actionClass(&actionClass) {}

bool TOrvFilePageBase::Accepts(TOrvAction* action) const {
  return action && action->metaObject()->inherits(m_actionClass);
}

void TOrvFilePageBase::BeforeRead(TOrvAction*) {}

void TOrvFilePageBase::ReadActionData(TOrvAction* action) {
  if (!Accepts(action)) return;
  BeforeRead(action);
  m_binder.Read(action);
}

void TOrvFilePageBase::WriteActionData(TOrvAction* action) {
  if (Accepts(action)) m_binder.Write(action);
}

QToolButton* TOrvFilePageBase::AddBrowse(QLineEdit* edit, const char* name, const QString& title, const QString& filter,
                                         bool folderWithSlash) {
  auto* button = Named(new QToolButton(this), name);
  button->setText(QStringLiteral("..."));
  button->setToolTip(title);
  // An empty filter picks the folder dialog, and a cancelled dialog leaves the edit as it was.
  // With folderWithSlash, /data becomes /data/, while /data/ stays as it is.
  connect(button, &QToolButton::clicked, this, [this, edit, title, filter, folderWithSlash] {
    QString value = edit->text();
    if (filter.isEmpty()) {
      if (!ActionBrowseForDirectory(this, title, value)) return;
      if (folderWithSlash && !value.endsWith(QLatin1Char('/'))) value += QLatin1Char('/');
    } else if (!ActionBrowseForFile(this, title, filter, QString(), value)) {
      return;
    }
    edit->setText(value);
  });
  return button;
}

QLineEdit* TOrvFilePageBase::AddPathRow(QGridLayout* grid, int row, const QString& label, const char* name,
                                        const QString& hint) {
  auto* edit = Named(new QLineEdit(this), name);
  edit->setToolTip(hint);
  auto* caption = new QLabel(label, this);
  caption->setBuddy(edit);
  // Column 2 stays free for a browse button, which the caller adds.
  grid->addWidget(caption, row, 0);
  grid->addWidget(edit, row, 1);
  return edit;
}
