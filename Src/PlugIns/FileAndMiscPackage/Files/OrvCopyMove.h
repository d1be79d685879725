#pragma once

#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>

// Copy File(s) and Move File(s): one logic class, the two published classes
// differ only in their verbs and in the call that transfers a file.
class TCustomCopyFilesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec READ FileSpec WRITE SetFileSpec)
  Q_PROPERTY(QString Target READ Target WRITE SetTarget)
  Q_PROPERTY(bool Force READ Force WRITE SetForce)
  Q_PROPERTY(bool TargetIsDir READ TargetIsDir WRITE SetTargetIsDir)
  Q_PROPERTY(bool FailIfExists READ FailIfExists WRITE SetFailIfExists)
  Q_PROPERTY(bool Overwrite READ Overwrite WRITE SetOverwrite)
  Q_PROPERTY(bool OverwriteReadOnly READ OverwriteReadOnly WRITE SetOverwriteReadOnly)
  // Recurse is published by Copy File(s) only, so a move never recurses.
  Q_PROPERTY(bool ClearAttributes READ ClearAttributes WRITE SetClearAttributes)
  Q_PROPERTY(bool FailIfZeroFiles READ FailIfZeroFiles WRITE SetFailIfZeroFiles)
  Q_PROPERTY(int FilesAffected READ FilesAffected)
  Q_PROPERTY(bool LogFilesAffected READ LogFilesAffected WRITE SetLogFilesAffected)
public:
  explicit TCustomCopyFilesAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  virtual QString Verb() = 0;
  virtual QString VerbTrans() = 0;
  // Transfers one file; on failure the system error code is left in LastTransferError().
  virtual bool DoCopyMove(const QString& source, const QString& target) = 0;
  virtual QString VerbPast() = 0;

  const QString& FileSpec() const { return m_fileSpec; }
  void SetFileSpec(const QString& value);
  const QString& Target() const { return m_target; }
  void SetTarget(const QString& value) { m_target = value; }
  bool Force() const { return m_force; }
  void SetForce(bool value) { m_force = value; }
  bool TargetIsDir() const { return m_targetIsDir; }
  void SetTargetIsDir(bool value);
  bool FailIfExists() const { return m_failIfExists; }
  void SetFailIfExists(bool value) { m_failIfExists = value; }
  bool Overwrite() const { return m_overwrite; }
  void SetOverwrite(bool value) { m_overwrite = value; }
  bool OverwriteReadOnly() const { return m_overwriteReadOnly; }
  void SetOverwriteReadOnly(bool value) { m_overwriteReadOnly = value; }
  bool Recurse() const { return m_recurse; }
  void SetRecurse(bool value);
  bool ClearAttributes() const { return m_clearAttributes; }
  void SetClearAttributes(bool value) { m_clearAttributes = value; }
  bool FailIfZeroFiles() const { return m_failIfZeroFiles; }
  void SetFailIfZeroFiles(bool value) { m_failIfZeroFiles = value; }
  int FilesAffected() const { return m_filesAffected; }
  bool LogFilesAffected() const { return m_logFilesAffected; }
  void SetLogFilesAffected(bool value) { m_logFilesAffected = value; }

  int LastTransferError() const { return m_lastError; }

  // Percentage of a transfer, a half rounded to the even neighbour; 0 for an empty file.
  static int ProgressPercent(qint64 transferred, qint64 total);

protected:
  // The progress routine handed to the platform's transfer.
  void TransferProgress(qint64 transferred, qint64 total);
  void SetLastTransferError(int code) { m_lastError = code; }

private:
  bool TransferTree(const QString& spec, const QString& target);
  // Creates the target's folders first when Force is set.
  bool TransferFile(const QString& source, const QString& target);
  bool ProcessFile(const QString& source, const QString& target);
  void LogFailure(const QString& source, const QString& target, const QString& reason);
  void CloseFilesGroup();

  QString m_fileSpec;
  QString m_target;
  bool m_force = false;
  bool m_targetIsDir = false;
  bool m_failIfExists = false;
  bool m_overwrite = true;
  bool m_overwriteReadOnly = false;
  bool m_recurse = false;
  bool m_clearAttributes = false;
  bool m_failIfZeroFiles = true;
  int m_filesAffected = 0;
  bool m_logFilesAffected = true;

  // Run-time state of the current transfer.
  QString m_progressText;
  int m_lastPercent = 0;
  int m_lastError = 0;
  bool m_groupOpen = false;
  QString m_targetRoot;  // the run's target without trailing separator
};

class TCopyFilesAction : public TCustomCopyFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.copy")
  Q_PROPERTY(bool Recurse READ Recurse WRITE SetRecurse)
public:
  Q_INVOKABLE explicit TCopyFilesAction(QObject* parent = nullptr);

  QString Verb() override;
  QString VerbTrans() override;
  bool DoCopyMove(const QString& source, const QString& target) override;
  QString VerbPast() override;

  QString GetActionName() override;
  int GetHelpTopicID() override;
  QString GetQuickHelpFilename() override;
};

class TMoveFilesAction : public TCustomCopyFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.move")
public:
  Q_INVOKABLE explicit TMoveFilesAction(QObject* parent = nullptr);

  QString Verb() override;
  QString VerbTrans() override;
  bool DoCopyMove(const QString& source, const QString& target) override;
  QString VerbPast() override;

  QString GetActionName() override;
  int GetHelpTopicID() override;
  QString GetQuickHelpFilename() override;
};
