/*
 * Turns each Subversion action into an svn command line and reads results back from svn's output.
 * Except in the generic action, a constructor picks the subcommand, and most copy defaults from
 * the global options. Validate checks that needed properties are set, and GetCommandLine lets the
 * base class write the command and switches before it adds the paths in the order svn expects. The
 * flag passed to AddPath, AddSource and AddDestination is true for the arguments that Validate
 * requires. ProcessedFileCount counts output lines by their opening text. The generic action
 * builds its whole command line itself.
 */
#include "PlugIns/Subversion/OrvSubversionCommands.h"

#include "PlugIns/Subversion/OrvSubversionOptions.h"

namespace {

// The global options new actions copy their defaults from; a stand-in with
// every default when the package has not registered them.
const IOrvSubversionOptions& Defaults() {
  // Built once, on the first call, and kept until the program ends, so the reference returned
  // below stays valid after this function returns.
  static const TSubversionOptions empty;
  // Looked up again on each call, so an action made after the options are registered gets the real
  // values even if earlier ones got the fallback.
  const IOrvSubversionOptions* options = SubversionDefaults();
  return options ? *options : static_cast<const IOrvSubversionOptions&>(empty);
}

// Builds the list for CountLinesStartingWith. The blanks inside each text are part of the match:
// "A  " needs an A and two blanks, so a line such as "At revision 12." is not taken for an added
// file.
QStringList Prefixes(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* t : texts) list << QString::fromLatin1(t);
  return list;
}

}  // namespace

// --- Add -----------------------------------------------------------------------------------

TOrvSubversionAdd::TOrvSubversionAdd(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcAdd;
  SetQuiet(false);
  SetNoRecurse(false);
  SetConfigDir(Defaults().GetConfigDir());
}

bool TOrvSubversionAdd::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, true);
}

// svn add prints lines such as "A         src/a.c", and "A  (bin)  logo.png" for a binary file.
// Two blanks after the letter match both.
int TOrvSubversionAdd::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"A  "})); }

bool TOrvSubversionAdd::Validate() {
  bool ok = TOrvSubversionBaseAction::Validate();
  // RequireSet stands left of && so that it runs even when the base check has failed. With the
  // operands swapped, an earlier failure would hide the missing path. The other Validate methods
  // that combine checks use the same order.
  ok = RequireSet(m_path, QStringLiteral("Path"), QStringLiteral("Path has not been set")) && ok;
  return ok;
}

// --- Checkout ------------------------------------------------------------------------------

TOrvSubversionCheckout::TOrvSubversionCheckout(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcCheckout;
  SetQuiet(Defaults().GetQuiet());
  SetNoRecurse(false);
  SetConfigDir(Defaults().GetConfigDir());
  m_source = Defaults().GetDefaultRepository();
}

bool TOrvSubversionCheckout::GetCommandLine(ICommandLineBuilder& builder) {
  // Gives "svn checkout ... Source Destination". Without a destination svn names the new directory
  // after the last part of the URL, so only the source is required.
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddSource(builder, true) &&
         AddDestination(builder, false);
}

int TOrvSubversionCheckout::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"A  ", "U  "})); }

bool TOrvSubversionCheckout::Validate() {
  bool ok = TOrvSubversionBaseAction::Validate();
  ok = RequireSet(m_source, QStringLiteral("Source"), QStringLiteral("Source has not been set")) && ok;
  return ok;
}

// --- Cleanup -------------------------------------------------------------------------------

TOrvSubversionCleanup::TOrvSubversionCleanup(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcCleanup;
  SetConfigDir(Defaults().GetConfigDir());
}

