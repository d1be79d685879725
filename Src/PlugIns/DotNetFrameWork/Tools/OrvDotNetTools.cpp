/*
 * Builds the command lines for mage, gacutil, sn, al, the ASP.NET IIS registration tool, regasm,
 * tlbexp and tlbimp from the settings of their actions. Validate looks at the raw settings and
 * reports those left empty; GetCommandLine then expands them and appends them to the builder,
 * returning false as soon as a needed value fails. An expression can be non-empty and still expand
 * to nothing, so required values are tested at both stages. After a false return the builder may
 * already hold some arguments and must not be run. The mage and ASP.NET actions also scan the
 * tool's output, because a refusal shows there as text.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"

#include <QRegularExpression>

// Fails in two ways: the expansion itself fails, or it works but leaves nothing. Only the second
// sends a message from here, naming the setting by displayName. The result is meaningful only when
// this returns true.
bool OrvExpandRequired(TOrvAction& action, const QString& displayName, const QString& text, QString& result) {
  if (!action.TryExpandExpression(displayName, text, true, result)) return false;
  if (!result.isEmpty()) return true;
  action.SendMessage(QStringLiteral("Failed to expand %1: the value is empty").arg(displayName), stError);
  return false;
}

// Works on a copy, since replace changes the string in place. The pattern tries the CR LF pair
// first so that a Windows line end becomes one space: "/a", CR LF, "/b" gives "/a /b". With the
// single characters first it would give two spaces.
QString OrvJoinOptionLines(const QString& text) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return QString(text).replace(breaks, QStringLiteral(" "));
}

namespace {

// An optional value: expanded leniently; false only when the expansion fails.
bool ExpandOptional(TOrvAction& action, const QString& displayName, const QString& text, QString& result) {
  return action.TryExpandExpression(displayName, text, false, result);
}

// An empty name makes a bare positional value, and Switch below is the reverse, a name without a
// value. Positional values depend on the order of the calls.
void Value(ICommandLineBuilder& builder, const QString& value) { builder.AddArgument(QString(), value, akArgument); }
void Switch(ICommandLineBuilder& builder, const QString& name) { builder.AddArgument(name, QString(), akArgument); }
// Takes a plain char literal, which must stay Latin-1 because it is read through QLatin1String.
void Flag(ICommandLineBuilder& builder, bool set, const char* name) {
  if (set) Switch(builder, QLatin1String(name));
}

// The working folder the user named; a failed expansion runs in no folder of its own.
QString NamedFolder(TOrvAction& action, const QString& folder) {
  // The null string returned on failure is not an error to the caller: the warning is sent and the
  // run goes on.
  QString result;
  if (!action.TryExpandExpression(QStringLiteral("Working Directory"), folder, true, result)) {
    action.SendMessage(QStringLiteral("Warning: working directory is blank"), stWarning);
    return {};
  }
  return result;
}

}  // namespace

// Validate's checks share one form: each empty setting adds its error.
#define ORV_REQUIRE(cond, name, message)                       \
  do {                                                         \
    if (!(cond)) {                                             \
      AddError(QStringLiteral(name), QStringLiteral(message)); \
      result = false;                                          \
    }                                                          \
  } while (false)

// --- mage.exe ------------------------------------------------------------------------------

TOrvMageAction::TOrvMageAction(QObject* parent) : TOrvDotNetAction(parent) {
  InitialiseSDKVersion();
  // mage's refusal is read from the whole output once the run is over.
  SetCaptureOutput(true);
  SetLiveCapture(false);
}

// The folder passed in is ignored; the run starts in the expanded project path.
QString TOrvMageAction::GetStartingDir(const QString&) { return NamedFolder(*this, m_projectPath); }

// Shows the project name as typed, before expansion, so the text can be made at any time without
// running expressions.
QString TOrvMageAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_projectName + QStringLiteral(" ]");
}

// Appends the options common to all three manifest kinds. Only the project name can make it fail;
// version, certificate and password are written when they expand to something and are otherwise
// left out. One local is reused for each value, so every value must be added before the next
// expansion overwrites it.
bool TOrvMageAction::AddGlobal(ICommandLineBuilder& builder) {
  QString value;
  if (!OrvExpandRequired(*this, QStringLiteral("ProjectName"), m_projectName, value)) return false;
  builder.AddArgument(QStringLiteral("-Name"), value, akArgument);
  if (ExpandOptional(*this, QStringLiteral("Version"), m_version, value) && !value.isEmpty())
    builder.AddArgument(QStringLiteral("-Version"), value, akArgument);
  // Writes the processor only when it differs from "msil", so "x86" gives -Processor x86 and
  // "msil" leaves the choice to mage. The comparison is case-sensitive.
  if (m_targetProcessor != QLatin1String("msil"))
    builder.AddArgument(QStringLiteral("-Processor"), m_targetProcessor, akArgument);
  if (ExpandOptional(*this, QStringLiteral("Certificate"), m_certificate, value) && !value.isEmpty())
    builder.AddArgument(QStringLiteral("-CertFile"), value, akArgument);
  // The password goes through the builder's separate secret call, unlike the other values.
  // GetCommandLine later sends the builder's text out as a message, so this distinction must be
  // kept.
  if (ExpandOptional(*this, QStringLiteral("CertPassword"), m_certPassword, value) && !value.isEmpty())
    builder.AddSecretArgument(QStringLiteral("-Password"), value, akArgument);
  return true;
}

// The result starts as false and turns true only at the end of a case, so each break on a failed
// value leaves it false. A manifest type outside the three cases also returns false.
bool TOrvMageAction::GetCommandLine(ICommandLineBuilder& builder) {
  bool result = false;
  QString value;
  switch (m_manifestType) {
    case mmApplication:
      Switch(builder, QStringLiteral("-New Application"));
      if (!AddGlobal(builder)) break;
      if (ExpandOptional(*this, QStringLiteral("ToFilename"), m_appToFile, value) && !value.isEmpty())
        builder.AddArgument(QStringLiteral("-ToFile"), value, akArgument);
      // "Intranet" is left unwritten, as "msil" is for the processor; another level, such as
      // "FullTrust", gives -TrustLevel FullTrust.
      if (m_trustLevel != QLatin1String("Intranet"))
        builder.AddArgument(QStringLiteral("-TrustLevel"), m_trustLevel, akArgument);
      if (!OrvExpandRequired(*this, QStringLiteral("ApplicationFilesPath"), m_applicationFilesPath, value)) break;
      // Drops one trailing backslash, so "C:\app\" becomes "C:\app". If the path is quoted, a
      // backslash right before the closing quote would be read as escaping it, and the rest of the
      // line would run into the path.
      if (value.endsWith(u'\\')) value.chop(1);
      builder.AddArgument(QStringLiteral("-FromDirectory"), value, akArgument);
      result = true;
      break;
    case mmDeployment:
      Switch(builder, QStringLiteral("-New Deployment"));
      if (!AddGlobal(builder)) break;
      if (ExpandOptional(*this, QStringLiteral("ToFilename"), m_deployToFile, value) && !value.isEmpty())
        builder.AddArgument(QStringLiteral("-ToFile"), value, akArgument);
      if (!OrvExpandRequired(*this, QStringLiteral("AppManifestPath"), m_appManifestPath, value)) break;
      builder.AddArgument(QStringLiteral("-AppManifest"), value, akArgument);
      if (!OrvExpandRequired(*this, QStringLiteral("ProviderUrl"), m_providerUrl, value)) break;
      builder.AddArgument(QStringLiteral("-ProviderUrl"), value, akArgument);
      // Written in both states, as true or false, so the manifest never depends on mage's own
      // default for it.
      builder.AddArgument(QStringLiteral("-Install"), m_installLocal ? QStringLiteral("true") : QStringLiteral("false"),
                          akArgument);
      result = true;
      break;
    case mmUpdate:
      Switch(builder, QStringLiteral("-Update"));
      // The manifest to change is a positional value that belongs to -Update, so it has to follow
      // directly, before AddGlobal appends the named options.
      if (!OrvExpandRequired(*this, QStringLiteral("TargetManifest"), m_updateTarget, value)) break;
      Value(builder, value);
      result = AddGlobal(builder);
      break;
  }
  // Reached by failed cases too, so the message may show a line cut off at the value that could
  // not be expanded.
  SendMessage(builder.GetCommandLineText(true), stInformation);
  return result;
}

// Looks for mage's refusal in its text. With live capture off the lines are the whole output of
// the run, so one pass is enough.
void TOrvMageAction::OnProcessOutput(const QStringList& lines) {
  TOrvDotNetAction::OnProcessOutput(lines);
  // Cleared before the scan, so that a refusal from an earlier run of the same action does not
  // carry over.
  m_unrecognised = false;
  for (const QString& line : lines)
    if (line.contains(QLatin1String("Unrecognized command line argument"))) m_unrecognised = true;
}

bool TOrvMageAction::Validate() {
  // ORV_REQUIRE writes to a local called result, so each Validate must declare one under that
  // name. The macro only ever turns it false and never returns, so all the empty settings are
  // reported in one pass.
  bool result = TOrvDotNetAction::Validate();
  ORV_REQUIRE(!m_projectPath.isEmpty(), "Project Path", "Project path is not set");
  ORV_REQUIRE(!m_projectName.isEmpty(), "Project Name", "Project name is not set");
  if (m_manifestType == mmApplication)
    ORV_REQUIRE(!m_applicationFilesPath.isEmpty(), "Application Files", "Application files path is not set");
  if (m_manifestType == mmDeployment)
    ORV_REQUIRE(!m_appManifestPath.isEmpty(), "Application Manifest Path", "Path not set");
  // A password without a certificate is refused, while a certificate without a password passes, as
  // a certificate file need not have one.
  ORV_REQUIRE(m_certPassword.isEmpty() || !m_certificate.isEmpty(), "Certificate Password",
              "A Certificate has not been set");
  return result;
}

// --- gacutil.exe ---------------------------------------------------------------------------

TOrvGACAction::TOrvGACAction(QObject* parent) : TOrvDotNetAction(parent) {}

// The base constructor does not call this; each gacutil action does so in its own constructor, and
// a new one has to do the same.
void TOrvGACAction::InitialiseGAC() {
  InitialiseSDKVersion();
  SetOverrideSDKDefault(false);
}

// Must run before the action adds its own option. All three reference parts are expanded before
// "/r" is written, so a failure never leaves "/r" with fewer than three values after it. Without
// reference counting the only possible output is "/f".
bool TOrvGACAction::AddCommonHead(ICommandLineBuilder& builder) {
  Flag(builder, m_force, "/f");
  if (!m_referenceCount) return true;
  QString scheme, id, description;
  if (!OrvExpandRequired(*this, QStringLiteral("Scheme"), m_refScheme, scheme) ||
      !OrvExpandRequired(*this, QStringLiteral("ID"), m_refID, id) ||
      !OrvExpandRequired(*this, QStringLiteral("Description"), m_refDescription, description))
    return false;
  // Three arguments after "/r", whatever each part holds.
  Switch(builder, QStringLiteral("/r"));
  // Quoting keeps a part with spaces whole: a description of My App stays one argument, where two
  // words would shift the values that follow.
  for (const QString& part : {scheme, id, description}) builder.AddArgument(QString(), part, akQuoted);
  return true;
}

TGACInstallAction::TGACInstallAction(QObject* parent) : TOrvGACAction(parent) { InitialiseGAC(); }

// Writes either "/il" with a list file or "/i" with one assembly, never both. Only the source in
// use is expanded, so a broken expression left in the other field does no harm.
bool TGACInstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!AddCommonHead(builder)) return false;
  QString value;
  if (m_useListFile) {
    if (!OrvExpandRequired(*this, QStringLiteral("Assembly Listfile"), m_assemblyListFile, value)) return false;
    builder.AddArgument(QStringLiteral("/il"), value, akArgument);
  } else {
    if (!OrvExpandRequired(*this, QStringLiteral("Assembly Path"), m_assemblyPath, value)) return false;
    builder.AddArgument(QStringLiteral("/i"), value, akArgument);
  }
  return true;
}

bool TGACInstallAction::Validate() {
  bool result = TOrvGACAction::Validate();
  // The do-while form of ORV_REQUIRE makes it a single statement, which is what lets it stand
  // between if and else without braces.
  if (m_useListFile)
    ORV_REQUIRE(!m_assemblyListFile.isEmpty(), "List File", "Assembly list file has not been set");
  else
    ORV_REQUIRE(!m_assemblyPath.isEmpty(), "Assembly Path", "Assembly path has not been set");
  return result;
}

QString TGACInstallAction::GetFormattedDescription() {
  return GetActionName() + (m_useListFile ? QStringLiteral(" [ Assembly List: %1 ]").arg(m_assemblyListFile)
                                          : QStringLiteral(" [ Assembly Path: %1 ]").arg(m_assemblyPath));
}

TGACUninstallAction::TGACUninstallAction(QObject* parent) : TOrvGACAction(parent) { InitialiseGAC(); }

// The sources have a fixed precedence: list file, then path, then name. With both boxes set the
// list file wins. Validate and GetFormattedDescription test in the same order, and the three must
// change together, or the check and the description would concern a field that is not used.
bool TGACUninstallAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!AddCommonHead(builder)) return false;
  QString value;
  if (m_useListFile) {
    if (!OrvExpandRequired(*this, QStringLiteral("Assembly Listfile"), m_assemblyListFile, value)) return false;
    builder.AddArgument(QStringLiteral("/ul"), value, akArgument);
  } else if (m_useAssemblyPath) {
    if (!OrvExpandRequired(*this, QStringLiteral("Assembly Path"), m_assemblyPath, value)) return false;
    builder.AddArgument(QStringLiteral("/u"), value, akArgument);
  } else {
    if (!OrvExpandRequired(*this, QStringLiteral("Assembly"), m_assemblyName, value)) return false;
    builder.AddArgument(QStringLiteral("/u"), value, akArgument);
  }
  return true;
}

bool TGACUninstallAction::Validate() {
  bool result = TOrvGACAction::Validate();
  if (m_useListFile)
    ORV_REQUIRE(!m_assemblyListFile.isEmpty(), "List File", "Assembly list file has not been set");
  else if (m_useAssemblyPath)
    ORV_REQUIRE(!m_assemblyPath.isEmpty(), "Assembly Path", "Assembly path has not been set");
  else
    ORV_REQUIRE(!m_assemblyName.isEmpty(), "Assembly Name", "Assembly name has not been set");
  return result;
}

// Fields are shown unexpanded, so a variable appears by its expression and not its value.
QString TGACUninstallAction::GetFormattedDescription() {
  if (m_useListFile) return GetActionName() + QStringLiteral(" [ Assembly List: %1 ]").arg(m_assemblyListFile);
  if (m_useAssemblyPath) return GetActionName() + QStringLiteral(" [ Assembly Path: %1 ]").arg(m_assemblyPath);
  return GetActionName() + QStringLiteral(" [ Assembly Name: %1 ]").arg(m_assemblyName);
}

TGACListAction::TGACListAction(QObject* parent) : TOrvGACAction(parent) { InitialiseGAC(); }

// Needs no expansion, so it cannot fail, and it leaves out AddCommonHead because force and
// references concern installing and removing assemblies.
bool TGACListAction::GetCommandLine(ICommandLineBuilder& builder) {
  Switch(builder, m_deleteDownloadCache ? QStringLiteral("/cdl") : QStringLiteral("/ldl"));
  return true;
}

// --- sn.exe --------------------------------------------------------------------------------

bool TSNGenerateKeyPair::GetCommandLine(ICommandLineBuilder& builder) {
  // Sets a space between an option and its value, as sn expects: "-k", then the file, as two
  // words.
  builder.SetSeparator(QStringLiteral(" "));
  QString file;
  if (!OrvExpandRequired(*this, QStringLiteral("Output File"), m_outputFile, file)) return false;
  builder.AddArgument(QStringLiteral("-k"), file, akArgument);
  return true;
}

// Tests the text as typed. An expression that later expands to nothing passes here and is stopped
// by OrvExpandRequired in GetCommandLine.
bool TSNGenerateKeyPair::Validate() {
  bool result = TSNBaseAction::Validate();
  ORV_REQUIRE(!m_outputFile.isEmpty(), "Output file", "Output filename has not been set");
  return result;
}

bool TSNVerifyAssembly::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(QStringLiteral(" "));
  QString assembly;
  if (!OrvExpandRequired(*this, QStringLiteral("Assembly"), m_assembly, assembly)) return false;
  // With force, "-vf" makes sn check the assembly even where verification has been switched off
  // for it in the registry.
  builder.AddArgument(m_force ? QStringLiteral("-vf") : QStringLiteral("-v"), assembly, akArgument);
  return true;
}

bool TSNVerifyAssembly::Validate() {
  bool result = TSNBaseAction::Validate();
  ORV_REQUIRE(!m_assembly.isEmpty(), "Assembly", "Assembly filename has not been set");
  return result;
}

bool TSNInstallKeyPair::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator(QStringLiteral(" "));
  QString key, container;
  // Both values are expanded before either is added, so a missing container leaves no half-written
  // "-i". The key file has to come first and the container second, since sn tells them apart by
  // position.
  if (!OrvExpandRequired(*this, QStringLiteral("Key File"), m_keyFile, key) ||
      !OrvExpandRequired(*this, QStringLiteral("Container File"), m_containerFile, container))
    return false;
  builder.AddArgument(QStringLiteral("-i"), key, akArgument);
  Value(builder, container);
  return true;
}

bool TSNInstallKeyPair::Validate() {
  bool result = TSNBaseAction::Validate();
  ORV_REQUIRE(!m_keyFile.isEmpty(), "Key file", "Key filename has not been set");
  return result;
}

// Picks the sn option from the pair of source and target. Key file to key file is "-p", key file
// to CSV or clipboard is "-o", assembly to key file is "-e" and container to key file is "-pc".
// Other pairs, such as assembly to CSV, leave the option null and are refused.
bool TSNExtractPublicKey::GetCommandLine(ICommandLineBuilder& builder) {
  const char* option = nullptr;
  if (m_from == extractFromKeyFile && m_to == extractToKeyFile)
    option = "-p";
  else if (m_from == extractFromKeyFile && m_to != extractToKeyFile)
    option = "-o";
  else if (m_from == extractFromAssembly && m_to == extractToKeyFile)
    option = "-e";
  else if (m_from == extractFromContainer && m_to == extractToKeyFile)
    option = "-pc";
  // Comes before any expansion, so an unsupported pair is reported without evaluating the fields
  // and with the builder untouched.
  if (!option) {
    SendMessage(QStringLiteral("The options for the infile and outfile are not valid"), stError);
    return false;
  }
  // Binds to the member that matches the source, without a copy. The last branch can stand for the
  // container alone, because any other value has already failed the option test above.
  const QString& from = m_from == extractFromKeyFile    ? m_fromKeyFile
                        : m_from == extractFromAssembly ? m_fromAssembly
                                                        : m_fromContainer;
  QString source, target;
  if (!OrvExpandRequired(*this, QStringLiteral("Extract From"), from, source)) return false;
  if (m_to == extractToKeyFile && !OrvExpandRequired(*this, QStringLiteral("Extract To"), m_toKeyFile, target))
    return false;
  if (m_to == extractToCSV && !ExpandOptional(*this, QStringLiteral("Extract To"), m_toCSV, target)) return false;
  builder.AddArgument(QLatin1String(option), source, akArgument);
  // For the clipboard no target is written: sn with "-o" and no output file copies the key to the
  // clipboard.
  if (m_to != extractToClipboard) Value(builder, target);
  return true;
}

bool TSNExtractPublicKey::Validate() {
  bool result = TSNBaseAction::Validate();
  // Checks just the field that belongs to the chosen source. Whether source and target go together
  // is decided in GetCommandLine.
  switch (m_from) {
    case extractFromKeyFile: ORV_REQUIRE(!m_fromKeyFile.isEmpty(), "Key File", "Key file has not been set"); break;
    case extractFromAssembly:
      ORV_REQUIRE(!m_fromAssembly.isEmpty(), "Assembly", "Assembly filename has not been set");
      break;
    case extractFromContainer:
      ORV_REQUIRE(!m_fromContainer.isEmpty(), "Container", "Container has not been set");
      break;
  }
  if (m_to == extractToKeyFile)
    ORV_REQUIRE(!m_toKeyFile.isEmpty(), "Key File", "Extract to key filename has not been set");
  if (m_to == extractToCSV) ORV_REQUIRE(!m_toCSV.isEmpty(), "CSV File", "Extract to CSV filename has not been set");
  return result;
}

bool TSNResignAssembly::GetCommandLine(ICommandLineBuilder& builder) {
  QString key, assembly;
  // One local holds either the key file or the container name, depending on m_useKeyFile, and only
  // the chosen one is expanded.
  if (m_useKeyFile ? !OrvExpandRequired(*this, QStringLiteral("Key File"), m_keyFile, key)
                   : !OrvExpandRequired(*this, QStringLiteral("Container"), m_container, key))
    return false;
  if (!OrvExpandRequired(*this, QStringLiteral("Assembly"), m_assembly, assembly)) return false;
  // The option letter must match what key holds: "-R" reads it as a file and "-Rc" as a container.
  // The assembly stands first in both forms, with the key after it.
  builder.AddArgument(m_useKeyFile ? QStringLiteral("-R") : QStringLiteral("-Rc"), assembly, akArgument);
  Value(builder, key);
  return true;
}

bool TSNResignAssembly::Validate() {
  bool result = TSNBaseAction::Validate();
  ORV_REQUIRE(!m_assembly.isEmpty(), "Assembly", "Assembly filename has not been set");
  if (m_useKeyFile)
    ORV_REQUIRE(!m_keyFile.isEmpty(), "Key File", "Key file has not been set");
  else
    ORV_REQUIRE(!m_container.isEmpty(), "Container", "Container has not been set");
  return result;
}

// --- free-option runners ------------------------------------------------------------------

namespace {

// Shared by the sn, al and ASP.NET runners. Lines are joined after the expansion, so line breaks
// that come from a variable are flattened as well. akAsIs hands the text over as it is; treated as
// one ordinary value, "-a -b" could be quoted into a single argument.
bool AddFreeOptions(TOrvAction& action, ICommandLineBuilder& builder, const QString& options) {
  QString text;
  if (!action.TryExpandExpression(QStringLiteral("Options"), options, false, text)) return false;
  builder.SetSeparator(QStringLiteral(" "));
  builder.AddArgument(QString(), OrvJoinOptionLines(text), akAsIs);
  return true;
}

}  // namespace

bool TSNGenericSN::GetCommandLine(ICommandLineBuilder& builder) { return AddFreeOptions(*this, builder, m_options); }
QString TSNGenericSN::GetStartingDir(const QString&) { return NamedFolder(*this, m_startDir); }
// Only the folder is required. Empty options are allowed and simply run the tool without any.
bool TSNGenericSN::Validate() {
  bool result = TSNBaseAction::Validate();
  ORV_REQUIRE(!m_startDir.isEmpty(), "Starting directory", "Starting directory has not been set");
  return result;
}

TALGenericAL::TALGenericAL(QObject* parent) : TALBaseAction(parent) {
  InitialiseSDKVersion();
  SetOverrideSDKDefault(false);
}
bool TALGenericAL::GetCommandLine(ICommandLineBuilder& builder) { return AddFreeOptions(*this, builder, m_options); }
QString TALGenericAL::GetStartingDir(const QString&) { return NamedFolder(*this, m_startDir); }
bool TALGenericAL::Validate() {
  bool result = TALBaseAction::Validate();
  ORV_REQUIRE(!m_startDir.isEmpty(), "Working folder", "Working folder has not been set");
  return result;
}

TASPIISRegGeneric::TASPIISRegGeneric(QObject* parent) : TASPIISRegBaseAction(parent) {
  InitialiseSDKVersion();
  // Standard error stays apart: any line on it fails the registration.
  SetRedirectStdErr(false);
}
bool TASPIISRegGeneric::GetCommandLine(ICommandLineBuilder& builder) {
  if (!AddFreeOptions(*this, builder, m_options)) return false;
  // The output handlers can only clear this flag, so it has to be set before each run; otherwise
  // one failed registration would mark every later run as failed too.
  m_success = true;
  return true;
}
QString TASPIISRegGeneric::GetStartingDir(const QString&) { return NamedFolder(*this, m_startDir); }
bool TASPIISRegGeneric::Validate() {
  bool result = TASPIISRegBaseAction::Validate();
  ORV_REQUIRE(!m_startDir.isEmpty(), "Working folder", "Working folder has not been set");
  return result;
}
// The content of the line does not matter, and the base class sees it before the flag is cleared.
void TASPIISRegGeneric::OnStdErrData(IProcess& process, const QString& line) {
  TASPIISRegBaseAction::OnStdErrData(process, line);
  m_success = false;
}
// Once cleared, the flag stays false for the rest of the run, whatever later lines say. The match
// is on the tool's English texts and is case-sensitive.
void TASPIISRegGeneric::OnStdOutData(IProcess& process, const QString& line) {
  TASPIISRegBaseAction::OnStdOutData(process, line);
  // The tool shows its usage screen and exits 0 on switches it does not take.
  if (line.contains(QLatin1String("Invalid arguments")) || line.contains(QLatin1String("ASP.NET REGISTRATION OPTIONS")))
    m_success = false;
}

// --- COM interop ---------------------------------------------------------------------------

TOrvRegasmAction::TOrvRegasmAction(QObject* parent) : TRegasmBaseAction(parent) { InitialiseSDKVersion(); }

bool TOrvRegasmAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Regasm takes name and value as one word, so the separator is empty and the colon is part of
  // the name.
  builder.SetSeparator(QString());
  QString value;
  if (!OrvExpandRequired(*this, QStringLiteral("Assembly"), m_assemblyPath, value)) return false;
  Value(builder, value);
  // Adds the colon only when a file follows: "out.tlb" gives /tlb:out.tlb, and an empty file gives
  // a bare /tlb, leaving the name to regasm.
  const auto valued = [&](const char* name, const QString& file) {
    builder.AddArgument(file.isEmpty() ? QLatin1String(name) : QLatin1String(name) + u':', file, akArgument);
  };
  switch (m_mode) {
    case asmRegister: break;
    case asmUnregister:
      Switch(builder, QStringLiteral("/unregister"));
      // One "/tlb": with the file when one is given, alone when only the box asks for it.
      if (!ExpandOptional(*this, QStringLiteral("Tlb File"), m_exportToTLB, value)) return false;
      if (!value.isEmpty() || m_unregisterTlb) valued("/tlb", value);
      break;
    case asmGenerateRegFile:
      // Validate already refuses an empty field in this mode, so the bare "/regfile" arises only
      // when the expression expands to nothing.
      if (!ExpandOptional(*this, QStringLiteral("Reg File"), m_genRegFile, value)) return false;
      valued("/regfile", value);
      break;
    case asmGenAndRegTLB:
      if (!ExpandOptional(*this, QStringLiteral("Tlb File"), m_exportToTLB, value)) return false;
      valued("/tlb", value);
      break;
  }
  // These flags are added in every mode, after the option that selects the mode.
  Flag(builder, m_codebase, "/codebase");
  Flag(builder, m_registered, "/registered");
  Flag(builder, m_noLogo, "/nologo");
  Flag(builder, m_silent, "/silent");
  Flag(builder, m_verbose, "/verbose");
  return true;
}

bool TOrvRegasmAction::Validate() {
  bool result = TRegasmBaseAction::Validate();
  ORV_REQUIRE(!m_assemblyPath.isEmpty(), "Assembly", "Assembly has not been set");
  // A file is demanded only by the mode that writes it. Unregistering may leave the type library
  // empty, so that case has no check.
  if (m_mode == asmGenerateRegFile) ORV_REQUIRE(!m_genRegFile.isEmpty(), "Reg File", "Reg file has not been set");
  if (m_mode == asmGenAndRegTLB)
    ORV_REQUIRE(!m_exportToTLB.isEmpty(), "Type Library File", "Type Library file has not been set");
  return result;
}

QString TOrvRegasmAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_assemblyPath);
}

TTLBExportAction::TTLBExportAction(QObject* parent) : TTLBExportBaseAction(parent) { InitialiseSDKVersion(); }

bool TTLBExportAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The option names below end in their own colon, so nothing may be put between name and value:
  // "/out:" and a.tlb must become /out:a.tlb.
  builder.SetSeparator(QString());
  QString value;
  if (!OrvExpandRequired(*this, QStringLiteral("AssemblyName"), m_assemblyName, value)) return false;
  Value(builder, value);
  // Uses the strict expansion without OrvExpandRequired, so a failed expression stops the build
  // but an empty result merely omits "/out:".
  if (!TryExpandExpression(QStringLiteral("OutputFile"), m_outputFile, true, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("/out:"), value, akArgument);
  Flag(builder, m_noLogo, "/nologo");
  Flag(builder, m_silent, "/silent");
  if (!ExpandOptional(*this, QStringLiteral("NamesCaseFile"), m_namesCaseFile, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("/names:"), value, akArgument);
  return true;
}

bool TTLBExportAction::Validate() {
  bool result = TTLBExportBaseAction::Validate();
  ORV_REQUIRE(!m_outputFile.isEmpty(), "Output filename", "Output filename has not been set");
  ORV_REQUIRE(!m_assemblyName.isEmpty(), "Assembly", "Assembly name has not been set");
  return result;
}

QString TTLBExportAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_assemblyName);
}

TTLBImportAction::TTLBImportAction(QObject* parent) : TTLBImportBaseAction(parent) { InitialiseSDKVersion(); }

bool TTLBImportAction::GetCommandLine(ICommandLineBuilder& builder) {
  // As for tlbexp, the colon is in the option name and the separator must be empty.
  builder.SetSeparator(QString());
  QString library, resource, value;
  if (!OrvExpandRequired(*this, QStringLiteral("TypeLibraryName"), m_typeLibraryName, library)) return false;
  if (!ExpandOptional(*this, QStringLiteral("Resource ID"), m_resourceID, resource)) return false;
  // Tlbimp picks one of several type libraries in a file by a resource number after a backslash:
  // lib.dll with ID 2 becomes lib.dll\2. Without an ID the path is passed unchanged.
  Value(builder, resource.isEmpty() ? library : library + u'\\' + resource);
  // Returns false only when an expansion fails; an empty value skips the option and counts as
  // success. The chains of || below therefore stop at the first failure, not at the first blank
  // field.
  const auto valued = [&](const char* name, const QString& displayName, const QString& text) {
    if (!ExpandOptional(*this, displayName, text, value)) return false;
    if (!value.isEmpty()) builder.AddArgument(QLatin1String(name), value, akArgument);
    return true;
  };
  if (!valued("/out:", QStringLiteral("AssemblyOutFile"), m_assemblyOutFile) ||
      !valued("/namespace:", QStringLiteral("Namespace"), m_namespace) ||
      !valued("/asmversion:", QStringLiteral("AsmVersion"), m_asmVersion))
    return false;
  // Each reference gets its own "/reference:" option, in list order, and blank entries are
  // skipped. The name used in messages counts from 1, so index 0 is reported as "Reference 1".
  for (int i = 0; i < m_references.size(); ++i)
    if (!valued("/reference:", QStringLiteral("Reference ") + QString::number(i + 1), m_references[i])) return false;
  if (!valued("/publickey:", QStringLiteral("PublicKeyFile"), m_publicKeyFile) ||
      !valued("/keyfile:", QStringLiteral("KeyFile"), m_keyFile) ||
      !valued("/keycontainer:", QStringLiteral("KeyContainer"), m_keyContainer))
    return false;
  // The value is part of the literal here, so this option works as a plain on or off flag like
  // those below.
  Flag(builder, m_transform, "/transform:DispRet");
  Flag(builder, m_delaySign, "/delaysign");
  Flag(builder, m_allowUnsafe, "/unsafe");
  Flag(builder, m_noLogo, "/nologo");
  Flag(builder, m_silent, "/silent");
  Flag(builder, m_verbose, "/verbose");
  Flag(builder, m_primary, "/primary");
  Flag(builder, m_sysArray, "/sysarray");
  Flag(builder, m_strictRef, "/strictref");
  return true;
}

// Asks for the output file although GetCommandLine would do without "/out:". References,
// namespace, version and key settings are optional and go unchecked.
bool TTLBImportAction::Validate() {
  bool result = TTLBImportBaseAction::Validate();
  ORV_REQUIRE(!m_typeLibraryName.isEmpty(), "Type Library name", "Type Library name has not been set");
  ORV_REQUIRE(!m_assemblyOutFile.isEmpty(), "Assembly", "Assembly output filename has not been set");
  return result;
}

QString TTLBImportAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_typeLibraryName);
}
