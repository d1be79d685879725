/*
 * Holds the settings for one Delphi build, publishes them as Qt properties and declares the steps
 * that carry the build out. The settings live in three places: plain fields of the action, the
 * option model behind m_options, and m_versionInfo; macro-made accessors let all three look like
 * properties of the action. The generation, configuration and platform also feed the "Local"
 * variables used when texts are expanded. TDelphiBuildRun, a friend, can reach the protected tool
 * and event helpers, and the message counts stay in m_output for scripts to read. UpdateDofFile
 * has to be set before UpdateVersionInfoKeys, whose setter tests it.
 */
#pragma once

#include "Core/Sdk/OrvProcess.h"
#include "Core/Sdk/OrvVariableNameSpace.h"
#include "Core/Sdk/OrvVersionInformation.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/DelphiPackage/CompilerOptions/OrvDelphiCompilerOptions.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompilerOutput.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <memory>

// A setting that lives in the option model, published on the action too.
#define ORV_FORWARD_OPTION(Type, Name, Target)                       \
  Type Get##Name() const { return m_options->Get##Target(); }      \
  void Set##Name(const Type& value) { m_options->Set##Target(value); }

// A setting that lives in the version-information container.
#define ORV_FORWARD_VERSION(Type, Name, Member)                      \
  Type Get##Name() const { return m_versionInfo.Member; }          \
  void Set##Name(const Type& value) { m_versionInfo.Member = value; }