bool TOrvSubversionCleanup::GetCommandLine(ICommandLineBuilder& builder) {
  // Without a path svn cleanup works on the current directory, so Path may stay blank.
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

// --- Commit --------------------------------------------------------------------------------

TOrvSubversionCommit::TOrvSubversionCommit(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcCommit;
  SetQuiet(Defaults().GetQuiet());
  SetArgsFile(Defaults().GetArgsFile());
  SetEncoding(Defaults().GetEncoding());
  SetConfigDir(Defaults().GetConfigDir());
  SetNoRecurse(false);
}

bool TOrvSubversionCommit::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

int TOrvSubversionCommit::ProcessedFileCount() {
  return CountLinesStartingWith(Prefixes({"Replacing ", "Sending ", "Deleting "}));
}

// --- Copy ----------------------------------------------------------------------------------

TOrvSubversionCopy::TOrvSubversionCopy(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcCopy;
  SetQuiet(Defaults().GetQuiet());
  SetArgsFile(Defaults().GetArgsFile());
  SetEncoding(Defaults().GetEncoding());
  SetEditorCommand(Defaults().GetEditorCommand());
  SetConfigDir(Defaults().GetConfigDir());
}

bool TOrvSubversionCopy::GetCommandLine(ICommandLineBuilder& builder) {
  // svn reads the first path as the source and the last as the target, so swapping the two calls
  // would copy the wrong way. svn has no default for either, so both are required.
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddSource(builder, true) && AddDestination(builder, true);
}

int TOrvSubversionCopy::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"A  "})); }

bool TOrvSubversionCopy::Validate() {
  // CheckLocation runs here in place of the base Validate. Work Folder is then asked for only when
  // the copy goes through a working copy; a server-side copy, from URL to URL, is made in the
  // repository and needs no local folder.
  bool ok = CheckLocation();
  ok = RequireSet(m_source, QStringLiteral("Source"), QStringLiteral("Source has not been set")) && ok;
  ok = RequireSet(m_destination, QStringLiteral("Destination"), QStringLiteral("Destination has not been set")) && ok;
  if (!m_serverSideCopy)
    ok = RequireSet(m_workFolder, QStringLiteral("Work Folder"), QStringLiteral("Work Folder has not been set")) && ok;
  return ok;
}

// --- Delete --------------------------------------------------------------------------------

TOrvSubversionDelete::TOrvSubversionDelete(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcDelete;
}

bool TOrvSubversionDelete::GetCommandLine(ICommandLineBuilder& builder) {
  const bool result = TOrvSubversionBaseAction::GetCommandLine(builder);
  if (!result) return false;
  // A failed expansion (logged by the host) leaves the command without a path.
  AddPath(builder, true);
  // Sent after AddPath so that the message can show the path too. The text goes through
  // MaskPassword first, because the command line may hold the password and the message would show
  // it.
  SendMessage(MaskPassword(builder.DisplayText()));
  return result;
}

bool TOrvSubversionDelete::Validate() {
  return RequireSet(m_path, QStringLiteral("Path"), QStringLiteral("A path to the file to delete must be specified"));
}

// --- Export --------------------------------------------------------------------------------

TOrvSubversionExport::TOrvSubversionExport(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcExport;
  SetQuiet(Defaults().GetQuiet());
  SetUserName(Defaults().GetDefaultUser());
}

bool TOrvSubversionExport::GetCommandLine(ICommandLineBuilder& builder) {
  // With no destination svn takes the local name from the last part of the source.
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddSource(builder, true) &&
         AddDestination(builder, false);
}

int TOrvSubversionExport::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"A  ", "U  "})); }

bool TOrvSubversionExport::Validate() {
  bool ok = TOrvSubversionBaseAction::Validate();
  ok = RequireSet(m_source, QStringLiteral("Source"), QStringLiteral("Source has not been set")) && ok;
  return ok;
}

// --- Generic -------------------------------------------------------------------------------

TOrvSubversionGeneric::TOrvSubversionGeneric(QObject* parent) : TOrvSubversionBaseAction(parent) {}

