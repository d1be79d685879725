/*
 * Runs a Help & Manual build from start to finish and judges its result. Execute finds the tool,
 * expands the settings, collects the option lines from the subclass and the script event, writes
 * them to a file and starts the process. Messages come back through the output callbacks or, for
 * older versions, from the log file, and both ways end in ProcessOutput, which sends metrics and
 * applies FailOnWarnings. The steps before the process starts each end the run when they fail, so
 * the tool is not started on incomplete options.
 */
#include "PlugIns/HelpAndManualPackage/OrvHMBaseAction.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QString kOnGenerateParametersFile = QStringLiteral("OnGenerateParametersFile");
const QString kMetricCategory = QStringLiteral("Help_Compilers");

// One number to look for. The pattern needs a first capture group around the number, since
// MatchStatistics reads group 1.
struct TStatistic {
  const char* pattern;
  const char* metric;
};

const TStatistic kHtmlHelpStatistics[] = {
    {R"(.* (\d+)\tTopics)", "Topics"},
    {R"(.* (\d+)\tLocal links)", "Local_Links"},
    {R"(.* (\d+)\tInternet links)", "Internet_Links"},
    {R"(.* (\d+)\tGraphics)", "Graphics"},
    {R"(.* ([\d,]+) bytes)", "File_Size"},
};

const TStatistic kWinHelpStatistics[] = {
    {R"(Topics\s([^\c^\s^\t]+))", "Topics"},
    {R"(Jumps\s([^\c^\s^\t]+))", "Local_Links"},
    {R"(Keywords\s([^\c^\s^\t]+))", "Keywords"},
    {R"(Bitmaps\s([^\c^\s^\t]+))", "Graphics"},
    {R"(.*\s([^\c^\s^\t]+)\sbytes)", "File_Size"},
    {R"(.* ([^\c^\s^\t])\snotes, )", "Notes"},
    {R"(([^\c^\s^\t])\swarnings)", "Warnings"},
};

const TStatistic kIndexerStatistics[] = {
    {R"(Files indexed: ([\d,]+) )", "Files_Indexed"},
    {R"(Files skipped: ([\d,]+) )", "Files_Skipped"},
    {R"(Files filtered: ([\d,]+) )", "Files_Filtered"},
    {R"(Files downloaded: ([\d,]+) )", "Files_Downloaded"},
    {R"(Unique words found: ([\d,]+) )", "Unique_Words"},
    {R"(Total words found: ([\d,]+) )", "Total_Words"},
    {R"(Avg. unique words per page: ([\d,]+) )", "Ave_Unique_Words_Per_Page"},
    {R"(Avg. words per page: ([\d,]+) )", "Ave_Words_Per_Page"},
    {R"(Errors: ([\d,]+) )", "Errors"},
    {R"(Total bytes scanned/downloaded: ([\d,]+) )", "Total_Bytes"},
};

// Tries every pattern of the table on one line and appends a metric for each hit. Nothing is
// merged, so a second matching line adds a second metric of the same name.
template <size_t N>
void MatchStatistics(const QString& line, const TStatistic (&table)[N], std::vector<TOrvHMMetric>& out) {
  for (const TStatistic& statistic : table) {
    const QRegularExpression re =
        RegEx::NewRegularExpression(QString::fromLatin1(statistic.pattern), RegEx::roIgnoreCase);
    const QRegularExpressionMatch match = re.match(line);
    if (!match.hasMatch()) continue;
    // The number is the pattern's one group; the whole match would hold the surrounding words.
    bool ok = false;
    // Thousands separators go first, as toLongLong would reject them: "1,234" gives 1234. A
    // captured text that is still no number is reported as 0, not dropped.
    const qint64 value = match.captured(1).remove(u',').toLongLong(&ok);
    out.emplace_back(QString::fromLatin1(statistic.metric), ok ? value : 0);
  }
}

