/*
 * Turns the action's settings into a XenoCode command line and judges the exit code. Validate
 * checks the raw settings, while GetCommandLine checks them again after expansion, because an
 * expression can expand to nothing. The chosen version decides which executable the options supply
 * and how some arguments are written. GetCommandLine also creates the output folder, so it has an
 * effect on disk and not just on the builder.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"

#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include <QDir>
#include <QFileInfo>

// A new action takes the version from the default options; if there are none, the member's
// initialiser stands.
TOrvXenoCodeAction::TOrvXenoCodeAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  if (IOrvXenoCodeOptions* options = XenoCodeDefaults()) m_xenoCodeVersion = options->GetXenoCodeVersion();
}

QString TOrvXenoCodeAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_configFile);
}

// An empty result means no options object, no path set or a version outside the five cases.
// Validate reports it as a missing path.
QString TOrvXenoCodeAction::GetExecutable() {
  IOrvXenoCodeOptions* options = XenoCodeOptions(Services());
  if (!options) return QString();
  switch (m_xenoCodeVersion) {
    case TOrvDotNetEnums::XenoCode2004: return options->GetXenoCode2004Exe();
    case TOrvDotNetEnums::XenoCode2005: return options->GetXenoCode2005Exe();
    case TOrvDotNetEnums::XenoCode2006: return options->GetXenoCode2006Exe();
    case TOrvDotNetEnums::XenoCode2007: return options->GetXenoCode2007Exe();
    case TOrvDotNetEnums::XenoCode2008: return options->GetXenoCode2008Exe();
  }
  return QString();
}

bool TOrvXenoCodeAction::Validate() {
  bool result = TOrvExecuteAbstractAction::Validate();
  // Records an error and lets the checks go on, so one run reports every problem and not just the
  // first.
  auto fail = [&](const char* name, const char* message, QObject* object = nullptr) {
    AddError(QLatin1String(name), QLatin1String(message), object);
    result = false;
  };
  // The cast hands the options object to the error. A null pointer stays null through
  // dynamic_cast, so the call also holds without options.
  if (GetExecutable().isEmpty())
    fail("XenoCode Option", "XenoCode Executable path not set", dynamic_cast<QObject*>(XenoCodeOptions(Services())));
  if (m_configFile.isEmpty()) fail("Configuration File", "Configuration file is not set");
  // Prefix and replacement belong together: both set or both empty passes, and the next two checks
  // each catch one half missing.
  if (m_pathPrefix.isEmpty() && !m_pathReplacement.isEmpty())
    fail("Path Prefix", "You must specify a path prefix pattern if you specify a path replacement pattern");
  if (!m_pathPrefix.isEmpty() && m_pathReplacement.isEmpty())
    fail("Path Replacement", "You must specify a path replacement pattern if you specify a path prefix pattern");
  return result;
}

// Arguments are added in command line order, with the configuration file first and the output
// folder second. That order matters for 2004, where both go without a switch. Each failure that is
// found here sends a message or comes from a failed expansion, and returns false with the builder
// partly filled.
bool TOrvXenoCodeAction::GetCommandLine(ICommandLineBuilder& builder) {
  const bool is2004 = m_xenoCodeVersion == TOrvDotNetEnums::XenoCode2004;
  builder.SetSeparator(QStringLiteral(" "));
  const QString config = ExpandExpression(m_configFile, true);
  // isFile() is false for an empty name, a missing path and a directory alike, so one test covers
  // all three.
  if (!QFileInfo(config).isFile()) {
    SendMessage(QStringLiteral("Project/Configuration File not specified or not found. Unable to continue"), stError);
    return false;
  }
  builder.AddArgument(QString(), config, akArgument);

  QString folder;
  if (!TryExpandExpression(QStringLiteral("Output directory"), m_outputFolder, false, folder)) return false;
  // OrvFolderOf keeps the trailing delimiter, so the name can be appended directly: C:\XC\xcc.exe
  // gives C:\XC\XenoCode.
  if (folder.isEmpty()) folder = OrvFolderOf(GetExecutable()) + QStringLiteral("XenoCode");
  if (!QDir().mkpath(folder)) {
    SendMessage(QStringLiteral("Could not create output folder. Unable to continue."), stError);
    return false;
  }
  // 2004 gets the folder as a bare second argument, later versions after /o.
  builder.AddArgument(is2004 ? QString() : QStringLiteral("/o"), folder, akQuoted);
  if (!m_mapFile.isEmpty()) builder.AddArgument(QStringLiteral("/m"), ExpandExpression(m_mapFile, true), akQuoted);
  for (const QString& line : m_watermarks)
    builder.AddArgument(QStringLiteral("/w"), ExpandExpression(line, false), akQuoted);

  // Indexed by TXenoCodePreset, so the order must follow the enum: xcpAgressive is 1 and gives
  // aggr. Entry 0 is null and is kept out of use by the test for xcpUseDefault below.
  static const char* presets[] = {nullptr, "aggr", "cons", "null", "size", "meta"};
  // The last two presets are refused for 2004, and the run stops instead of dropping the setting.
  if (is2004 && m_preset == xpcSize) {
    SendMessage(QStringLiteral("Size preset not applicable for XenoCode 2004"), stError);
    return false;
  }
  if (is2004 && m_preset == xpcMeta) {
    SendMessage(QStringLiteral("Meta preset not applicable for XenoCode 2004"), stError);
    return false;
  }
  if (m_preset != xcpUseDefault) builder.AddArgument(QStringLiteral("/p"), QLatin1String(presets[m_preset]), akArgument);
  // The builder quotes the pass phrase; it never appears in a logged line.
  if (!m_passPhrase.isEmpty()) builder.AddSecretArgument(QStringLiteral("/passphrase"), m_passPhrase, akQuoted);
  if (m_encryptStrings) builder.AddArgument(QStringLiteral("/allstrings"), QString(), akArgument);
  if (m_suppressMarker) builder.AddArgument(QStringLiteral("/suppressmarker"), QString(), akArgument);

  QString msi;
  // The switch is left out when the setting expands to nothing; a failed expansion ends the build
  // of the line.
  if (!TryExpandExpression(QStringLiteral("Path to source MSI"), m_msiPath, false, msi)) return false;
  if (!msi.isEmpty()) builder.AddArgument(QStringLiteral("/msi"), msi, akQuoted);

  QString prefix;
  QString replacement;
  if (!TryExpandExpression(QStringLiteral("Path Prefix Pattern"), m_pathPrefix, false, prefix) ||
      !TryExpandExpression(QStringLiteral("Path replacement pattern"), m_pathReplacement, false, replacement))
    return false;
  // Tested on the expanded texts: two set patterns may still leave one empty here, which is an
  // error, while two empty ones just omit the map.
  if (!prefix.isEmpty() && !replacement.isEmpty()) {
    // Each pattern quoted on its own (inner quotes escaped), so the map stays two arguments.
    builder.AddArgument(QStringLiteral("/pathmap"),
                        DoubleQuoteString(prefix, false) + u' ' + DoubleQuoteString(replacement, false), akAsIs);
  } else if (!prefix.isEmpty() || !replacement.isEmpty()) {
    SendMessage(QStringLiteral("You must specify both a path prefix pattern and a path replacement pattern (or neither)"),
                stError);
    return false;
  }
  // With a pass phrase set, the command line is not logged at all.
  if (m_passPhrase.isEmpty())
    SendMessage(QStringLiteral("Using command-line: ") + builder.GetCommandLineText(true), stInformation);
  return true;
}

// Runs the tool in the configuration file's folder and ignores the default passed in. The result
// is empty if expansion fails or the path has no folder part.
QString TOrvXenoCodeAction::GetStartingDir(const QString&) {
  QString file;
  if (!TryExpandExpression(QStringLiteral("Configuration File"), m_configFile, true, file)) return QString();
  return OrvFolderOf(file);
}

// Zero is the one success code. Any other is shown in hexadecimal, so 255 reads $000000FF.
bool TOrvXenoCodeAction::InterpretResult(quint32 exitCode) {
  if (exitCode == 0)
    SendMessage(QStringLiteral("Done"), stSuccess);
  else
    SendMessage(QStringLiteral("Return value is: $") + OrvHexExitCode(exitCode), stError);
  return exitCode == 0;
}