// Builds everything here instead of calling the base class, since the subcommand is typed text.
// With SubVersionCommand "log", CommandLine "-l 5", Path "trunk" and a user name, the order is
// log, -l 5, the user name option, "--", trunk.
bool TOrvSubversionGeneric::GetCommandLine(ICommandLineBuilder& builder) {
  QString command;
  if (!TryExpandExpression(QStringLiteral("Subversion Command"), m_subVersionCommand, true, command)) return false;
  // From here on the builder holds something, so after a later false return its content is only
  // part of a command.
  builder.AddArgument(QString(), command, akArgument);
  // The paths go last, after "--", so the typed parameters and the credentials stay options.
  QString paths;
  const bool pathsExpanded = TryExpandExpression(QStringLiteral("Path"), m_path, false, paths);
  QString parameters;
  if (!TryExpandExpression(QStringLiteral("Command line parameters"), m_commandLine, false, parameters)) return false;
  // Split as typed, so "-l 1 --xml" gives three arguments.
  if (!parameters.isEmpty()) builder.AddArgument(QString(), parameters, akAsIs);
  // An empty password or user name adds no option, which leaves svn to use credentials it may have
  // cached.
  QString password;
  if (!TryExpandExpression(QStringLiteral("Password"), GetPassword(), false, password)) return false;
  // Credentials stay one argument each, whatever they hold.
  if (!password.isEmpty() && !AddCredential(builder, svoPassword, password)) return false;
  QString user;
  if (!TryExpandExpression(QStringLiteral("User Name"), GetUserName(), false, user)) return false;
  if (!user.isEmpty()) AddCredential(builder, svoUsername, user);
  if (pathsExpanded && !paths.isEmpty()) AddMultiple(builder, paths);
  return true;
}

bool TOrvSubversionGeneric::Validate() {
  return RequireSet(m_subVersionCommand, QStringLiteral("SubVersion Command"),
                    QStringLiteral("SubVersion command has not been set"));
}

void TOrvSubversionGeneric::OnSuccess(quint32) {
  // Shows the command as typed, not its expanded value: "log" gives "Subversion log successful."
  if (m_reportSuccess)
    SendMessage(QStringLiteral("Subversion ") + m_subVersionCommand + QStringLiteral(" successful."), stSuccess);
}

// --- Import --------------------------------------------------------------------------------

TOrvSubversionImport::TOrvSubversionImport(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcImport;
  SetQuiet(Defaults().GetQuiet());
  SetArgsFile(Defaults().GetArgsFile());
  SetEditorCommand(Defaults().GetEditorCommand());
  SetEncoding(Defaults().GetEncoding());
  SetConfigDir(Defaults().GetConfigDir());
}

bool TOrvSubversionImport::GetCommandLine(ICommandLineBuilder& builder) {
  // svn import takes an optional local path and then the repository URL. With Source blank the URL
  // is the only path, and svn imports the current directory.
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddSource(builder, false) &&
         AddDestination(builder, true);
}

int TOrvSubversionImport::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"Adding "})); }

bool TOrvSubversionImport::Validate() {
  bool ok = TOrvSubversionBaseAction::Validate();
  ok = RequireSet(m_destination, QStringLiteral("Destination"), QStringLiteral("Destination has not been set")) && ok;
  return ok;
}

// --- MkDir ---------------------------------------------------------------------------------

TOrvSubversionMkDir::TOrvSubversionMkDir(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcMkdir;
  SetQuiet(Defaults().GetQuiet());
  SetConfigDir(Defaults().GetConfigDir());
  SetArgsFile(Defaults().GetArgsFile());
  SetEditorCommand(Defaults().GetEditorCommand());
  SetEncoding(Defaults().GetEncoding());
}

bool TOrvSubversionMkDir::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, true);
}

int TOrvSubversionMkDir::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"A "})); }

bool TOrvSubversionMkDir::Validate() {
  // Same pattern as in Copy: creating a directory by URL commits straight to the repository, so
  // only a local mkdir needs a work folder.
  bool ok = CheckLocation();
  if (!m_serverSideDir)
    ok = RequireSet(m_workFolder, QStringLiteral("Work Folder"), QStringLiteral("Work Folder has not been set")) && ok;
  ok = RequireSet(m_path, QStringLiteral("Path"), QStringLiteral("Path has not been set")) && ok;
  return ok;
}

// --- Revert --------------------------------------------------------------------------------

TOrvSubversionRevert::TOrvSubversionRevert(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcRevert;
  SetQuiet(Defaults().GetQuiet());
  SetConfigDir(Defaults().GetConfigDir());
}

bool TOrvSubversionRevert::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

