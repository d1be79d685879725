#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QStringList>

// Writes the values of chosen variables, or of all, to the build log.
class TOrvLogVariablesAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.variables.logvalues")
  Q_CLASSINFO("DisplayName", "Log Variable Values")
  Q_CLASSINFO("HelpTopic", "6170")
  Q_CLASSINFO("QuickHelp", "Plugins\\LogVariableValues.html")
  Q_CLASSINFO("Icon", "LOGVARIABLEVALS")
  // The list is stored through its text.
  Q_PROPERTY(QStringList VariablesToLog READ VariablesToLog)
  Q_PROPERTY(QString VariableStorageString READ VariableStorageString WRITE SetVariableStorageString)
  Q_PROPERTY(bool FailIfNotDefined MEMBER m_failIfNotDefined)
  Q_PROPERTY(bool LogAllVariables MEMBER m_logAllVariables)
public:
  Q_INVOKABLE explicit TOrvLogVariablesAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  const QStringList& VariablesToLog() const { return m_variablesToLog; }
  QStringList& VariablesToLog() { return m_variablesToLog; }
  QString VariableStorageString() const;
  void SetVariableStorageString(const QString& text);

  // "Old=New" lines: every entry naming Old (any case) becomes New.
  void RenameVariableReference(const QStringList& renames);

private:
  bool LogSelected();
  bool LogAll();
  static TOrvPropertyTable PropertyTable();

  QStringList m_variablesToLog;
  bool m_failIfNotDefined = true;
  bool m_logAllVariables = false;
};
