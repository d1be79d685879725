/*
 * Declares compiler actions in three layers. TOrvCompilerLanguageAction counts messages and holds
 * the source checks; a class per language adds its options, tool name and response-file lines; and
 * a final class per language exposes the stored members as Qt properties. Property access goes
 * straight to the members, and GenerateResponseFile later reads them from there. A new option
 * therefore needs a member, a reset value, a line in GenerateResponseFile and a property to be
 * complete.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvManagedCompilerAction.h"

// The language classes: their own response-file lines before the shared
// ones, and the error and warning counters over the compiler's output.
class TOrvCompilerLanguageAction : public TOrvManagedCompilerAction {
  Q_OBJECT
public:
  using TOrvManagedCompilerAction::TOrvManagedCompilerAction;

  // Clears both counters, so it has to come before the first output line of a run.
  bool AfterGetCommandLine() override;
  // Sends the counters as metrics, so it has to follow the last output line. The base class alone
  // decides success.
  bool InterpretResult(quint32 exitCode) override;
  // Expects one whole line per call: the patterns look at the start of the text or at a full
  // marker, and a message split over two calls could be missed.
  void OnStdOutLine(const QString& line) override;
  QString GetFormattedDescription() override;
  // Holds the count so far while output arrives and the final one afterwards, until
  // AfterGetCommandLine clears it again.
  int ErrorCount() const { return m_errors; }
  int WarningCount() const { return m_warnings; }

protected:
  // ") : " for VB.NET, "): " for C# and J#.
  virtual QString MarkerPrefix() const { return QStringLiteral("): "); }
  // Validate's checks of ProjectDir and Files; C# also accepts RecurseFiles.
  bool ValidateSources(bool recurseCounts);
  // The enum is printed as its number, so the numeric values of the levels are part of the command
  // sent to the compiler.
  static QString WarnLine(TDotNetWarningLevels level) { return QStringLiteral("/warn:") + QString::number(level); }

private:
  int m_errors = 0;
  int m_warnings = 0;
};

// The C# layer: options that only this compiler's page edits, with the defaults repeated in
// ResetOptions. The class info given here is also found from the derived registered class, because
// Qt searches the base classes for it.
class TOrvCustomCSharpCompilerAction : public TOrvCompilerLanguageAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "Microsoft C# Compiler")
  Q_CLASSINFO("HelpTopic", "2510")
  Q_CLASSINFO("QuickHelp", "Plugins\\CSharpCompiler.html")
  Q_CLASSINFO("Icon", "CSHARP")
public:
  explicit TOrvCustomCSharpCompilerAction(QObject* parent = nullptr);
  // Appends to lines and never clears them. On false the list may be half filled and must not be
  // used.
  bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
  // Also called by the constructor, so its values win over the initializers below. Change a
  // default in both places.
  void ResetOptions() override;
  // Accepts a recurse pattern in place of a file list, which the other two languages do not.
  bool Validate() override;
  QString GetDotNetTool() override { return QStringLiteral("csc.exe"); }

protected:
  // Indexes a table of sizes in GenerateResponseFile, so its values must stay contiguous and in
  // the table's order.
  TCSharpFileAlign m_fileAlign = TOrvCompilerEnums::faDefault;
  // Has no effect while m_incremental is on; otherwise it becomes the /doc line.
  QString m_docFile;
  bool m_noSTDLib = false;
  // The one C# flag that writes a line in both states, as /checked+ or /checked-.
  bool m_checked = false;
  bool m_fullPaths = false;
  // Adds /incremental+ and also suppresses the documentation file.
  bool m_incremental = false;
  // Stored and edited; no line carries it (nor NoSTDLib).
  bool m_noConfig = false;
  bool m_compileUnsafe = false;
  // Becomes a /warn line in every build, even at its default.
  TDotNetWarningLevels m_warningLevel = TOrvDotNetEnums::WarnLevel4;
};

// The VB.NET layer: language switches, signing keys and namespace imports. It has no warning level
// of its own, so it writes no /warn line. The root namespace and SDK path it uses are inherited
// members.
class TOrvCustomVBDotNetCompilerAction : public TOrvCompilerLanguageAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "Microsoft VB.NET Compiler")
  Q_CLASSINFO("HelpTopic", "2530")
  Q_CLASSINFO("QuickHelp", "Plugins\\VBDotNetCompiler.html")
  Q_CLASSINFO("Keywords", "Visual Basic")
  Q_CLASSINFO("Icon", "VBDOTNET")
public:
  explicit TOrvCustomVBDotNetCompilerAction(QObject* parent = nullptr);
  bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
  void ResetOptions() override;
  // Requires a file list; a recurse pattern alone is not enough.
  bool Validate() override;
  QString GetDotNetTool() override { return QStringLiteral("vbc.exe"); }

protected:
  // This compiler puts a blank before the colon, as in "a.vb(3) : error BC30451: x", which the
  // inherited "): " would not find.
  QString MarkerPrefix() const override { return QStringLiteral(") : "); }
  bool m_verbose = false;
  // Can force /netcf, but false does not prevent it: IsCompactFramework() adds the line as well.
  bool m_targetCF = false;
  bool m_delaySign = false;
  bool m_quiet = false;
  bool m_removeIntChecks = false;
  bool m_optionExplicit = false;
  bool m_optionStrict = false;
  // Only OptCompareText leads to a line.
  TVBDotNetOptionCompare m_optionCompare = TOrvCompilerEnums::OptCompareBinary;
  // Passed with the two key settings through the same option helper, and a failure in any of them
  // stops the list.
  QString m_imports;
  QString m_keyContainer;
  QString m_keyFile;
};

// The J# layer: a warning level, two switches and a list that travels in a file of its own. It is
// the only language class here that writes an extra file while building the response lines.
class TOrvCustomJSharpCompilerAction : public TOrvCompilerLanguageAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "Microsoft J# Compiler")
  Q_CLASSINFO("HelpTopic", "2550")
  Q_CLASSINFO("QuickHelp", "Plugins\\JSharpCompiler.html")
  Q_CLASSINFO("Icon", "JSHARP")
public:
  explicit TOrvCustomJSharpCompilerAction(QObject* parent = nullptr);
  // Not free of side effects: with entries in m_jcpa it replaces jcpa.rsp in the project
  // directory, so that directory must be writable.
  bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
  void ResetOptions() override;
  // Checks like VB.NET: both a project directory and a file list are required.
  bool Validate() override;
  QString GetDotNetTool() override { return QStringLiteral("vjc.exe"); }

protected:
  TDotNetWarningLevels m_warningLevel = TOrvDotNetEnums::WarnLevel4;
  bool m_secureScoping = false;
  // Written as the short switch "/x".
  bool m_disableLangExt = false;
  // One entry per line of jcpa.rsp; an empty list writes neither the file nor the /jcpa option.
  QStringList m_jcpa;
};

// The registered direct compilers: they only publish.
class TOrvCSharpCompilerAction : public TOrvCustomCSharpCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.donet.csharp")
  Q_PROPERTY(QString ProjectDir MEMBER m_projectDir)
  Q_PROPERTY(QString Files MEMBER m_files)
  Q_PROPERTY(QString RecurseDir MEMBER m_recurseDir)
  Q_PROPERTY(QString RecurseFiles MEMBER m_recurseFiles)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetTarget Target MEMBER m_target)
  Q_PROPERTY(bool Optimize MEMBER m_optimize)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetDebugOptions Debug MEMBER m_debug)
  Q_PROPERTY(QString Modules MEMBER m_modules)
  Q_PROPERTY(QString References MEMBER m_references)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString SupressWarnings MEMBER m_supressWarnings)
  Q_PROPERTY(bool WarnAsError MEMBER m_warnAsError)
  Q_PROPERTY(QString Defines MEMBER m_defines)
  Q_PROPERTY(QString LinkResources MEMBER m_linkResources)
  Q_PROPERTY(QString Resources MEMBER m_resources)
  Q_PROPERTY(QString Win32Resources MEMBER m_win32Resources)
  Q_PROPERTY(QString Icon MEMBER m_icon)
  Q_PROPERTY(QString BaseAddress MEMBER m_baseAddress)
  Q_PROPERTY(QString CodePage MEMBER m_codePage)
  Q_PROPERTY(QString MainClass MEMBER m_mainClass)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool OutputInUTF8 MEMBER m_outputInUTF8)
  Q_PROPERTY(TOrvCompilerEnums::TCSharpFileAlign FileAlign MEMBER m_fileAlign)
  Q_PROPERTY(QString DocFile MEMBER m_docFile)
  Q_PROPERTY(bool NoSTDLib MEMBER m_noSTDLib)
  Q_PROPERTY(bool Checked MEMBER m_checked)
  Q_PROPERTY(bool FullPaths MEMBER m_fullPaths)
  Q_PROPERTY(bool Incremental MEMBER m_incremental)
  Q_PROPERTY(bool NoConfig MEMBER m_noConfig)
  Q_PROPERTY(bool CompileUnsafe MEMBER m_compileUnsafe)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetWarningLevels WarningLevel MEMBER m_warningLevel)
public:
  // Invokable, so Qt's meta-object system can create the action from its class information alone.
  Q_INVOKABLE explicit TOrvCSharpCompilerAction(QObject* parent = nullptr);
};

// MEMBER properties need no getter or setter: a write lands directly in the protected member,
// without checks or a change signal. Unlike the C# and J# classes this one publishes neither
// CodePage nor WarningLevel, so a page must not bind a field to those names here.
class TOrvVBDotNetCompilerAction : public TOrvCustomVBDotNetCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.vb.net")
  Q_PROPERTY(QString ProjectDir MEMBER m_projectDir)
  Q_PROPERTY(QString Files MEMBER m_files)
  Q_PROPERTY(QString RecurseDir MEMBER m_recurseDir)
  Q_PROPERTY(QString RecurseFiles MEMBER m_recurseFiles)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetTarget Target MEMBER m_target)
  Q_PROPERTY(bool Optimize MEMBER m_optimize)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetDebugOptions Debug MEMBER m_debug)
  Q_PROPERTY(QString Modules MEMBER m_modules)
  Q_PROPERTY(QString References MEMBER m_references)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString SupressWarnings MEMBER m_supressWarnings)
  Q_PROPERTY(bool WarnAsError MEMBER m_warnAsError)
  Q_PROPERTY(QString Defines MEMBER m_defines)
  Q_PROPERTY(QString LinkResources MEMBER m_linkResources)
  Q_PROPERTY(QString Resources MEMBER m_resources)
  Q_PROPERTY(QString Win32Resources MEMBER m_win32Resources)
  Q_PROPERTY(QString Icon MEMBER m_icon)
  Q_PROPERTY(QString BaseAddress MEMBER m_baseAddress)
  Q_PROPERTY(QString MainClass MEMBER m_mainClass)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool OutputInUTF8 MEMBER m_outputInUTF8)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(bool TargetCF MEMBER m_targetCF)
  Q_PROPERTY(bool DelaySign MEMBER m_delaySign)
  Q_PROPERTY(bool Quiet MEMBER m_quiet)
  Q_PROPERTY(bool RemoveIntChecks MEMBER m_removeIntChecks)
  Q_PROPERTY(bool OptionExplicit MEMBER m_optionExplicit)
  Q_PROPERTY(bool OptionStrict MEMBER m_optionStrict)
  Q_PROPERTY(TOrvCompilerEnums::TVBDotNetOptionCompare OptionCompare MEMBER m_optionCompare)
  Q_PROPERTY(QString Imports MEMBER m_imports)
  Q_PROPERTY(QString KeyContainer MEMBER m_keyContainer)
  Q_PROPERTY(QString KeyFile MEMBER m_keyFile)
  Q_PROPERTY(QString RootNameSpace MEMBER m_rootNameSpace)
  Q_PROPERTY(QString SDKPath MEMBER m_sdkPath)
public:
  Q_INVOKABLE explicit TOrvVBDotNetCompilerAction(QObject* parent = nullptr);
};

// Publishes no Icon property, in line with its response file, where this layer writes no win32icon
// entry. JCPA is a string list, while the other lists are single strings with separators.
class TOrvJSharpCompilerAction : public TOrvCustomJSharpCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.jsharp")
  Q_PROPERTY(QString ProjectDir MEMBER m_projectDir)
  Q_PROPERTY(QString Files MEMBER m_files)
  Q_PROPERTY(QString RecurseDir MEMBER m_recurseDir)
  Q_PROPERTY(QString RecurseFiles MEMBER m_recurseFiles)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetTarget Target MEMBER m_target)
  Q_PROPERTY(bool Optimize MEMBER m_optimize)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetDebugOptions Debug MEMBER m_debug)
  Q_PROPERTY(QString Modules MEMBER m_modules)
  Q_PROPERTY(QString References MEMBER m_references)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString SupressWarnings MEMBER m_supressWarnings)
  Q_PROPERTY(bool WarnAsError MEMBER m_warnAsError)
  Q_PROPERTY(QString Defines MEMBER m_defines)
  Q_PROPERTY(QString LinkResources MEMBER m_linkResources)
  Q_PROPERTY(QString Resources MEMBER m_resources)
  Q_PROPERTY(QString Win32Resources MEMBER m_win32Resources)
  Q_PROPERTY(QString BaseAddress MEMBER m_baseAddress)
  Q_PROPERTY(QString CodePage MEMBER m_codePage)
  Q_PROPERTY(QString MainClass MEMBER m_mainClass)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool OutputInUTF8 MEMBER m_outputInUTF8)
  Q_PROPERTY(TOrvDotNetEnums::TDotNetWarningLevels WarningLevel MEMBER m_warningLevel)
  Q_PROPERTY(bool SecureScoping MEMBER m_secureScoping)
  Q_PROPERTY(bool DisableLangExt MEMBER m_disableLangExt)
  Q_PROPERTY(QStringList JCPA MEMBER m_jcpa)
public:
  // Leaves the options as the J# layer reset them and then sets up the SDK version.
  Q_INVOKABLE explicit TOrvJSharpCompilerAction(QObject* parent = nullptr);
};
