#pragma once

#include "OrvCoreGuiExport.h"

#include <QObject>
#include <QString>

class QWidget;
class TOrvAction;

// Base of the inspector's property editors: edits one property of an action
// in place, through the host's dialogs. Registered by class, created per use.
class ORVCOREGUI_EXPORT TOrvPropertyEditor : public QObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvPropertyEditor(QObject* parent = nullptr);
  // True when the user changed the value.
  virtual bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent);

protected:
  static QString Value(TOrvAction* action, const QString& propertyName);
  static void SetValue(TOrvAction* action, const QString& propertyName, const QString& value);
};

// Picks a file name; derived editors set the default extension, filter and title.
class ORVCOREGUI_EXPORT TFileNameEdit : public TOrvPropertyEditor {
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
class ORVCOREGUI_EXPORT TSelectDirectoryEditor : public TOrvPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSelectDirectoryEditor(QObject* parent = nullptr);
  bool Edit(TOrvAction* action, const QString& propertyName, QWidget* parent) override;

  QString Title() const { return m_title; }

protected:
  QString m_title = QStringLiteral("Select Directory");
};
