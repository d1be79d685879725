/*
 * Assembles, runs and reports one svn command, chosen by m_command. The command's table row says
 * which options it accepts, and the table order of the options is their order on the command line.
 * BeforeGetCommandLine has to come before GetCommandLine and BeforeExecute, which rely on the work
 * folder and debug flag it stores. A password goes to svn over standard input and is dropped when
 * Execute ends. Output lines gathered during the run feed the counting in CountLinesStartingWith.
 */
#include "PlugIns/Subversion/OrvSubversionBase.h"

#include "Core/Sdk/OrvRegularExpression.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/XPTokens.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

QString Latin(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TOrvSubversionBaseAction::TOrvSubversionBaseAction(QObject* parent)
    : TOrvExecuteAbstractAction(parent), m_options(CreateSVNOptions()), m_outputLines(CreateXPStrings()) {
  m_useAbsolutePaths = false;
  SetFlagOption(svoQuiet, false);
  SetFlagOption(svoNonRecursive, false);
  SetFlagOption(svoNonInteractive, true);
  // These defaults are copied once, when the action is created. The svn location and the default
  // user and password are instead looked up during validation or a run, so later changes to them
  // take effect.
  if (const IOrvSubversionOptions* options = SubversionDefaults()) {
    SetArgumentOption(svoConfigDir, options->GetConfigDir());
    m_workFolder = options->GetDefaultWorkFolder();
    m_source = options->GetDefaultRepository();
    SetArgumentOption(svoFile, options->GetArgsFile());
  }
  SetWaitForCompletion(true);
  SetHideWindow(true);
  SetCaptureOutput(true);
  SetLiveCapture(true);
  SetRedirectStdErr(true);
  SetFlagOption(svoForceLog, true);
}

TOrvSubversionBaseAction::~TOrvSubversionBaseAction() = default;

// Prefers the options of the current services and falls back to SubversionDefaults; the result may
// be null, so callers test it.
IOrvSubversionOptions* TOrvSubversionBaseAction::Options() const {
  if (IOrvSubversionOptions* options = SubversionOptions(Services())) return options;
  return SubversionDefaults();
}

// The quoted form has to be tried first: for --password "a b" -q the unquoted pattern alone would
// stop at the blank and leave b" in the text. The password-from-stdin switch is not matched,
// because a blank must follow --password.
QString TOrvSubversionBaseAction::MaskPassword(const QString& text) {
  // A quoted value may hold escaped quotes; it ends at the first unescaped one.
  static const QRegularExpression expression = RegEx::NewRegularExpression(
      QStringLiteral(R"((\-\-password "(?:[^"\\]|\\.)*")|(\-\-password [^ ]+))"), RegEx::roIgnoreCase);
  QString out = text;
  out.replace(expression, QStringLiteral("--password [suppressed]"));
  return out;
}

bool TOrvSubversionBaseAction::HoldPassword(TOrvMemoryFile& file, const QString& password, QString* message) {
  QString error;
  if (file.Create(password.toUtf8(), &error)) return true;
  *message = QStringLiteral("Error: could not hand the password to svn: ") + error;
  return false;
}

QString TOrvSubversionBaseAction::CommandText() const { return Latin(SVNCommandTable(m_command).Text); }

bool TOrvSubversionBaseAction::Validate() {
  // Run first and kept in a local, so a missing location and a missing work folder are both
  // reported in one pass.
  const bool location = CheckLocation();
  return RequireSet(m_workFolder, QStringLiteral("Work Folder"), QStringLiteral("Work Folder has not been set")) &&
         location;
}

bool TOrvSubversionBaseAction::CheckLocation() {
  const IOrvSubversionOptions* options = Options();
  if (options && !options->GetSubversionLocation().isEmpty()) return true;
  AddError(QStringLiteral("Subversion Location"),
           QStringLiteral("Subversion location has not been set, please check location in Tools->Options"));
  return false;
}

// Tests the text as given, before expansion, so an expression that later expands to nothing
// passes.
bool TOrvSubversionBaseAction::RequireSet(const QString& value, const QString& name, const QString& message) {
  if (!value.isEmpty()) return true;
  AddError(name, message);
  return false;
}

// metaObject() is virtual, so this sees the properties of the concrete action, and the tables can
// list names that only some actions publish.
bool TOrvSubversionBaseAction::HasProperty(const QString& name) const {
  return metaObject()->indexOfProperty(name.toLatin1().constData()) >= 0;
}

void TOrvSubversionBaseAction::GetHiddenProperties(QStringList& list) {
  TOrvExecuteAbstractAction::GetHiddenProperties(list);
  // Each action hides those of these it publishes; no action here publishes the first or the third.
  for (const char* name : {"RevisionType", "OverrideRepository", "PromptForComment", "Cookie"})
    if (HasProperty(Latin(name))) list << Latin(name);
}

void TOrvSubversionBaseAction::GetPropertyAlias(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyAlias(list);
  list << QStringLiteral("[Subversion]");
  // The table knows every switch; each action names only the ones it publishes.
  for (int i = 0; i < kSVNOptionCount; ++i) {
    const QString name = Latin(SVNOptionTable(static_cast<TSVNOption>(i)).OrvProperty);
    if (HasProperty(name)) list << QStringLiteral("%1=%2").arg(name, name);
  }
  for (const char* name : {"Path", "Source", "Destination", "WorkFolder"})
    if (HasProperty(Latin(name))) list << QStringLiteral("%1=%1").arg(Latin(name));
}

void TOrvSubversionBaseAction::GetPropertyHelp(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyHelp(list);
  for (int i = 0; i < kSVNOptionCount; ++i) {
    const TSVNOptionProperties& row = SVNOptionTable(static_cast<TSVNOption>(i));
    if (HasProperty(Latin(row.OrvProperty)))
      list << QStringLiteral("%1=[%2] %3").arg(Latin(row.OrvProperty), Latin(row.Text), Latin(row.OrvPropertyHelp));
  }
  const std::pair<const char*, const char*> own[] = {
      {"Path", "Starting folder for action (relative to WorkFolder)"},
      {"Source", "URL or path to be used as the source for the action"},
      {"Destination", "URL or path to be used as the destination for the action"},
      {"WorkFolder", "Current directory when action is executed"},
  };
  for (const auto& [name, help] : own)
    if (HasProperty(Latin(name))) list << Latin(name) + u'=' + Latin(help);
}

int TOrvSubversionBaseAction::GetHelpTopicID() { return SVNCommandTable(m_command).HelpTopicID; }

QString TOrvSubversionBaseAction::GetQuickHelpFilename() { return Latin(SVNCommandTable(m_command).HelpFileName); }

bool TOrvSubversionBaseAction::BeforeGetCommandLine() {
  if (!TOrvExecuteAbstractAction::BeforeGetCommandLine()) return false;
  const IOrvSubversionOptions* options = Options();
  m_debugLogging = options && options->GetSubversionDebugLogging();
  // Cleared first so that a failed expansion cannot leave the folder of an earlier run in place.
  m_expandedWorkFolder.clear();
  return TryExpandExpression(QStringLiteral("WorkFolder"), m_workFolder, false, m_expandedWorkFolder);
}

// Only the password takes the standard input route; any other credential becomes a quoted
// argument. False means the memory file could not be created and the command must not run.
bool TOrvSubversionBaseAction::AddCredential(ICommandLineBuilder& builder, TSVNOption option, const QString& value) {
  if (option != svoPassword) {
    builder.AddArgument(Latin(SVNOptionTable(option).Text), value, akQuoted);
    return true;
  }
  // Masked in every later log line too, should svn ever echo it.
  AddSecretText(value);
  QString message;
  if (!HoldPassword(m_passwordInput, value, &message)) {
    SendMessage(message, stError);
    return false;
  }
  // m_passwordInput has to stay open while svn runs, because the process reads from its path;
  // Execute closes it afterwards.
  SetInputFile(m_passwordInput.Path());
  builder.AddArgument(QString(), QStringLiteral("--password-from-stdin"), akArgument);
  return true;
}

bool TOrvSubversionBaseAction::Execute() {
  // Whatever the outcome, a later run without a password reads /dev/null again.
  const auto forget = qScopeGuard([this] {
    m_passwordInput.Close();
    SetInputFile(QString());
  });
  // Also done at the start, as a command line built outside Execute can leave a password behind.
  m_passwordInput.Close();
  SetInputFile(QString());
  return TOrvExecuteAbstractAction::Execute();
}

// Writes the command word, then the accepted options, then the extra arguments. The first error
// stops the loop and makes the whole call fail.
bool TOrvSubversionBaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvExecuteAbstractAction::GetCommandLine(builder)) return false;
  builder.AddArgument(QString(), CommandText(), akArgument);
  const TSVNOptions accepted = SVNCommandTable(m_command).Options;
  const IOrvSubversionOptions* options = Options();
  bool result = true;
  for (int i = 0; i < kSVNOptionCount && result; ++i) {
    const auto option = static_cast<TSVNOption>(i);
    // An option set on the action but not accepted by the command is skipped; svoForceLog, for
    // example, is switched on for every action in the constructor.
    if (!accepted.test(i)) continue;
    const TSVNOptionProperties& row = SVNOptionTable(option);
    const QString text = Latin(row.Text);
    const QString property = Latin(row.OrvProperty);
    if (row.Kind == svkFlag) {
      if (GetFlagOption(option)) builder.AddArgument(QString(), text, akArgument);
      continue;
    }
    QString value;
    const bool expanded = TryExpandExpression(property, GetArgumentOption(option), false, value);
    if (option == svoPassword || option == svoUsername) {
      // The action's own value wins; the configured default steps in when it is empty or does not
      // expand. With neither, no credential is added.
      if (!expanded || value.isEmpty())
        value = !options                ? QString()
                : option == svoPassword ? options->GetDefaultPassword()
                                        : options->GetDefaultUser();
      if (!value.isEmpty()) result = AddCredential(builder, option, value);
      continue;
    }
    if (!expanded || value.isEmpty()) continue;
    if (row.IsFileName()) {
      // Relative names are resolved against the work folder, where svn is started: with /work/a,
      // msg.txt is checked as /work/a/msg.txt yet passed on as msg.txt. A directory is rejected
      // too.
      const QString file = QDir(m_expandedWorkFolder).absoluteFilePath(value);
      if (!QFileInfo(file).isFile()) {
        SendMessage(QStringLiteral("Error: %1 file (%2) does not exist").arg(property, value), stError);
        result = false;
        continue;
      }
    }
    // The builder's quoting escapes inner double quotes, so a message reaches svn as typed.
    builder.AddArgument(text, value, akQuoted);
  }
  if (!result) return false;
  QString extra;
  if (!TryExpandExpression(QStringLiteral("ExtraCommandLineArgs"), m_extraCommandLineArgs, false, extra)) return false;
  // Passed without quoting, so one text can hold several switches.
  builder.AddArgument(QString(), extra, akAsIs);
  return true;
}

void TOrvSubversionBaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvExecuteAbstractAction::BeforeExecute(builder);
  // svn writes UTF-8 under the UTF-8 locales Debian sets up.
  SetOutputEncoding(kOrvCodePageUtf8);
  // Emptied before each run, or the file counts would include lines of the previous one.
  m_outputLines->Strings().clear();
  if (m_debugLogging) {
    SendMessage(QStringLiteral("SVN Work Folder = ") + m_expandedWorkFolder);
    SendMessage(QStringLiteral("SVN Command = ") + GetExecutable() + QLatin1Char(' ') +
                MaskPassword(builder.DisplayText()));
  }
  // The flag alone is not enough: for a command that does not accept --dry-run it is never sent,
  // and the message would be untrue.
  if (SVNCommandTable(m_command).Options.test(svoDryRun) && GetFlagOption(svoDryRun))
    SendMessage(QStringLiteral("SVN --dry-run enabled. Command will have no effect on disk files or repository"));
  if (m_useAbsolutePaths) {
    SendMessage(QStringLiteral("SVN Using Absolute Paths to work around path length limitation"));
    EndOptions(builder);
    builder.AddArgument(QString(), m_expandedWorkFolder, akQuoted);
  }
}

