/*
 * Declares build actions that run .NET command-line tools: resgen, aspnet_compiler, ngen, regsvcs
 * and ilasm. A class names its executable and tool kind in small overrides, keeps its settings in
 * members, and declares GetCommandLine to hand them to an ICommandLineBuilder. The ngen actions
 * share two abstract bases, so that install, uninstall and update differ mainly in the verb they
 * return. Settings are published as Qt properties over the members, and the settings pages reach
 * them by property name in a string. Renaming a property therefore compiles cleanly but cuts its
 * page off from it.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"

#include <QString>
#include <QStringList>

// resgen.exe: .resx or text resources to compiled .resources, optionally with a typed class.
class TOrvResGenAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.resgen")
  Q_CLASSINFO("DisplayName", "Resource Compiler [ResGen]")
  Q_CLASSINFO("HelpTopic", "2890")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetResGen.html")
  Q_CLASSINFO("Icon", "RESGEN")
  Q_PROPERTY(QStringList InputFiles MEMBER m_inputFiles)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(bool CreateClassFile MEMBER m_createClassFile)
  Q_PROPERTY(QString ClassLanguage MEMBER m_classLanguage)
  Q_PROPERTY(QString Namespace MEMBER m_namespace)
  Q_PROPERTY(QString StrongClassName MEMBER m_strongClassName)
  Q_PROPERTY(QString ClassFileName MEMBER m_classFileName)
  Q_PROPERTY(bool IsPublicClass MEMBER m_isPublicClass)
  Q_PROPERTY(QString TypeAssemblyFileName MEMBER m_typeAssemblyFileName)
  Q_PROPERTY(QString WorkingDirectory MEMBER m_workingDirectory)
  Q_PROPERTY(QString TypeFile MEMBER m_typeFile)
public:
  // Q_INVOKABLE records the constructor in the meta-object, so an instance can be created from
  // that alone with QMetaObject::newInstance. The abstract ngen bases go without it, since they
  // cannot be instantiated.
  Q_INVOKABLE explicit TOrvResGenAction(QObject* parent = nullptr);
  // resgen comes with the SDK and not with the runtime, hence dtkSDK here; the other tools in this
  // header answer dtkFramework.
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("resgen.exe"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  QString GetFormattedDescription() override;
  bool Validate() override;

private:
  QStringList m_inputFiles;
  // The settings page tells the user that this is ignored when there are several input files.
  QString m_outputFile;
  // The page enables the language, namespace, class name, class file and public flag only while
  // this is on. Turning it off changes this flag alone; the other members keep their values.
  bool m_createClassFile = false;
  // The language starts empty. The page finds no match for an empty text, shows its first entry
  // and writes that back, so opening and saving the page turns an empty language into "C#".
  QString m_classLanguage, m_namespace, m_strongClassName, m_classFileName;
  bool m_isPublicClass = false;
  QString m_typeAssemblyFileName, m_workingDirectory, m_typeFile;
};

// aspnet_compiler.exe on an application named by a virtual or metabase path.
class TASPNetCompilerAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.asp.net.compiler")
  Q_CLASSINFO("DisplayName", "Precompile ASP.NET 2.0 Application")
  Q_CLASSINFO("HelpTopic", "4950")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetASPCompiler.html")
  Q_CLASSINFO("Icon", "ASPNETCOMPILER")
public:
  // TASPNetCompilerFrame stores these as plain integers, with 1 for the metabase path and 2 for
  // the virtual path with a physical folder. Inserting or reordering values means changing its
  // constants as well.
  enum TPathSpecifier : int { apVirtual, apMetabase, apVirtualPhysical };
  Q_ENUM(TPathSpecifier)
  enum TStrongName : int { snNone, snKeyFile, snKeyContainer };
  // The order is that of the three radio captions in TASPNetStrongNameFrame: no signing, key file,
  // key container. Keep the two in step.
  Q_ENUM(TStrongName)

private:
  // moc reads Q_PROPERTY whatever the access level, so these can be reached by name although they
  // stand under private. They follow the enums whose types they use.
  Q_PROPERTY(TPathSpecifier UsePathSpecifier MEMBER m_usePathSpecifier)
  Q_PROPERTY(QString VirtualDirPath MEMBER m_virtualDirPath)
  Q_PROPERTY(QString FullMetabasePath MEMBER m_fullMetabasePath)
  Q_PROPERTY(QString PhysicalDirPath MEMBER m_physicalDirPath)
  Q_PROPERTY(bool UseTargetDir MEMBER m_useTargetDir)
  Q_PROPERTY(QString TargetDirPath MEMBER m_targetDirPath)
  Q_PROPERTY(bool MakeUpdatable MEMBER m_makeUpdatable)
  Q_PROPERTY(bool Overwrite MEMBER m_overwrite)
  Q_PROPERTY(bool Debug MEMBER m_debug)
  Q_PROPERTY(bool FixedNames MEMBER m_fixedNames)
  Q_PROPERTY(bool FullRebuild MEMBER m_fullRebuild)
  Q_PROPERTY(bool ErrorStack MEMBER m_errorStack)
  Q_PROPERTY(TStrongName UseStrongName MEMBER m_useStrongName)
  Q_PROPERTY(QString KeyFilePath MEMBER m_keyFilePath)
  Q_PROPERTY(QString KeyContainerName MEMBER m_keyContainerName)
  Q_PROPERTY(bool AllowPartiallyTrusted MEMBER m_allowPartiallyTrusted)
  Q_PROPERTY(bool DelaySigning MEMBER m_delaySigning)
  Q_PROPERTY(QString StartingDirectory MEMBER m_startingDirectory)

public:
  Q_INVOKABLE explicit TASPNetCompilerAction(QObject* parent = nullptr);
  // aspnet_compiler.exe first came with .NET 2.0, so a 1.x framework has no such tool to run.
  QString GetMinimumSDKVersion() override { return QStringLiteral("v2.0"); }
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("aspnet_compiler.exe"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  QString GetFormattedDescription() override;
  // Always succeeds, so no setting of this action is checked here; the resgen, regsvcs and ilasm
  // actions declare a check of their own.
  bool Validate() override { return true; }

private:
  TPathSpecifier m_usePathSpecifier = apVirtual;
  // The root of the site. Together with apVirtual above, a new action starts out naming the root
  // application.
  QString m_virtualDirPath = QStringLiteral("/");
  QString m_fullMetabasePath, m_physicalDirPath;
  bool m_useTargetDir = false;
  QString m_targetDirPath;
  // False is a start value for a compile in place. Once a target folder is chosen, the page ticks
  // m_fullRebuild and locks it.
  bool m_makeUpdatable = false, m_overwrite = false, m_debug = false, m_fixedNames = false, m_fullRebuild = false,
       m_errorStack = false;
  TStrongName m_useStrongName = snNone;
  QString m_keyFilePath, m_keyContainerName;
  bool m_allowPartiallyTrusted = false, m_delaySigning = false;
  QString m_startingDirectory;
};

// ngen.exe with one of its commands.
class TOrvNGen20BaseAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_PROPERTY(bool Queued MEMBER m_queued)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
public:
  explicit TOrvNGen20BaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  QString GetMinimumSDKVersion() override { return QStringLiteral("v2.0"); }
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("ngen.exe"); }
  // The verb handed to ngen. TNGen20OptionsFrame also compares it with "install",
  // case-sensitively, to decide whether the queue priority is shown, so a changed spelling has to
  // be changed there too.
  virtual QString GetNGenCommand() = 0;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;

protected:
  bool m_queued = false;
  bool m_verbose = false;
};

// Install and uninstall name one assembly, by file or in the cache.
class TOrvNGen20AssemblyAction : public TOrvNGen20BaseAction {
  Q_OBJECT
  Q_PROPERTY(bool UseAssemblyName MEMBER m_useAssemblyName)
  Q_PROPERTY(QString AssemblyName MEMBER m_assemblyName)
  Q_PROPERTY(QString AssemblyPath MEMBER m_assemblyPath)
  Q_PROPERTY(bool Debug MEMBER m_debug)
  Q_PROPERTY(bool Profile MEMBER m_profile)
  Q_PROPERTY(bool NoDep MEMBER m_noDep)
  Q_PROPERTY(bool UseExecConfig MEMBER m_useExecConfig)
  Q_PROPERTY(QString ExeConfigPath MEMBER m_exeConfigPath)
  Q_PROPERTY(bool UseAppBase MEMBER m_useAppBase)
  Q_PROPERTY(QString AppBasePath MEMBER m_appBasePath)
public:
  explicit TOrvNGen20AssemblyAction(QObject* parent = nullptr) : TOrvNGen20BaseAction(parent) {}
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  QString GetFormattedDescription() override;

protected:
  // Virtual so that the install action, the one holding a queue priority, can replace it.
  // Uninstall keeps this version.
  virtual void AddQueue(ICommandLineBuilder& builder);

  // Picks which of the next two members names the assembly: off means the file path, on means the
  // name in the global assembly cache. The unused one keeps its value.
  bool m_useAssemblyName = false;
  QString m_assemblyName, m_assemblyPath;
  bool m_debug = false, m_profile = false, m_noDep = false, m_useExecConfig = false;
  QString m_exeConfigPath;
  // The options page unticks this when UseExecConfig is ticked and the other way round. The
  // members have no such link, so code that sets the properties by name can turn both on.
  bool m_useAppBase = false;
  QString m_appBasePath;
};

// Adds a queue priority to the shared assembly settings, and overrides AddQueue because of it.
class TOrvNGen20InstallAction : public TOrvNGen20AssemblyAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.ngen.install")
  Q_CLASSINFO("DisplayName", "NGen 2.0 Install Native Image")
  Q_CLASSINFO("HelpTopic", "5120")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetNGenInstall.html")
  Q_CLASSINFO("Icon", "NGENINSTALL")
  Q_PROPERTY(int QueuePriority MEMBER m_queuePriority)
public:
  Q_INVOKABLE explicit TOrvNGen20InstallAction(QObject* parent = nullptr);
  QString GetNGenCommand() override { return QStringLiteral("install"); }

protected:
  void AddQueue(ICommandLineBuilder& builder) override;

private:
  // Runs from 1, the highest, to 3, the lowest. The page shows it as list index value less one, so
  // this default of 3 selects index 2.
  int m_queuePriority = 3;
};

// Has no settings of its own: everything but the verb and the class information comes from the
// assembly base.
class TOrvNGen20UninstallAction : public TOrvNGen20AssemblyAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.ngen.uninstall")
  Q_CLASSINFO("DisplayName", "NGen 2.0 Uninstall Native Image")
  Q_CLASSINFO("HelpTopic", "5130")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetNGenUninstall.html")
  Q_CLASSINFO("Icon", "NGENUNINSTALL")
public:
  Q_INVOKABLE explicit TOrvNGen20UninstallAction(QObject* parent = nullptr);
  QString GetNGenCommand() override { return QStringLiteral("uninstall"); }
};

// Derives from the general ngen base and not from the assembly one, because update works on the
// images already installed and names no assembly.
class TOrvNGen20UpdateAction : public TOrvNGen20BaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.ngen.update")
  Q_CLASSINFO("DisplayName", "NGen 2.0 Update Native Images")
  Q_CLASSINFO("HelpTopic", "5140")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetNGenUpdate.html")
  Q_CLASSINFO("Icon", "NGENUPDATE")
public:
  Q_INVOKABLE explicit TOrvNGen20UpdateAction(QObject* parent = nullptr);
  QString GetNGenCommand() override { return QStringLiteral("update"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Ignores the default folder and returns an empty one; this action has no path setting that
  // would have to be resolved against a folder.
  QString GetStartingDir(const QString&) override { return {}; }
};

// regsvcs.exe: serviced components into COM+.
class TRegsvcsAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.regsvcs.execute")
  Q_CLASSINFO("DisplayName", "Serviced Components Installation Tool  [REGSVCS]")
  Q_CLASSINFO("HelpTopic", "6740")
  Q_CLASSINFO("QuickHelp", "Plugins\\Regsvcs.html")
  Q_CLASSINFO("Icon", "REGSVCS")
public:
  // The order is that of the four radio captions in TRegSvcsFrame: /fc, /fc with /exapp, /c and
  // /u. A new mode needs its caption at the same place.
  enum TSvcCreateMode : int { raFindCreate, raFindExpect, raCreate, raUninstall };
  Q_ENUM(TSvcCreateMode)

private:
  Q_PROPERTY(QString AssemblyFile MEMBER m_assemblyFile)
  Q_PROPERTY(TSvcCreateMode CreateMode MEMBER m_createMode)
  Q_PROPERTY(QString AppName MEMBER m_appName)
  Q_PROPERTY(QString AppRootDir MEMBER m_appRootDir)
  Q_PROPERTY(QString PartitionName MEMBER m_partitionName)
  Q_PROPERTY(QString TlbFileName MEMBER m_tlbFileName)
  Q_PROPERTY(bool UseExistingTypeLibrary MEMBER m_useExistingTypeLibrary)
  Q_PROPERTY(bool ComponentsOnly MEMBER m_componentsOnly)
  Q_PROPERTY(bool NoReconfigure MEMBER m_noReconfigure)
  Q_PROPERTY(bool QuietMode MEMBER m_quietMode)

public:
  Q_INVOKABLE explicit TRegsvcsAction(QObject* parent = nullptr);
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("regsvcs.exe"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  QString GetFormattedDescription() override;
  bool Validate() override;

private:
  QString m_assemblyFile;
  TSvcCreateMode m_createMode = raFindCreate;
  // The type library name can be relative to the assembly's folder: the page's browse button cuts
  // that folder off a file chosen inside it.
  QString m_appName, m_appRootDir, m_partitionName, m_tlbFileName;
  bool m_useExistingTypeLibrary = false, m_componentsOnly = false, m_noReconfigure = false, m_quietMode = false;
};

// ilasm.exe: IL sources to an executable or library.
class TOrvMSILAssemblerAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.msil.assember")
  Q_CLASSINFO("DisplayName", "MSIL Assembler [ILASM]")
  Q_CLASSINFO("HelpTopic", "6600")
  Q_CLASSINFO("QuickHelp", "Plugins\\MSIL.html")
  Q_CLASSINFO("Icon", "MSILASSEMBLER")
  Q_PROPERTY(QString SourceFile MEMBER m_sourceFile)
  Q_PROPERTY(QString ResourceFile MEMBER m_resourceFile)
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(bool BuildDLL MEMBER m_buildDLL)
  Q_PROPERTY(bool Debug MEMBER m_debug)
  Q_PROPERTY(bool Quiet MEMBER m_quiet)
  Q_PROPERTY(bool OverrideFileAlignment MEMBER m_overrideFileAlignment)
  Q_PROPERTY(int FileAlignment MEMBER m_fileAlignment)
  Q_PROPERTY(bool OverrideImageBase MEMBER m_overrideImageBase)
  Q_PROPERTY(int ImageBase MEMBER m_imageBase)
  Q_PROPERTY(bool OverrideImageSubsystem MEMBER m_overrideImageSubsystem)
  Q_PROPERTY(int ImageSubsystem MEMBER m_imageSubsystem)
  Q_PROPERTY(bool OverrideImageFlags MEMBER m_overrideImageFlags)
  Q_PROPERTY(int ImageFlags MEMBER m_imageFlags)
  Q_PROPERTY(bool UseKey MEMBER m_useKey)
  Q_PROPERTY(QString Key MEMBER m_key)
public:
  Q_INVOKABLE explicit TOrvMSILAssemblerAction(QObject* parent = nullptr);
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("ilasm.exe"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  QString GetFormattedDescription() override;
  bool Validate() override;

private:
  // The source setting can hold several files despite its singular name: the page stores its text
  // box here as one string with a file on each line.
  QString m_sourceFile, m_resourceFile, m_outputFile;
  bool m_buildDLL = false, m_debug = false, m_quiet = false;
  // Every number below has its own flag, because 0 is a value like any other and could not also
  // mean that the directive in the source is left alone.
  bool m_overrideFileAlignment = false;
  int m_fileAlignment = 0;
  bool m_overrideImageBase = false;
  // A signed 32-bit number: a base of 0x400000 is held as 4194304, and the largest positive value
  // is 2147483647.
  int m_imageBase = 0;
  bool m_overrideImageSubsystem = false;
  int m_imageSubsystem = 0;
  bool m_overrideImageFlags = false;
  int m_imageFlags = 0;
  bool m_useKey = false;
  // Either a key file name or, with a leading @, the name of a key source.
  QString m_key;
};
