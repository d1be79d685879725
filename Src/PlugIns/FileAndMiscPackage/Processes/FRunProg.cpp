/*
 * Feeds a program run with its command line and judges the exit code that comes back.
 * GetCommandLine takes the text from the virtual GetCommandLineParams, so the shell variant can
 * alter that text and put "/c" before it while sharing the error reports. After the run
 * InterpretResult stores the code, has CheckReturnCode compare it and lets a script settle the
 * verdict. m_returnCode links both ends: it is reset when a command line is built and filled when
 * a result arrives.
 */
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"

#include <QFileInfo>

#include <exception>
#include <optional>

namespace {

// The extension as the batch-file rule sees it: from the last dot of the
// last path segment, dot included.
QString Extension(const QString& text) {
  // A separator after the last dot means that the dot belongs to a folder: "C:\jobs.v2\run" has no
  // extension. Text after the name counts as part of it, so "run.bat all" gives ".bat all".
  const qsizetype dot = text.lastIndexOf(u'.');
  if (dot < 0 || text.indexOf(u'/', dot) >= 0 || text.indexOf(u'\\', dot) >= 0) return QString();
  return text.mid(dot);
}

QString WithTrailingSeparator(const QString& dir) { return dir.endsWith(u'/') ? dir : dir + u'/'; }

}  // namespace

// --- TCustomRunProgramAction ----------------------------------------------------------

TCustomRunProgramAction::TCustomRunProgramAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  // Waiting and capturing are switched on together, because nothing is captured from a program
  // that is not waited for.
  SetWaitForCompletion(true);
  SetCaptureOutput(true);
  SetRedirectStdErr(true);
}

bool TCustomRunProgramAction::GetCommandLine(ICommandLineBuilder& builder) {
  // This is a warning only: the run goes on, without captured output.
  if (!WaitForCompletion() && CaptureOutput())
    SendMessage(
        QStringLiteral("WARNING: To Capture Output you must enable Wait For Completion. No output will be captured."),
        stWarning);
  // The reset comes before the expansions, so a command line that cannot be built leaves "unknown"
  // behind and not the code of an earlier run.
  m_returnCode = kReturnCodeUnknown;
  QString params;
  // An optional marks the failure, so that an exception with an empty message still stops the run.
  std::optional<QString> error;
  try {
    // The starting folder is expanded inside the same try although its value is dropped:
    // GetStartingDir can answer a failure only with an empty string, while a false from here
    // reports that the command line could not be built.
    params = GetCommandLineParams();
    (void)ExpandExpression(m_startInDir, true).trimmed();  // only a failure matters here
  } catch (const EFailAction& e) {
    error = e.Message();
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
  }
  if (error) {
    SendMessage(QStringLiteral("Unable to Execute Program  : "), stError);
    SendMessage(QStringLiteral("--> ") + *error, stError);
    return false;
  }
  builder.AddArgument(params, QString(), akAsIs);
  return true;
}

// Trimming follows the expansion, so outer blanks that come from a variable's value go as well. An
// exception passes through to GetCommandLine, which reports it.
QString TCustomRunProgramAction::GetCommandLineParams() { return ExpandExpression(m_params, true).trimmed(); }

void TCustomRunProgramAction::SetParams(const QString& value) { m_params = value; }

QString TCustomRunProgramAction::GetExecutable() {
  QString program;
  if (!TryExpandExpression(QStringLiteral("Program Name"), m_programName, true, program)) return QString();
  // One pair of enclosing quotes is removed, and a quote at one end alone stays. A single quote
  // character both starts and ends the text, so the length is tested and the name becomes empty.
  if (program.startsWith(u'"') && program.endsWith(u'"'))
    program = program.size() < 2 ? QString() : program.mid(1, program.size() - 2);
  return program;
}

// The caller's default folder is ignored; a failed expansion gives an empty string.
QString TCustomRunProgramAction::GetStartingDir(const QString&) {
  QString dir;
  if (!TryExpandExpression(QStringLiteral("Start In Directory"), m_startInDir, false, dir)) return QString();
  return dir;
}

void TCustomRunProgramAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  // Live capture and the code page are fields of this class, so they are handed to the base class
  // here, ahead of the run.
  SetLiveCapture(m_enableLiveCapture);
  if (m_outputCodePage != kOrvCodePageOem) SetOutputEncoding(m_outputCodePage);
}

