#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Shell Execute: hands one document or program to the desktop with a verb and
// may wait a minute for the process it started.
class TOrvShellExecute : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.shell.execute")
  Q_PROPERTY(QString FileSpec READ FileSpec WRITE SetFileSpec)
  Q_PROPERTY(QString Action READ Action WRITE SetAction)
  Q_PROPERTY(QString Parameters READ Parameters WRITE SetParameters)
  Q_PROPERTY(QString WorkingDir READ WorkingDir WRITE SetWorkingDir)
  Q_PROPERTY(bool WaitForCompletion READ WaitForCompletion WRITE SetWaitForCompletion)
public:
  Q_INVOKABLE explicit TOrvShellExecute(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  QString GetQuickHelpFilename() override;
  int GetHelpTopicID() override;
  QString GetActionName() override;

  const QString& FileSpec() const { return m_fileSpec; }
  // A new value with wildcards is refused with a message box; the old one stays.
  void SetFileSpec(const QString& value);
  const QString& Action() const { return m_action; }
  void SetAction(const QString& value);
  const QString& Parameters() const { return m_parameters; }
  void SetParameters(const QString& value);
  const QString& WorkingDir() const { return m_workingDir; }
  void SetWorkingDir(const QString& value);
  bool WaitForCompletion() const { return m_waitForCompletion; }
  void SetWaitForCompletion(bool value);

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