QString TOrvSubversionBaseAction::GetExecutable() {
  const IOrvSubversionOptions* options = Options();
  const QString location = options ? options->GetSubversionLocation() : QString();
  // Never a bare name: that would be looked up on PATH.
  if (location.isEmpty()) return QString();
  // cleanPath removes a doubled slash, so /usr/bin/ and svn give /usr/bin/svn.
  return QDir::cleanPath(location + QLatin1Char('/') + GetCommand());
}

QString TOrvSubversionBaseAction::GetStartingDir(const QString& defaultDir) {
  // The default is stored as well as returned, so later readers of the member see the folder
  // really used.
  if (m_expandedWorkFolder.isEmpty()) m_expandedWorkFolder = defaultDir;
  return m_expandedWorkFolder;
}

// Blank lines are dropped and leading blanks removed, so a line " M src" is kept as "M src" and
// prefixes given to CountLinesStartingWith must not begin with a blank.
void TOrvSubversionBaseAction::OnStdOutData(IProcess& process, const QString& line) {
  TOrvExecuteAbstractAction::OnStdOutData(process, line);
  const QString trimmed = line.trimmed();
  if (!trimmed.isEmpty()) m_outputLines->Strings().append(trimmed);
}

// The count only adds a message: zero stays silent, and the result remains the base class's.
bool TOrvSubversionBaseAction::InterpretResult(quint32 exitCode) {
  const bool result = TOrvExecuteAbstractAction::InterpretResult(exitCode);
  const int count = ProcessedFileCount();
  if (count == 1)
    SendMessage(QStringLiteral("1 file processed"), stSuccess);
  else if (count > 1)
    SendMessage(QString::number(count) + QStringLiteral(" files processed"), stSuccess);
  return result;
}