bool TCustomRunProgramAction::CheckReturnCode(quint32 exitCode) const {
  // With the check off every exit code passes. The comparison is unsigned and has the exit code on
  // its left: "less than" with 3 passes 0 to 2, and a program that returns -1 is seen as
  // 4294967295.
  if (!m_enableReturnCodeCheck) return true;
  const quint32 v = m_returnCodeToCheck;
  switch (m_returnCodeComparator) {
    case rcLessThan: return exitCode < v;
    case rcLessThanEqualTo: return exitCode <= v;
    case rcEqualTo: return exitCode == v;
    case rcNotEqual: return exitCode != v;
    case rcGreaterThanEqualTo: return exitCode >= v;
    case rcGreaterThan: return exitCode > v;
  }
  return false;
}

bool TCustomRunProgramAction::InterpretResult(quint32 exitCode) {
  // Stored first, so ReturnCode already gives the new value while the result script runs.
  m_returnCode = exitCode;
  // Without waiting there is no exit code to judge, so neither the comparison nor the script runs.
  // kOrvExitNotWaited then means that the program was started, and any other value is reported as
  // an error.
  if (!WaitForCompletion()) {
    if (exitCode == kOrvExitNotWaited) {
      SendMessage(QStringLiteral("Program started."), stInformation);
      return true;
    }
    SendMessage(QStringLiteral("Program execution failed with error code %1").arg(exitCode), stError);
    return false;
  }
  // The script receives the comparison's verdict together with the code, and its answer replaces
  // that verdict.
  const bool result = OnInterpretResultScript(CheckReturnCode(exitCode), exitCode);
  // A checked success with captured output adds no line of its own. With the check off the code is
  // still logged, as plain information, since nothing has judged it.
  if (result && CaptureOutput() && m_enableReturnCodeCheck) return true;
  const TStatusTag tag = !result ? stError : (m_enableReturnCodeCheck ? stSuccess : stInformation);
  SendMessage(QStringLiteral("Program returned code  : %1").arg(exitCode), tag);
  // A run that its own timeout ended can carry the same code, so the timeout is ruled out before
  // the user is named.
  if (exitCode == kOrvExitStopped && !(m_enableTimeout && ProcessTimedOut()))
    SendMessage(QStringLiteral("Terminated by user"), stError);
  return result;
}

// The result lines above say all there is to say.
void TCustomRunProgramAction::OnFailure(quint32) {}

bool TCustomRunProgramAction::Validate() {
  // The error is recorded without returning early, so the base class checks run too.
  if (m_programName.isEmpty())
    AddError(QStringLiteral("Program"), QStringLiteral("The program to execute has not been set"));
  return TOrvExecuteAbstractAction::Validate();
}

QString TCustomRunProgramAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_programName);
}

void TCustomRunProgramAction::GetHiddenProperties(QStringList& list) {
  TOrvExecuteAbstractAction::GetHiddenProperties(list);
  list << QStringLiteral("ReturnCode") << QStringLiteral("CaptureOutput") << QStringLiteral("SuccessRC");
}

// The help lines keep their own order, apart from the captions' where the two differ.
TOrvPropertyTable TCustomRunProgramAction::PropertyTable() {
  // WaitForCompletion and EnableLiveCapture have two rows each, one with the caption and one with
  // the help text, which lets the two lists differ in order.
  return {
      {"[Program]"},
      {"ProgramName", "Program File", "Fully qualified path to the Program File"},
      {"Params", "Parameters", "Command line Parameters to pass to the program"},
      {"StartInDir", "Start In Directory", "Start In Directory"},
      {"WaitForCompletion", "Wait For Completion", {}},
      {"LogOutput", "Log Output",
       "Capture Output and send to action log. (Wait For Completion must be enabled for this option to work.)"},
      {"EnableLiveCapture", "Live Output Capture", {}},
      {"HideWindow", "Hide Window", "Hide program's Window while running"},
      {"WaitForCompletion", {}, "Wait For program to terminate before continuing build."},
      {"[Return Code]"},
      {"EnableReturnCodeCheck", "Check Return Code",
       "Enable this option to check the return code from the program (Wait For Completion must be enabled.)"},
      {"EnableLiveCapture",
       {},
       "Enable this option to capture output \"Live\" from the program. (Both Wait For Completion and Capture Output "
       "must be enabled for this option to work.)"},
      {"ReturnCodeToCheck", "Value", {}},
      {"ReturnCodeComparator", "Comparator", {}},
  };
}