// One table feeds both the help and the alias lists, so the two cannot drift apart. It is built on
// first use; the first column repeats the declared property names, and rows in brackets are group
// headings without texts.
const TOrvPropertyTable& PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Project]", {}, {}},
      {"ProjectFile", "Project File", "Project File"},
      {"DontClose", "Dont Close", "Don't close Help && Manual after compiling completes"},
      {"ErrorLogFile", "Error LogFile", "Location of the output Error Log File"},
      {"VariablesFile", "Variables File", "Variables File"},
      {"[WinHelp]", {}, {}},
      {"CompileWinHelp", "Compile WinHelp", "Output a Windows Help(.hlp) File"},
      {"WinHelpFile", "WinHelp File", "The WinHelp output file."},
      {"[HTMLHelp]", {}, {}},
      {"CompileHTMLHelp", "Compile HTMLHelp", "Output an HTMLHelp (.chm) File"},
      {"HTMLHelpFile", "HTMLHelp File", "The HTMLHelp output file."},
      {"[BrowserHelp]", {}, {}},
      {"CompileBrowserhlp", "Compile BrowserHelp", "Output Browser based (.html) Help"},
      {"BrowserHelpFile", "BrowserHelp Dir", "The BrowserHelp output directory"},
      {"[MSHelp2]", {}, {}},
      {"CompileMSHelp2", "Compile MSHelp2", "Output an MSHelp2 File (not available yet)"},
      {"MSHelp2File", "MSHelp2 File", "The MSHelp2 output file"},
      {"[PDF]", {}, {}},
      {"CompilePDF", "Compile PDF", "Output Adobe Acrobat(.pdf) File"},
      {"PDFFile", "PDF File", "The PDF output file."},
      {"PDFTemplateFile", "Template File", "The template file(.mnl) for the pdf file"},
      {"[RTF]", {}, {}},
      {"CompileRTF", "Compile RTF", "Output Manual (.rtf)"},
      {"RTFFile", "RTF File", "The RTF output file."},
      {"[MM Help]", {}, {}},
      {"CompileMMH", "Compile MMH", "Output Multi-Media Help (.exe)"},
      {"MMHFile", "MMH File", "The Multi-Media Help output file"},
      {"[ePub]", {}, {}},
      {"CompileEPub", "Compile ePub", "Output ePub Help (.epub)"},
      {"EPubFile", "ePub File", "The ePub output file."},
  };
  return table;
}

}  // namespace

// The patterns are loose, so a table is tried only on lines that carry the banner of its tool;
// otherwise an ordinary line ending in "12 bytes" could count as a file size. The tests are
// independent, and a line may pass more than one.
TOrvHMOutputSummary OrvParseHMOutput(const QStringList& lines) {
  TOrvHMOutputSummary summary;
  for (const QString& line : lines) {
    // Counts lines, not occurrences, and the marker must match in case.
    if (line.contains(QLatin1String("[Warning]"))) ++summary.warnings;
    if (line.contains(QLatin1String("Microsoft HTML Help Compiler")))
      MatchStatistics(line, kHtmlHelpStatistics, summary.statistics);
    if (line.contains(QLatin1String("Microsoft (R) Help Compiler HCRTF")))
      MatchStatistics(line, kWinHelpStatistics, summary.statistics);
    if (line.contains(
            QLatin1String("[Compiler Results] Start indexing (offline mode) Indexing completed INDEX SUMMARY")))
      MatchStatistics(line, kIndexerStatistics, summary.statistics);
  }
  return summary;
}

// The script has to be registered before its parameters are declared. Inside a constructor the
// call reaches this class's InitialiseScriptParams, not an override in a subclass.
TCustomHMAction::TCustomHMAction(QObject* parent) : TOrvAction(parent) {
  InitialiseScriptParams(AddScript(kOnGenerateParametersFile));
  SetCanTerminate(true);
}

TCustomHMAction::~TCustomHMAction() = default;

void TCustomHMAction::InitialiseScriptParams(TOrvScript& script) {
  TOrvAction::InitialiseScriptParams(script);
  if (script.Name() != kOnGenerateParametersFile) return;
  // These names must stay equal to those set in RunGenerateParametersScript. Settings is passed in
  // and out because the script may change the lines.
  script.AddParam(QStringLiteral("Action"));
  script.AddParam(QStringLiteral("Settings"), spdInOut, sptStringList);
}