void TOrvSubversionBaseAction::OnSuccess(quint32) {
  SendMessage(QStringLiteral("Subversion ") + CommandText() + QStringLiteral(" successful"), stSuccess);
}

void TOrvSubversionBaseAction::OnFailure(quint32 exitCode) {
  // With debug logging on, BeforeExecute has already logged the command line, so only the code is
  // reported.
  if (m_debugLogging) {
    SendMessage(QStringLiteral("Svn.exe failed with return code %1").arg(exitCode), stError);
    return;
  }
  SendMessage(QStringLiteral("Subversion %1 failed with return code %2").arg(CommandText()).arg(exitCode), stError);
  SendMessage(QStringLiteral("Command line was : ") + GetCommand() + QLatin1Char(' ') +
              MaskPassword(LastCommandLine()));
}

void TOrvSubversionBaseAction::OnExeNotFound(const QString& executable) {
  SendMessage(QStringLiteral("Error executing ") + executable + QStringLiteral(" - file does not exist!"), stError);
  SendMessage(QStringLiteral("Please make sure you have Subversion installed, and that the Subversion binaries path is "
                             "configured correctly under Tools | Options | Version Control Systems"),
              stError);
}

QString TOrvSubversionBaseAction::GetParametersStrToLog(const ICommandLineBuilder& builder) {
  return MaskPassword(builder.DisplayText());
}

