#include "OrvPropertyEditors.h"

#include "OrvUIServices.h"
#include "TOrvAction.h"

TOrvPropertyEditor::TOrvPropertyEditor(QObject* parent) : QObject(parent) {}

bool TOrvPropertyEditor::Edit(TOrvAction*, const QString&, QWidget*) { return false; }

QString TOrvPropertyEditor::Value(TOrvAction* action, const QString& propertyName) {
  return action->property(propertyName.toLatin1().constData()).toString();
}

void TOrvPropertyEditor::SetValue(TOrvAction* action, const QString& propertyName, const QString& value) {
  action->setProperty(propertyName.toLatin1().constData(), value);
}

TFileNameEdit::TFileNameEdit(QObject* parent) : TOrvPropertyEditor(parent) {}

bool TFileNameEdit::Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) {
  QString fileName = Value(action, propertyName);
  if (!ActionBrowseForFile(parent, m_title, m_filter, m_defaultExt, fileName)) return false;
  SetValue(action, propertyName, fileName);
  return true;
}

TSelectDirectoryEditor::TSelectDirectoryEditor(QObject* parent) : TOrvPropertyEditor(parent) {}

bool TSelectDirectoryEditor::Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) {
  QString directory = Value(action, propertyName);
  if (!ActionBrowseForDirectory(parent, m_title, directory)) return false;
  SetValue(action, propertyName, directory);
  return true;
}
