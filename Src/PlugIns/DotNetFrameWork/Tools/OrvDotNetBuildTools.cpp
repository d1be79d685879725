/*
 * Turns the settings of the build actions into command lines for resgen, aspnet_compiler, ngen,
 * regsvcs and ilasm. A GetCommandLine method expands the text settings, adds arguments in command
 * line order and returns false when an expansion fails, which can leave the builder partly filled.
 * The builder's separator joins a switch to its value and holds until it is set again, so each
 * SetSeparator call must stay ahead of the arguments it serves. Validate checks settings
 * beforehand, and BeforeExecute logs the line.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// Adds a text that stands by itself: the whole of it goes in as the name, with an empty value.
void Alone(ICommandLineBuilder& builder, const QString& name) { builder.AddArgument(name, QString(), akArgument); }
void Flag(ICommandLineBuilder& builder, bool set, const char* name) {
  if (set) Alone(builder, QLatin1String(name));
}
void CommandLineMessage(TOrvAction& action, const QString& head, const ICommandLineBuilder& builder) {
  action.SendMessage(head + builder.GetCommandLineText(true), stInformation);
}

}  // namespace

// --- resgen.exe ----------------------------------------------------------------------------

TOrvResGenAction::TOrvResGenAction(QObject* parent) : TOrvDotNetAction(parent) { InitialiseSDKVersion(); }

// Switches go first and files last. A single input is followed by the output file when one is set,
// while the /compile form takes a list of inputs and no output file.
bool TOrvResGenAction::GetCommandLine(ICommandLineBuilder& builder) {
  QString value;
  if (m_createClassFile) {
    // The parts follow the language in a fixed order, each after a comma: language cs, namespace
    // App and class Strings give /str:cs,App,Strings, and an empty class file name adds nothing.
    QString text = QStringLiteral("/str:") + m_classLanguage;
    const std::pair<const char*, const QString*> parts[] = {
        {"Namespace", &m_namespace}, {"Class", &m_strongClassName}, {"Class Filename", &m_classFileName}};
    for (const auto& [name, part] : parts) {
      if (!TryExpandExpression(QLatin1String(name), *part, false, value)) return false;
      if (!value.isEmpty()) text += u',' + value;
    }
    // Quoted when a part holds a blank, so it stays one argument.
    builder.AddArgument(QString(), text, akArgument);
  }
  if (m_isPublicClass) builder.AddArgument(QString(), QStringLiteral("/publicClass"), akAsIs);
  if (!TryExpandExpression(QStringLiteral("Type Assembly File Name"), m_typeAssemblyFileName, false, value))
    return false;
  if (!value.isEmpty()) builder.AddArgument(QString(), QStringLiteral("/r:") + value, akArgument);
  // Nothing more to add without inputs; Validate is what reports them missing.
  if (m_inputFiles.isEmpty()) return true;

  const QString version = GetSDKVersion();
  // The /compile list needs both several inputs and a version other than v1.0 and v1.1.
  if (m_inputFiles.size() > 1 && version != QLatin1String("v1.0") && version != QLatin1String("v1.1")) {
    QString names;
    for (const QString& input : m_inputFiles) {
      if (!TryExpandExpression(QStringLiteral("InputFiles"), input, true, value)) return false;
      // Each name is quoted by itself and the list goes in as is, since quoting the whole would
      // make it one argument.
      names += u' ' + DoubleQuoteString(value, true);
    }
    builder.AddArgument(QStringLiteral("/compile"), names, akAsIs);
    return true;
  }
  if (!TryExpandExpression(QStringLiteral("InputFiles"), m_inputFiles.first(), true, value)) return false;
  builder.AddArgument(QString(), value, akArgument);
  if (!TryExpandExpression(QStringLiteral("OutputFile"), m_outputFile, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QString(), value, akQuoted);
  return true;
}

QString TOrvResGenAction::GetStartingDir(const QString&) {
  QString folder;
  TryExpandExpression(QStringLiteral("Working Directory"), m_workingDirectory, false, folder);
  return folder;
}

QString TOrvResGenAction::GetFormattedDescription() {
  // The names are shown as entered, not expanded. Three inputs show as [ Input Files: 3 ], and no
  // input leaves the bare action name.
  if (m_inputFiles.size() == 1) return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_inputFiles.first());
  if (m_inputFiles.size() > 1) return GetActionName() + QStringLiteral(" [ Input Files: %1 ]").arg(m_inputFiles.size());
  return GetActionName();
}

bool TOrvResGenAction::Validate() {
  // The base result is kept rather than returned at once, so one pass reports every problem found
  // here as well.
  bool result = TOrvDotNetAction::Validate();
  if (m_inputFiles.isEmpty()) {
    AddError(QStringLiteral("Input files"), QStringLiteral("The input file(s) need to be specified"));
    result = false;
  }
  if (m_createClassFile && m_inputFiles.size() > 1) {
    AddError(QStringLiteral("Input Files"),
             QStringLiteral("Creating Strongly-Typed Class Files is only allowed with a single input file"));
    result = false;
  }
  return result;
}

// --- aspnet_compiler.exe -------------------------------------------------------------------

TASPNetCompilerAction::TASPNetCompilerAction(QObject* parent) : TOrvDotNetAction(parent) { InitialiseSDKVersion(); }

// The line runs from the application's path through the target options to the signing switches,
// after whatever the base adds. If the base refuses, nothing is added here.
bool TASPNetCompilerAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvDotNetAction::GetCommandLine(builder)) return false;
  QString value;
  // Expands a setting and adds it in quotes, answering false so that the caller can stop. An empty
  // switch name adds the value alone, as the target folder needs.
  const auto quoted = [&](const char* name, const char* displayName, const QString& text) {
    if (!TryExpandExpression(QLatin1String(displayName), text, true, value)) return false;
    builder.AddArgument(QLatin1String(name), value, akQuoted);
    return true;
  };
  // A metabase path goes out as -m by itself. Otherwise -v is sent, and -p joins it only when the
  // physical folder was chosen.
  if (m_usePathSpecifier == apMetabase) {
    if (!quoted("-m", "Full IIS Metabase Path", m_fullMetabasePath)) return false;
  } else {
    if (!quoted("-v", "Virtual Directory Path", m_virtualDirPath)) return false;
    if (m_usePathSpecifier == apVirtualPhysical && !quoted("-p", "Physical Directory Path", m_physicalDirPath))
      return false;
  }
  // -u, -f, -d and -fixednames go out only with a target folder, and -c only without one, so a
  // setting stored for the other case has no effect. The target page opens its boxes by the same
  // split.
  if (m_useTargetDir) {
    Flag(builder, m_makeUpdatable, "-u");
    Flag(builder, m_overwrite, "-f");
    Flag(builder, m_debug, "-d");
    if (!quoted("", "Target Directory Path", m_targetDirPath)) return false;
    Flag(builder, m_fixedNames, "-fixednames");
  } else {
    Flag(builder, m_fullRebuild, "-c");
  }
  Flag(builder, m_errorStack, "-errorstack");
  // The two sources of a key exclude each other, and any other value of the setting adds no
  // signing switch.
  if (m_useStrongName == snKeyFile) {
    if (!quoted("-keyfile", "Key File Path", m_keyFilePath)) return false;
  } else if (m_useStrongName == snKeyContainer) {
    if (!quoted("-keycontainer", "Key Container Name", m_keyContainerName)) return false;
    Flag(builder, m_allowPartiallyTrusted, "-aptca");
    Flag(builder, m_delaySigning, "-delaySign");
  }
  return true;
}

void TASPNetCompilerAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvDotNetAction::BeforeExecute(builder);
  CommandLineMessage(*this, QStringLiteral("Command Line: aspnet_compiler.exe "), builder);
}

QString TASPNetCompilerAction::GetStartingDir(const QString&) {
  QString folder;
  TryExpandExpression(QStringLiteral("Starting Directory"), m_startingDirectory, false, folder);
  return folder;
}

QString TASPNetCompilerAction::GetFormattedDescription() {
  return GetActionName() +
         QStringLiteral(" [ %1 ]").arg(m_usePathSpecifier == apMetabase ? m_fullMetabasePath : m_virtualDirPath);
}

// --- ngen.exe ------------------------------------------------------------------------------

bool TOrvNGen20BaseAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Set here for the derived actions as well: their /queue, /ExeConfig and /AppBase values rely on
  // the colon. They must call this method first, which also puts the ngen command at the head of
  // the line.
  builder.SetSeparator(QStringLiteral(":"));
  Alone(builder, GetNGenCommand());
  return true;
}

void TOrvNGen20BaseAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvDotNetAction::BeforeExecute(builder);
  CommandLineMessage(*this, QStringLiteral("Command line : ngen "), builder);
}

bool TOrvNGen20AssemblyAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvNGen20BaseAction::GetCommandLine(builder)) return false;
  // The expand helper is called inside argument lists, where it cannot return early, so it throws
  // on failure. The catch below turns that into two error messages and a false result.
  try {
    const auto expand = [this](const char* displayName, const QString& text, const QString& failure) {
      QString value;
      if (!TryExpandExpression(QLatin1String(displayName), text, true, value))
        throw std::runtime_error(failure.toStdString());
      return value;
    };
    // The name serves twice, as the label for the expansion and as the start of the failure text,
    // such as "Assembly Path could not be expanded."
    const char* name = m_useAssemblyName ? "Assembly Name" : "Assembly Path";
    const QString assembly = expand(name, m_useAssemblyName ? m_assemblyName : m_assemblyPath,
                                    QLatin1String(name) + QStringLiteral(" could not be expanded."));
    // Quoted so that it stays one argument; text the user quoted whole is kept as written.
    Alone(builder, OrvIsDoubleQuoted(assembly) ? assembly : OrvQuoteArgumentIfNeeded(assembly));
    Flag(builder, m_debug, "/Debug");
    Flag(builder, m_profile, "/Profile");
    Flag(builder, m_noDep, "/NoDependencies");
    if (m_useExecConfig)
      builder.AddArgument(QStringLiteral("/ExeConfig"),
                          expand("Exe Config Path", m_exeConfigPath, QStringLiteral("Exe Config Path is invalid.")),
                          akQuoted);
    if (m_useAppBase)
      builder.AddArgument(QStringLiteral("/AppBase"),
                          expand("App base path", m_appBasePath, QStringLiteral("App base path is invalid.")),
                          akQuoted);
    if (m_queued) AddQueue(builder);
    Flag(builder, m_verbose, "/verbose");
  } catch (const std::runtime_error& error) {
    SendMessage(QStringLiteral("An error occurred : "), stError);
    SendMessage(QString::fromStdString(error.what()), stError);
    return false;
  }
  return true;
}

// The plain switch without a priority; the install action has its own AddQueue that adds one.
void TOrvNGen20AssemblyAction::AddQueue(ICommandLineBuilder& builder) { Alone(builder, QStringLiteral("/queue")); }

QString TOrvNGen20AssemblyAction::GetStartingDir(const QString&) {
  // An assembly given by name points to no folder, so there is none to start in.
  if (m_useAssemblyName) return {};
  QString path;
  // Only a warning here, since an empty folder can still be returned; GetCommandLine treats the
  // same failure as an error.
  if (!TryExpandExpression(QStringLiteral("Assembly Path"), m_assemblyPath, true, path)) {
    SendMessage(QStringLiteral("Warning : Assembly Path could not be expanded."), stWarning);
    return {};
  }
  // Quotes are removed first, or they would count as part of the path. For "/apps/My App/a.dll" in
  // quotes the folder is /apps/My App.
  return QFileInfo(StripQuotes(path)).absolutePath();
}

QString TOrvNGen20AssemblyAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_useAssemblyName ? m_assemblyName : m_assemblyPath);
}

TOrvNGen20InstallAction::TOrvNGen20InstallAction(QObject* parent) : TOrvNGen20AssemblyAction(parent) {
  InitialiseSDKVersion();
}

void TOrvNGen20InstallAction::AddQueue(ICommandLineBuilder& builder) {
  // Priority 2 gives /queue:2, with the colon that the base GetCommandLine set.
  builder.AddArgument(QStringLiteral("/queue"), QString::number(m_queuePriority), akAsIs);
}

TOrvNGen20UninstallAction::TOrvNGen20UninstallAction(QObject* parent) : TOrvNGen20AssemblyAction(parent) {
  InitialiseSDKVersion();
}

TOrvNGen20UpdateAction::TOrvNGen20UpdateAction(QObject* parent) : TOrvNGen20BaseAction(parent) {
  InitialiseSDKVersion();
}

// An update names no assembly, so the line is the command with at most two switches, and /queue
// carries no priority.
bool TOrvNGen20UpdateAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvNGen20BaseAction::GetCommandLine(builder)) return false;
  Flag(builder, m_queued, "/queue");
  Flag(builder, m_verbose, "/verbose");
  return true;
}

// --- regsvcs.exe ---------------------------------------------------------------------------

TRegsvcsAction::TRegsvcsAction(QObject* parent) : TOrvDotNetAction(parent) { InitialiseSDKVersion(); }

bool TRegsvcsAction::GetCommandLine(ICommandLineBuilder& builder) {
  // The row is picked by the number of m_createMode, so the rows must keep the order of its
  // values; nullptr marks a mode with one switch. The qBound below holds the index in the table: 7
  // would act as 3 and give /u, -1 as 0 and give /fc.
  static const char* const kModes[][2] = {{"/fc", nullptr}, {"/fc", "/exapp"}, {"/c", nullptr}, {"/u", nullptr}};
  for (const char* mode : kModes[qBound(0, int(m_createMode), 3)])
    if (mode) Alone(builder, QLatin1String(mode));
  builder.SetSeparator(QStringLiteral(":"));
  QString value;
  // An empty setting is left out and still counts as success; only a failed expansion gives false.
  const auto optional = [&](const char* name, const char* displayName, const QString& text) {
    if (!TryExpandExpression(QLatin1String(displayName), text, false, value)) return false;
    if (!value.isEmpty()) builder.AddArgument(QLatin1String(name), value, akQuoted);
    return true;
  };
  // The calls run from left to right and stop at the first failure, so their order here is also
  // the order on the command line.
  if (!optional("/appdir", "Application Root Directory", m_appRootDir) ||
      !optional("/appname", "Application Name", m_appName) ||
      !optional("/parname", "COM+ Partition Name", m_partitionName))
    return false;
  // An uninstall gets none of the component, type library or reconfiguration switches, even when
  // they are set.
  if (m_createMode != raUninstall) {
    Flag(builder, m_componentsOnly, "/componly");
    Flag(builder, m_useExistingTypeLibrary, "/extlb");
    // Plain creation gets neither switch; the modes that remain get exactly one of the two.
    if (m_createMode != raCreate)
      Alone(builder, m_noReconfigure ? QStringLiteral("/noreconfig") : QStringLiteral("/reconfig"));
    if (!optional("/tlb", "TLB Filename", m_tlbFileName)) return false;
  }
  Flag(builder, m_quietMode, "/q");
  // The assembly closes the line, after all the switches.
  if (!TryExpandExpression(QStringLiteral("Assembly File Path"), m_assemblyFile, true, value)) return false;
  builder.AddArgument(QString(), value, akQuoted);
  return true;
}

void TRegsvcsAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvDotNetAction::BeforeExecute(builder);
  CommandLineMessage(*this, QStringLiteral("Command line : regsvcs "), builder);
}

QString TRegsvcsAction::GetStartingDir(const QString&) {
  QString file;
  // The tool starts in the assembly's own folder. A failed expansion gives an empty folder without
  // a message from this method.
  if (!TryExpandExpression(QStringLiteral("Assembly File Path"), m_assemblyFile, true, file)) return {};
  return QFileInfo(file).absolutePath();
}

QString TRegsvcsAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_assemblyFile);
}

bool TRegsvcsAction::Validate() {
  bool result = TOrvDotNetAction::Validate();
  // Tests only that the setting is filled in; whether it expands comes out when the command line
  // is built.
  if (m_assemblyFile.isEmpty()) {
    AddError(QStringLiteral("Assembly File Name"), QStringLiteral("No Assembly specified to register."));
    result = false;
  }
  return result;
}

// --- ilasm.exe -----------------------------------------------------------------------------

TOrvMSILAssemblerAction::TOrvMSILAssemblerAction(QObject* parent) : TOrvDotNetAction(parent) { InitialiseSDKVersion(); }

// The line is built in sections that differ in separator: "=" for numbers, none for plain
// switches, ":" for texts and none again for the sources. A new switch belongs in the section
// whose form it takes.
bool TOrvMSILAssemblerAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (!TOrvDotNetAction::GetCommandLine(builder)) return false;
  builder.SetSeparator(QStringLiteral("="));
  // A number goes out only when its override is set, in decimal and in the order of this table: an
  // alignment of 512 gives /alignment=512.
  const std::tuple<bool, const char*, int> numbers[] = {{m_overrideFileAlignment, "/alignment", m_fileAlignment},
                                                        {m_overrideImageBase, "/base", m_imageBase},
                                                        {m_overrideImageSubsystem, "/subsystem", m_imageSubsystem},
                                                        {m_overrideImageFlags, "/flags", m_imageFlags}};
  for (const auto& [set, name, number] : numbers)
    if (set) builder.AddArgument(QLatin1String(name), QString::number(number), akAsIs);
  builder.SetSeparator(QString());
  Flag(builder, m_debug, "/debug");
  // One of the two is always sent, so the kind of output never rests on the tool's default.
  Alone(builder, m_buildDLL ? QStringLiteral("/dll") : QStringLiteral("/exe"));
  Flag(builder, m_quiet, "/quiet");
  builder.SetSeparator(QStringLiteral(":"));
  QString value;
  // The key is expanded only when it is in use, so a bad expression left in an unused setting does
  // not stop the build. The resource and output files have no such switch and are left out when
  // empty.
  if (m_useKey) {
    if (!TryExpandExpression(QStringLiteral("Key File/Key Source"), m_key, true, value)) return false;
    builder.AddArgument(QStringLiteral("/key"), value, akQuoted);
  }
  if (!TryExpandExpression(QStringLiteral("Resource File"), m_resourceFile, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("/res"), value, akQuoted);
  if (!TryExpandExpression(QStringLiteral("Output file name"), m_outputFile, false, value)) return false;
  if (!value.isEmpty()) builder.AddArgument(QStringLiteral("/output"), value, akQuoted);
  builder.SetSeparator(QString());
  if (!TryExpandExpression(QStringLiteral("Source file"), m_sourceFile, true, value)) return false;
  // The setting is split after it is expanded, so one expression can yield several files. Removing
  // the carriage returns allows for Windows line ends, and empty lines are dropped: a.il, a blank
  // line and b.il give two arguments.
  for (const QString& line : value.split(u'\n')) {
    const QString source = QString(line).remove(u'\r');
    if (!source.isEmpty()) builder.AddArgument(QString(), source, akQuoted);
  }
  return true;
}

void TOrvMSILAssemblerAction::BeforeExecute(ICommandLineBuilder& builder) {
  TOrvDotNetAction::BeforeExecute(builder);
  CommandLineMessage(*this, QStringLiteral("Command line : ilasm "), builder);
}

QString TOrvMSILAssemblerAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_sourceFile);
}

bool TOrvMSILAssemblerAction::Validate() {
  bool result = TOrvDotNetAction::Validate();
  // Looks at the text as entered, so a setting that only expands to nothing passes here.
  if (m_sourceFile.isEmpty()) {
    AddError(QStringLiteral("Source File(s)"), QStringLiteral("No source file specified."));
    result = false;
  }
  return result;
}
