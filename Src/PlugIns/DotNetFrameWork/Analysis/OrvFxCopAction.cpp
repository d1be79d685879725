/*
 * Runs the FxCop command-line tool as a build action and turns its exit code into messages and a
 * result. Execute finds the executable in the options, has GetParams build the arguments and the
 * working folder, runs the process while capturing its output, and passes the exit code to
 * SendErrorMessage. The output is logged and searched for a message count, which is sent as a
 * metric. Separately, Validate checks the settings for the designer, and one property table
 * supplies both display names and help texts.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopAction.h"

#include "Core/Sdk/OrvCommaText.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"

#include <QVariant>

#include <memory>

namespace {

// Both the search in Execute and the parsing in MessageCount rely on this exact text, including
// the two blanks before the colon.
const QString kMessagesPrefix = QStringLiteral("Messages  : ");

// Each property row holds the property name, its display name and its help text.
TOrvPropertyTable PropertyTable() {
  return {
      {"[FxCop]"},
      {"ProjectFile", "FxCop Project File",
       "The FxCop Project File to read settings from. Can be combined with Target Assemblies. If not set, both "
       "Targets and Rules must be set."},
      {"Targets", "Target Assemblies", "Assemblies or folders containing assemblies to check with FxCop."},
      {"Rules", "Rule Assemblies", "Assemblies or folders with assemblies containing FxCop rules."},
      {"Directories", "Target Dependency Folders",
       "Directories where assemblies required by the targets are located."},
      {"OutputFilename", "Output Filename",
       "The file to save the output to. If not specified, Capture Output must be set to true."},
      {"ImportReports", "Imported Reports and Projects", "Reports and/or FxCop Projects to import in this run."},
      {"PlatformFolder", "MsCorLib Folder",
       "The location of the version of mscorlib.dll used to build the target assemblies. Not needed if the target "
       "assemblies use the same mscorlib as FxCop."},
      {"AnalyzeTypes", "Types To Analyze",
       "List of types and members that should be analyzed. If empty, all types and members are analyzed."},
      {"TransformationXSL", "Output XSL Transform FIle",
       "XSL or XSLT file used to transform the output to another format."},
      {"CaptureOutput", "Capture Output",
       "Indicates whether the output should be captured or not. If this property is false, Output Filename must "
       "be set to a valid filename."},
      {"SummaryReport", "Include Summary In Report", "Indicates whether a sumary report should be added to the output."},
      {"VerboseReport", "Verbose Report", "Indicates whether the output is verbose or not."},
      {"UpdateProjectFile", "Update Project File",
       "Indicates whether the project file should be updated with the result of this run or not. Only valid if "
       "Project Filename is set."},
  };
}

struct TExitBit {
  quint32 bit;
  const char* line;
};

// The exit code is a set of flags, so several lines can apply at once: 0x5 is 0x1 + 0x4 and
// reports both "No analysis performed" and "Could not load the project file".
const TExitBit kExitBits[] = {
    {0x1, "No analysis performed"},         {0x2, "An exception occurred"},
    {0x4, "Could not load the project file"}, {0x8, "Could not load an assembly"},
    {0x10, "Could not load a rules library"}, {0x20, "Could not import a report"},
    {0x40, "Could not create the output"},  {0x80, "Invalid command-line"},
    {0x100, "Initialization error"},        {0x200, "Assembly reference error"},
    {0x1000000, "Unknown error"},
};

}  // namespace

// The result can be null, and the callers here check for that.
IOrvFxCopOptions* TOrvFxCopAction::Options() const { return FxCopOptions(Services()); }

// Without an options object the text comes back unchanged.
QString TOrvFxCopAction::ReplaceFxCopDir(const QString& text) const {
  IOrvFxCopOptions* options = Options();
  return options ? options->ReplaceFxCopDir(text) : text;
}

// "$(FxCopDir)" is expression syntax: a list is expanded before its items get
// the folder put in, so the name has to be answered as a variable too.
bool TOrvFxCopAction::GetLocalVariableValue(const QString& name, QVariant& value) const {
  // The name matches in any case; other names go to the base class.
  if (name.compare(QLatin1String("FxCopDir"), Qt::CaseInsensitive) == 0) {
    value = ReplaceFxCopDir(QStringLiteral("$(FxCopDir)"));
    return true;
  }
  return TOrvAction::GetLocalVariableValue(name, value);
}

QString TOrvFxCopAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_projectFile);
}

void TOrvFxCopAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TOrvFxCopAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

// Builds the argument string, or returns nothing when one of the checked expansions fails, which
// makes Execute stop. As a side effect it sets m_runFolder, so it must run before the working
// directory is set.
std::optional<QString> TOrvFxCopAction::GetParams() {
  // Without this, a run with no project file would start in the folder of an earlier run.
  m_runFolder.clear();
  QString params;
  auto quote = [this](const QString& value) {
    // The tool folder is put in first, then the rest is expanded, and the quotes go around the
    // finished value.
    return DoubleQuoteString(ExpandExpression(ReplaceFxCopDir(value), true), true);
  };
  // Items are split before they are expanded: a folder with a blank in it
  // (the tool's own, say) would otherwise fall apart into two items.
  auto each = [&](const QString& list, const char* prefix) {
    // Every item gets its own switch, so two targets give two /f: arguments.
    for (const QString& item : OrvFromCommaText(list)) params += QLatin1String(prefix) + quote(item) + u' ';
  };
  // A switch with a bare value must stay one argument, whatever the value holds.
  auto bare = [&](const QString& argument) { params += OrvQuoteArgumentIfNeeded(argument) + u' '; };

  if (!m_projectFile.isEmpty()) {
    params += QStringLiteral("/p:") + quote(m_projectFile) + u' ';
    // Uses the same replacement and expansion as the argument above, but without quotes, since a
    // folder is to be taken from the path.
    m_runFolder = OrvFolderOf(ExpandExpression(ReplaceFxCopDir(m_projectFile), true));
  }
  each(m_targets, "/f:");
  each(m_rules, "/r:");
  each(m_directories, "/directory:");
  each(m_importReports, "/i:");
  QString expanded;
  // Here the whole list is expanded before it is split, so one variable can supply several rules.
  // Rules A and B become /rid:-A and /rid:-B.
  if (!TryExpandExpression(QStringLiteral("Exclude Rules"), m_exludeRules, false, expanded)) return std::nullopt;
  if (!expanded.isEmpty())
    for (const QString& rule : OrvFromCommaText(expanded)) bare(QStringLiteral("/rid:-") + rule);
  if (!m_outputFilename.isEmpty()) params += QStringLiteral("/o:") + quote(m_outputFilename) + u' ';
  if (!m_platformFolder.isEmpty()) params += QStringLiteral("/plat:") + quote(m_platformFolder) + u' ';
  // The list of types stays together as one argument instead of being split into items.
  if (!m_analyzeTypes.isEmpty()) bare(QStringLiteral("/t:") + ExpandExpression(m_analyzeTypes, true));
  // The expanded text only decides whether the switch is needed; the argument itself is built from
  // the property, so that the tool folder is replaced too.
  if (!TryExpandExpression(QStringLiteral("Transformation XSL"), m_transformationXSL, false, expanded))
    return std::nullopt;
  if (!expanded.isEmpty()) {
    params += QStringLiteral("/cXsl:") + quote(m_transformationXSL) + u' ';
    // Added only along with a stylesheet, never by itself.
    if (m_applyXSLToReport) params += QStringLiteral("/aXsl ");
  }
  if (!TryExpandExpression(QStringLiteral("Out XSL"), m_outXSL, false, expanded)) return std::nullopt;
  if (!expanded.isEmpty()) params += QStringLiteral("/oXsl:") + quote(m_outXSL) + u' ';
  if (m_captureOutput) params += QStringLiteral("/c ");
  if (m_summaryReport) params += QStringLiteral("/s ");
  if (m_verboseReport) params += QStringLiteral("/v ");
  if (m_updateProjectFile) params += QStringLiteral("/u ");
  if (m_searchGac) params += QStringLiteral("/searchgac ");
  if (!m_culture.isEmpty()) bare(QStringLiteral("/culture:") + m_culture);
  if (m_ignoreGenerated) params += QStringLiteral("/igc ");
  if (!TryExpandExpression(QStringLiteral("Additional Command Line Arguments"), m_additionalCommandLineArgs, false,
                           expanded))
    return std::nullopt;
  // Appended without quoting, so the text may hold several switches.
  if (!expanded.isEmpty()) params += expanded + u' ';
  // Removes the blank that the last piece leaves behind.
  return params.trimmed();
}

// Reads the number after the prefix up to the next blank: "Messages  : 12 (3 new)" gives 12. A
// line without the prefix or without a valid number gives 0.
int TOrvFxCopAction::MessageCount(const QString& line) {
  if (!line.startsWith(kMessagesPrefix)) return 0;
  QString rest = line.mid(kMessagesPrefix.size());
  const qsizetype blank = rest.indexOf(u' ');
  if (blank >= 0) rest.truncate(blank);
  bool ok = false;
  const int value = rest.trimmed().toInt(&ok);
  return ok ? value : 0;
}

// Returns true for exit code 0 alone. A nonzero code with no known flag still returns false, but
// sends no message.
bool TOrvFxCopAction::SendErrorMessage(quint32 exitCode) {
  if (exitCode == 0) return true;
  QStringList lines;
  for (const TExitBit& b : kExitBits)
    if (exitCode & b.bit) lines << QLatin1String(b.line);
  if (!lines.isEmpty()) {
    SendMessage(QStringLiteral("FXCOP ERROR(S):"), stError);
    for (const QString& line : lines) SendMessage(line, stError);
  }
  return false;
}

bool TOrvFxCopAction::Execute() {
  IOrvFxCopOptions* options = Options();
  QString exe;
  // With no options object an empty path is expanded, which leads to the message below.
  if (!TryExpandExpression(QStringLiteral("FxCopExe"), options ? options->GetFxCopExe() : QString(), false, exe))
    return false;
  if (exe.isEmpty()) {
    SendMessage(QStringLiteral("The path to the FxCop executable has not been set under Tools->Options->.NET Tools"),
                stError);
    return false;
  }
  // Comes before the process is set up because it also determines m_runFolder.
  const std::optional<QString> params = GetParams();
  if (!params) return false;

  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetWorkingDirectory(m_runFolder);
  process->SetParameters(*params);
  SendMessage(QStringLiteral("Calling FxCop with command line: ") + process->GetParameters(), stInformation);
  // The exit code and the captured lines are needed below, so the call waits for the tool to end;
  // the cancel flag is passed along for aborting.
  process->SetWaitForCompletion(true);
  process->SetHideWindow(true);
  process->SetAbortEvent(CancelFlag());
  QStringList lines;
  quint32 exitCode = 0;
  // Only EFailAction becomes a logged failure; other exceptions pass to the caller.
  try {
    exitCode = process->ExecuteAndCapture(lines);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error running FXCop : ") + e.Message(), stError);
    return false;
  }
  const bool result = SendErrorMessage(exitCode);
  // A failed run logs its output even if capturing is off. A successful run without capturing logs
  // no lines and sends no metric.
  if (!result || m_captureOutput) {
    for (const QString& line : lines) {
      SendMessage(line, stInformation);
      if (line.startsWith(kMessagesPrefix))
        SendMetricInt(QStringLiteral("Static_Analysis"), QStringLiteral("Messages"), MessageCount(line));
    }
  }
  return result;
}

bool TOrvFxCopAction::Validate() {
  // Both checks run before the results are combined; joining the calls with && would hide this
  // action's own errors whenever the inherited check fails.
  const bool inherited = TOrvAction::Validate();
  const bool own = ExecuteValidate(true);
  return inherited && own;
}

// Runs all checks without stopping at the first problem and returns false if any of them failed.
bool TOrvFxCopAction::ExecuteValidate(bool toErrorList) {
  bool result = true;
  // Without the designer's list the problems go to the log, each with its own wording.
  const auto report = [&](const QString& name, const QString& message, const QString& logged) {
    if (toErrorList)
      AddError(name, message);
    else
      SendMessage(logged, stError);
    result = false;
  };
  IOrvFxCopOptions* options = Options();
  // A run reports a missing tool path itself, so only the designer's list hears of it here.
  if (toErrorList && (!options || options->GetFxCopExe().isEmpty())) {
    AddError(QStringLiteral("FxCop Options"), QStringLiteral("The path to FxCopCmd.exe has not been set in the options"),
             dynamic_cast<QObject*>(options));
    result = false;
  }
  // The results need somewhere to go: a file, the captured output, or both.
  if (m_outputFilename.isEmpty() && !m_captureOutput)
    report(QStringLiteral("OutputFilename"), QStringLiteral("Either OutputFilename or CaptureOutput must be set"),
           QStringLiteral("Either OutputFilename or CaptureOutput must be set!"));
  // With only Targets set, this check fails while m_searchGac is off. With it on, the next check
  // applies instead and the same settings pass, so at most one of the two reports a problem.
  if (!m_searchGac && m_projectFile.isEmpty() && (m_targets.isEmpty() || m_rules.isEmpty()))
    report(QStringLiteral("ProjectFile"), QStringLiteral("Either ProjectFile or both Targets and Rules must be specified"),
           QStringLiteral("Either ProjectFile or both Targets and Rules must be specified!"));
  if (m_searchGac && m_projectFile.isEmpty() && m_targets.isEmpty())
    report(QStringLiteral("ProjectFile"), QStringLiteral("Either ProjectFile or Targets must be specified"),
           QStringLiteral("Either ProjectFile or Targets must be specified!"));
  return result;
}