// Without a default label a compiler can warn when a new enumerator is forgotten; the 0 at the end
// covers a number outside the enum.
int TCustomHMAction::ToolVersion(THelpAndManualVersion version) {
  switch (version) {
    case hm3: return 3;
    case hm4: return 4;
    case hm5:
    case hm53: return 5;
    case hm6: return 6;
    case hm7: return 7;
    case hm8: return 8;
    case hm9: return 9;
    case hm10: return 10;
  }
  return 0;
}

QString TCustomHMAction::OptionsFileName(const QString& projectFile) {
  // Comparing the two positions keeps a dot in a directory name from being taken for an extension.
  // "C:/docs/manual.hmxz" gives "C:/docs/manualOrv.ini", and "C:/v1.2/manual" gives
  // "C:/v1.2/manualOrv.ini". With neither character both are -1 and the whole name is kept.
  const qsizetype slash = projectFile.lastIndexOf(u'/');
  const qsizetype dot = projectFile.lastIndexOf(u'.');
  const QString stem = dot > slash ? projectFile.left(dot) : projectFile;
  return stem + QStringLiteral("Orv.ini");
}

QString TCustomHMAction::CommandLine(const QString& projectFile, const QString& optionsFile) {
  // Quoted with the splitting rules applied, so a quote inside a path cannot add arguments.
  return OrvQuoteArgumentIfNeeded(projectFile) + u' ' + DoubleQuoteString(optionsFile, false) + u' ';
}

// Returns the very reference it was given, so a caller passing a temporary must copy the result at
// once. The message shows the value with its breaks turned into blanks, which keeps the message
// itself on one line.
const QString& TCustomHMAction::OneLine(const char* setting, const QString& value) {
  if (value.contains(u'\n') || value.contains(u'\r'))
    throw EFailAction(QStringLiteral("%1 holds a line break and was refused : %2")
                          .arg(QLatin1String(setting), QString(value).replace(u'\r', u' ').replace(u'\n', u' ')));
  return value;
}

// Adds an error for each problem instead of stopping at the first, so a missing tool path and a
// missing project are reported together.
bool TCustomHMAction::Validate() {
  IOrvHM3Options* options = HMOptions(Services());
  const auto* impl = options ? static_cast<TOrvHM3Options*>(options->GetImplementation()) : nullptr;
  if (!impl || impl->Location(ToolVersion(m_hmVersion)).isEmpty())
    AddError(QStringLiteral("Help & Manual Options"), QStringLiteral("Path to HelpMan.exe not defined"));
  if (m_projectFile.isEmpty()) AddError(QStringLiteral("Project File"), QStringLiteral("Project file has not been set"));
  return TOrvAction::Validate();
}

QString TCustomHMAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_projectFile);
}

void TCustomHMAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomHMAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TCustomHMAction::GetReadOnlyProperties(QStringList& list) {
  TOrvAction::GetReadOnlyProperties(list);
  list << QStringLiteral("ExitCode");
}

void TCustomHMAction::OnStdOutData(IProcess&, const QString& line) {
  SendMessage(line, stInformation);
  // Shown at once, but also kept, because warnings and statistics are evaluated only after the
  // process has ended.
  m_output << line;
}

void TCustomHMAction::OnStdErrData(IProcess&, const QString& line) {
  SendMessage(line, stError);
  // Kept in the same list, so a "[Warning]" line on standard error counts too.
  m_output << line;
}

bool TCustomHMAction::ProcessOutput(const QStringList& lines) {
  const TOrvHMOutputSummary summary = OrvParseHMOutput(lines);
  for (const TOrvHMMetric& metric : summary.statistics) SendMetricInt(kMetricCategory, metric.first, metric.second);
  // Sent even when the count is 0, and before the FailOnWarnings test, so a failing run still
  // delivers its metrics.
  SendMetricInt(kMetricCategory, QStringLiteral("Warnings"), summary.warnings);
  if (m_failOnWarnings && summary.warnings > 0) {
    SendMessage(QStringLiteral("Warnings found - failing"), stError);
    return false;
  }
  return true;
}