// Compiles one Delphi project, package or unit with the command-line compiler
// of a chosen generation and platform.
class TCustomDelphiCompilerAction : public TOrvAction, public IOwnsVariableNamespace {
  Q_OBJECT
  Q_PROPERTY(QString ProjectFile MEMBER m_projectFile)
  Q_PROPERTY(QString SettingsFile MEMBER m_settingsFile)
  Q_PROPERTY(QString ConfigName READ GetConfigName WRITE SetConfigName)
  // A set of TOrvUseProjectSetting, stored by the members' names.
  Q_PROPERTY(OrvDelphiSettingSet::TOrvUseProjectSettingFlags UseProjectSettings READ GetUseProjectSettingFlags WRITE
                 SetUseProjectSettingFlags)
  Q_PROPERTY(OrvDelphiTypes::TCompilerVersion DelphiVersion READ GetDelphiVersion WRITE SetDelphiVersion)
  // Same storage as DelphiVersion, so only that one is stored.
  Q_PROPERTY(int CompilerVersion READ GetCompilerVersion WRITE SetCompilerVersion STORED false)
  Q_PROPERTY(OrvDelphiTypes::TPlatform Platform READ GetPlatform WRITE SetPlatform)
  Q_PROPERTY(bool BuildAll MEMBER m_buildAll)
  Q_PROPERTY(QString ExtraCommandline MEMBER m_extraCommandline)
  Q_PROPERTY(QString StartingDir MEMBER m_startingDir)
  Q_PROPERTY(bool VerboseOutput MEMBER m_verboseOutput)
  Q_PROPERTY(QString IconFile MEMBER m_iconFile)
  Q_PROPERTY(bool RegenerateResource MEMBER m_regenerateResource)
  Q_PROPERTY(bool IncludeManifest MEMBER m_includeManifest)
  Q_PROPERTY(QString ManifestFile MEMBER m_manifestFile)
  Q_PROPERTY(OrvDelphiTypes::TOrvDelphiResourceCompiler ResourceCompilerType READ GetResourceCompilerType WRITE
                 SetResourceCompilerType)
  Q_PROPERTY(QString ResourceCompilerPath MEMBER m_resourceCompilerPath)
  Q_PROPERTY(QString ResourceCompilerOptions MEMBER m_resourceCompilerOptions)
  Q_PROPERTY(bool CompileProjectResources MEMBER m_compileProjectResources)
  Q_PROPERTY(bool CompileRIDL MEMBER m_compileRIDL)
  Q_PROPERTY(bool RIDLOutputSameFolder MEMBER m_ridlOutputSameFolder)
  Q_PROPERTY(QString GenTLBOptions MEMBER m_genTLBOptions)
  Q_PROPERTY(OrvDelphiTypes::TFrameWorkType FrameWorkType MEMBER m_frameWorkType)
  Q_PROPERTY(OrvDelphiTypes::TPlatformSDKType PlatformSDKType MEMBER m_platformSDKType)
  Q_PROPERTY(QString PlatformSDKFile MEMBER m_platformSDKFile)
  Q_PROPERTY(QString PlatformSDKSysRoot MEMBER m_platformSDKSysRoot)
  Q_PROPERTY(QString PlatformSDKLibPath MEMBER m_platformSDKLibPath)
  Q_PROPERTY(QString PlatformSDKFrameworkPath MEMBER m_platformSDKFrameworkPath)
  Q_PROPERTY(bool UseEurekaLogCompiler MEMBER m_useEurekaLogCompiler)
  Q_PROPERTY(bool EurekalogVerboseLogging MEMBER m_eurekalogVerboseLogging)
  Q_PROPERTY(bool UseFastDCCCompiler MEMBER m_useFastDCCCompiler)
  Q_PROPERTY(QString FastDCCOptions MEMBER m_fastDCCOptions)
  Q_PROPERTY(bool Use64bitCompiler MEMBER m_use64bitCompiler)
  Q_PROPERTY(bool WarningsAsError MEMBER m_warningsAsError)
  Q_PROPERTY(bool HintsAsError MEMBER m_hintsAsError)
  Q_PROPERTY(bool AllowImplicitImport MEMBER m_allowImplicitImport)
  Q_PROPERTY(bool EnableTimeout MEMBER m_enableTimeout)
  Q_PROPERTY(quint32 TimeoutLength MEMBER m_timeoutLength)
  Q_PROPERTY(bool WorkAroundD5Bug MEMBER m_workAroundD5Bug)
  Q_PROPERTY(bool KeepCFG MEMBER m_keepCFG)
  Q_PROPERTY(bool UpdatePackageSource MEMBER m_updatePackageSource)
  Q_PROPERTY(bool UseVersionFromDOF MEMBER m_useVersionFromDOF)
  Q_PROPERTY(bool UpdateDofFile READ GetUpdateDofFile WRITE SetUpdateDofFile)
  Q_PROPERTY(bool UpdateVersionInfoKeys READ GetUpdateVersionInfoKeys WRITE SetUpdateVersionInfoKeys)
  Q_PROPERTY(bool UsePropertySet MEMBER m_usePropertySet)
  Q_PROPERTY(QString VersionInfoPropertySetName MEMBER m_versionInfoPropertySetName)
  Q_PROPERTY(bool DebugVersionNumbers MEMBER m_debugVersionNumbers)
  Q_PROPERTY(bool IncludeVerInfo READ GetIncludeVerInfo WRITE SetIncludeVerInfo)
  Q_PROPERTY(bool AutoIncBuild READ GetAutoIncBuild WRITE SetAutoIncBuild)
  Q_PROPERTY(int MajorVersion READ GetMajorVersion WRITE SetMajorVersion)
  Q_PROPERTY(int MinorVersion READ GetMinorVersion WRITE SetMinorVersion)
  Q_PROPERTY(int ReleaseVersion READ GetReleaseVersion WRITE SetReleaseVersion)
  Q_PROPERTY(int BuildVersion READ GetBuildVersion WRITE SetBuildVersion)
  Q_PROPERTY(bool IsDebug READ GetIsDebug WRITE SetIsDebug)
  Q_PROPERTY(bool IsPreRelease READ GetIsPreRelease WRITE SetIsPreRelease)
  Q_PROPERTY(bool IsSpecial READ GetIsSpecial WRITE SetIsSpecial)
  Q_PROPERTY(bool IsPrivate READ GetIsPrivate WRITE SetIsPrivate)
  Q_PROPERTY(bool IsDLL READ GetIsDLL WRITE SetIsDLL)
  Q_PROPERTY(int Locale READ GetLocale WRITE SetLocale)
  Q_PROPERTY(int CodePage READ GetCodePage WRITE SetCodePage)
  Q_PROPERTY(QString VersionInfoKeys READ GetVersionInfoKeys WRITE SetVersionInfoKeys)
  Q_PROPERTY(bool AutoUpdateFileVersion READ GetAutoUpdateFileVersion WRITE SetAutoUpdateFileVersion)
  Q_PROPERTY(bool AutoUpdateProductVersion READ GetAutoUpdateProductVersion WRITE SetAutoUpdateProductVersion)
  Q_PROPERTY(bool LinkProductVersionToFileVersion READ GetLinkProductVersionToFileVersion WRITE
                 SetLinkProductVersionToFileVersion)
  Q_PROPERTY(bool IncludeCompileDate READ GetIncludeCompileDate WRITE SetIncludeCompileDate)
  Q_PROPERTY(TDelphiCompilerOptions* Options READ GetOptions WRITE SetOptions)
  // The option model for scripts: Action.CompilerOpt.Conditionals.
  Q_PROPERTY(QObject* CompilerOpt READ GetCompilerOpt STORED false)
  Q_PROPERTY(int ErrorCount READ GetErrorCount STORED false)
  Q_PROPERTY(int WarningCount READ GetWarningCount STORED false)
  Q_PROPERTY(int HintCount READ GetHintCount STORED false)

public:
  // m_options has no initialiser in the class, so the constructor has to point it at a model
  // before any forwarded option is read or written: the forwarding accessors dereference it
  // without a test.
  explicit TCustomDelphiCompilerAction(QObject* parent = nullptr);

