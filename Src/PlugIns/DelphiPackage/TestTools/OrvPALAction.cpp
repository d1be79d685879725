/*
 * Builds and runs the palcmd command line and reports how it ended. Options are looked up first
 * through the action's own services and then through the service stored by SetPALOptionsService,
 * except in the constructor, which uses only the stored one. BeforeGetCommandLine copies the debug
 * setting that BeforeExecute uses later, so it has to run first. GetCommandLine turns the
 * properties into switches and quotes the values itself, while Location supplies both the
 * program's folder and its starting directory.
 */
#include "PlugIns/DelphiPackage/TestTools/OrvPALAction.h"

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"

#include <QFileInfo>

using namespace OrvPALTypes;

namespace {

// Held but not owned: the service has to outlive its use here, or be replaced by a call with
// nullptr.
const TOrvOptionsService* g_service = nullptr;

IOrvPALOptions* RegisteredOptions() {
  if (!g_service) return nullptr;
  // The cast gives null when the registered object is of another type, so callers need only the
  // one null check.
  return qobject_cast<TPALOptions*>(
      g_service->FindOptions(QStringLiteral("Source Code Tools"), QStringLiteral("Pascal Analyzer")));
}

const TOrvPropertyTable& PALPropertyTable() {
  // Built on the first call and kept, so the alias and help lists come from the same rows.
  static const TOrvPropertyTable table = {
      {"[Pascal Analyzer]"},
      {"Quiet", "Quiet", "Quiet mode"},
      {"Compiler", "Compiler", "Target compiler version"},
      {"IncludeFormFiles", "IncludeFormFiles", "Whether the parse form (.DFM) as well as source files"},
      {"ParseFiles", "ParseFiles", "Sets the scope of source code analysis"},
      {"ProjectFile", "ProjectFile", "The Pascal Analyzer project or Delphi source files to analyze"},
  };
  return table;
}

// Quoted by the Windows rules, so a quote in a value cannot add arguments; a
// value the user already quoted is quoted once.
QString Quoted(const QString& text) { return DoubleQuoteString(StripQuotes(text), false); }

}  // namespace

void SetPALOptionsService(const TOrvOptionsService* service) { g_service = service; }

TOrvPALAction::TOrvPALAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  const IOrvPALOptions* options = RegisteredOptions();
  // Without registered options a new action starts with CD11W32 and not quiet. Both members lack
  // an initialiser in the class, so they have to be set here.
  m_compiler = options ? options->GetDefaultCompiler() : CD11W32;
  m_quiet = options ? options->GetQuiet() : false;
  SetWaitForCompletion(true);
  SetHideWindow(true);
  SetCaptureOutput(true);
  SetLiveCapture(true);
  SetRedirectStdErr(true);
}

QString TOrvPALAction::Location() const {
  // The action's own services take precedence; the registered options are only the fallback.
  const IOrvPALOptions* options = PALOptions(Services());
  if (!options) options = RegisteredOptions();
  return options ? options->GetPALLocation() : QString();
}

bool TOrvPALAction::Validate() {
  IOrvPALOptions* options = PALOptions(Services());
  if (!options) options = RegisteredOptions();
  QObject* optionsObject = options ? options->GetImplementation() : nullptr;
  // The empty folder is tested first because GetExecutable would turn it into "/palcmd.exe", and
  // the user would read "not found" instead of "not set".
  if (Location().isEmpty())
    AddError(QStringLiteral("PAL Location"), QStringLiteral("PAL binary file location has not been set"),
             optionsObject);
  else if (!QFileInfo(GetExecutable()).isFile())
    AddError(QStringLiteral("PAL Location"),
             QStringLiteral("PAL binary file not found at path specified in options"), optionsObject);
  if (m_projectFile.isEmpty())
    AddError(QStringLiteral("Project File"), QStringLiteral("Project File has not been set"));
  return TOrvExecuteAbstractAction::Validate();
}

void TOrvPALAction::GetPropertyAlias(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PALPropertyTable());
}

void TOrvPALAction::GetPropertyHelp(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PALPropertyTable());
}

bool TOrvPALAction::BeforeGetCommandLine() {
  if (!TOrvExecuteAbstractAction::BeforeGetCommandLine()) return false;
  IOrvPALOptions* options = PALOptions(Services());
  if (!options) options = RegisteredOptions();
  // Taken once per run, so a change to the option while the analyser runs has no effect on it. No
  // options means no logging.
  m_debugLogging = options && options->GetPALDebugLogging();
  return true;
}

