/*
 * Turns stored settings into robocopy.exe command lines for a job run, a copy, a move and a
 * mirror. The settings live in member fields exposed as Qt properties, so the option pages can
 * load and store them by name without access to the fields. The file filters sit in a middle class
 * shared by copy, move and mirror, while the job action derives straight from the core class.
 * GetCommandLine is overridden at each of these levels and takes its builder by reference. Flag
 * sets use bit i for the i-th letter or check box, an order the pages depend on.
 */
#pragma once

#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringList>

// The Robocopy actions: one command-line core (folders, retries, extra
// arguments, logging) and one reading of robocopy.exe's exit code, a bit
// mask of copied (1), extra (2), mismatched (4), failed (8) and fatal (16).
class TOrvRobocopyAction : public TOrvExecuteAbstractAction {
  Q_OBJECT
public:
  // Attributes, in the order of their letters R, S, N, A, H, T, C, O, E.
  enum TRobocopyAttribs : int {
    // Bit i belongs to letter i of AttribLetters(): aArchive is 0x008, which is 1 << 3, and letter
    // 3 counted from zero is A. Reordering one side without the other would silently change the
    // meaning of stored sets.
    aReadOnly = 0x001,
    aSystem = 0x002,
    aNotContentIndexed = 0x004,
    aArchive = 0x008,
    aHidden = 0x010,
    aTemporary = 0x020,
    aCompressed = 0x040,
    aOffline = 0x080,
    aEncrypted = 0x100,
  };
  // Q_FLAG registers the set with the meta-object system, which lets a property of this type
  // accept the plain int that the option pages hand over.
  Q_DECLARE_FLAGS(TRobocopyAttribFullSet, TRobocopyAttribs)
  Q_FLAG(TRobocopyAttribFullSet)
  enum TRobocopyCopyFlags : int {
    // The bits follow the letters D, A, T, S, O, U, and the copy options page creates its boxes in
    // the same order. Box 3 therefore stands for 1 << 3 = 0x08, cfSecurity.
    cfData = 0x01,
    cfAttrib = 0x02,
    cfTimestamps = 0x04,
    cfSecurity = 0x08,
    cfOwnership = 0x10,
    cfAuditing = 0x20,
  };
  Q_DECLARE_FLAGS(TRobocopyCFSet, TRobocopyCopyFlags)
  Q_FLAG(TRobocopyCFSet)

  // The six attributes a copy may set or clear (aReadOnly..aTemporary).
  static constexpr int kAttribSetMask = 0x3F;
  // Must equal the length of AttribLetters() and of the caption list in the pages, since both are
  // indexed from 0 to kAttribCount - 1. The highest flag, aEncrypted, is 1 << 8 for the same
  // reason.
  static constexpr int kAttribCount = 9;
  // Letters of the attributes in flag order.
  static QString AttribLetters() { return QStringLiteral("RSNAHTCOE"); }

private:
  // The pages refer to these properties by string, so renaming one here also means changing its
  // binding; the compiler does not catch a mismatch. A MEMBER property is written straight into
  // its field, with no range or consistency check on the way.
  Q_PROPERTY(QString SourceDir MEMBER m_sourceDir)
  Q_PROPERTY(QString DestDir MEMBER m_destDir)
  Q_PROPERTY(int Retries MEMBER m_retries)
  Q_PROPERTY(int RetryWaitSec MEMBER m_retryWaitSec)
  Q_PROPERTY(QStringList ExtraCmdLine MEMBER m_extraCmdLine)
  Q_PROPERTY(bool HideWindow READ HideWindow WRITE SetHideWindow)
  Q_PROPERTY(bool SuppressFileDirSizes MEMBER m_suppressFileDirSizes)
  Q_PROPERTY(bool DisableLoggingJobHeader MEMBER m_disableLoggingJobHeader)
  Q_PROPERTY(bool DisableLoggingFileNames MEMBER m_disableLoggingFileNames)
  Q_PROPERTY(bool DisableLoggingDirNames MEMBER m_disableLoggingDirNames)
  Q_PROPERTY(bool DisableLoggingJobSummary MEMBER m_disableLoggingJobSummary)
  Q_PROPERTY(bool DisplayFileTimestamps MEMBER m_displayFileTimestamps)
  Q_PROPERTY(bool SuppressFileClasses MEMBER m_suppressFileClasses)
  Q_PROPERTY(bool VerboseOutput MEMBER m_verboseOutput)
  Q_PROPERTY(bool DisplayFullPathnames MEMBER m_displayFullPathnames)
  Q_PROPERTY(bool ReportExtraFiles MEMBER m_reportExtraFiles)
  Q_PROPERTY(QString LogFile MEMBER m_logFile)
  Q_PROPERTY(bool AppendToLogFile MEMBER m_appendToLogFile)

public:
  explicit TOrvRobocopyAction(QObject* parent = nullptr);