  // The return value gives only success or failure. The detail outlives the call in m_output,
  // which is a member, so ErrorCount, WarningCount and HintCount can still be read once the build
  // has ended.
  bool Execute() override;
  bool Validate() override;
  QString GetFormattedDescription() override;
  // The same text stands as "DisplayName" in the class info of TDelphiCompilerAction. Neither is
  // derived from the other, so a new name has to be entered in both places.
  QString GetActionName() override { return QStringLiteral("Build Delphi"); }
  // Repeated as "QuickHelp" in the derived class's info; keep the two paths equal.
  QString GetQuickHelpFilename() override { return QStringLiteral("Plugins\\Delphi.html"); }
  // The number is also written as the text "650" under "HelpTopic" in the derived class's info, so
  // both must change together.
  int GetHelpTopicID() override { return 650; }
  // Says only that a time limit is possible for this kind of action. Whether one is wanted is a
  // separate setting, m_enableTimeout, which is off by default.
  bool GetCanTimeout() override { return true; }
  // This and the next two methods return nothing; whatever they have to say goes into the list the
  // caller passes by reference.
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  void InitialiseScriptParams(TOrvScript& script) override;
  void Loaded() override;
  // The "Local" namespace (the generation's IDE variables, "CONFIG" and
  // "PLATFORM"), its values expanded by the host, before the host's own.
  bool GetLocalVariableValue(const QString& name, QVariant& value) const override;
  // Const like GetLocalVariableValue, so looking a name up cannot refill or re-expand the
  // namespace. That has to be done beforehand through the two non-const methods
  // UpdateVariableNameSpace and ResetLocalVariables.
  bool IsVariableDefined(const QString& name) const override;
  // Works in place: the argument is both the input and the result. Pass a copy of a stored setting
  // such as m_projectFile, otherwise the expanded text replaces the variable references and a
  // later run can no longer pick up new values.
  void ActionExpandExpression(QString& text) override;
  void UpdateNamespaceParent() override;
  // Points at a member of the action, so the result is never null but is valid only as long as the
  // action lives. It is const, so holders can look variables up but not add or change them.
  const TOrvVariableNameSpace* GetVariableNameSpace() const override { return &m_nameSpace; }
  // Refills the namespace from the generation's variables, the configuration and the platform.
  void UpdateVariableNameSpace();
  // Re-expands the namespace's values once the action sits in a run.
  void ResetLocalVariables();

  // Invokable so that scripts can reach a single key by name through the meta-object system. The
  // VersionInfoKeys property, in contrast, carries the entire list as one text.
  Q_INVOKABLE void SetVersionInfoKey(const QString& name, const QString& value);
  Q_INVOKABLE QString GetVersionInfoKey(const QString& name) const;
  // The project's package list only, from its settings file into the option model.
  Q_INVOKABLE void ReloadPackageList();
  // The generation is passed in and not taken from m_version, so the caller has to name it even
  // when it means the one this action builds with. It is a plain int, which lets a script pass a
  // number without knowing the enum.
  Q_INVOKABLE void SetDelphiVariable(int version, const QString& name, const QString& value);

  // The compiler for the generation, platform and 64-bit choice, as the host variable gives it.
  QString GetCompilerExe();
  // The compiler to start, or false with the text logged as an error.
  bool ChooseCompiler(QString& compiler, QString& wrapped, QString& error);
  // The compiler's parameters for the project (unquoted; quoted here when it holds a blank).
  QString BuildCommandLine(const QString& projectPath, const QString& wrappedCompiler, const QString& extra,
                           const QString& fastDCCOptions) const;
  // Delphi 5's second run: a make of the project and nothing else.
  QString SecondMakeCommandLine(const QString& projectPath) const;
  // The platform's member name for XE2 and later, "Win32" for XE, empty below.
  QString GetPlatformName() const;
  // The version-resource callback: runs "OnGenerateResourceScript", which may
  // change the two version texts or leave the version resource out.
  void OnGenerateResourceScript(QString& fileVersion, QString& productVersion, bool& skip);

  // Although the method is const, the model it returns is the live one and can be changed. A write
  // through this pointer is seen at once by the forwarded properties of the derived class, as they
  // keep no copy.
  TDelphiCompilerOptions* GetOptions() const { return m_options; }
  // A loaded child object of the option model's class takes the place of the action's own.
  void SetOptions(TDelphiCompilerOptions* options);
  // The same object as GetOptions gives, typed as QObject* so that a script can walk on to its
  // properties. The property is marked as not stored because Options already covers the model.
  QObject* GetCompilerOpt() const { return m_options; }
  // Hands out the container itself, not a copy. Writing a member directly skips the action's
  // setters: setting AutoIncBuild this way, for instance, goes past SetAutoIncBuild and its
  // handling of "BuildVersion" as a dynamic property. Use the setters for AutoIncBuild and
  // CodePage, which have bodies of their own.
  TVersionInfoContainer& VersionInfo() { return m_versionInfo; }
  // Page helpers.
  int GetVersionInfoKeyCount() const { return int(m_versionInfo.VersionInfoKeys.size()); }
  // There is no setter to match, unlike the product version below. The file version is changed
  // through its number properties, MajorVersion to BuildVersion.
  QString GetFileVersion() const;
  QString GetProductVersion() const;
  void SetProductVersion(const QString& value);

