/*
 * Declares an action that keeps its copy settings as named properties over private members and
 * overrides the steps of running an external program. The pages and the meta-object system reach
 * the settings by property name, while the overrides read the members directly. One further
 * member, which is not a property, tracks the temporary exclude file between building the command
 * line and cleaning up.
 */
#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QDate>
#include <QString>
#include <QStringList>

// XCopy: runs the system folder's xcopy.exe with a command line built from
// its settings; the exclude list goes to the tool in a temporary file.
class TOrvXCopyAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.xcopy")
  Q_CLASSINFO("DisplayName", "XCopy")
  Q_CLASSINFO("HelpTopic", "3240")
  Q_CLASSINFO("QuickHelp", "Plugins\\XCopy.html")
  Q_CLASSINFO("Icon", "HXCOPY")
public:
  // The values 0 to 3 are also the positions of the mode buttons on the Main page, so a new mode
  // must be added in the same place in both.
  enum TOrvXCopyMode : int { mdNormal, mdRecursive, mdTest, mdDirStructure };
  Q_ENUM(TOrvXCopyMode)
  enum TOrvXCopyLogMode : int { logNormal, logQuiet, logVerbose };
  // These values follow the order of the logging buttons in the same way. logNormal adds no
  // switch.
  Q_ENUM(TOrvXCopyLogMode)

private:
  // Property names are looked up as strings by the pages, so renaming one breaks its binding
  // without a compile error.
  Q_PROPERTY(QString Source MEMBER m_source)
  Q_PROPERTY(QString Destination MEMBER m_destination)
  Q_PROPERTY(QStringList ExcludeFiles MEMBER m_excludeFiles)
  Q_PROPERTY(TOrvXCopyMode XCopyMode MEMBER m_xCopyMode)
  Q_PROPERTY(TOrvXCopyLogMode XCopyLogMode MEMBER m_xCopyLogMode)
  Q_PROPERTY(bool CopyEmptyDirectories MEMBER m_copyEmptyDirectories)
  Q_PROPERTY(bool OnlyArchiveFiles MEMBER m_onlyArchiveFiles)
  Q_PROPERTY(bool TurnOffArchiveBit MEMBER m_turnOffArchiveBit)
  Q_PROPERTY(bool CopyHiddenAndSys MEMBER m_copyHiddenAndSys)
  Q_PROPERTY(bool OverwriteReadOnly MEMBER m_overwriteReadOnly)
  Q_PROPERTY(bool CopyAttributes MEMBER m_copyAttributes)
  Q_PROPERTY(bool OnlyFilesThatAlreadyExist MEMBER m_onlyFilesThatAlreadyExist)
  Q_PROPERTY(bool CopyNetworkedFiles MEMBER m_copyNetworkedFiles)
  Q_PROPERTY(bool Verify MEMBER m_verify)
  Q_PROPERTY(bool IgnoreErrors MEMBER m_ignoreErrors)
  Q_PROPERTY(bool CopyNewerFiles MEMBER m_copyNewerFiles)
  // The stored name keeps its old spelling.
  Q_PROPERTY(bool CopyFilesChnagedAfter MEMBER m_copyFilesChangedAfter)
  Q_PROPERTY(QDate ChangedAfterDate MEMBER m_changedAfterDate)
  Q_PROPERTY(bool CopyUsingShortNames MEMBER m_copyUsingShortNames)
  Q_PROPERTY(bool CopyFileAuditSettings MEMBER m_copyFileAuditSettings)
  Q_PROPERTY(bool CopyEncryptedIfNotSupportedInDest MEMBER m_copyEncryptedIfNotSupportedInDest)
  Q_PROPERTY(bool CopyOwnershipAndACL MEMBER m_copyOwnershipAndACL)

public:
  Q_INVOKABLE explicit TOrvXCopyAction(QObject* parent = nullptr);
  // Deletes an exclude file that is still around.
  ~TOrvXCopyAction() override;

  bool Execute() override;
  // Has side effects: it may create the exclude file and it sends the command line as a message.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool InterpretResult(quint32 exitCode) override;
  void OnExeNotFound(const QString& executable) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

  // The exclude file of the run in progress; empty outside a run.
  QString ExcludeFileName() const { return m_excludeFileName; }

private:
  // Adds the /EXCLUDE: argument and leaves the file in place for the tool, with its path in
  // m_excludeFileName.
  bool AddExcludeList(ICommandLineBuilder& builder);
  void RemoveExcludeFile();

  QString m_source;
  QString m_destination;
  QStringList m_excludeFiles;
  TOrvXCopyMode m_xCopyMode = mdNormal;
  TOrvXCopyLogMode m_xCopyLogMode = logNormal;
  // Takes effect only together with mdRecursive or mdDirStructure.
  bool m_copyEmptyDirectories = false;
  bool m_onlyArchiveFiles = false;
  // Read only when m_onlyArchiveFiles is set; it then selects /M in place of /A.
  bool m_turnOffArchiveBit = false;
  bool m_copyHiddenAndSys = false;
  bool m_overwriteReadOnly = false;
  bool m_copyAttributes = false;
  bool m_onlyFilesThatAlreadyExist = false;
  bool m_copyNetworkedFiles = false;
  bool m_verify = false;
  bool m_ignoreErrors = false;
  // Adds /D without a date, while m_copyFilesChangedAfter adds it with one. The Options page keeps
  // the two from being checked together.
  bool m_copyNewerFiles = false;
  bool m_copyFilesChangedAfter = false;
  // Set to the day the object is created, and used only while m_copyFilesChangedAfter is true.
  QDate m_changedAfterDate = QDate::currentDate();
  bool m_copyUsingShortNames = false;
  bool m_copyFileAuditSettings = false;
  bool m_copyEncryptedIfNotSupportedInDest = false;
  bool m_copyOwnershipAndACL = false;

  // Not a property, as it describes a run and not a setting. While it is non-empty, this object is
  // responsible for deleting the file.
  QString m_excludeFileName;
};

using TOrvXCopyMode = TOrvXCopyAction::TOrvXCopyMode;
using TOrvXCopyLogMode = TOrvXCopyAction::TOrvXCopyLogMode;

// A new, empty temporary file named prefix + a unique part; throws
// std::runtime_error with the reason when none can be made.
QString OrvNewTemporaryFileName(const QString& prefix);
// Text as 7-bit ASCII, each other character a "?".
QByteArray OrvToAscii(const QString& text);
