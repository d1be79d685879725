#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
class TOrvAction;

// What an editor offers in the inspector; the values are the designer's own.
enum TOrvEditorAttribute : int {
  eaNone = 0,
  eaValueList = 0x02,  // a drop-down of GetValues
  eaDialog = 0x08,     // a "..." button that runs Edit
};

// Base of the inspector's property editors: edits one property of an action
// in place, through the host's dialogs. Registered by class, created per use.
class ORVCOREGUI_EXPORT TOrvPropertyEditor : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvPropertyEditor(QObject* parent = nullptr);

  virtual int GetAttributes() const;
  // The text the inspector shows for the value, and the value a typed or chosen text gives.
  virtual QString GetValueText(TOrvAction* action, const QString& propertyName);
  virtual void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text);
  // The choices of a value-list editor.
  virtual void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values);
  // True when the user changed the value.
  virtual bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent);

protected:
  static QString Value(TOrvAction* action, const QString& propertyName);
  static void SetValue(TOrvAction* action, const QString& propertyName, const QString& value);
};

// An editor offering a fixed list of texts; derived editors fill GetValues and
// may map texts to other values (ordinals) in GetValueText/SetValueText.
class ORVCOREGUI_EXPORT TOrvValueListPropertyEditor : public TOrvPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvValueListPropertyEditor(QObject* parent = nullptr);
  int GetAttributes() const override;
};

// An editor that opens a dialog from the "..." button.
class ORVCOREGUI_EXPORT TOrvDialogPropertyEditor : public TOrvPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvDialogPropertyEditor(QObject* parent = nullptr);
  int GetAttributes() const override;
};

// Picks a file name; derived editors set the default extension, filter and title.
class ORVCOREGUI_EXPORT TFileNameEdit : public TOrvDialogPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileNameEdit(QObject* parent = nullptr);
  bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) override;

  QString DefaultExt() const { return m_defaultExt; }
  QString Filter() const { return m_filter; }
  QString Title() const { return m_title; }

protected:
  QString m_defaultExt;
  QString m_filter = QStringLiteral("All Files(*.*)|*.*");
  QString m_title = QStringLiteral("Select File");
};

// Picks a folder.
class ORVCOREGUI_EXPORT TSelectDirectoryEditor : public TOrvDialogPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSelectDirectoryEditor(QObject* parent = nullptr);
  bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) override;

  QString Title() const { return m_title; }

protected:
  QString m_title = QStringLiteral("Select Directory");
};

// The variables the edited action sees, sorted, as a value list.
class ORVCOREGUI_EXPORT TVariablesListPropertyEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVariablesListPropertyEditor(QObject* parent = nullptr);
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};