  // Rebuilds the typed flag set from the plain int in which it is kept. The typed form is what
  // lets the property system write the set as member names in place of a number.
  OrvDelphiSettingSet::TOrvUseProjectSettingFlags GetUseProjectSettingFlags() const {
    return OrvDelphiSettingSet::TOrvUseProjectSettingFlags(m_useProjectSettings);
  }
  void SetUseProjectSettingFlags(OrvDelphiSettingSet::TOrvUseProjectSettingFlags value) {
    // The mask drops any bit that does not belong to a known setting, so a value made from an
    // arbitrary number cannot leave stray bits in the field. An empty set stores 0. A new member
    // of the enum has to be included in AllProjectSettings too, or it is silently cleared here.
    m_useProjectSettings = int(value.toInt()) & int(AllProjectSettings);
  }
  TOrvDelphiResourceCompiler GetResourceCompilerType() const { return m_resourceCompilerType; }
  // The Microsoft compiler with no options of its own gets the script alone ("%1%").
  void SetResourceCompilerType(TOrvDelphiResourceCompiler value);
  // The name also appears as the variable "CONFIG" in the "Local" namespace, so texts can refer to
  // the configuration without repeating it.
  QString GetConfigName() const { return m_configName; }
  // The configuration is one of the three inputs of UpdateVariableNameSpace. Assigning
  // m_configName directly, without a refill afterwards, would leave "CONFIG" holding the former
  // name.
  void SetConfigName(const QString& value);
  TCompilerVersion GetDelphiVersion() const { return m_version; }
  // The typed way in. A bare number, such as one from a script, belongs in SetCompilerVersion,
  // which rejects values outside the known generations with an exception; casting it to the enum
  // first would lose that check.
  void SetDelphiVersion(TCompilerVersion value);
  // The enum converts to int implicitly, so this and GetDelphiVersion report the same field and
  // cannot disagree.
  int GetCompilerVersion() const { return m_version; }
  // Throws std::out_of_range "Invalid compiler version : N" outside the generations.
  void SetCompilerVersion(int value);
  TPlatform GetPlatform() const { return m_platform; }
  // The platform feeds the variable "PLATFORM" and, from XE2 on, the name that GetPlatformName
  // returns. As with the configuration, changing the field alone leaves the namespace behind.
  void SetPlatform(TPlatform value);
  bool GetUpdateDofFile() const { return m_updateDofFile; }
  // Set this before UpdateVersionInfoKeys. The properties are declared in that order, so code that
  // writes them in declaration order gets it right.
  void SetUpdateDofFile(bool value);
  bool GetUpdateVersionInfoKeys() const { return m_updateVersionInfoKeys; }
  // Updating the keys depends on updating the DOF file, so the request is combined with that flag.
  // With m_updateDofFile false, passing true stores false, and turning UpdateDofFile on later does
  // not bring the lost request back: it has to be made again. Passing false works in either case.
  void SetUpdateVersionInfoKeys(bool value) { m_updateVersionInfoKeys = value && m_updateDofFile; }
  int GetCodePage() const { return m_versionInfo.CodePage; }
  // Has its own body where Locale and the version numbers use the macro's plain assignment, so do
  // not replace it with ORV_FORWARD_VERSION.
  void SetCodePage(int value);
  // Flattens the list to one text with a line per entry: two entries a and b become "a\nb", and an
  // empty list becomes an empty text. An entry that itself held a line break could not be told
  // from two entries, whereas GetVersionInfoKeyCount counts the list and would still see one.
  QString GetVersionInfoKeys() const { return m_versionInfo.VersionInfoKeys.join(QLatin1Char('\n')); }
  void SetVersionInfoKeys(const QString& value);
  // The macro makes a public, non-virtual getter and setter that copy the value from and to the
  // container. The third argument is the container's member, which need not have the published
  // name: IsDebug below, for example, is kept in IsDebugFlag.
  ORV_FORWARD_VERSION(bool, IncludeVerInfo, IncludeVerInfo)
  bool GetAutoIncBuild() const { return m_versionInfo.AutoIncBuild; }
  // While set, "BuildVersion" is a dynamic property: a good build changes it.
  void SetAutoIncBuild(bool value);
  // The forwarded numbers are stored as given, with no range check: SetMajorVersion(70000) puts
  // 70000 into the container. A limit on the parts of a version has to be applied where the
  // numbers are used.
  ORV_FORWARD_VERSION(int, MajorVersion, MajorVersion)
  ORV_FORWARD_VERSION(int, MinorVersion, MinorVersion)
  ORV_FORWARD_VERSION(int, ReleaseVersion, ReleaseVersion)
  ORV_FORWARD_VERSION(int, BuildVersion, BuildVersion)
  ORV_FORWARD_VERSION(bool, IsDebug, IsDebugFlag)
  ORV_FORWARD_VERSION(bool, IsPreRelease, IsPreReleaseFlag)
  ORV_FORWARD_VERSION(bool, IsSpecial, IsSpecialFlag)
  ORV_FORWARD_VERSION(bool, IsPrivate, IsPrivateFlag)
  ORV_FORWARD_VERSION(bool, IsDLL, IsDLLFileType)
  ORV_FORWARD_VERSION(int, Locale, Locale)
  ORV_FORWARD_VERSION(bool, AutoUpdateFileVersion, AutoUpdateFileVersionString)
  ORV_FORWARD_VERSION(bool, AutoUpdateProductVersion, AutoUpdateProductVersionString)
  ORV_FORWARD_VERSION(bool, LinkProductVersionToFileVersion, LinkFileAndProductVersion)
  ORV_FORWARD_VERSION(bool, IncludeCompileDate, IncludeCompileDate)
  int GetErrorCount() const { return m_output.errors; }
  // Includes warnings from the resource tools, so it can be higher than the number the Delphi
  // compiler itself reported. The same goes for the errors and the hints.
  int GetWarningCount() const { return m_output.warnings; }
  int GetHintCount() const { return m_output.hints; }

protected:
  // The run object works directly on the protected fields and helpers below, so renaming one or
  // changing its meaning affects that class as well as this one. Friendship covers only what this
  // class declares, not private members a derived class might add.
  friend class TDelphiBuildRun;