// An event without parameters or text counts as success, as there is nothing to run. Otherwise the
// script gets a wrapper around the caller's own list, so its edits show up in lines without being
// copied back.
bool TCustomHMAction::RunGenerateParametersScript(QStringList& lines) {
  TOrvScript* script = GetScriptByName(kOnGenerateParametersFile);
  if (!script || !script->HasParams() || !script->HasText()) return true;
  script->SetParamValue(QStringLiteral("Action"), WrapObject(this));
  script->SetParamValue(QStringLiteral("Settings"), WrapObject(&lines));
  QString error;
  if (ExecuteScript(kOnGenerateParametersFile, &error)) return true;
  SendMessage(QStringLiteral("Error during OnGenerateParametersFile event : ") + error, stError);
  return false;
}

// Encodes all lines in memory before touching the disk, so a line that cannot be written leaves
// the previous options file in place.
bool TCustomHMAction::WriteOptionsFile(const QString& fileName, const QStringList& lines) {
  // The tool reads the file in the ANSI code page; a character it cannot hold
  // would come out as "?" and name another file, so it fails the run instead.
  const QByteArray encoding = OrvCodePageEncoding(kOrvCodePageAnsi);
  QStringEncoder encoder(encoding.constData(), QStringEncoder::Flag::Stateless);
  if (!encoder.isValid()) {
    SendMessage(QStringLiteral("Cannot write the options file %1: the ANSI code page %2 is unknown")
                    .arg(fileName, QString::fromLatin1(encoding)),
                stError);
    return false;
  }
  QByteArray bytes;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QByteArray encoded = encoder.encode(lines[i]);
    // Decoding back and comparing catches a character that was replaced without the encoder
    // reporting an error. On a Western European code page a Cyrillic letter may come back as "?",
    // which differs from the input.
    QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
    if (encoder.hasError() || QString(decoder.decode(encoded)) != lines[i]) {
      SendMessage(QStringLiteral("Cannot write the options file %1: line %2 (%3) holds a character the ANSI code "
                                 "page %4 cannot hold")
                      .arg(fileName)
                      .arg(i + 1)
                      .arg(lines[i], QString::fromLatin1(encoding)),
                  stError);
      return false;
    }
    bytes += encoded;
    // Every line is ended, the last one included; an empty list gives an empty file.
    bytes += "\r\n";
  }
  // Removing the old file first means that a failed save cannot leave options of an earlier run
  // behind.
  QFile old(fileName);
  if (old.exists() && !old.remove()) {
    SendMessage(QStringLiteral("Cannot delete the old options file %1: %2").arg(fileName, old.errorString()),
                stError);
    return false;
  }
  try {
    TFileWriter::SaveBytes(fileName, bytes);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Cannot write the options file %1: %2").arg(fileName, e.Message()), stError);
    return false;
  }
  return true;
}

