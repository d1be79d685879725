/*
 * Turns the settings of a family of robocopy actions into one command line and judges the exit
 * code of the tool. The base GetCommandLine writes the source, the destination, the files and the
 * logging switches; each subclass calls its parent's version first and then appends its own
 * switches. AddFilesParameter is a hook called from the middle of the base version, because file
 * names must directly follow the two folders. When one of these steps returns false, the builder
 * holds only part of a line.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyAction.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemFolder.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"

#include <QFileInfo>

namespace {

// A folder with a blank loses its trailing separator, as robocopy.exe expects.
QString FolderArgument(QString folder) {
  // A backslash at the end of a quoted argument would escape the closing quote. "C:\My Files\"
  // therefore becomes "C:\My Files", while "C:\Files\" is left alone. At most one separator is
  // dropped.
  if (folder.contains(u' ') && (folder.endsWith(u'/') || folder.endsWith(u'\\'))) folder.chop(1);
  return folder;
}

void AddBare(ICommandLineBuilder& builder, bool on, const char* sw) {
  if (on) builder.AddArgument(QLatin1String(sw), QString(), akArgument);
}

// One switch per member, in letter order.
void AddAttribSwitches(ICommandLineBuilder& builder, const QString& sw, int set, int count) {
  // Bit i of set picks letter i: a set of 5 (bits 0 and 2) writes two switches, one with letter 0
  // and one with letter 2. The count must not exceed the number of letters, as at() needs a valid
  // index.
  const QString letters = TOrvRobocopyAction::AttribLetters();
  for (int i = 0; i < count; ++i)
    if (set & (1 << i)) builder.AddArgument(sw + letters.at(i), QString(), akArgument);
}

}  // namespace

// --- TOrvRobocopyAction -------------------------------------------------------------

TOrvRobocopyAction::TOrvRobocopyAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetCaptureOutput(true);
  SetLiveCapture(true);
  SetRedirectStdErr(true);
}

bool TOrvRobocopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Switch and value are handed over as two parts, such as "/R:" and 3, and have to read "/R:3"
  // without a gap.
  builder.SetSeparator(QString());
  QString source;
  if (!TryExpandExpression(QStringLiteral("Source Dir"), m_sourceDir, true, source)) return false;
  builder.AddArgument(QString(), FolderArgument(source), akQuoted);
  QString dest;
  if (!TryExpandExpression(QStringLiteral("Destination Dir"), m_destDir, true, dest)) return false;
  builder.AddArgument(QString(), FolderArgument(dest), akQuoted);
  if (!AddFilesParameter(builder)) return false;

  // Leaves out the running percentages, which would otherwise clutter the captured output.
  builder.AddArgument(QStringLiteral("/NP"), QString(), akArgument);
  // Written even when the values are 0. Without these switches the tool falls back on its own
  // defaults, a million retries with 30 seconds between them, and one locked file could hold up
  // the run.
  builder.AddArgument(QStringLiteral("/R:"), QString::number(m_retries), akAsIs);
  builder.AddArgument(QStringLiteral("/W:"), QString::number(m_retryWaitSec), akAsIs);
  for (int i = 0; i < m_extraCmdLine.size(); ++i) {
    QString line;
    if (!TryExpandExpression(QStringLiteral("Extra Command Line line %1").arg(i), m_extraCmdLine.at(i), false, line))
      return false;
    if (!line.isEmpty()) builder.AddArgument(line, QString(), akArgument);
  }
  AddBare(builder, m_suppressFileDirSizes, "/NS");
  AddBare(builder, m_disableLoggingJobHeader, "/NJH");
  AddBare(builder, m_disableLoggingFileNames, "/NFL");
  AddBare(builder, m_disableLoggingDirNames, "/NDL");
  AddBare(builder, m_disableLoggingJobSummary, "/NJS");
  AddBare(builder, m_displayFileTimestamps, "/TS");
  AddBare(builder, m_suppressFileClasses, "/NC");
  AddBare(builder, m_verboseOutput, "/V");
  AddBare(builder, m_displayFullPathnames, "/FP");
  AddBare(builder, m_reportExtraFiles, "/X");
  QString logFile;
  if (!TryExpandExpression(QStringLiteral("Log file"), m_logFile, false, logFile)) return false;
  if (!logFile.isEmpty()) {
    // "/LOG+:" appends to the file, "/LOG:" replaces it. With a log file the tool no longer writes
    // to the console; /TEE brings that output back, so it can still be captured.
    builder.AddArgument(m_appendToLogFile ? QStringLiteral("/LOG+:") : QStringLiteral("/LOG:"), logFile, akQuoted);
    builder.AddArgument(QStringLiteral("/TEE"), QString(), akArgument);
  }
  return true;
}

// Naming no files makes robocopy take all of them; TOrvRobocopyMainAction overrides this with its
// include list.
bool TOrvRobocopyAction::AddFilesParameter(ICommandLineBuilder&) { return true; }

QString TOrvRobocopyAction::GetVerb() { return QStringLiteral("Copy"); }

QString TOrvRobocopyAction::GetExecutable() {
  const IOrvRobocopyOptions* options = RobocopyOptions(Services());
  // Gives an empty path when there is no options object; Validate reports that case as an error.
  return options ? ExpandExpression(options->GetRobocopyPath(), true) : QString();
}

QString TOrvRobocopyAction::GetStartingDir(const QString&) { return QString(); }

void TOrvRobocopyAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  SendMessage(QStringLiteral("Calling Robocopy with command line: ") + builder.DisplayText(), stInformation);
}

bool TOrvRobocopyAction::InterpretResult(quint32 exitCode) {
  // The exit code is a set of bits, so 3 means 1 and 2 together: files were copied and extra files
  // were found. It has no message of its own but still passes, as success ends below 4.
  switch (exitCode) {
    case 0: SendMessage(QStringLiteral("Done - No changes"), stSuccess); break;
    case 1: SendMessage(QStringLiteral("Done - Copy successful"), stSuccess); break;
    case 2: SendMessage(QStringLiteral("Done - Extra files"), stSuccess); break;
    case 4: SendMessage(QStringLiteral("Done - Mismatches"), stError); break;
    case 8: SendMessage(QStringLiteral("Done - Failed Copies"), stError); break;
    case 16: SendMessage(QStringLiteral("Done - Fatal Error"), stError); break;
    default: break;
  }
  return exitCode < 4;
}

// The exit-code lines say what there is to say.
void TOrvRobocopyAction::OnFailure(quint32) {}

void TOrvRobocopyAction::OnExeNotFound(const QString& executable) {
  TOrvExecuteAbstractAction::OnExeNotFound(executable);
  SendMessage(QStringLiteral("Set the location of robocopy.exe in the options (Archivers > Robocopy > Location); when "
                             "none is set it is looked for in ") +
                  TOrvSystemFolder::SettingText(),
              stError);
}

bool TOrvRobocopyAction::Validate() {
  IOrvRobocopyOptions* options = RobocopyOptions(Services());
  // A missing options object and an empty path give the same error; only the second has an object
  // to attach to it. The checks below run in either case, so missing settings are reported
  // together.
  if (!options || options->GetRobocopyPath().isEmpty())
    AddError(QStringLiteral("Robocopy Options"), QStringLiteral("The Robocopy.exe file path has not been specified"),
             options ? options->GetImplementation() : nullptr);
  if (m_sourceDir.isEmpty())
    AddError(QStringLiteral("Source Directory"), QStringLiteral("The source directory must be specified"));
  if (m_destDir.isEmpty())
    AddError(QStringLiteral("Destination Directory"), QStringLiteral("The destination directory must be specified"));
  return TOrvExecuteAbstractAction::Validate();
}

QString TOrvRobocopyAction::GetFormattedDescription() {
  return TOrvExecuteAbstractAction::GetFormattedDescription() + QStringLiteral(" [ ") + GetVerb() + u' ' + m_sourceDir +
         QStringLiteral(" to ") + m_destDir + QStringLiteral(" ]");
}

// --- TOrvRobocopyJobAction ----------------------------------------------------------

TOrvRobocopyJobAction::TOrvRobocopyJobAction(QObject* parent) : TOrvRobocopyAction(parent) {}

bool TOrvRobocopyJobAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvRobocopyAction::GetCommandLine(builder)) return false;
  if (m_jobFiles.isEmpty()) {
    SendMessage(QStringLiteral("Error : No Robocopy jobs have been specified. To run Robocopy without jobs, use the "
                               "\"Robocopy\" action."),
                stError);
    return false;
  }
  for (int i = 0; i < m_jobFiles.size(); ++i) {
    QString job;
    if (!TryExpandExpression(QStringLiteral("Jobfile %1").arg(i), m_jobFiles.at(i), false, job)) return false;
    // An entry that expands to nothing is skipped, not treated as an error, so a variable can
    // switch a job file off.
    if (job.isEmpty()) continue;
    // The tool runs in the runner's folder, so a relative name is looked for there too.
    if (!TOrvPathInfo(job).IsFile()) {
      SendMessage(QStringLiteral("Error : The Robocopy job file does not exist: ") + job, stError);
      return false;
    }
    builder.AddArgument(QStringLiteral("/JOB:"), job, akQuoted);
  }
  return true;
}

// --- TOrvRobocopyMainAction ---------------------------------------------------------

TOrvRobocopyMainAction::TOrvRobocopyMainAction(QObject* parent) : TOrvRobocopyAction(parent) {}

namespace {

// The entries expanded under prefix + entry and quoted, joined with blanks;
// stripSlash drops a folder's trailing separator first. False when an expansion fails.
bool QuotedList(TOrvAction& action, const QStringList& entries, const QString& prefix, bool stripSlash, QString& text) {
  // The result is assigned only at the end, so a failed expansion leaves the caller's text as it
  // was. An empty list gives an empty text, which the callers use to leave the whole switch out.
  QStringList quoted;
  for (const QString& entry : entries) {
    QString value;
    if (!action.TryExpandExpression(prefix + entry, entry, false, value)) return false;
    if (stripSlash && (value.endsWith(u'/') || value.endsWith(u'\\'))) value.chop(1);
    quoted << DoubleQuoteString(value);
  }
  text = quoted.join(u' ');
  return true;
}

}  // namespace

bool TOrvRobocopyMainAction::AddFilesParameter(ICommandLineBuilder& builder) {
  // Runs from within the base GetCommandLine, before any switch is written.
  if (m_includeFiles.isEmpty()) return true;
  QString text;
  if (!QuotedList(*this, m_includeFiles, QStringLiteral("Include file: "), false, text)) return false;
  builder.AddArgument(text + u' ', QString(), akAsIs);
  return true;
}

bool TOrvRobocopyMainAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvRobocopyAction::GetCommandLine(builder)) return false;
  // /E would bring in subfolders by itself, so it depends on m_includeSubDirs too;
  // m_includeEmptyDirs alone writes nothing.
  AddBare(builder, m_includeSubDirs, "/S");
  AddBare(builder, m_includeSubDirs && m_includeEmptyDirs, "/E");
  // The include set needs its own option to be on, while the exclude set applies as soon as it has
  // a member.
  if (m_doIncludeUsingAttrib)
    AddAttribSwitches(builder, QStringLiteral("/IA:"), int(m_includeFilesAttrib), kAttribCount);
  AddAttribSwitches(builder, QStringLiteral("/XA:"), int(m_excludeFilesAttrib), kAttribCount);
  AddBare(builder, m_onlyArchiveFilesAndClearArchiveBit, "/M");
  AddBare(builder, m_excludeJunctionPoints, "/XJ");
  AddBare(builder, m_excludeTaggedChanged, "/XC");
  AddBare(builder, m_excludeTaggedNewer, "/XN");
  AddBare(builder, m_excludeTaggedOlder, "/XO");
  AddBare(builder, m_excludeTaggedExtra, "/XX");
  AddBare(builder, m_excludeTaggedLonely, "/XL");
  // A size of 0 counts as not set, even with the option on; the same holds for the minimum below.
  if (m_excludeLargeFiles && m_maxFileSizeBytes != 0)
    builder.AddArgument(QStringLiteral("/MAX:"), QString::number(m_maxFileSizeBytes), akArgument);
  if (m_excludeSmallFiles && m_minFileSizeBytes != 0)
    builder.AddArgument(QStringLiteral("/MIN:"), QString::number(m_minFileSizeBytes), akArgument);
  // Adds one age limit, given either in days or as a date: 30 days gives "/MAXAGE:30", a date
  // gives eight digits with the year first. Robocopy tells the two apart by the size of the
  // number.
  const auto age = [&builder](bool on, const char* sw, bool useDays, uint days, const QDate& date) {
    if (!on) return;
    builder.AddArgument(QLatin1String(sw), useDays ? QString::number(days) : date.toString(QStringLiteral("yyyyMMdd")),
                        akArgument);
  };
  age(m_excludeOldFiles, "/MAXAGE:", m_useMaxAgeDays, m_maxAgeDays, m_maxAgeDate);
  age(m_excludeNewFiles, "/MINAGE:", m_useMinAgeDays, m_minAgeDays, m_minAgeDate);
  age(m_excludeLADOldFiles, "/MAXLAD:", m_useMaxLADDays, m_maxLADDays, m_maxLADDate);
  age(m_excludeLADNewFiles, "/MINLAD:", m_useMinLADDays, m_minLADDays, m_minLADDate);
  QString text;
  if (!QuotedList(*this, m_excludeFiles, QStringLiteral("Exclude file: "), false, text)) return false;
  // One switch takes the whole list, as in /XF "a.tmp" "b.tmp". The names are quoted already, so
  // the text is passed as is.
  if (!text.isEmpty()) builder.AddArgument(QStringLiteral("/XF ") + text, QString(), akAsIs);
  text.clear();
  if (!QuotedList(*this, m_excludeDirs, QStringLiteral("Exclude dir: "), true, text)) return false;
  if (!text.isEmpty()) builder.AddArgument(QStringLiteral("/XD ") + text, QString(), akAsIs);
  AddBare(builder, m_includeTaggedSame, "/IS");
  AddBare(builder, m_includeTaggedTweaked, "/IT");
  AddBare(builder, m_onlyListFiles, "/L");
  AddBare(builder, m_waitForSharesToBeDefined, "/TBD");
  if (m_delayToFreeUpBandwidth != 0)
    builder.AddArgument(QStringLiteral("/IPG:"), QString::number(m_delayToFreeUpBandwidth), akArgument);
  return true;
}

// --- TOrvRobocopyCopyAction ---------------------------------------------------------

TOrvRobocopyCopyAction::TOrvRobocopyCopyAction(QObject* parent) : TOrvRobocopyMainAction(parent) {
  // Just the starting value for a new copy action; with it, /S is written.
  m_includeSubDirs = true;
}

void TOrvRobocopyCopyAction::SetSetAttribInCopiedFiles(TRobocopyAttribFullSet value) {
  // Bits outside kAttribSetMask are dropped on the way in, so they are never stored.
  // GetCommandLine later looks at the lowest six bits.
  m_setAttrib = TRobocopyAttribFullSet(int(value) & kAttribSetMask);
}

void TOrvRobocopyCopyAction::SetTurnOffAttribInCopiedFiles(TRobocopyAttribFullSet value) {
  m_turnOffAttrib = TRobocopyAttribFullSet(int(value) & kAttribSetMask);
}

bool TOrvRobocopyCopyAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvRobocopyMainAction::GetCommandLine(builder)) return false;
  const QString copyLetters = QStringLiteral("DATSOU");
  QString flags;
  // Bit i picks letter i: flags of 7 (bits 0, 1 and 2) give "DAT" and so "/COPY:DAT".
  for (int i = 0; i < copyLetters.size(); ++i)
    if (int(m_copyFlags) & (1 << i)) flags += copyLetters.at(i);
  // Written even with no letters: the tool then copies nothing of the files.
  builder.AddArgument(QStringLiteral("/COPY:") + flags, QString(), akArgument);
  AddAttribSwitches(builder, QStringLiteral("/A+:"), int(m_setAttrib), 6);
  AddAttribSwitches(builder, QStringLiteral("/A-:"), int(m_turnOffAttrib), 6);
  AddBare(builder, m_fatFileTimes, "/FFT");
  AddBare(builder, m_fatFileNames, "/FAT");
  AddBare(builder, m_restartableMode, "/Z");
  return true;
}

// --- TOrvRobocopyMoveAction ---------------------------------------------------------

TOrvRobocopyMoveAction::TOrvRobocopyMoveAction(QObject* parent) : TOrvRobocopyMainAction(parent) {}

bool TOrvRobocopyMoveAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvRobocopyMainAction::GetCommandLine(builder)) return false;
  // Both switches delete the source files after copying, but only /MOVE removes the folders as
  // well. Exactly one of them is written.
  AddBare(builder, true, m_preserveSourceDirTree ? "/MOV" : "/MOVE");
  return true;
}

QString TOrvRobocopyMoveAction::GetVerb() { return QStringLiteral("Move"); }

// --- TOrvRobocopyMirrorAction -------------------------------------------------------

TOrvRobocopyMirrorAction::TOrvRobocopyMirrorAction(QObject* parent) : TOrvRobocopyMainAction(parent) {}

bool TOrvRobocopyMirrorAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvRobocopyMainAction::GetCommandLine(builder)) return false;
  // Mirroring also deletes what the destination has and the source lacks, so the destination must
  // not hold anything kept only there. It takes in subfolders even when m_includeSubDirs is off.
  AddBare(builder, true, "/MIR");
  return true;
}

QString TOrvRobocopyMirrorAction::GetVerb() { return QStringLiteral("Mirror"); }