  // Runs an event with its in-values set; the out-values come back in `values`.
  // False when the event has no script to run; throws std::runtime_error when it fails.
  bool RunEvent(const QString& name, QVariantMap& values);

  // Compiles the generated resource script with the chosen resource compiler; false, logged, when it fails.
  bool CompileResource(const QString& startingDir, const QString& rcFile, const QString& outFile, qint64 elapsedMs);
  // Compiles the project's resource items into a ".dres"; true when there is nothing to do.
  bool DoCompileProjectResources(const QString& startingDir, const QString& settingsFile, qint64 elapsedMs);
  // Generates the type library from the project's RIDL file; true when the project names none.
  bool DoTypeLibGen(const QString& startingDir, const QString& settingsFile, qint64 elapsedMs);
  // The three messages for one tool, passed as a unit to RunTool. All are QString, so a
  // brace-initialised value depends on the order ok, failed, error: swapping two compiles without
  // complaint and only shows up as the wrong text in the log.
  struct TToolTexts {
    QString ok, failed, error;
  };
  // Runs a helper tool inside a message group; its exit code 0 is success, anything else is logged and false.
  bool RunTool(const QString& executable, const QString& parameters, const QString& folder, qint64 elapsedMs,
               const QString& group, bool logParameters, const TToolTexts& texts);
  // A process set up to wait, in the folder, stoppable, with what is left of the time limit.
  std::unique_ptr<IProcess> NewToolProcess(const QString& executable, const QString& parameters,
                                           const QString& folder, qint64 elapsedMs);

  // Held by pointer because SetOptions can put another model in its place. Do not keep a copy of
  // the pointer across a load; ask GetOptions again, since the forwarded properties follow this
  // field and would then be working on a different object.
  TDelphiCompilerOptions* m_options;
  // Held by value, unlike the option model, so it exists for the whole life of the action and its
  // accessors need no null check.
  TVersionInfoContainer m_versionInfo;
  // Not published as a property: its contents are derived from other settings and can be rebuilt,
  // so there is nothing here to save.
  TOrvVariableNameSpace m_nameSpace{QStringLiteral("Local")};
  QString m_projectFile;
  QString m_settingsFile;
  QString m_configName = QStringLiteral("Release");
  // The bits of the TOrvUseProjectSetting flags. It starts at 0, so a new action takes no group of
  // settings from the project until one is chosen. Write it through SetUseProjectSettingFlags to
  // keep unknown bits out.
  int m_useProjectSettings = 0;
  // The single store behind both DelphiVersion and CompilerVersion. Only the former is saved, so
  // the two can never be loaded with conflicting values.
  TCompilerVersion m_version = Delphi10_3;
  // With the default generation, which is later than XE2, this default makes GetPlatformName
  // return "Win32". For a generation before XE the name is empty whatever is set here.
  TPlatform m_platform = Win32;
  bool m_buildAll = true;
  QString m_extraCommandline;
  QString m_startingDir;
  bool m_verboseOutput = false;
  QString m_iconFile;
  bool m_regenerateResource = true;
  bool m_includeManifest = false;
  QString m_manifestFile;
  TOrvDelphiResourceCompiler m_resourceCompilerType = rcBorland;
  QString m_resourceCompilerPath;
  // May be filled without the user typing anything: choosing the Microsoft compiler while this is
  // empty sets "%1%". ResourceCompilerType is declared ahead of ResourceCompilerOptions, so
  // writing the properties in declaration order lets a saved text replace that default and not the
  // other way round.
  QString m_resourceCompilerOptions;
  bool m_compileProjectResources = false;
  // On by default at no cost to ordinary projects, because DoTypeLibGen reports success when the
  // project names no RIDL file.
  bool m_compileRIDL = true;
  bool m_ridlOutputSameFolder = true;
  QString m_genTLBOptions;
  TFrameWorkType m_frameWorkType = VCL;
  TPlatformSDKType m_platformSDKType = ProjectSDK;
  QString m_platformSDKFile;
  QString m_platformSDKSysRoot;
  QString m_platformSDKLibPath;
  QString m_platformSDKFrameworkPath;
  bool m_useEurekaLogCompiler = false;
  bool m_eurekalogVerboseLogging = false;
  bool m_useFastDCCCompiler = false;
  QString m_fastDCCOptions;
  bool m_use64bitCompiler = false;
  bool m_warningsAsError = false;
  bool m_hintsAsError = false;
  bool m_allowImplicitImport = true;
  bool m_enableTimeout = false;
  // Has a value even while m_enableTimeout is off, so a length alone does not show that a limit
  // applies; test the flag first. Being unsigned, it cannot hold a negative length.
  quint32 m_timeoutLength = 1;
  bool m_workAroundD5Bug = false;
  bool m_keepCFG = false;
  bool m_updatePackageSource = false;
  bool m_useVersionFromDOF = false;
  bool m_updateDofFile = false;
  // The setter lets this become true only while m_updateDofFile is true. Code that assigns the
  // field directly has to keep that rule itself.
  bool m_updateVersionInfoKeys = false;
  bool m_usePropertySet = false;
  QString m_versionInfoPropertySetName;
  bool m_debugVersionNumbers = false;
  // The run's counters: the compiler's and its resource tools' output together.
  TDelphiCompilerOutput m_output;
};