bool TCustomHMAction::Execute() {
  // Reset first, so a run that fails before the process starts does not show the exit code of the
  // previous one.
  m_exitCode = 0;
  IOrvHM3Options* options = HMOptions(Services());
  const auto* impl = options ? static_cast<TOrvHM3Options*>(options->GetImplementation()) : nullptr;
  const QString location = impl ? impl->Location(ToolVersion(m_hmVersion)) : QString();
  QString tool;
  if (!TryExpandExpression(QStringLiteral("HMLocation"), location, true, tool)) return false;
  if (tool.isEmpty() || !QFileInfo(tool).isFile()) {
    SendMessage(QStringLiteral("HM location not set, please check options."), stError);
    return false;
  }
  // The callbacks only append, so without this the warnings of an earlier run would be counted
  // again.
  m_output.clear();

  QString project;
  try {
    project = ExpandExpression(m_projectFile, true);
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error expanding ProjectFile"), stError);
    SendMessage(e.Message(), stError);
    return false;
  }
  if (!QFileInfo::exists(project)) {
    SendMessage(QStringLiteral("Project File : ") + project + QStringLiteral(" - does not exist!"), stError);
    return false;
  }
  QString log;
  try {
    // Trimmed so that a setting of blanks alone counts as no log file.
    log = ExpandExpression(m_errorLogFile, true).trimmed();
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error expanding ErrorLogFile"), stError);
    SendMessage(e.Message(), stError);
    return false;
  }
  QString variables;
  if (!TryExpandExpression(QStringLiteral("VariablesFile"), m_variablesFile, true, variables)) return false;

  // Built from the expanded project path, which puts the options file beside the real project.
  const QString optionsFile = OptionsFileName(project);
  const QString commandLine = CommandLine(project, optionsFile);

  QStringList lines;
  try {
    // Called only for its exception: the log line is added further down, but a line break in it
    // should fail here with the other settings.
    OneLine("ErrorLogFile", log);
    GenerateHMIni(lines, OneLine("VariablesFile", variables));
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
    return false;
  }
  // Runs after the blocks are complete and before the log line is added, so the script can edit
  // the former but does not see the latter.
  if (!RunGenerateParametersScript(lines)) return false;
  if (!log.isEmpty()) lines << QStringLiteral("L=") + log;
  if (!WriteOptionsFile(optionsFile, lines)) return false;

  // From 5.3 on the tool writes its messages to the console; before, only to the log file.
  const bool consoleOutput = m_hmVersion >= hm53;
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  process->SetExecutable(tool);
  process->SetParameters(commandLine);
  process->SetWaitForCompletion(true);
  process->SetAbortEvent(CancelFlag());
  process->SetOutputCallback(consoleOutput ? this : nullptr);
  // The window is hidden only when the output is captured.
  process->SetHideWindow(consoleOutput);
  // Standard error stays apart: its lines are logged as errors.
  process->SetRedirectStdErr(false);

  quint32 exit = 0;
  try {
    exit = process->ExecuteProcess();
  } catch (const EProcessError& e) {
    SendMessage(e.Message(), stError);
    return false;
  }
  if (!process->StopReport().isEmpty()) SendMessage(process->StopReport(), stWarning);
  // The cast keeps the bits, so an exit value of 4294967295 is stored as -1, while the message for
  // unknown codes prints the unsigned number.
  m_exitCode = static_cast<int>(exit);
  // Only 0 is a success. Codes 2 and 3 are logged as warnings below, yet the action still fails.
  bool result = exit == 0;
  switch (exit) {
    case 0: break;
    case 1: SendMessage(QStringLiteral("An error occurred, compilation could not be finished."), stError); break;
    case 2:
      SendMessage(QStringLiteral("A serious warning occurred, compilation might be finished but the result is not ok "
                                 "(this concerns, for instance, dead links, missing images, etc.)"),
                  stWarning);
      break;
    case 3:
      SendMessage(QStringLiteral("An error occurred, compilation could be completed but the resulting help file might "
                                 "not work (missing child projects, failed image conversion, incomplete full-text "
                                 "index, etc.)"),
                  stWarning);
      break;
    default:
      SendMessage(QStringLiteral("An unknown error occured, compiled exit code : %1").arg(exit), stError);
      break;
  }

  if (consoleOutput) {
    // ProcessOutput stands left of && on purpose: the other way round, a failed exit code would
    // skip it and no metrics would be sent.
    result = ProcessOutput(m_output) && result;
  } else if (!log.isEmpty() && QFileInfo(log).isFile()) {
    QString text;
    try {
      text = TFileReader::LoadFromFile(log);
    } catch (const EFailAction& e) {
      SendMessage(e.Message(), stError);
      // A log that exists but cannot be read fails the run even after exit code 0, since its
      // warnings are unknown.
      return false;
    }
    result = ProcessOutput(OrvSplitTextLines(text)) && result;
    // Sent after the evaluation, because the whole log goes out as one message whose level depends
    // on the final result.
    SendMessage(text, result ? stInformation : stError);
  }
  return result;
}
