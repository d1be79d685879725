/*
 * Declares an action whose settings are plain members exposed by name as Qt properties, so a
 * designer page can read and write them through the meta-object system without accessors. Source
 * and destination are described alike, by a type beside a file name and a variable name.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Expands the variable references inside a text taken from a file or a
// variable, and writes the result back or elsewhere.
class TOrvReplaceVariablesAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.variable.replace")
  Q_CLASSINFO("DisplayName", "Replace Variables")
  Q_CLASSINFO("HelpTopic", "7770")
  Q_CLASSINFO("QuickHelp", "Plugins\\ReplaceVars.html")
  Q_CLASSINFO("Icon", "REPLACEVARS")
  Q_PROPERTY(TOrvReplaceDataType SourceType MEMBER m_sourceType)
  Q_PROPERTY(QString SourceFile MEMBER m_sourceFile)
  Q_PROPERTY(TVariableName SourceVariable MEMBER m_sourceVariable)
  Q_PROPERTY(bool WriteBackToSource MEMBER m_writeBackToSource)
  Q_PROPERTY(TOrvReplaceDataType DestType MEMBER m_destType)
  Q_PROPERTY(QString DestFile MEMBER m_destFile)
  Q_PROPERTY(TVariableName DestVariable MEMBER m_destVariable)
  Q_PROPERTY(bool FailOnVariableErrors MEMBER m_failOnVariableErrors)
  Q_PROPERTY(bool WriteToLog MEMBER m_writeToLog)
  Q_PROPERTY(bool IgnoreDollarExpressions MEMBER m_ignoreDollarExpressions)
  Q_PROPERTY(bool IgnorePercentExpressions MEMBER m_ignorePercentExpressions)
public:
  // Zero stands for a variable, although both members of this type start as rfFile through their
  // initialisers.
  enum TOrvReplaceDataType : int { rfVariable = 0, rfFile = 1 };
  Q_ENUM(TOrvReplaceDataType)

  Q_INVOKABLE explicit TOrvReplaceVariablesAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;

private:
  bool Replace();

  TOrvReplaceDataType m_sourceType = rfFile;
  QString m_sourceFile;
  TVariableName m_sourceVariable;
  // While this is true the property page disables its destination controls, so the three
  // destination members below may hold values the user cannot edit there.
  bool m_writeBackToSource = true;
  TOrvReplaceDataType m_destType = rfFile;
  QString m_destFile;
  TVariableName m_destVariable;
  bool m_failOnVariableErrors = true;
  bool m_writeToLog = false;
  bool m_ignoreDollarExpressions = false;
  bool m_ignorePercentExpressions = false;
};