// The concrete action: it adds no data of its own, only a name, help details and a flat list of
// compiler switches that all read and write the base's option model. A switch can therefore be
// reached in two ways, as a property here or through Options, and the last write wins whichever
// way it came. A new switch needs a Q_PROPERTY line, a matching forwarder below and a getter and
// setter of that name in the model; leaving one out stops the build, except for the property line,
// without which the switch is merely not published.
class TDelphiCompilerAction : public TCustomDelphiCompilerAction {
  Q_OBJECT
  Q_CLASSINFO("Icon", "DELPHI")
  Q_CLASSINFO("SerializeAs", "action.delphi.build")
  Q_CLASSINFO("DisplayName", "Build Delphi")
  Q_CLASSINFO("HelpTopic", "650")
  Q_CLASSINFO("QuickHelp", "Plugins\\Delphi.html")
  Q_PROPERTY(bool Optimisation READ GetOptimisation WRITE SetOptimisation)
  Q_PROPERTY(bool AlignFields READ GetAlignFields WRITE SetAlignFields)
  Q_PROPERTY(bool StackFrames READ GetStackFrames WRITE SetStackFrames)
  Q_PROPERTY(bool SafeDivide READ GetSafeDivide WRITE SetSafeDivide)
  Q_PROPERTY(bool VarStringChecks READ GetVarStringChecks WRITE SetVarStringChecks)
  Q_PROPERTY(bool BoolEval READ GetBoolEval WRITE SetBoolEval)
  Q_PROPERTY(bool ExtendedSyntax READ GetExtendedSyntax WRITE SetExtendedSyntax)
  Q_PROPERTY(bool TypedPointers READ GetTypedPointers WRITE SetTypedPointers)
  Q_PROPERTY(bool OpenStrings READ GetOpenStrings WRITE SetOpenStrings)
  Q_PROPERTY(bool HugeStrings READ GetHugeStrings WRITE SetHugeStrings)
  Q_PROPERTY(bool AssignableConst READ GetAssignableConst WRITE SetAssignableConst)
  Q_PROPERTY(bool RangeChecking READ GetRangeChecking WRITE SetRangeChecking)
  Q_PROPERTY(bool IOChecking READ GetIOChecking WRITE SetIOChecking)
  Q_PROPERTY(bool OverflowChecking READ GetOverflowChecking WRITE SetOverflowChecking)
  Q_PROPERTY(bool DebugInfo READ GetDebugInfo WRITE SetDebugInfo)
  Q_PROPERTY(bool LocalSymbols READ GetLocalSymbols WRITE SetLocalSymbols)
  Q_PROPERTY(bool ReferenceInfo READ GetReferenceInfo WRITE SetReferenceInfo)
  Q_PROPERTY(bool DefinitionsOnly READ GetDefinitionsOnly WRITE SetDefinitionsOnly)
  Q_PROPERTY(bool Assertions READ GetAssertions WRITE SetAssertions)
  Q_PROPERTY(bool UseDebugDCU READ GetUseDebugDCU WRITE SetUseDebugDCU)
  Q_PROPERTY(bool ShowHints READ GetShowHints WRITE SetShowHints)
  Q_PROPERTY(bool ShowWarnings READ GetShowWarnings WRITE SetShowWarnings)
  Q_PROPERTY(int Mapfile READ GetMapfile WRITE SetMapfile)
  Q_PROPERTY(bool ConsoleApp READ GetConsoleApp WRITE SetConsoleApp)
  Q_PROPERTY(bool IncludeTD32 READ GetIncludeTD32 WRITE SetIncludeTD32)
  Q_PROPERTY(bool IncludeRemoteSymbols READ GetIncludeRemoteSymbols WRITE SetIncludeRemoteSymbols)
  Q_PROPERTY(int LinkerOutput READ GetLinkerOutput WRITE SetLinkerOutput)
  Q_PROPERTY(bool IncludeNamespaces READ GetIncludeNamespaces WRITE SetIncludeNamespaces)
  Q_PROPERTY(bool ExportAllSymbols READ GetExportAllSymbols WRITE SetExportAllSymbols)
  Q_PROPERTY(bool GenerateHPP READ GetGenerateHPP WRITE SetGenerateHPP)
  Q_PROPERTY(quint32 MinStackSize READ GetMinStackSize WRITE SetMinStackSize)
  Q_PROPERTY(quint32 MaxStackSize READ GetMaxStackSize WRITE SetMaxStackSize)
  Q_PROPERTY(quint32 ImageBase READ GetImageBase WRITE SetImageBase)
  Q_PROPERTY(QString ExeDescription READ GetExeDescription WRITE SetExeDescription)
  Q_PROPERTY(QString OutputDir READ GetOutputDir WRITE SetOutputDir)
  Q_PROPERTY(QString UnitOutputDir READ GetUnitOutputDir WRITE SetUnitOutputDir)
  Q_PROPERTY(QString BPLOutputDir READ GetBPLOutputDir WRITE SetBPLOutputDir)
  Q_PROPERTY(QString DCPOutputDir READ GetDCPOutputDir WRITE SetDCPOutputDir)
  Q_PROPERTY(QString BPIOutputDir READ GetBPIOutputDir WRITE SetBPIOutputDir)
  Q_PROPERTY(QString HPPOutputDir READ GetHPPOutputDir WRITE SetHPPOutputDir)
  Q_PROPERTY(QString OBJOutputDir READ GetOBJOutputDir WRITE SetOBJOutputDir)
  Q_PROPERTY(QString NamspacePrefixes READ GetNamspacePrefixes WRITE SetNamspacePrefixes)
  Q_PROPERTY(QString Conditionals READ GetConditionals WRITE SetConditionals)
  Q_PROPERTY(QString SearchPath READ GetSearchPath WRITE SetSearchPath)
  Q_PROPERTY(QString LibraryPath READ GetLibraryPath WRITE SetLibraryPath)
  Q_PROPERTY(QString UnitAliases READ GetUnitAliases WRITE SetUnitAliases)
  Q_PROPERTY(QString Packages READ GetPackages WRITE SetPackages)
  Q_PROPERTY(bool UsePackages READ GetUsePackages WRITE SetUsePackages)
  Q_PROPERTY(bool AlwaysUseDOFSearchPath READ GetAlwaysUseDOFSearchPath WRITE SetAlwaysUseDOFSearchPath)
  Q_PROPERTY(bool AlwaysUseDelphiLibraryPath READ GetAlwaysUseDelphiLibraryPath WRITE SetAlwaysUseDelphiLibraryPath)
  Q_PROPERTY(bool AlwaysUseConditionalsFromDOF READ GetAlwaysUseConditionalsFromDOF WRITE SetAlwaysUseConditionalsFromDOF)
  Q_PROPERTY(bool StringChecks READ GetStringChecks WRITE SetStringChecks)
  Q_PROPERTY(bool EmitRuntimeTypeInformation READ GetEmitRuntimeTypeInformation WRITE SetEmitRuntimeTypeInformation)
  Q_PROPERTY(bool NoConfig READ GetNoConfig WRITE SetNoConfig)
  Q_PROPERTY(QString CustomVCLStyles READ GetCustomVCLStyles WRITE SetCustomVCLStyles)
public:
  // Invokable so that the action can be created from its meta-object with
  // QMetaObject::newInstance, knowing the class only at run time. Without the mark that call would
  // return null. The base class's constructor is not marked, so only this type can be made that
  // way.
  Q_INVOKABLE explicit TDelphiCompilerAction(QObject* parent = nullptr) : TCustomDelphiCompilerAction(parent) {}
  // Each line gives the accessors that the property of the same name calls. SetOptimisation(true),
  // for instance, becomes m_options->SetOptimisation(true), with nothing kept in the action. The
  // type has to agree with the one in the Q_PROPERTY line, and as the pointer is looked up on each
  // call, the forwarders go on working after SetOptions has exchanged the model.
  ORV_FORWARD_OPTION(bool, Optimisation, Optimisation)
  ORV_FORWARD_OPTION(bool, AlignFields, AlignFields)
  ORV_FORWARD_OPTION(bool, StackFrames, StackFrames)
  ORV_FORWARD_OPTION(bool, SafeDivide, SafeDivide)
  ORV_FORWARD_OPTION(bool, VarStringChecks, VarStringChecks)
  ORV_FORWARD_OPTION(bool, BoolEval, BoolEval)
  ORV_FORWARD_OPTION(bool, ExtendedSyntax, ExtendedSyntax)
  ORV_FORWARD_OPTION(bool, TypedPointers, TypedPointers)
  ORV_FORWARD_OPTION(bool, OpenStrings, OpenStrings)
  ORV_FORWARD_OPTION(bool, HugeStrings, HugeStrings)
  ORV_FORWARD_OPTION(bool, AssignableConst, AssignableConst)
  ORV_FORWARD_OPTION(bool, RangeChecking, RangeChecking)
  ORV_FORWARD_OPTION(bool, IOChecking, IOChecking)
  ORV_FORWARD_OPTION(bool, OverflowChecking, OverflowChecking)
  ORV_FORWARD_OPTION(bool, DebugInfo, DebugInfo)
  ORV_FORWARD_OPTION(bool, LocalSymbols, LocalSymbols)
  ORV_FORWARD_OPTION(bool, ReferenceInfo, ReferenceInfo)
  ORV_FORWARD_OPTION(bool, DefinitionsOnly, DefinitionsOnly)
  ORV_FORWARD_OPTION(bool, Assertions, Assertions)
  ORV_FORWARD_OPTION(bool, UseDebugDCU, UseDebugDCU)
  ORV_FORWARD_OPTION(bool, ShowHints, ShowHints)
  ORV_FORWARD_OPTION(bool, ShowWarnings, ShowWarnings)
  ORV_FORWARD_OPTION(int, Mapfile, Mapfile)
  ORV_FORWARD_OPTION(bool, ConsoleApp, ConsoleApp)
  ORV_FORWARD_OPTION(bool, IncludeTD32, IncludeTD32)
  ORV_FORWARD_OPTION(bool, IncludeRemoteSymbols, IncludeRemoteSymbols)
  ORV_FORWARD_OPTION(int, LinkerOutput, LinkerOutput)
  ORV_FORWARD_OPTION(bool, IncludeNamespaces, IncludeNamespaces)
  ORV_FORWARD_OPTION(bool, ExportAllSymbols, ExportAllSymbols)
  ORV_FORWARD_OPTION(bool, GenerateHPP, GenerateHPP)
  ORV_FORWARD_OPTION(quint32, MinStackSize, MinStackSize)
  ORV_FORWARD_OPTION(quint32, MaxStackSize, MaxStackSize)
  ORV_FORWARD_OPTION(quint32, ImageBase, ImageBase)
  ORV_FORWARD_OPTION(QString, ExeDescription, ExeDescription)
  ORV_FORWARD_OPTION(QString, OutputDir, OutputDir)
  ORV_FORWARD_OPTION(QString, UnitOutputDir, UnitOutputDir)
  ORV_FORWARD_OPTION(QString, BPLOutputDir, BPLOutputDir)
  ORV_FORWARD_OPTION(QString, DCPOutputDir, DCPOutputDir)
  ORV_FORWARD_OPTION(QString, BPIOutputDir, BPIOutputDir)
  ORV_FORWARD_OPTION(QString, HPPOutputDir, HPPOutputDir)
  ORV_FORWARD_OPTION(QString, OBJOutputDir, OBJOutputDir)
  ORV_FORWARD_OPTION(QString, NamspacePrefixes, NamespacePrefixes)
  ORV_FORWARD_OPTION(QString, Conditionals, Conditionals)
  ORV_FORWARD_OPTION(QString, SearchPath, SearchPath)
  ORV_FORWARD_OPTION(QString, LibraryPath, LibraryPath)
  ORV_FORWARD_OPTION(QString, UnitAliases, UnitAliases)
  ORV_FORWARD_OPTION(QString, Packages, Packages)
  ORV_FORWARD_OPTION(bool, UsePackages, UsePackages)
  ORV_FORWARD_OPTION(bool, AlwaysUseDOFSearchPath, AlwaysUseDOFSearchPath)
  ORV_FORWARD_OPTION(bool, AlwaysUseDelphiLibraryPath, AlwaysUseDelphiLibraryPath)
  ORV_FORWARD_OPTION(bool, AlwaysUseConditionalsFromDOF, AlwaysUseConditionalsFromDOF)
  ORV_FORWARD_OPTION(bool, StringChecks, StringChecks)
  ORV_FORWARD_OPTION(bool, EmitRuntimeTypeInformation, EmitRuntimeTypeInformation)
  ORV_FORWARD_OPTION(bool, NoConfig, NoConfig)
  ORV_FORWARD_OPTION(QString, CustomVCLStyles, CustomVCLStyles)
};