  // The job, main, copy, move and mirror classes override this in turn, so a change to the
  // signature or to the meaning of the result reaches all of them.
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetExecutable() override;
  QString GetStartingDir(const QString& defaultDir) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  // The code is a mask, so a nonzero value is not a failure in itself: 3 is 1 + 2, files copied
  // and extra files found, while 9 is 1 + 8, some files copied and some failed. Test bits here
  // rather than comparing with zero.
  bool InterpretResult(quint32 exitCode) override;
  void OnFailure(quint32 exitCode) override;
  void OnExeNotFound(const QString& executable) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

  // Added right after the two folders; False ends the command line.
  virtual bool AddFilesParameter(ICommandLineBuilder& builder);
  // Move and mirror supply their own verb; the copy and job actions inherit this one.
  virtual QString GetVerb();

protected:
  QString m_sourceDir;
  QString m_destDir;
  // With these defaults a file that stays locked costs about 10 x 30 = 300 seconds of waiting
  // before robocopy gives up on it. Robocopy's own default is a million retries, which would look
  // like a hang in an unattended run.
  int m_retries = 10;
  int m_retryWaitSec = 30;
  QStringList m_extraCmdLine;
  bool m_suppressFileDirSizes = false;
  bool m_disableLoggingJobHeader = false;
  bool m_disableLoggingFileNames = false;
  bool m_disableLoggingDirNames = false;
  bool m_disableLoggingJobSummary = false;
  bool m_displayFileTimestamps = false;
  bool m_suppressFileClasses = false;
  bool m_verboseOutput = false;
  bool m_displayFullPathnames = false;
  bool m_reportExtraFiles = false;
  QString m_logFile;
  bool m_appendToLogFile = false;
};

// Without these operators, or-ing two enumerators gives a plain int, which does not convert
// implicitly back to the flag set. They have to stand at namespace scope, after the class that
// declares the sets.
Q_DECLARE_OPERATORS_FOR_FLAGS(TOrvRobocopyAction::TRobocopyAttribFullSet)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOrvRobocopyAction::TRobocopyCFSet)
using TRobocopyAttribs = TOrvRobocopyAction::TRobocopyAttribs;
using TRobocopyAttribFullSet = TOrvRobocopyAction::TRobocopyAttribFullSet;
using TRobocopyCopyFlags = TOrvRobocopyAction::TRobocopyCopyFlags;
using TRobocopyCFSet = TOrvRobocopyAction::TRobocopyCFSet;

// Run Robocopy Job: runs the job files (/JOB:) over the core command line.
class TOrvRobocopyJobAction : public TOrvRobocopyAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.robocopy.job.execute")
  Q_CLASSINFO("DisplayName", "Run Robocopy Job")
  Q_CLASSINFO("HelpTopic", "3251")
  Q_CLASSINFO("QuickHelp", "Plugins\\RobocopyJob.html")
  Q_CLASSINFO("Icon", "ROBOCOPYJOB")
  Q_PROPERTY(QStringList JobFiles MEMBER m_jobFiles)
