/*
 * Declares an action with five stored properties and one script event. The property names are also
 * used as text by the page's binder and in the alias and help lists, so a rename has to be made
 * there as well.
 */
#pragma once

#include "Core/Sdk/TOrvAction.h"

// Read Text File: the whole file into a variable and/or line by line to the "OnReadLine" script.
class TOrvReadTextFileAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.textfile.read")
  Q_CLASSINFO("DisplayName", "Read Text File")
  Q_CLASSINFO("HelpTopic", "3260")
  Q_CLASSINFO("QuickHelp", "Plugins\\ReadTextFile.html")
  Q_CLASSINFO("Icon", "READTEXTFILE")
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(TVariableName OrvVariable MEMBER m_orvVariable)
  Q_PROPERTY(bool PutContentsInVar MEMBER m_putContentsInVar)
  Q_PROPERTY(bool EscapeVariables MEMBER m_escapeVariables)
  Q_PROPERTY(bool AllowSharedReading MEMBER m_allowSharedReading)
public:
  Q_INVOKABLE explicit TOrvReadTextFileAction(QObject* parent = nullptr);

  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  void GetPropertyAlias(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void InitialiseScriptParams(TOrvScript& script) override;

private:
  QString m_fileName;
  TVariableName m_orvVariable;
  bool m_putContentsInVar = false;
  // Counts only when the text goes into a variable: with m_putContentsInVar false or no variable
  // named, the script gets the lines unescaped.
  bool m_escapeVariables = true;
  bool m_allowSharedReading = false;
};
