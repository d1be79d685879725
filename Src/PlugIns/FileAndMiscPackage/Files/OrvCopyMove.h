#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Copy File(s) and Move File(s): one logic class, the two published classes
// differ only in their verbs and in the call that transfers a file.
class TCustomCopyFilesAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec READ FileSpec WRITE SetFileSpec)
  Q_PROPERTY(QString Target MEMBER m_target)
  Q_PROPERTY(bool Force MEMBER m_force)
  Q_PROPERTY(bool TargetIsDir READ TargetIsDir WRITE SetTargetIsDir)
  Q_PROPERTY(bool FailIfExists MEMBER m_failIfExists)
  Q_PROPERTY(bool Overwrite MEMBER m_overwrite)
  Q_PROPERTY(bool OverwriteReadOnly MEMBER m_overwriteReadOnly)
  // Recurse is published by Copy File(s) only, so a move never recurses.
  Q_PROPERTY(bool ClearAttributes MEMBER m_clearAttributes)
  Q_PROPERTY(bool FailIfZeroFiles MEMBER m_failIfZeroFiles)
  Q_PROPERTY(int FilesAffected READ FilesAffected)
  Q_PROPERTY(bool LogFilesAffected MEMBER m_logFilesAffected)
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
  // A spec with wildcards makes the target a directory.
  void SetFileSpec(const QString& value);
  bool TargetIsDir() const { return m_targetIsDir; }
  // False also clears Recurse.
  void SetTargetIsDir(bool value);
  bool Recurse() const { return m_recurse; }
  // True also sets TargetIsDir.
  void SetRecurse(bool value);
  int FilesAffected() const { return m_filesAffected; }

  int LastTransferError() const { return m_lastError; }

  // Percentage of a transfer, a half rounded to the even neighbour; 0 for an empty file.
  static int ProgressPercent(qint64 transferred, qint64 total);

protected:
  // The progress routine handed to the platform's transfer.
  void TransferProgress(qint64 transferred, qint64 total);
  void SetLastTransferError(int code) { m_lastError = code; }

  // Settings; the transfers of the derived classes read them too.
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
  bool m_logFilesAffected = true;

private:
  bool TransferTree(const QString& spec, const QString& target);
  // Creates the target's folders first when Force is set.
  bool TransferFile(const QString& source, const QString& target);
  bool ProcessFile(const QString& source, const QString& target);
  void LogFailure(const QString& source, const QString& target, const QString& reason);
  void CloseFilesGroup();
  TOrvPropertyTable PropertyTable();

  int m_filesAffected = 0;

  // Run-time state of the current transfer.
  QString m_progressText;
  int m_lastPercent = 0;
  int m_lastError = 0;
  bool m_groupOpen = false;
  QString m_targetRoot;  // the run's target without trailing separator
  // What this run made or saw, so that each folder is created or looked up
  // once and files in folders it created are not looked up at all.
  QSet<QString> m_seenFolders;     // existed before, or created: no mkpath needed
  QSet<QString> m_createdFolders;  // created by this run, so empty but for what it wrote
  QSet<QString> m_writtenTargets;  // targets written in folders this run created

protected:
  // Set while the file in transfer is known not to exist yet.
  bool m_targetKnownAbsent = false;
};

class TCopyFilesAction : public TCustomCopyFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.copy")
  Q_CLASSINFO("DisplayName", "Copy File(s)")
  Q_CLASSINFO("HelpTopic", "554")
  Q_CLASSINFO("QuickHelp", "Plugins\\CopyFiles.html")
  Q_CLASSINFO("Icon", "HCOPYFILES")
  Q_PROPERTY(bool Recurse READ Recurse WRITE SetRecurse)
public:
  Q_INVOKABLE explicit TCopyFilesAction(QObject* parent = nullptr);

  QString Verb() override;
  QString VerbTrans() override;
  bool DoCopyMove(const QString& source, const QString& target) override;
  QString VerbPast() override;
};

class TMoveFilesAction : public TCustomCopyFilesAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.files.move")
  Q_CLASSINFO("DisplayName", "Move File(s)")
  Q_CLASSINFO("HelpTopic", "555")
  Q_CLASSINFO("QuickHelp", "Plugins\\MoveFiles.html")
  Q_CLASSINFO("Icon", "HMOVEFILES")
public:
  Q_INVOKABLE explicit TMoveFilesAction(QObject* parent = nullptr);

  QString Verb() override;
  QString VerbTrans() override;
  bool DoCopyMove(const QString& source, const QString& target) override;
  QString VerbPast() override;
};