public:
  // Q_INVOKABLE on the constructor allows creation through QMetaObject::newInstance. The four
  // concrete actions have it, while the core and main base classes do not.
  Q_INVOKABLE explicit TOrvRobocopyJobAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;

private:
  // Edited by the job files page, which finds the list through the property name JobFiles.
  QStringList m_jobFiles;
};

// The copy, move and mirror actions: which files take part.
class TOrvRobocopyMainAction : public TOrvRobocopyAction {
  Q_OBJECT
  Q_PROPERTY(QStringList IncludeFiles MEMBER m_includeFiles)
  Q_PROPERTY(QStringList ExcludeFiles MEMBER m_excludeFiles)
  Q_PROPERTY(QStringList ExcludeDirs MEMBER m_excludeDirs)
  Q_PROPERTY(bool IncludeSubDirs MEMBER m_includeSubDirs)
  Q_PROPERTY(bool IncludeEmptyDirs MEMBER m_includeEmptyDirs)
  Q_PROPERTY(bool DoIncludeUsingAttrib MEMBER m_doIncludeUsingAttrib)
  Q_PROPERTY(TRobocopyAttribFullSet IncludeFilesAttrib MEMBER m_includeFilesAttrib)
  Q_PROPERTY(TRobocopyAttribFullSet ExcludeFilesAttrib MEMBER m_excludeFilesAttrib)
  Q_PROPERTY(bool OnlyArchiveFilesAndClearArchiveBit MEMBER m_onlyArchiveFilesAndClearArchiveBit)
  Q_PROPERTY(bool ExcludeJunctionPoints MEMBER m_excludeJunctionPoints)
  Q_PROPERTY(bool ExcludeTaggedChanged MEMBER m_excludeTaggedChanged)
  Q_PROPERTY(bool ExcludeTaggedNewer MEMBER m_excludeTaggedNewer)
  Q_PROPERTY(bool ExcludeTaggedOlder MEMBER m_excludeTaggedOlder)
  Q_PROPERTY(bool ExcludeTaggedExtra MEMBER m_excludeTaggedExtra)
  Q_PROPERTY(bool ExcludeTaggedLonely MEMBER m_excludeTaggedLonely)
  Q_PROPERTY(bool ExcludeLargeFiles MEMBER m_excludeLargeFiles)
  Q_PROPERTY(uint MaxFileSizeBytes MEMBER m_maxFileSizeBytes)
  Q_PROPERTY(bool ExcludeSmallFiles MEMBER m_excludeSmallFiles)
  Q_PROPERTY(uint MinFileSizeBytes MEMBER m_minFileSizeBytes)
  Q_PROPERTY(bool ExcludeOldFiles MEMBER m_excludeOldFiles)
  Q_PROPERTY(bool UseMaxAgeDays MEMBER m_useMaxAgeDays)
  Q_PROPERTY(uint MaxAgeDays MEMBER m_maxAgeDays)
  Q_PROPERTY(QDate MaxAgeDate MEMBER m_maxAgeDate)
  Q_PROPERTY(bool ExcludeNewFiles MEMBER m_excludeNewFiles)
  Q_PROPERTY(bool UseMinAgeDays MEMBER m_useMinAgeDays)
  Q_PROPERTY(uint MinAgeDays MEMBER m_minAgeDays)
  Q_PROPERTY(QDate MinAgeDate MEMBER m_minAgeDate)
  Q_PROPERTY(bool ExcludeLADOldFiles MEMBER m_excludeLADOldFiles)
  Q_PROPERTY(bool UseMaxLADDays MEMBER m_useMaxLADDays)
  Q_PROPERTY(uint MaxLADDays MEMBER m_maxLADDays)
  Q_PROPERTY(QDate MaxLADDate MEMBER m_maxLADDate)
  Q_PROPERTY(bool ExcludeLADNewFiles MEMBER m_excludeLADNewFiles)
  Q_PROPERTY(bool UseMinLADDays MEMBER m_useMinLADDays)
  Q_PROPERTY(uint MinLADDays MEMBER m_minLADDays)
  Q_PROPERTY(QDate MinLADDate MEMBER m_minLADDate)
  Q_PROPERTY(bool IncludeTaggedSame MEMBER m_includeTaggedSame)
  Q_PROPERTY(bool IncludeTaggedTweaked MEMBER m_includeTaggedTweaked)
  Q_PROPERTY(bool OnlyListFiles MEMBER m_onlyListFiles)
  Q_PROPERTY(bool WaitForSharesToBeDefined MEMBER m_waitForSharesToBeDefined)
  Q_PROPERTY(uint DelayToFreeUpBandwidth MEMBER m_delayToFreeUpBandwidth)
public:
  explicit TOrvRobocopyMainAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool AddFilesParameter(ICommandLineBuilder& builder) override;