bool TOrvPALAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvExecuteAbstractAction::GetCommandLine(builder)) return false;
  // Every item is written as it stands: the values are quoted here.
  const auto add = [&builder](const QString& item) { builder.AddArgument(QString(), item, akAsIs); };

  QString project;
  // A failed expansion does not stop here: the remaining switches are still added, and the failure
  // is returned on the last line.
  const bool projectExpanded = TryExpandExpression(QStringLiteral("Path"), m_projectFile, true, project);
  if (projectExpanded && !project.isEmpty()) add(Quoted(project));
  // Written in both cases, so the analyser's own default for form files does not come into play.
  add(m_includeFormFiles ? QStringLiteral("/A+") : QStringLiteral("/A-"));

  const IOrvPALOptions* options = PALOptions(Services());
  if (!options) options = RegisteredOptions();
  // Version 2 gets a two-way switch, so poUsed and poAll both become "/F+". Any other version, or
  // no options at all, gets the three-way form.
  if (options && options->GetPALVersion() == 2)
    add(m_parseFiles == poMain ? QStringLiteral("/F-") : QStringLiteral("/F+"));
  else
    add(m_parseFiles == poMain ? QStringLiteral("/FM") : m_parseFiles == poUsed ? QStringLiteral("/FR")
                                                                                 : QStringLiteral("/FA"));
  if (m_quiet) add(QStringLiteral("/Q"));
  // For Delphi 7 this gives "/CD7".
  add(u'/' + PalCompilerToString(m_compiler));

  QString value;
  if (!TryExpandExpression(QStringLiteral("ReportRoot"), m_reportRoot, false, value)) return false;
  if (!value.isEmpty()) add(QStringLiteral("/R=") + Quoted(value));
  // Indexed by the enum value, so a format added to the enum needs its letter at the same
  // position. The range check below keeps the index inside the array and writes no switch for
  // Default.
  static const char* const kFormats[] = {"", "T", "H", "X"};
  if (m_reportFormat > Default && m_reportFormat <= XML)
    add(QStringLiteral("/F=") + QLatin1String(kFormats[m_reportFormat]));

  const struct {
    const char* name;
    const QString& text;
    const char* prefix;
  } listed[] = {{"LimitsFile", m_limitsFile, "/L="},
                {"SearchFolders", m_searchFolders, "/S="},
                {"ExcludeFolders", m_excludeFolders, "/X="}};
  // A value is tested twice, before and after expansion, because a variable may expand to nothing
  // and would leave a bare "/L=". A failed expansion ends the command line at once.
  for (const auto& item : listed) {
    if (item.text.isEmpty()) continue;
    if (!TryExpandExpression(QLatin1String(item.name), item.text, false, value)) return false;
    if (!value.isEmpty()) add(QLatin1String(item.prefix) + Quoted(value));
  }
  return projectExpanded;
}

void TOrvPALAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  if (m_debugLogging)
    SendMessage(QStringLiteral("Pascal Analyzer Command = ") + GetExecutable() + u' ' + builder.DisplayText(),
                stInformation);
}

QString TOrvPALAction::GetExecutable() {
  QString folder = Location();
  // Folders here are joined with "/"; one the user ended with "\" is kept as written.
  if (!folder.endsWith(u'/') && !folder.endsWith(u'\\')) folder += u'/';
  return folder + GetCommand() + QStringLiteral(".exe");
}

// The suggested directory is ignored; the analyser starts in its own folder.
QString TOrvPALAction::GetStartingDir(const QString&) { return Location(); }

bool TOrvPALAction::InterpretResult(quint32 exitCode) { return exitCode != 99; }

void TOrvPALAction::OnSuccess(quint32 exitCode) {
  TOrvExecuteAbstractAction::OnSuccess(exitCode);
  SendMessage(QStringLiteral("Pascal Analyzer successful"), stSuccess);
}

void TOrvPALAction::OnFailure(quint32 exitCode) {
  TOrvExecuteAbstractAction::OnFailure(exitCode);
  // For this code only the base class's handling applies; the error and parameter lines are left
  // out.
  if (exitCode == 1001) return;
  SendMessage(QStringLiteral("Pascal Analyzer Error: %1").arg(exitCode), stError);
  SendMessage(QStringLiteral("Parms: ") + LastCommandLine(), stError);
}

void TOrvPALAction::OnExeNotFound(const QString& executable) {
  SendMessage(QStringLiteral("Error executing ") + executable + QStringLiteral(" - file does not exist!"), stError);
  SendMessage(QStringLiteral("Please make sure you have Peganze Pascal Analyzer installed, and that the PAL binaries "
                             "path is configured correctly under Tools | Options | ???"),
              stError);
}
