/*
 * Turns the stored properties of two actions into command lines for the external tools Dotfuscator
 * and Demeanor, and judges their exit codes. Validate checks that the tool and its main input are
 * set, GetExecutable reads the path from the plug-in options on demand, and GetCommandLine
 * assembles the switches, returning false when it gives up. Expressions in the properties are
 * expanded while the line is built, so Validate sees their raw text. One table per action feeds
 * both the aliases and the help of its properties.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"

#include "Core/Sdk/OrvCommaText.h"
#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolSupport.h"
#include "PlugIns/DotNetFrameWork/Options/OrvObfuscatorOptions.h"

#include <QFileInfo>

// --- Dotfuscator ---------------------------------------------------------------------------

namespace {

// A row with a single bracketed text is a heading; the others hold property name, label and help
// text. The first text has to equal the Q_PROPERTY name in the header, so renaming a property
// means changing both places. Aliases and help are both drawn from this table, which keeps them in
// step.
TOrvPropertyTable DotfuscatorTable() {
  return {
      {"[Dotfuscator]"},
      {"InvestigateOnly", "Investigate Only",
       "If activated, Dotfuscator runs without writing anything to the output. For testing only"},
      {"Properties", "Properties", "List of additional properties needéd to configure the configuration file. Optional"},
      {"ConfigurationFile", "Configuration File",
       "THe file containing the configuration for the obfuscation. This file should be created in the Dotfuscator "
       "GUI. Required"},
      {"Verbosity", "Verbosity", "Sets the analysis report level."},
      {"ShowDotfuscatorWindow", "Show Dotfuscator Window",
       "Show Dotfuscator window, useful for community edition as it pops up a dialog"},
  };
}

// Same row layout as DotfuscatorTable, with two headings: rows after the second one belong to the
// Enterprise group, whose properties GetHiddenProperties lists by the same names.
TOrvPropertyTable DemeanorTable() {
  return {
      {"[Demeanor (All Versions)]"},
      {"AssemblyName", "Assembly Name", "Filename of the assembly to obfuscate."},
      {"ObfuscateAll", "Obfuscate All", "Obfuscate as many symbols as possible ignoring the visibility of the type."},
      {"CompilerControlled", "Compiler Controlled Obfuscation",
       "Requests to change the accessibility of obfuscated methods and fields to compiler-controlled (a.k.a. "
       "privatescope) accessibility."},
      {"Exclude", "Exclude", "Do not obfuscate the specified types or members"},
      {"InSitu", "Obfuscate In Situ",
       "Obfuscate the metadata in situ and leave the rest of the portable-executable (PE) file untouched"},
      {"OutputFolder", "Output Folder",
       "Directory in which to place the obfuscated assembly. The directory cannot be the same as the directory "
       "containing the input assembly."},
      {"Naming", "Naming",
       "Forces obfuscation to use either alphabetic Latin characters, numbers or Unicode code points as the "
       "obfuscated names."},
      {"ReportFile", "Report File", "Creates an XML-based obfuscation report file in the output directory."},
      {"ObfuscateCategories", "Obfuscate Elements",
       "These diagnostic options allow you to disable all obfuscation of the specified category of types or "
       "members."},
      {"ForceParameters", "Force Parameters",
       "Forces all parameter names to be obfuscated, for obfuscated and unobfuscated methods."},
      {"RegularExpressions", "Regular Expressions",
       "Do not obfuscate types and members that match the specified regular expressions."},
      {"Verbose", "Verbose Output", "Display obfuscation statistics to the console."},
      {"IsEnterprise", "Is Enterprise",
       "Specifies whether the Personal or the Enterprise Edition is installed. Some options are only supported in "
       "the Enterpise Edition."},
      {"[Demeanor (Enterprise Only)]"},
      {"EnterpriseAssemblyName", "Assembly Name",
       "Adds an assembly to the set of assemblies obfuscated when you specify the Obfuscate Application option."},
      {"EnterpriseExcludeAssemblyName", "Exclude Assembly Name",
       "Excludes an assembly from the set of assemblies obfuscated when you specify the Obfuscate Application "
       "option."},
      {"EnterpriseApplication", "Obfuscate Application",
       "Requests obfuscation of an entire application plus all dependent private assemblies that are statically "
       "referenced by the specified application, plus their statically referenced dependent private assemblies, "
       "and so on."},
      {"EnterpriseConfigFile", "Configuration File",
       "Reads a previously written report file and use the information in the file when performing the current "
       "obfuscation."},
      {"EnterpriseEncryptStrings", "Encrypt Strings", "Encrypts the literal strings present in the obfuscated assemblies."},
      {"EnterpriseNoSerializable", "No Serializable",
       "Does not obfuscate the name of types to which you have applied the [Serializable] attribute."},
      {"EnterpriseSatelliteAssemblies", "Satellite Assemblies",
       "Updates the names of managed resources in culture-specific satellite resource assemblies."},
  };
}

// The whole switch, with any value already joined to it, goes in as the argument's name and the
// value stays null. A caller that embeds a path or a list therefore does the quoting itself, as
// the /p=, /out: and /x: switches do.
void Switch(ICommandLineBuilder& builder, const QString& text) { builder.AddArgument(text, QString(), akArgument); }

// What the tool reads from this text written into its command line, by the Windows rules
// (quotes group and vanish, "" inside quotes is one quote, backslashes before a quote
// halve), with blanks kept: the tool gets what the text says, always as one argument.
QString WindowsArgumentText(const QString& text) {
  // Worked example: /x:"a b",c comes out as /x:a b,c because the two quotes only switch inQuotes
  // on and off, while the blank is copied like any other character.
  QString out;
  bool inQuotes = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = text.at(i);
    if (c == u'\\') {
      // A run of backslashes is measured as a whole, since its meaning depends on what follows it:
      // before a quote the run is halved, anywhere else (as in C:\dir) it is literal.
      qsizetype j = i;
      while (j < n && text.at(j) == u'\\') ++j;
      const qsizetype count = j - i;
      if (j < n && text.at(j) == u'"') {
        // Three backslashes and a quote give one backslash and a literal quote; two backslashes
        // and a quote give one backslash, and the quote still opens or closes a group.
        out += QString(count / 2, u'\\');
        if (count % 2 == 1) {
          out += u'"';
          // An odd run has used up the quote, so step past it. After an even run j stays on the
          // quote, and the next round of the loop handles it as a grouping quote.
          ++j;
        }
      } else {
        out += QString(count, u'\\');
      }
      i = j;
    } else if (c == u'"') {
      // Only inside a group does a doubled quote stand for one character: "a""b" yields a"b. The
      // group stays open afterwards, because inQuotes is left alone and both quotes are skipped.
      if (inQuotes && i + 1 < n && text.at(i + 1) == u'"') {
        out += u'"';
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
    } else {
      out += c;
      ++i;
    }
  }
  // A group still open at the end of the text needs no closing quote; what was gathered so far is
  // the result.
  return out;
}

}  // namespace

TOrvDotfuscatorAction::TOrvDotfuscatorAction(QObject* parent) : TOrvExecuteAbstractAction(parent) {
  SetRedirectStdErr(true);
  SetLiveCapture(true);
}

QString TOrvDotfuscatorAction::GetFormattedDescription() {
  // The arg call binds to the literal alone, so a percent sign in the action name is not taken for
  // a placeholder. The file is shown as stored, with its expressions unexpanded.
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_configurationFile);
}

void TOrvDotfuscatorAction::GetPropertyAlias(QStringList& list) {
  // The base class goes first, so the inherited entries are handled before this action appends its
  // own.
  TOrvExecuteAbstractAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, DotfuscatorTable());
}

void TOrvDotfuscatorAction::GetPropertyHelp(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, DotfuscatorTable());
}

bool TOrvDotfuscatorAction::Validate() {
  bool result = true;
  // Both checks run even when the first fails, so one pass reports every problem found here. The
  // options pointer may be null; the dynamic_cast then yields a null QObject, so the error simply
  // carries no object.
  IOrvDotfuscatorOptions* options = DotfuscatorOptions(Services());
  if (!options || options->GetDotfuscatorExe().isEmpty()) {
    AddError(QStringLiteral("Dotfuscation Option"), QStringLiteral("Dotfuscator Executable path not set"),
             dynamic_cast<QObject*>(options));
    result = false;
  }
  if (m_configurationFile.isEmpty()) {
    AddError(QStringLiteral("Configuration File"), QStringLiteral("Configuration file is not set"));
    result = false;
  }
  return result;
}

bool TOrvDotfuscatorAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Set on each build of the command line, not in the constructor, because the property can change
  // after construction. The property says show and the setter says hide, hence the negation.
  SetHideWindow(!m_showDotfuscatorWindow);
  // Quiet and verbose each have a switch; dvNormal adds none and leaves the tool at its own
  // default.
  if (m_verbosity == dvQuiet) Switch(builder, QStringLiteral("/q"));
  if (m_verbosity == dvVerbose) Switch(builder, QStringLiteral("/v"));
  if (m_investigateOnly) Switch(builder, QStringLiteral("/i"));
  QString work;
  for (const QString& line : m_properties) {
    // Lines of two characters or fewer are dropped, so the shortest pair that counts is of the
    // form a=b, while a= is skipped along with blank lines.
    if (line.size() <= 2) continue;
    // Only the first equals sign separates, so Key=x=y gives the name Key and the value x=y. A
    // line without one is taken as a name with an empty value.
    const qsizetype eq = line.indexOf(u'=');
    const QString name = eq < 0 ? line : line.left(eq);
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    // Name and value are expanded separately, after the split, so an equals sign that comes out of
    // an expansion cannot move the boundary. Only the value is quoted.
    work += ExpandExpression(name, true) + u'=' + DoubleQuoteString(ExpandExpression(value, true), true) + u',';
  }
  if (!work.isEmpty()) {
    // Every pair was added with a trailing comma, so two pairs end in one comma too many. The
    // check for an empty text keeps /p= off the line when all lines were skipped.
    work.chop(1);
    Switch(builder, QStringLiteral("/p=") + work);
  }
  QString file;
  // Validate could only see that some text was entered. The real path is known after expansion, so
  // the test that it names an existing file, not a folder, has to come here and stop the run.
  if (!TryExpandExpression(QStringLiteral("Configuration File"), m_configurationFile, true, file)) return false;
  if (!QFileInfo(file).isFile()) {
    SendMessage(QStringLiteral("Error: Configuration file does not exists or not specified"), stError);
    return false;
  }
  // The configuration file has no switch of its own and follows all the switches as a bare
  // argument.
  builder.AddArgument(QString(), file, akArgument);
  if (m_verbosity != dvQuiet)
    SendMessage(QStringLiteral("Using commandline: ") + builder.GetCommandLineText(true), stInformation);
  return true;
}

QString TOrvDotfuscatorAction::GetExecutable() {
  // Looked up at each call, so a changed option takes effect at the next run. Without the options
  // service the result is an empty path, a case Validate reports as an error.
  IOrvDotfuscatorOptions* options = DotfuscatorOptions(Services());
  return options ? options->GetDotfuscatorExe() : QString();
}

QString TOrvDotfuscatorAction::GetStartingDir(const QString&) {
  // The tool starts in the folder of its configuration file, and the default folder passed in is
  // ignored. The path is expanded again because GetCommandLine keeps its result local; a failed
  // expansion gives an empty folder.
  QString file;
  if (!TryExpandExpression(QStringLiteral("Configuration File"), m_configurationFile, true, file)) return QString();
  return OrvFolderOf(file);
}

bool TOrvDotfuscatorAction::InterpretResult(quint32 exitCode) {
  // The short message needs both a zero exit code and quiet mode. A failure in quiet mode still
  // shows its code, and a zero code in the other modes is shown as a success.
  if (exitCode == 0 && m_verbosity == dvQuiet)
    SendMessage(QStringLiteral("Done"), stSuccess);
  else
    SendMessage(QStringLiteral("Return value is: $") + OrvHexExitCode(exitCode), exitCode == 0 ? stSuccess : stError);
  return exitCode == 0;
}

// --- Demeanor ------------------------------------------------------------------------------

QString TOrvDemeanorAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_assemblyName);
}

void TOrvDemeanorAction::GetPropertyAlias(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, DemeanorTable());
}

void TOrvDemeanorAction::GetPropertyHelp(QStringList& list) {
  TOrvExecuteAbstractAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, DemeanorTable());
}

void TOrvDemeanorAction::GetHiddenProperties(QStringList& list) {
  TOrvExecuteAbstractAction::GetHiddenProperties(list);
  // These names are added to whatever the base class hides. They are plain strings, so the
  // compiler won't notice if a property is renamed and its entry here is not.
  list << QStringLiteral("IsEnterprise") << QStringLiteral("EnterpriseAssemblyName")
       << QStringLiteral("EnterpriseExcludeAssemblyName") << QStringLiteral("EnterpriseApplication")
       << QStringLiteral("EnterpriseConfigFile") << QStringLiteral("EnterpriseEncryptStrings")
       << QStringLiteral("EnterpriseNoSerializable") << QStringLiteral("EnterpriseSatelliteAssemblies");
}

bool TOrvDemeanorAction::Validate() {
  // Starts from the base class's verdict and can only lower it, so an inherited error is never
  // lost. Unlike the Dotfuscator check this one looks for the file itself; an unset path and a
  // missing file give the same error.
  bool result = TOrvExecuteAbstractAction::Validate();
  IOrvDemeanorOptions* options = DemeanorOptions(Services());
  if (!options || !QFileInfo(options->GetDemeanorExe()).isFile()) {
    AddError(QStringLiteral("Demeanor Options"), QStringLiteral("Path to demeanor.exe not specified or not found"),
             dynamic_cast<QObject*>(options));
    result = false;
  }
  if (m_assemblyName.isEmpty()) {
    AddError(QStringLiteral("Assembly Name"), QStringLiteral("Assembly name has not been set"));
    result = false;
  }
  return result;
}

bool TOrvDemeanorAction::GetCommandLine(ICommandLineBuilder& builder) {
  if (m_obfuscateAll) Switch(builder, QStringLiteral("/all"));
  if (m_compilerControlled) Switch(builder, QStringLiteral("/cc"));
  if (m_inSitu) Switch(builder, QStringLiteral("/insitu"));
  if (m_verbose) Switch(builder, QStringLiteral("/v"));
  // The list's comma text stands in the command line as it is, so its quotes are the command
  // line's; the tool gets the names without them. Each switch reaches it whole.
  if (!m_exclude.isEmpty())
    Switch(builder, OrvQuoteArgumentIfNeeded(WindowsArgumentText(QStringLiteral("/x:") + OrvToCommaText(m_exclude))));
  // Each pattern gets a switch of its own, unlike the exclude list, which shares one. The prefix
  // is joined on before quoting, so that any quotes enclose the whole argument.
  for (const QString& pattern : m_regularExpressions)
    Switch(builder, OrvQuoteArgumentIfNeeded(QStringLiteral("/xr:") + pattern));
  // Indexed by the value of m_naming, so the order must follow TDemeanorNamingOption: dnoNumeric
  // is 1 and picks /names:numeric. A new enum value needs an entry here, or the index runs past
  // the end.
  static const char* names[] = {"/names:alpha", "/names:numeric", "/names:unicode"};
  Switch(builder, QLatin1String(names[m_naming]));
  if (!m_outputFolder.isEmpty()) {
    // The folder is expanded once and that text serves both the folder step and the switch, so the
    // two name the same place. If the folder step fails, the command line is abandoned.
    const QString folder = ExpandExpression(m_outputFolder, true);
    if (!OrvCreateToolFolder(*this, folder)) return false;
    Switch(builder, QStringLiteral("/out:") + DoubleQuoteString(folder, true));
  }
  if (!m_reportFile.isEmpty()) {
    const QString file = ExpandExpression(m_reportFile, true);
    // The report property names a file, so only its folder part goes to the folder step, while the
    // switch gets the full path.
    if (!OrvCreateToolFolder(*this, OrvFolderOf(file))) return false;
    Switch(builder, QStringLiteral("/report:") + DoubleQuoteString(file, true));
  }
  static const char* categories[kCategoryCount] = {"/noEnumerations", "/noEvents", "/noFields", "/noMethods",
                                                   "/noParameters",   "/noProperties", "/noTypes", "/noResources"};
  for (int n = 0; n < kCategoryCount; ++n)
    if (!m_obfuscateCategories.testFlag(TDemeanorCategory(1 << n))) Switch(builder, QLatin1String(categories[n]));
  if (m_forceParameters) Switch(builder, QStringLiteral("/forceparameters"));
  // The input assembly comes after all switches, as a bare argument. The message below is built
  // after it so that it shows the complete line.
  builder.AddArgument(QString(), ExpandExpression(m_assemblyName, true), akArgument);
  if (m_verbose) SendMessage(QStringLiteral("Using commandline: ") + builder.GetCommandLineText(true), stInformation);
  return true;
}

QString TOrvDemeanorAction::GetExecutable() {
  IOrvDemeanorOptions* options = DemeanorOptions(Services());
  return options ? options->GetDemeanorExe() : QString();
}

bool TOrvDemeanorAction::InterpretResult(quint32 exitCode) {
  // Success is silent here, whereas the Dotfuscator action also reports a zero code.
  if (exitCode != 0) SendMessage(QStringLiteral("ReturnValue is $") + OrvHexExitCode(exitCode), stError);
  return exitCode == 0;
}