  // The date no date was set to.
  static QDate NoDate() { return QDate(1899, 12, 30); }

protected:
  QStringList m_includeFiles;
  QStringList m_excludeFiles;
  QStringList m_excludeDirs;
  // The pages keep the rule that empty folders imply subfolders, but the fields do not: code that
  // sets the properties directly can store m_includeEmptyDirs without m_includeSubDirs.
  bool m_includeSubDirs = false;
  bool m_includeEmptyDirs = false;
  // The include page enables its attribute boxes only while this is on, and the set below is kept
  // separately, so switching the filter off does not need to erase the choice. The exclude set has
  // no such switch.
  bool m_doIncludeUsingAttrib = false;
  TRobocopyAttribFullSet m_includeFilesAttrib;
  TRobocopyAttribFullSet m_excludeFilesAttrib;
  bool m_onlyArchiveFilesAndClearArchiveBit = false;
  bool m_excludeJunctionPoints = false;
  bool m_excludeTaggedChanged = false;
  bool m_excludeTaggedNewer = false;
  bool m_excludeTaggedOlder = false;
  bool m_excludeTaggedExtra = false;
  bool m_excludeTaggedLonely = false;
  // Size and age limits come as a switch plus a value, so a value of 0 does not itself mean "no
  // limit". The page's size boxes start at 1 and show a stored 0 as 1.
  bool m_excludeLargeFiles = false;
  uint m_maxFileSizeBytes = 0;
  bool m_excludeSmallFiles = false;
  uint m_minFileSizeBytes = 0;
  bool m_excludeOldFiles = false;
  // Chooses between the two values below: true stands for the number of days, false for the fixed
  // date. The same trio of fields repeats for the minimum age and for both last access limits.
  bool m_useMaxAgeDays = false;
  uint m_maxAgeDays = 0;
  // NoDate() is a valid QDate, so isValid() cannot tell whether a date was chosen; compare with
  // NoDate() instead.
  QDate m_maxAgeDate = NoDate();
  bool m_excludeNewFiles = false;
  bool m_useMinAgeDays = false;
  uint m_minAgeDays = 0;
  QDate m_minAgeDate = NoDate();
  bool m_excludeLADOldFiles = false;
  bool m_useMaxLADDays = false;
  uint m_maxLADDays = 0;
  QDate m_maxLADDate = NoDate();
  bool m_excludeLADNewFiles = false;
  bool m_useMinLADDays = false;
  uint m_minLADDays = 0;
  QDate m_minLADDate = NoDate();
  bool m_includeTaggedSame = false;
  bool m_includeTaggedTweaked = false;
  bool m_onlyListFiles = false;
  bool m_waitForSharesToBeDefined = false;
  // Milliseconds per 64k chunk according to the options page. A value of 10 on a 1 MB file means
  // 16 chunks and about 160 ms of added time.
  uint m_delayToFreeUpBandwidth = 0;
};