void TCustomRunProgramAction::GetPropertyHelp(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomRunProgramAction::GetPropertyAlias(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TCustomRunProgramAction::SetSuccessRC(uint value) {
  // Writing 3 accepts the codes 0 to 3 and turns the check on even if it was off. SuccessRC reads
  // back the bare value, so reading 3 under "equal to" and writing it again changes the
  // comparison.
  m_returnCodeToCheck = value;
  m_returnCodeComparator = rcLessThanEqualTo;
  m_enableReturnCodeCheck = true;
}

// --- TRunProgramAction -------------------------------------------------------------

TRunProgramAction::TRunProgramAction(QObject* parent) : TCustomRunProgramAction(parent) {}

// --- TCustomRunDosCMDAction --------------------------------------------------------

TCustomRunDosCMDAction::TCustomRunDosCMDAction(QObject* parent) : TCustomRunProgramAction(parent) {
  // Our interpreter reads "/c" and the command as one text, as the shell will.
  SetPassParametersWhole(true);
}

bool TCustomRunDosCMDAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Must be added before the parent's call, which appends the command: "dir" becomes "/c" followed
  // by "dir".
  builder.AddArgument(QStringLiteral("/c"), QString(), akAsIs);
  return TCustomRunProgramAction::GetCommandLine(builder);
}

QString TCustomRunDosCMDAction::GetExecutable() { return ExpandExpression(QStringLiteral("%DOSCMD%"), true); }

QString TCustomRunDosCMDAction::GetCommandLineParams() {
  // Parameters need no parsing here: "run.bat all" has the extension ".bat all", fails the
  // comparison and is returned unchanged.
  const QString text = TCustomRunProgramAction::GetCommandLineParams();
  // A batch file given alone is quoted, so a path with blanks runs; one with
  // parameters or quotes of its own is left as the user wrote it.
  if (Extension(text) != QLatin1String(".bat") || text.contains(u'"') || text.contains(u'\'')) return text;
  // Only text that names an existing file is quoted, since otherwise nothing shows that it is one
  // path.
  if (QFileInfo::exists(text) || QFileInfo::exists(WithTrailingSeparator(m_startInDir) + text))
    return u'"' + text + u'"';
  return text;
}

bool TCustomRunDosCMDAction::Validate() {
  if (Params().isEmpty()) AddError(QStringLiteral("DOS Command"), QStringLiteral("The DOS command has not been set"));
  // Goes past the direct parent, whose check demands a program name that this action does not use.
  return TOrvExecuteAbstractAction::Validate();
}

QString TCustomRunDosCMDAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(Params());
}

void TCustomRunDosCMDAction::GetHiddenProperties(QStringList& list) {
  TCustomRunProgramAction::GetHiddenProperties(list);
  // Params is hidden because the Command property shows the same text.
  list << QStringLiteral("ProgramName") << QStringLiteral("Params") << QStringLiteral("SuccessRC");
}

TOrvPropertyTable TCustomRunDosCMDAction::PropertyTable() {
  return {
      {"[Dos Command]"},
      {"StartInDir", "Start In Directory", {}},
      {"LogOutput", "Capture Output", {}},
      {"HideWindow", "Hide Window", {}},
      {"Command", "DOS Command or batch file to run (including parameters)", "DOS Command to execute"},
      {"WaitForCompletion", "Wait For Completion", {}},
      {"EnableLiveCapture", "Live Output Capture", {}},
      {"SuccessRC", {}, "Minimum return code to be considered a successfull execution"},
  };
}

void TCustomRunDosCMDAction::GetPropertyHelp(QStringList& list) {
  // PropertyTable is not virtual: the parent's call adds its own table, and the rows of this one
  // follow.
  TCustomRunProgramAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomRunDosCMDAction::GetPropertyAlias(QStringList& list) {
  // LogOutput gets a caption from both tables, "Log Output" first and "Capture Output" after it,
  // so the order of the two calls matters.
  TCustomRunProgramAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// --- TRunDosCMDAction ----------------------------------------------------------------

TRunDosCMDAction::TRunDosCMDAction(QObject* parent) : TCustomRunDosCMDAction(parent) {}

void TRunDosCMDAction::SetCommand(const QString& value) {
  // Command has no field of its own; it is the parameter text under another name. An equal value
  // does not reach the virtual SetParams.
  if (value != Params()) SetParams(value);
}