// Text that expands to nothing counts as success and adds no argument; false means the expansion
// itself failed.
bool TOrvSubversionBaseAction::AddExpanded(ICommandLineBuilder& builder, const QString& displayName,
                                           const QString& text, bool strict) {
  QString value;
  if (!TryExpandExpression(displayName, text, strict, value)) return false;
  if (!value.isEmpty()) AddMultiple(builder, value);
  return true;
}

bool TOrvSubversionBaseAction::AddPath(ICommandLineBuilder& builder, bool strict) {
  return AddExpanded(builder, QStringLiteral("Path"), m_path, strict);
}

bool TOrvSubversionBaseAction::AddSource(ICommandLineBuilder& builder, bool strict) {
  return AddExpanded(builder, QStringLiteral("Source"), m_source, strict);
}

bool TOrvSubversionBaseAction::AddDestination(ICommandLineBuilder& builder, bool strict) {
  return AddExpanded(builder, QStringLiteral("Destination"), m_destination, strict);
}

// Each item becomes its own quoted argument, so a.txt b.txt gives -- "a.txt" "b.txt"; with no
// items not even the -- is written.
void TOrvSubversionBaseAction::AddMultiple(ICommandLineBuilder& builder, const QString& text) {
  const TXPDelimTokenList tokens(text, u'"', u' ');
  if (!tokens.Items().isEmpty()) EndOptions(builder);
  for (const QString& item : tokens.Items()) builder.AddArgument(QString(), item, akQuoted);
}

// Can be called repeatedly, since an existing marker ends the search. Comparing the kind keeps a
// quoted path named -- from being taken for it. Options must be added earlier, as svn reads
// everything after the marker as a target.
void TOrvSubversionBaseAction::EndOptions(ICommandLineBuilder& builder) {
  // A path item starting with "-" would otherwise reach svn as an option.
  for (int i = 0; i < builder.Count(); ++i) {
    const IArgument& argument = builder.Argument(i);
    if (argument.Kind() == akArgument && argument.Switch().isEmpty() && argument.Value() == QStringLiteral("--"))
      return;
  }
  builder.AddArgument(QString(), QStringLiteral("--"), akArgument);
}

// The break counts a line once even when several prefixes match: "Adding x" with the prefixes A
// and Add counts as one.
int TOrvSubversionBaseAction::CountLinesStartingWith(const QStringList& prefixes) const {
  int count = 0;
  for (const QString& line : OutputLines())
    for (const QString& prefix : prefixes)
      if (line.startsWith(prefix)) {
        ++count;
        break;
      }
  return count;
}
