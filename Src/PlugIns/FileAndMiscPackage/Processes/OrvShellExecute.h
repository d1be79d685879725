#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Shell Execute: hands one document or program to the desktop with a verb and
// may wait a minute for the process it started.
class TOrvShellExecute : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.shell.execute")
  Q_CLASSINFO("DisplayName", "Shell Execute")
  Q_CLASSINFO("HelpTopic", "3200")
  Q_CLASSINFO("QuickHelp", "Plugins\\ShellExecute.html")
  Q_CLASSINFO("Icon", "HSHELLEXECUTE")
  Q_PROPERTY(QString FileSpec READ FileSpec WRITE SetFileSpec)
  // The verb, used as stored and never expanded.
  Q_PROPERTY(QString Action MEMBER m_action)
  Q_PROPERTY(QString Parameters MEMBER m_parameters)
  Q_PROPERTY(QString WorkingDir MEMBER m_workingDir)
  Q_PROPERTY(bool WaitForCompletion MEMBER m_waitForCompletion)
public:
  Q_INVOKABLE explicit TOrvShellExecute(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;

  const QString& FileSpec() const { return m_fileSpec; }
  // A new value with wildcards is refused with a message box; the old one stays.
  void SetFileSpec(const QString& value);

  static QString WildcardMessage();
  // The setter's test, shared with the page: the message box when text has wildcards.
  // The message goes to the dialogs `from` finds (the action: its run's).
  static bool CheckNoWildcards(const QString& text, bool showMessage, const QObject* from = nullptr);

protected:
  // How long WaitForCompletion waits for the started process.
  virtual int WaitLimitMs() const { return 60000; }

private:
  QString m_fileSpec;
  QString m_action = QStringLiteral("print");
  QString m_parameters;
  QString m_workingDir;
  bool m_waitForCompletion = false;
};
