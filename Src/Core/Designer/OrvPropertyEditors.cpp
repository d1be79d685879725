/*
 * Reads and writes an action's property by name as text, through Qt's property system. The base
 * class supplies plain text access and offers neither list nor dialog; derived editors announce
 * what they add through GetAttributes. The dialog editors read the current value, let the user
 * change a local copy, and store it when the browse call succeeds.
 */
#include "Core/Designer/OrvPropertyEditors.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

TOrvPropertyEditor::TOrvPropertyEditor(QObject* parent) : QObject(parent) {}

int TOrvPropertyEditor::GetAttributes() const { return eaNone; }

QString TOrvPropertyEditor::GetValueText(TOrvAction* action, const QString& propertyName) {
  return Value(action, propertyName);
}

void TOrvPropertyEditor::SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) {
  SetValue(action, propertyName, text);
}

void TOrvPropertyEditor::GetValues(TOrvAction*, const QString&, QStringList&) {}

bool TOrvPropertyEditor::Edit(TOrvAction*, const QString&, QWidget*) { return false; }

// A name the action does not know gives an invalid QVariant, and so an empty string.
QString TOrvPropertyEditor::Value(TOrvAction* action, const QString& propertyName) {
  return action->property(propertyName.toLatin1().constData()).toString();
}

// Qt converts the text to the property's declared type, so "12" reaches an integer property as 12.
void TOrvPropertyEditor::SetValue(TOrvAction* action, const QString& propertyName, const QString& value) {
  action->setProperty(propertyName.toLatin1().constData(), value);
}

TOrvValueListPropertyEditor::TOrvValueListPropertyEditor(QObject* parent) : TOrvPropertyEditor(parent) {}

int TOrvValueListPropertyEditor::GetAttributes() const { return eaValueList; }

TOrvDialogPropertyEditor::TOrvDialogPropertyEditor(QObject* parent) : TOrvPropertyEditor(parent) {}

int TOrvDialogPropertyEditor::GetAttributes() const { return eaDialog; }

TFileNameEdit::TFileNameEdit(QObject* parent) : TOrvDialogPropertyEditor(parent) {}

bool TFileNameEdit::Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) {
  QString fileName = Value(action, propertyName);
  // Cancelling returns before SetValue, so the action is left untouched and the caller learns that
  // nothing changed.
  if (!ActionBrowseForFile(parent, m_title, m_filter, m_defaultExt, fileName)) return false;
  SetValue(action, propertyName, fileName);
  return true;
}

TSelectDirectoryEditor::TSelectDirectoryEditor(QObject* parent) : TOrvDialogPropertyEditor(parent) {}

bool TSelectDirectoryEditor::Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) {
  QString directory = Value(action, propertyName);
  if (!ActionBrowseForDirectory(parent, m_title, directory)) return false;
  SetValue(action, propertyName, directory);
  return true;
}

TVariablesListPropertyEditor::TVariablesListPropertyEditor(QObject* parent) : TOrvValueListPropertyEditor(parent) {}

// The names are sorted on their own and then appended, so entries already in values stay in front.
void TVariablesListPropertyEditor::GetValues(TOrvAction* action, const QString&, QStringList& values) {
  QStringList names = action->GetVariablesList(false);
  names.sort(Qt::CaseInsensitive);
  values << names;
}
