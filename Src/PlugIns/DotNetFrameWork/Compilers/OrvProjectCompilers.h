/*
 * Declares four compile actions that take their options from a project file instead of from stored
 * settings, one each for C#, VB.NET, J# and C# Builder. Each derives from the compiler action of
 * its language and adds the same command line, validation and description members through one
 * macro. The overrides tell the shared loading code which element to read, how to map its
 * attributes and how to find a class name in a source file. The declared properties expose the
 * project path, configuration name and search paths that the settings page edits by name.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetCompilers.h"

// What the four project actions add to their language: the project file is
// read at each run (LoadProjectFile) before the response file is built.
#define ORV_PROJECT_COMPILER_COMMON                                         \
public:                                                                     \
  bool GetCommandLine(ICommandLineBuilder& builder) override;               \
  bool Validate() override;                                                 \
  QString GetFormattedDescription() override;                               \
  bool LoadConfigListFromProject(const QString& fileName, QStringList& list);

// The settings and configuration lists of a Visual Studio or C# Builder file;
// False when the file is missing or cannot be parsed.
bool OrvLoadConfigList(const QString& fileName, const QString& compilerType, QStringList& list);

// Handles desktop and Compact Framework C# projects, told apart by the extension .csproj or
// .csdproj. The property names are a contract with the settings page, which reads and writes them
// as strings.
class TOrvCSProjCompilerAction : public TOrvCustomCSharpCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.csproj")
  Q_CLASSINFO("DisplayName", "Microsoft C# Project Compiler")
  Q_CLASSINFO("HelpTopic", "2520")
  Q_CLASSINFO("QuickHelp", "Plugins\\CSharpProjectCompiler.html")
  Q_CLASSINFO("Icon", "CSHARP")
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString ConfigName MEMBER m_configName)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString CFResGen MEMBER m_cfResGen)
  Q_PROPERTY(bool CopyConfigFiles MEMBER m_copyConfigFiles)
  Q_PROPERTY(QString SDKPath MEMBER m_sdkPath)
  ORV_PROJECT_COMPILER_COMMON
public:
  Q_INVOKABLE explicit TOrvCSProjCompilerAction(QObject* parent = nullptr);
  // Adds the script that can resolve a project reference to an assembly path; the constructor
  // calls it.
  void AddScripts() override;
  void InitialiseScriptParams(TOrvScript& script) override;
  bool IsCompactFramework() override;
  QString GetCompilerTypeInProjectFile(const QString& projectFile) override;
  // Gives vsInvalid when the root lacks the expected element or its schema version.
  TDotNetVSVersion DetectVSVersion(const TOrvXmlNode& root) override;
  QString GetProjectFilter() override;
  void LoadSettingsFromProjFile(const TOrvXmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& config) override;
  // Returns true when a class is found and puts its full name, not just the namespace, into
  // nameSpace.
  bool DetectNameSpace(const QString& fileName, QString& nameSpace) override;
};

// Differs from the C# action in reading project-wide imports and in merging the DEBUG and TRACE
// switches into the defines.
class TOrvVBProjCompilerAction : public TOrvCustomVBDotNetCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.vb.net.project")
  Q_CLASSINFO("DisplayName", "Microsoft VB.Net Project Compiler")
  Q_CLASSINFO("HelpTopic", "2540")
  Q_CLASSINFO("QuickHelp", "Plugins\\VBDotNetProjectCompiler.html")
  Q_CLASSINFO("Icon", "VBDOTNET")
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString ConfigName MEMBER m_configName)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString CFResGen MEMBER m_cfResGen)
  Q_PROPERTY(bool CopyConfigFiles MEMBER m_copyConfigFiles)
  Q_PROPERTY(QString SDKPath MEMBER m_sdkPath)
  ORV_PROJECT_COMPILER_COMMON
public:
  Q_INVOKABLE explicit TOrvVBProjCompilerAction(QObject* parent = nullptr);
  void AddScripts() override;
  void InitialiseScriptParams(TOrvScript& script) override;
  // True for a .vbdproj project; GetCommandLine then adds /netcf.
  bool IsCompactFramework() override;
  QString GetCompilerTypeInProjectFile(const QString& projectFile) override;
  TDotNetVSVersion DetectVSVersion(const TOrvXmlNode& root) override;
  QString GetProjectFilter() override;
  void LoadSettingsFromProjFile(const TOrvXmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& config) override;
  // Fills the imports from the project and returns false if there are none.
  bool LoadCompilerOtherSettings(const TOrvXmlNode& root) override;
  // The name includes the project's root namespace, so m_rootNameSpace must be loaded before this
  // is called.
  bool DetectNameSpace(const QString& fileName, QString& nameSpace) override;
};

// Has no SDKPath property, and the settings page checks for that before writing. It adds no
// resolve script and no Compact Framework switch.
class TOrvJSProjCompilerAction : public TOrvCustomJSharpCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.jsharp.proj")
  Q_CLASSINFO("DisplayName", "Microsoft J# Project Compiler")
  Q_CLASSINFO("HelpTopic", "2560")
  Q_CLASSINFO("QuickHelp", "Plugins\\JSharpProjectCompiler.html")
  Q_CLASSINFO("Icon", "JSHARP")
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString ConfigName MEMBER m_configName)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString CFResGen MEMBER m_cfResGen)
  Q_PROPERTY(bool CopyConfigFiles MEMBER m_copyConfigFiles)
  ORV_PROJECT_COMPILER_COMMON
public:
  Q_INVOKABLE explicit TOrvJSProjCompilerAction(QObject* parent = nullptr);
  QString GetCompilerTypeInProjectFile(const QString& projectFile) override;
  TDotNetVSVersion DetectVSVersion(const TOrvXmlNode& root) override;
  QString GetProjectFilter() override;
  // Also clears the two private fields below, which the base class does not know about.
  void ResetOptions() override;
  // Puts the project's additional options ahead of the lines written by the base.
  bool GenerateResponseFile(const QString& projectDir, QStringList& lines) override;
  void LoadSettingsFromProjFile(const TOrvXmlNode& settings) override;
  void LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& config) override;
  bool DetectNameSpace(const QString& fileName, QString& nameSpace) override;

private:
  // Option text taken unchanged from the chosen configuration; when empty, no line is written for
  // it.
  QString m_additionalOptions;
  // Set from the project settings and read by DetectNameSpace, so loading has to come first.
  QString m_projectRootNameSpace;
};

// Reads .bdsproj files, whose options are named elements inside an option set rather than
// attributes. It declares no CopyConfigFiles property and no override for project-wide settings,
// so its fields are filled from the chosen set.
class TOrvBorlandCSBuilderProjCompilerAction : public TOrvCustomCSharpCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.borland.csharp.project")
  Q_CLASSINFO("DisplayName", "Build C# Builder Project")
  Q_CLASSINFO("HelpTopic", "2570")
  Q_CLASSINFO("QuickHelp", "Plugins\\BorlandCSBuilderProjCompiler.html")
  Q_CLASSINFO("Icon", "BDSPROJ")
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString ConfigName MEMBER m_configName)
  Q_PROPERTY(QString LibLocations MEMBER m_libLocations)
  Q_PROPERTY(QString CFResGen MEMBER m_cfResGen)
  Q_PROPERTY(QString SDKPath MEMBER m_sdkPath)
  ORV_PROJECT_COMPILER_COMMON
public:
  Q_INVOKABLE explicit TOrvBorlandCSBuilderProjCompilerAction(QObject* parent = nullptr);
  QString GetProjectFilter() override;
  // Here config is an option set, the counterpart of a Visual Studio Config element.
  void LoadConfigCompilerOptionsFromProjFile(const TOrvXmlNode& config) override;
  bool DetectNameSpace(const QString& fileName, QString& nameSpace) override;
};
