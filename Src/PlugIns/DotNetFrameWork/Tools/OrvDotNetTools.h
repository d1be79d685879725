/*
 * Turns stored settings into runs of the .NET command line tools: a class names an executable,
 * says whether it is looked for in the SDK or the framework, builds the arguments in
 * GetCommandLine and checks its settings in Validate. Where a tool has a base class, the base
 * fixes the tool and the concrete classes add the settings and a SerializeAs name. Settings are
 * Q_PROPERTY entries tied straight to fields, so code that goes through Qt's meta-object reaches
 * them by name. After a run InterpretResult decides success from the exit code and, for mage and
 * Aspnet_regiis, from a flag kept on the object.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/OrvDotNetAction.h"

#include <QString>
#include <QStringList>

// A required value: the expansion must succeed and give some text, since the
// tool would otherwise take the next switch as the missing value.
bool OrvExpandRequired(TOrvAction& action, const QString& displayName, const QString& text, QString& result);
// A free-options text as arguments: its line breaks separate arguments like blanks.
QString OrvJoinOptionLines(const QString& text);

// --- mage.exe ------------------------------------------------------------------------------

class TOrvMageAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.mage")
  Q_CLASSINFO("DisplayName", "Manifest Generation and Editing Tool [MAGE]")
  Q_CLASSINFO("HelpTopic", "6900")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetMage.html")
  Q_CLASSINFO("Icon", "MAGEICON")
  Q_CLASSINFO("SerializeEncrypted", "CertPassword")
public:
  // Values follow position, so application is 0, deployment 1 and update 2. A mode inserted in the
  // middle would renumber the later ones for data that holds the number.
  enum TOrvDotNetManifestMode : int { mmApplication, mmDeployment, mmUpdate };
  Q_ENUM(TOrvDotNetManifestMode)

private:
  // These entries are reachable through property() and setProperty() although they stand in a
  // private section, since access specifiers do not bind the meta-object. MEMBER without NOTIFY
  // means that an outside write stores the value and emits no signal.
  Q_PROPERTY(QString ProjectPath MEMBER m_projectPath)
  Q_PROPERTY(QString ProjectName MEMBER m_projectName)
  Q_PROPERTY(QString ApplicationFilesPath MEMBER m_applicationFilesPath)
  Q_PROPERTY(QString Version MEMBER m_version)
  Q_PROPERTY(bool InstallLocal MEMBER m_installLocal)
  Q_PROPERTY(TOrvDotNetManifestMode ManifestType MEMBER m_manifestType)
  Q_PROPERTY(QString Certificate MEMBER m_certificate)
  Q_PROPERTY(QString CertPassword MEMBER m_certPassword)
  Q_PROPERTY(bool SignManifest MEMBER m_signManifest)
  Q_PROPERTY(QString ProviderUrl MEMBER m_providerUrl)
  Q_PROPERTY(QString AppManifestPath MEMBER m_appManifestPath)
  Q_PROPERTY(QString AppToFile MEMBER m_appToFile)
  Q_PROPERTY(QString DeployToFile MEMBER m_deployToFile)
  Q_PROPERTY(QString UpdateTarget MEMBER m_updateTarget)
  Q_PROPERTY(QString TargetProcessor MEMBER m_targetProcessor)
  Q_PROPERTY(QString TrustLevel MEMBER m_trustLevel)

public:
  // Q_INVOKABLE lets QMetaObject::newInstance create the action from its class data alone. With
  // the default null parent no QObject owns the result, so the creator has to.
  Q_INVOKABLE explicit TOrvMageAction(QObject* parent = nullptr);
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("mage.exe"); }
  QString GetStartingDir(const QString& defaultDir) override;
  QString GetFormattedDescription() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void OnProcessOutput(const QStringList& lines) override;
  // A zero exit code is needed but not enough: exit code 0 with m_unrecognised raised counts as a
  // failure, and a non-zero code fails whatever the flag says.
  bool InterpretResult(quint32 exitCode) override { return exitCode == 0 && !m_unrecognised; }
  bool Validate() override;

private:
  bool AddGlobal(ICommandLineBuilder& builder);

  QString m_projectPath, m_projectName, m_applicationFilesPath, m_version;
  bool m_installLocal = true;
  // The start value agrees with the first enumerator, so a new action makes an application
  // manifest until the property is set.
  TOrvDotNetManifestMode m_manifestType = mmApplication;
  // The password is listed for encryption by its property name, CertPassword, in the
  // SerializeEncrypted class info. The compiler does not compare the two strings, so renaming the
  // property means changing the class info too.
  QString m_certificate, m_certPassword;
  bool m_signManifest = false;
  QString m_providerUrl, m_appManifestPath, m_appToFile, m_deployToFile, m_updateTarget;
  QString m_targetProcessor = QStringLiteral("msil");
  QString m_trustLevel = QStringLiteral("Intranet");
  // Not a property, so it is state of a run and not a setting. It lives as long as the object: a
  // true left from an earlier run would make the next one fail as well.
  bool m_unrecognised = false;
};

// --- gacutil.exe ---------------------------------------------------------------------------

class TOrvGACAction : public TOrvDotNetAction {
  Q_OBJECT
  Q_CLASSINFO("DisplayName", "GAC Util")
  Q_PROPERTY(QString AssemblyName MEMBER m_assemblyName)
  Q_PROPERTY(QString AssemblyPath MEMBER m_assemblyPath)
  Q_PROPERTY(QString AssemblyListFile MEMBER m_assemblyListFile)
  Q_PROPERTY(bool UseListFile MEMBER m_useListFile)
  Q_PROPERTY(bool Force MEMBER m_force)
  Q_PROPERTY(bool ReferenceCount MEMBER m_referenceCount)
  Q_PROPERTY(QString RefScheme MEMBER m_refScheme)
  Q_PROPERTY(QString RefID MEMBER m_refID)
  Q_PROPERTY(QString RefDescription MEMBER m_refDescription)
public:
  // Has neither Q_INVOKABLE nor a SerializeAs name, so the meta-object cannot create this class;
  // the install, uninstall and list classes are the ones made that way.
  explicit TOrvGACAction(QObject* parent = nullptr);
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("gacutil.exe"); }

protected:
  bool AddCommonHead(ICommandLineBuilder& builder);
  // The common start of every constructor below.
  void InitialiseGAC();

  // The three inputs can hold text at the same time. The flags, not which text is filled in, tell
  // the pages which input is required, so switching the choice need not clear the others.
  QString m_assemblyName, m_assemblyPath, m_assemblyListFile;
  bool m_useListFile = false;
  bool m_force = false;
  // Goes with the three texts below: gacutil's reference switch takes a scheme, an ID and a
  // description in that order, and the pages check them together with this flag.
  bool m_referenceCount = false;
  QString m_refScheme, m_refID, m_refDescription;
};

// Adds no settings of its own. Qt's meta-object includes inherited properties, so its page can
// bind AssemblyPath or UseListFile by name although they are declared in the base. UseListFile set
// to false means the path, true the list file.
class TGACInstallAction : public TOrvGACAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.gac.install")
  Q_CLASSINFO("DisplayName", "GAC Install")
  Q_CLASSINFO("HelpTopic", "2630")
  Q_CLASSINFO("QuickHelp", "Plugins\\GACInstall.html")
  Q_CLASSINFO("Icon", "GACINSTALL")
public:
  Q_INVOKABLE explicit TGACInstallAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  QString GetFormattedDescription() override;
};

// Has a second flag beside the inherited UseListFile, because uninstalling also accepts an
// assembly by name, and one boolean cannot tell three sources apart.
class TGACUninstallAction : public TOrvGACAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.gac.uninstall")
  Q_CLASSINFO("DisplayName", "GAC Uninstall")
  Q_CLASSINFO("HelpTopic", "2640")
  Q_CLASSINFO("QuickHelp", "Plugins\\GACUninstall.html")
  Q_CLASSINFO("Icon", "GACUNINSTALL")
  Q_PROPERTY(bool UseAssemblyPath MEMBER m_useAssemblyPath)
public:
  Q_INVOKABLE explicit TGACUninstallAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

private:
  // Read together with m_useListFile: both false means the name, the list flag alone means the
  // list file, and this flag alone means the path. The page's table has no entry that sets both.
  bool m_useAssemblyPath = false;
};

// Has no Validate override, unlike install and uninstall: its one setting is a boolean, so there
// is no text that could be left empty.
class TGACListAction : public TOrvGACAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.gac.list")
  Q_CLASSINFO("DisplayName", "GAC Download Cache")
  Q_CLASSINFO("HelpTopic", "2650")
  Q_CLASSINFO("QuickHelp", "Plugins\\GACList.html")
  Q_CLASSINFO("Icon", "GACLIST")
  Q_PROPERTY(bool DeleteDownloadCache MEMBER m_deleteDownloadCache)
public:
  Q_INVOKABLE explicit TGACListAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;

private:
  // False means listing the cache, so a newly made action does not delete unless that is chosen.
  bool m_deleteDownloadCache = false;
};

// --- sn.exe --------------------------------------------------------------------------------

class TSNBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TSNBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("sn.exe"); }
  // Adds no arguments and reports success. The sn actions below each override it, and a new one
  // that did not would start sn.exe without switches from here.
  bool GetCommandLine(ICommandLineBuilder&) override { return true; }

protected:
  // The TSNBaseAction constructor does not call this, so each concrete sn class does so in its own
  // constructor body. A new sn action has to do the same, or it starts without this version
  // set-up.
  void InitialiseSN() {
    InitialiseSDKVersion();
    // Comes last, so the action starts on the default SDK whatever the step before left in the
    // override.
    SetOverrideSDKDefault(false);
  }
};

class TSNGenerateKeyPair : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.keypair.generate")
  Q_CLASSINFO("DisplayName", "Generate Key Pair")
  Q_CLASSINFO("HelpTopic", "2660")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetGenerateKeyPair.html")
  Q_CLASSINFO("Icon", "GENKEYPAIR")
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
public:
  // The call stands in the constructor body, after the base is complete, so virtual calls made
  // during the set-up already resolve to this class.
  Q_INVOKABLE explicit TSNGenerateKeyPair(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;

private:
  // The file that sn writes for a new pair holds the private key as well as the public one, so it
  // needs the care of a secret.
  QString m_outputFile;
};

class TSNVerifyAssembly : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.verify")
  Q_CLASSINFO("DisplayName", "Verify Assembly Strong Name")
  Q_CLASSINFO("HelpTopic", "2670")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetVerifyAssembly.html")
  Q_CLASSINFO("Icon", "VERIFYSN")
  Q_PROPERTY(QString Assembly MEMBER m_assembly)
  Q_PROPERTY(bool Force MEMBER m_force)
  Q_PROPERTY(bool FailIfValid MEMBER m_failIfValid)
public:
  Q_INVOKABLE explicit TSNVerifyAssembly(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // FailIfValid turns the test round: exit code 0 passes when it is off and fails when it is on,
  // while exit code 1 does the opposite. The particular non-zero value is not looked at.
  bool InterpretResult(quint32 exitCode) override { return m_failIfValid ? exitCode != 0 : exitCode == 0; }
  bool Validate() override;

private:
  QString m_assembly;
  bool m_force = false;
  bool m_failIfValid = false;
};

class TSNInstallKeyPair : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.keypair.install")
  Q_CLASSINFO("DisplayName", "Install Key file")
  Q_CLASSINFO("HelpTopic", "2680")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetInstallKeyPair.html")
  Q_CLASSINFO("Icon", "INSTALLKEY")
  Q_PROPERTY(QString KeyFile MEMBER m_keyFile)
  Q_PROPERTY(QString ContainerFile MEMBER m_containerFile)
public:
  Q_INVOKABLE explicit TSNInstallKeyPair(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;

private:
  // Two separate texts because sn's install switch takes the key file first and then the container
  // that receives it.
  QString m_keyFile, m_containerFile;
};

class TSNExtractPublicKey : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.publickey.extract")
  Q_CLASSINFO("DisplayName", "Extract Public Key")
  Q_CLASSINFO("HelpTopic", "2690")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetExtractPublicKey.html")
  Q_CLASSINFO("Icon", "EXTRACTKEY")
public:
  // Source and target are chosen independently, which gives 3 x 3 = 9 combinations. Code that
  // handles a new source therefore has to work with each of the targets.
  enum TSNExtractFromType : int { extractFromKeyFile, extractFromAssembly, extractFromContainer };
  Q_ENUM(TSNExtractFromType)
  enum TSNExtractToType : int { extractToKeyFile, extractToCSV, extractToClipboard };
  Q_ENUM(TSNExtractToType)

private:
  Q_PROPERTY(QString FromKeyFile MEMBER m_fromKeyFile)
  Q_PROPERTY(QString FromAssembly MEMBER m_fromAssembly)
  Q_PROPERTY(QString FromContainer MEMBER m_fromContainer)
  Q_PROPERTY(QString ToKeyFile MEMBER m_toKeyFile)
  Q_PROPERTY(QString ToCSV MEMBER m_toCSV)
  Q_PROPERTY(TSNExtractFromType ExtractFromType MEMBER m_from)
  Q_PROPERTY(TSNExtractToType ExtractToType MEMBER m_to)

public:
  Q_INVOKABLE explicit TSNExtractPublicKey(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;

private:
  // Five texts serve six choices: three sources and two targets have one each, while the clipboard
  // needs no name. Texts of choices not in use can stay filled.
  QString m_fromKeyFile, m_fromAssembly, m_fromContainer, m_toKeyFile, m_toCSV;
  TSNExtractFromType m_from = extractFromKeyFile;
  TSNExtractToType m_to = extractToKeyFile;
};

class TSNResignAssembly : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.resign")
  Q_CLASSINFO("DisplayName", "Re-sign Assembly")
  Q_CLASSINFO("HelpTopic", "2700")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetResignAssembly.html")
  Q_CLASSINFO("Icon", "RESIGNASS")
  Q_PROPERTY(bool UseKeyFile MEMBER m_useKeyFile)
  Q_PROPERTY(QString Assembly MEMBER m_assembly)
  Q_PROPERTY(QString Container MEMBER m_container)
  Q_PROPERTY(QString KeyFile MEMBER m_keyFile)
public:
  Q_INVOKABLE explicit TSNResignAssembly(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;

private:
  // sn has different switches for re-signing from a key file and from a container. The choice is
  // stored as a flag, so it stays clear even when both texts are filled in.
  bool m_useKeyFile = true;
  QString m_assembly, m_container, m_keyFile;
};

// --- free-option runners ------------------------------------------------------------------

// Each runs its tool with the whole argument text as typed, in a folder the user names.

class TSNGenericSN : public TSNBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.sn.execute")
  Q_CLASSINFO("DisplayName", "Run SN.EXE")
  Q_CLASSINFO("HelpTopic", "2740")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetRunSN.html")
  Q_CLASSINFO("Icon", "RUNSN")
  Q_PROPERTY(QString Options MEMBER m_options)
  Q_PROPERTY(QString StartDir MEMBER m_startDir)
public:
  Q_INVOKABLE explicit TSNGenericSN(QObject* parent = nullptr) : TSNBaseAction(parent) { InitialiseSN(); }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool Validate() override;

private:
  // The two belong together: sn resolves relative paths in the options against the folder it is
  // started in, so changing the folder can change which files are meant.
  QString m_options, m_startDir;
};

class TALBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TALBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  // The other bases in this header name one place, the SDK or the framework; this kind names both,
  // with the framework first.
  int GetDotNetToolType() override { return dtkFrameworkThenSDK; }
  QString GetDotNetTool() override { return QStringLiteral("al.exe"); }
};

class TALGenericAL : public TALBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.al")
  Q_CLASSINFO("DisplayName", "Run AL.EXE")
  Q_CLASSINFO("HelpTopic", "2750")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetAL.html")
  Q_CLASSINFO("Icon", "RUNAL")
  Q_PROPERTY(QString Options MEMBER m_options)
  Q_PROPERTY(QString StartDir MEMBER m_startDir)
public:
  // TALBaseAction has no helper like InitialiseSN, so set-up beyond the base constructors has to
  // be done in this constructor.
  Q_INVOKABLE explicit TALGenericAL(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool Validate() override;

private:
  QString m_options, m_startDir;
};

class TASPIISRegBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TASPIISRegBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  // Aspnet_regiis exists once per framework version and registers the ASP.NET version it belongs
  // to, so the chosen framework decides what is registered and not just where the tool is found.
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("Aspnet_regiis.exe"); }
};

class TASPIISRegGeneric : public TASPIISRegBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.aspnet.iis")
  Q_CLASSINFO("DisplayName", "ASP.Net IIS Registration")
  Q_CLASSINFO("HelpTopic", "2760")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetASPIISReg.html")
  Q_CLASSINFO("Icon", "RUNASPNETREGIIS")
  Q_PROPERTY(QString Options MEMBER m_options)
  Q_PROPERTY(QString StartDir MEMBER m_startDir)
public:
  Q_INVOKABLE explicit TASPIISRegGeneric(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  QString GetStartingDir(const QString& defaultDir) override;
  bool Validate() override;
  // Standard error and standard output have separate handlers, which get one line at a time along
  // with the process. Mage instead takes its output as a list of lines.
  void OnStdErrData(IProcess& process, const QString& line) override;
  void OnStdOutData(IProcess& process, const QString& line) override;
  // Success has to be shown: exit code 0 with m_success still false is a failure. Mage works the
  // other way round, where a raised flag spoils a zero exit code.
  bool InterpretResult(quint32 exitCode) override { return exitCode == 0 && m_success; }

private:
  QString m_options, m_startDir;
  // Kept on the object and not exposed as a property. A true from an earlier run would still count
  // in the next one unless it is cleared in between.
  bool m_success = false;
};

// --- COM interop ---------------------------------------------------------------------------

class TRegasmBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TRegasmBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  // The framework has separate 32-bit and 64-bit copies of Regasm, and the copy that runs decides
  // which registry view receives the COM registration.
  int GetDotNetToolType() override { return dtkFramework; }
  QString GetDotNetTool() override { return QStringLiteral("Regasm.exe"); }
};

class TOrvRegasmAction : public TRegasmBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.regasm")
  Q_CLASSINFO("DisplayName", "Register Assembly in COM [REGASM]")
  Q_CLASSINFO("HelpTopic", "2710")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetRegASM.html")
  Q_CLASSINFO("Icon", "RUNREGASM")
public:
  // One exclusive mode and not a set of flags, since Regasm does not accept writing a .reg file
  // together with unregistering or with a type library. Writing the .reg file leaves the registry
  // unchanged.
  enum TRegAsmMode : int { asmRegister, asmUnregister, asmGenerateRegFile, asmGenAndRegTLB };
  Q_ENUM(TRegAsmMode)

private:
  Q_PROPERTY(TRegAsmMode RegAsmMode MEMBER m_mode)
  Q_PROPERTY(QString AssemblyPath MEMBER m_assemblyPath)
  Q_PROPERTY(QString ExportToTLB MEMBER m_exportToTLB)
  Q_PROPERTY(QString GenRegFile MEMBER m_genRegFile)
  Q_PROPERTY(bool Codebase MEMBER m_codebase)
  Q_PROPERTY(bool Registered MEMBER m_registered)
  Q_PROPERTY(QString AsmPath MEMBER m_asmPath)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool Silent MEMBER m_silent)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(bool UnregisterTlb MEMBER m_unregisterTlb)

public:
  Q_INVOKABLE explicit TOrvRegasmAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

private:
  TRegAsmMode m_mode = asmRegister;
  QString m_assemblyPath, m_exportToTLB, m_genRegFile;
  bool m_codebase = false, m_registered = false;
  QString m_asmPath;
  bool m_noLogo = false, m_silent = false, m_verbose = false, m_unregisterTlb = false;
};

class TTLBExportBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TTLBExportBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("TLBExp.exe"); }
};

// TLBExp writes a type library from an assembly but does not register it. Regasm's type library
// mode does both, so the two actions are not interchangeable.
class TTLBExportAction : public TTLBExportBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.tlb.export")
  Q_CLASSINFO("DisplayName", "Type Library Export")
  Q_CLASSINFO("HelpTopic", "2730")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetTLBExport.html")
  Q_CLASSINFO("Icon", "RUNTLBEXPORT")
  Q_PROPERTY(QString OutputFile MEMBER m_outputFile)
  Q_PROPERTY(QString AssemblyName MEMBER m_assemblyName)
  Q_PROPERTY(QString NamesCaseFile MEMBER m_namesCaseFile)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool Silent MEMBER m_silent)
public:
  Q_INVOKABLE explicit TTLBExportAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

private:
  // The names file sets the capitalisation of names in the exported library. Type library names
  // ignore case, so without it the spelling can depend on which form is met first.
  QString m_outputFile, m_assemblyName, m_namesCaseFile;
  bool m_noLogo = false, m_silent = false;
};

class TTLBImportBaseAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TTLBImportBaseAction(QObject* parent = nullptr) : TOrvDotNetAction(parent) {}
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("TLBImp.exe"); }
};

class TTLBImportAction : public TTLBImportBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.dotnet.tlb.import")
  Q_CLASSINFO("DisplayName", "Type Library Import")
  Q_CLASSINFO("HelpTopic", "2720")
  Q_CLASSINFO("QuickHelp", "Plugins\\DotNetTLBImport.html")
  Q_CLASSINFO("Icon", "RUNTLBIMPORT")
  Q_PROPERTY(QString TypeLibraryName MEMBER m_typeLibraryName)
  Q_PROPERTY(QString AssemblyOutFile MEMBER m_assemblyOutFile)
  Q_PROPERTY(QString Namespace MEMBER m_namespace)
  Q_PROPERTY(QString AsmVersion MEMBER m_asmVersion)
  Q_PROPERTY(QString PublicKeyFile MEMBER m_publicKeyFile)
  Q_PROPERTY(QString KeyFile MEMBER m_keyFile)
  Q_PROPERTY(QString KeyContainer MEMBER m_keyContainer)
  Q_PROPERTY(QString ResourceID MEMBER m_resourceID)
  Q_PROPERTY(QStringList References MEMBER m_references)
  Q_PROPERTY(bool DelaySign MEMBER m_delaySign)
  Q_PROPERTY(bool AllowUnsafe MEMBER m_allowUnsafe)
  Q_PROPERTY(bool NoLogo MEMBER m_noLogo)
  Q_PROPERTY(bool Silent MEMBER m_silent)
  Q_PROPERTY(bool Verbose MEMBER m_verbose)
  Q_PROPERTY(bool Primary MEMBER m_primary)
  Q_PROPERTY(bool SysArray MEMBER m_sysArray)
  Q_PROPERTY(bool Transform MEMBER m_transform)
  Q_PROPERTY(bool StrictRef MEMBER m_strictRef)
public:
  Q_INVOKABLE explicit TTLBImportAction(QObject* parent = nullptr);
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate() override;
  QString GetFormattedDescription() override;

private:
  // The public key file, key file and key container are different ways to give the assembly a
  // strong name. Delay signing needs one of them, so these texts and m_delaySign have to be
  // checked together.
  QString m_typeLibraryName, m_assemblyOutFile, m_namespace, m_asmVersion, m_publicKeyFile, m_keyFile, m_keyContainer,
      m_resourceID;
  // A list and not one joined text, so a path that contains blanks or semicolons stays a single
  // reference.
  QStringList m_references;
  // A switch added here also needs a Q_PROPERTY line above, since a field without one cannot be
  // reached by name through the meta-object.
  bool m_delaySign = false, m_allowUnsafe = false, m_noLogo = false, m_silent = false, m_verbose = false,
       m_primary = false, m_sysArray = false, m_transform = false, m_strictRef = false;
};