// Adds to the shared filters what applies to the copied files themselves: which parts of a file
// are copied, which attributes change on the copy, FAT compatibility and restart mode.
class TOrvRobocopyCopyAction : public TOrvRobocopyMainAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.robocopy.copy")
  Q_CLASSINFO("DisplayName", "Robocopy")
  Q_CLASSINFO("HelpTopic", "3252")
  Q_CLASSINFO("QuickHelp", "Plugins\\RobocopyCopy.html")
  Q_CLASSINFO("Icon", "ROBOCOPYICON")
  Q_PROPERTY(TRobocopyCFSet CopyFlags MEMBER m_copyFlags)
  Q_PROPERTY(TRobocopyAttribFullSet SetAttribInCopiedFiles READ SetAttribInCopiedFiles WRITE SetSetAttribInCopiedFiles)
  Q_PROPERTY(TRobocopyAttribFullSet TurnOffAttribInCopiedFiles READ TurnOffAttribInCopiedFiles WRITE
                 SetTurnOffAttribInCopiedFiles)
  Q_PROPERTY(bool FATFileTimes MEMBER m_fatFileTimes)
  Q_PROPERTY(bool FATFileNames MEMBER m_fatFileNames)
  Q_PROPERTY(bool RestartableMode MEMBER m_restartableMode)
public:
  Q_INVOKABLE explicit TOrvRobocopyCopyAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;

  TRobocopyAttribFullSet SetAttribInCopiedFiles() const { return m_setAttrib; }
  // Only the first six attributes can be set or cleared on a copy.
  void SetSetAttribInCopiedFiles(TRobocopyAttribFullSet value);
  TRobocopyAttribFullSet TurnOffAttribInCopiedFiles() const { return m_turnOffAttrib; }
  void SetTurnOffAttribInCopiedFiles(TRobocopyAttribFullSet value);

private:
  // Equals 0x01 | 0x02 | 0x04 = 0x07, the same D, A and T that robocopy copies when it is given no
  // copy flags.
  TRobocopyCFSet m_copyFlags = TRobocopyCFSet(cfData | cfAttrib | cfTimestamps);
  // Read together with m_turnOffAttrib. An attribute in neither set is left alone, and the options
  // page shows one found in both as undecided too.
  TRobocopyAttribFullSet m_setAttrib;
  TRobocopyAttribFullSet m_turnOffAttrib;
  bool m_fatFileTimes = false;
  bool m_fatFileNames = false;
  bool m_restartableMode = false;
};

class TOrvRobocopyMoveAction : public TOrvRobocopyMainAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.robocopy.move")
  Q_CLASSINFO("DisplayName", "Robocopy Move")
  Q_CLASSINFO("HelpTopic", "3254")
  Q_CLASSINFO("QuickHelp", "Plugins\\RobocopyMove.html")
  Q_CLASSINFO("Icon", "ROBOCOPYMOVE")
  Q_PROPERTY(bool PreserveSourceDirTree MEMBER m_preserveSourceDirTree)
public:
  Q_INVOKABLE explicit TOrvRobocopyMoveAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetVerb() override;

private:
  bool m_preserveSourceDirTree = false;
};

// Has no settings beyond the shared ones. Its page stores IncludeSubDirs and IncludeEmptyDirs with
// one common value.
class TOrvRobocopyMirrorAction : public TOrvRobocopyMainAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.robocopy.mirror")
  Q_CLASSINFO("DisplayName", "Robocopy Mirror")
  Q_CLASSINFO("HelpTopic", "3253")
  Q_CLASSINFO("QuickHelp", "Plugins\\RobocopyMirror.html")
  Q_CLASSINFO("Icon", "ROBOCOPYMIRROR")
public:
  Q_INVOKABLE explicit TOrvRobocopyMirrorAction(QObject* parent = nullptr);

  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetVerb() override;
};