// Matches lines such as "Reverted 'src/a.c'". Lines for skipped items begin with "Skipped" and
// stay out of the count.
int TOrvSubversionRevert::ProcessedFileCount() { return CountLinesStartingWith(Prefixes({"Reverted "})); }

// --- Switch --------------------------------------------------------------------------------

TOrvSubversionSwitch::TOrvSubversionSwitch(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcSwitch;
  SetConfigDir(Defaults().GetConfigDir());
  SetQuiet(Defaults().GetQuiet());
  SetDiff3Command(Defaults().GetDiff3Command());
  SetNoRecurse(false);
}

bool TOrvSubversionSwitch::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvSubversionBaseAction::GetCommandLine(builder)) return false;
  // The relocate form is "svn switch --relocate FROM TO PATH", with Source as FROM and Destination
  // as TO. The plain form is "svn switch URL PATH", and there Source is not sent even if it is
  // set.
  if (m_relocate) {
    builder.AddArgument(QString(), QStringLiteral("--relocate"), akArgument);
    if (!AddSource(builder, true)) return false;
  }
  // Destination belongs to both forms, so it is added after the optional source and before the
  // working copy path. Another order would make svn read the paths in the wrong roles.
  return AddDestination(builder, true) && AddPath(builder, false);
}

bool TOrvSubversionSwitch::Validate() {
  bool ok = TOrvSubversionBaseAction::Validate();
  ok = RequireSet(m_destination, QStringLiteral("Destination"), QStringLiteral("Destination has not been set")) && ok;
  // Source is checked only when GetCommandLine will use it, so a plain switch passes with it
  // blank.
  if (m_relocate) ok = RequireSet(m_source, QStringLiteral("Source"), QStringLiteral("Source has not been set")) && ok;
  return ok;
}

void TOrvSubversionSwitch::GetPropertyAlias(QStringList& list) {
  TOrvSubversionBaseAction::GetPropertyAlias(list);
  list << QStringLiteral("Relocate=Relocate");
}

void TOrvSubversionSwitch::GetPropertyHelp(QStringList& list) {
  TOrvSubversionBaseAction::GetPropertyHelp(list);
  list << QStringLiteral("Relocate=[--relocate] relocate repository for working copy via URL-rewriting");
}

// --- Update --------------------------------------------------------------------------------

TOrvSubversionUpdate::TOrvSubversionUpdate(QObject* parent) : TOrvSubversionBaseAction(parent) {
  m_command = svcUpdate;
  SetConfigDir(Defaults().GetConfigDir());
  SetQuiet(Defaults().GetQuiet());
  SetDiff3Command(Defaults().GetDiff3Command());
  SetNoRecurse(false);
}

bool TOrvSubversionUpdate::GetCommandLine(ICommandLineBuilder& builder) {
  return TOrvSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

int TOrvSubversionUpdate::ProcessedFileCount() {
  // The letters are svn's codes for added, deleted, updated, conflicted and merged files, and
  // "Restored" is printed for a file that was missing locally. The blank after each letter keeps
  // out closing lines such as "Updated to revision 12." and "At revision 12."
  return CountLinesStartingWith(Prefixes({"Restored ", "A ", "D ", "U ", "C ", "G "}));
}

bool TOrvSubversionUpdate::InterpretResult(quint32 exitCode) {
  // The base verdict comes first. If it is already a failure, or FailOnConflicts is off, it stands
  // and the output is not searched.
  bool result = TOrvSubversionBaseAction::InterpretResult(exitCode);
  if (!result || !m_failOnConflicts) return result;
  // svn update can leave conflicts and still exit with 0, so the output has to be read. The loop
  // does not stop at the first match, so each matching line gets its own error message.
  for (const QString& line : OutputLines()) {
    if (!line.startsWith(QStringLiteral("C  "))) continue;
    // For "C    src/a.c", mid(3) drops the letter and two blanks and trimmed removes the other
    // blanks, leaving "src/a.c" for the message.
    SendMessage(QStringLiteral("Conflicting updates in \"%1\"").arg(line.mid(3).trimmed()), stError);
    result = false;
  }
  return result;
}
