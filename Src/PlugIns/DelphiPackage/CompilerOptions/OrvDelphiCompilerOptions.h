#pragma once

#include "Core/Sdk/OrvSerialization.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLibraryPaths.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class TOrvAction;

enum TMapFileType : int { mfNone, mfSegments, mfPublics, mfDetailed };
enum TLinkerOutputType : int { loGenerateDCU, loGenerateCOBJ, loGenerateCPlusObj, loGenerateAllCBuilder };

// One plain setting: a field with its getter and setter, the names the project file uses.
#define ORV_DELPHI_OPTION(Type, Name, Default)        \
public:                                               \
  Type Get##Name() const { return m_##Name; }         \
  void Set##Name(const Type& value) { m_##Name = value; } \
                                                      \
private:                                              \
  Type m_##Name = Default;

// The compiler and linker settings of one build: what the project-settings
// loaders fill, the pages edit and the host stores as the action's child object.
class TCustomDelphiCompilerOptions : public TSerializableObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCustomDelphiCompilerOptions(QObject* parent = nullptr);

  // Coupled: field alignment on means 8-byte records, off means packed.
  bool GetAlignFields() const { return m_AlignFields; }
  void SetAlignFields(bool value);
  TFieldAlign GetRecordFieldAlign() const { return m_RecordFieldAlign; }
  void SetRecordFieldAlign(TFieldAlign value);

  QStringList GetCompilerWarnings() const { return m_CompilerWarnings; }
  void SetCompilerWarnings(const QStringList& value) { m_CompilerWarnings = value; }
  // The list itself, for the loaders that append to it.
  QStringList& CompilerWarnings() { return m_CompilerWarnings; }

  QString GetPlatformSDK(TPlatform platform) const { return m_PlatformSDK[size_t(platform)]; }
  void SetPlatformSDK(TPlatform platform, const QString& name) { m_PlatformSDK[size_t(platform)] = name; }

  ORV_DELPHI_OPTION(bool, Optimisation, true)
  ORV_DELPHI_OPTION(bool, StackFrames, false)
  ORV_DELPHI_OPTION(bool, SafeDivide, false)
  ORV_DELPHI_OPTION(bool, VarStringChecks, true)
  ORV_DELPHI_OPTION(bool, BoolEval, false)
  ORV_DELPHI_OPTION(bool, ExtendedSyntax, true)
  ORV_DELPHI_OPTION(bool, TypedPointers, false)
  ORV_DELPHI_OPTION(bool, OpenStrings, true)
  ORV_DELPHI_OPTION(bool, HugeStrings, true)
  ORV_DELPHI_OPTION(bool, AssignableConst, false)
  ORV_DELPHI_OPTION(bool, StringChecks, true)
  ORV_DELPHI_OPTION(bool, RangeChecking, false)
  ORV_DELPHI_OPTION(bool, IOChecking, true)
  ORV_DELPHI_OPTION(bool, OverflowChecking, false)
  ORV_DELPHI_OPTION(bool, DebugInfo, true)
  ORV_DELPHI_OPTION(bool, LocalSymbols, true)
  ORV_DELPHI_OPTION(bool, ReferenceInfo, true)
  ORV_DELPHI_OPTION(bool, DefinitionsOnly, true)
  ORV_DELPHI_OPTION(bool, Assertions, true)
  ORV_DELPHI_OPTION(bool, UseDebugDCU, false)
  ORV_DELPHI_OPTION(TOrvInlining, Inlining, inOn)
  ORV_DELPHI_OPTION(bool, ShowHints, true)
  ORV_DELPHI_OPTION(bool, ShowWarnings, true)
  ORV_DELPHI_OPTION(int, Mapfile, mfNone)
  ORV_DELPHI_OPTION(bool, ConsoleApp, false)
  ORV_DELPHI_OPTION(bool, IncludeTD32, false)
  ORV_DELPHI_OPTION(bool, ExternalTD32, true)
  ORV_DELPHI_OPTION(bool, IncludeRemoteSymbols, false)
  ORV_DELPHI_OPTION(int, LinkerOutput, loGenerateDCU)
  ORV_DELPHI_OPTION(bool, IncludeNamespaces, false)
  ORV_DELPHI_OPTION(bool, ExportAllSymbols, false)
  ORV_DELPHI_OPTION(bool, GenerateHPP, false)
  ORV_DELPHI_OPTION(quint32, MinStackSize, 16384)
  ORV_DELPHI_OPTION(quint32, MaxStackSize, 1048576)
  ORV_DELPHI_OPTION(quint32, ImageBase, 0x00400000)
  ORV_DELPHI_OPTION(QString, ExeDescription, {})
  ORV_DELPHI_OPTION(QString, OutputDir, {})
  ORV_DELPHI_OPTION(QString, UnitOutputDir, {})
  ORV_DELPHI_OPTION(QString, BPLOutputDir, {})
  ORV_DELPHI_OPTION(QString, DCPOutputDir, {})
  ORV_DELPHI_OPTION(QString, BPIOutputDir, {})
  ORV_DELPHI_OPTION(QString, HPPOutputDir, {})
  ORV_DELPHI_OPTION(QString, OBJOutputDir, {})
  ORV_DELPHI_OPTION(QString, Conditionals, {})
  ORV_DELPHI_OPTION(QString, SearchPath, {})
  ORV_DELPHI_OPTION(QString, LibraryPath, {})
  ORV_DELPHI_OPTION(QString, UnitAliases, DefaultUnitAliases())
  ORV_DELPHI_OPTION(QString, Packages, {})
  ORV_DELPHI_OPTION(bool, UsePackages, false)
  ORV_DELPHI_OPTION(bool, AlwaysUseDOFSearchPath, false)
  ORV_DELPHI_OPTION(bool, AlwaysUseDelphiLibraryPath, false)
  ORV_DELPHI_OPTION(bool, AlwaysUseConditionalsFromDOF, false)
  ORV_DELPHI_OPTION(QString, NamespacePrefixes, {})
  ORV_DELPHI_OPTION(QString, DefaultNamespace, {})
  ORV_DELPHI_OPTION(bool, GenerateDocumentation, false)
  ORV_DELPHI_OPTION(bool, EmitRuntimeTypeInformation, false)
  ORV_DELPHI_OPTION(TFrameWorkType, FrameworkType, None)
  ORV_DELPHI_OPTION(QString, CustomVCLStyles, {})
  // Set for one run, never stored.
  ORV_DELPHI_OPTION(TCodeGearTriState, WarningsLevel, wsTrue)
  ORV_DELPHI_OPTION(QString, TargetExtension, {})
  ORV_DELPHI_OPTION(QString, ProjectIcon, {})
  ORV_DELPHI_OPTION(bool, NoConfig, false)

public:
  static QString DefaultUnitAliases();
  // The prefixes with the general, platform and framework unit scopes the
  // compiler needs appended when missing (compared without case).
  static QString EnsureNamespaces(const QString& prefixes, TFrameWorkType frameworkType, TPlatform platform);
  // The lines of the compiler's configuration file for one generation and
  // platform. Throws EFailAction with the message of what went wrong (an
  // SDK file that does not load: the SDK reader's std::runtime_error).
  struct TCFGInputs;
  void GenerateCFG(TOrvAction& action, const QString& projectFile, const QString& settingsFile, QStringList& lines,
                   TCompilerVersion version, TPlatform platform, const QString& configName,
                   const TCFGInputs& inputs) const;
  // The linker lines of a platform SDK (XE5 and later, the non-Windows platforms); false when none were added.
  bool GeneratePlatformSDKOptions(TOrvAction& action, const QString& projectFile, const QString& settingsFile,
                                  QStringList& lines, TCompilerVersion version, TPlatform platform,
                                  const QString& configName, const TCFGInputs& inputs) const;
  // The library path a new object starts with: the IDE's Win32 path of the
  // global default generation, or the one the global options keep.
  static QString InitialLibraryPath();

private:
  friend class TDelphiCFGWriter;
  bool m_AlignFields = true;
  TFieldAlign m_RecordFieldAlign = fa8;
  QStringList m_CompilerWarnings;
  std::array<QString, 7> m_PlatformSDK;
};

// What the running action adds to the option model when the configuration file is written.
struct TCustomDelphiCompilerOptions::TCFGInputs {
  // The "OnGenerateCFG" event: the library path as the script left it, or nothing when no script ran.
  std::function<std::optional<QString>(const QString& libraryPath)> onGenerateCFG;
  TPlatformSDKType sdkType = ProjectSDK;
  QString sdkFile;
  QString sdkSysRoot;
  QString sdkLibPath;
  QString sdkFrameworkPath;
};


// The stored form: every setting a published property, in the project file's order.
class TDelphiCompilerOptions : public TCustomDelphiCompilerOptions {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "delphi.compileroptions")
  Q_PROPERTY(bool Optimisation READ GetOptimisation WRITE SetOptimisation)
  Q_PROPERTY(bool AlignFields READ GetAlignFields WRITE SetAlignFields)
  Q_PROPERTY(OrvDelphiTypes::TFieldAlign RecordFieldAlign READ GetRecordFieldAlign WRITE SetRecordFieldAlign)
  Q_PROPERTY(bool StackFrames READ GetStackFrames WRITE SetStackFrames)
  Q_PROPERTY(bool SafeDivide READ GetSafeDivide WRITE SetSafeDivide)
  Q_PROPERTY(bool VarStringChecks READ GetVarStringChecks WRITE SetVarStringChecks)
  Q_PROPERTY(bool BoolEval READ GetBoolEval WRITE SetBoolEval)
  Q_PROPERTY(bool ExtendedSyntax READ GetExtendedSyntax WRITE SetExtendedSyntax)
  Q_PROPERTY(bool TypedPointers READ GetTypedPointers WRITE SetTypedPointers)
  Q_PROPERTY(bool OpenStrings READ GetOpenStrings WRITE SetOpenStrings)
  Q_PROPERTY(bool HugeStrings READ GetHugeStrings WRITE SetHugeStrings)
  Q_PROPERTY(bool AssignableConst READ GetAssignableConst WRITE SetAssignableConst)
  Q_PROPERTY(bool StringChecks READ GetStringChecks WRITE SetStringChecks)
  Q_PROPERTY(bool RangeChecking READ GetRangeChecking WRITE SetRangeChecking)
  Q_PROPERTY(bool IOChecking READ GetIOChecking WRITE SetIOChecking)
  Q_PROPERTY(bool OverflowChecking READ GetOverflowChecking WRITE SetOverflowChecking)
  Q_PROPERTY(bool DebugInfo READ GetDebugInfo WRITE SetDebugInfo)
  Q_PROPERTY(bool LocalSymbols READ GetLocalSymbols WRITE SetLocalSymbols)
  Q_PROPERTY(bool ReferenceInfo READ GetReferenceInfo WRITE SetReferenceInfo)
  Q_PROPERTY(bool DefinitionsOnly READ GetDefinitionsOnly WRITE SetDefinitionsOnly)
  Q_PROPERTY(bool Assertions READ GetAssertions WRITE SetAssertions)
  Q_PROPERTY(bool UseDebugDCU READ GetUseDebugDCU WRITE SetUseDebugDCU)
  Q_PROPERTY(OrvDelphiTypes::TOrvInlining Inlining READ GetInlining WRITE SetInlining)
  Q_PROPERTY(bool ShowHints READ GetShowHints WRITE SetShowHints)
  Q_PROPERTY(bool ShowWarnings READ GetShowWarnings WRITE SetShowWarnings)
  Q_PROPERTY(int Mapfile READ GetMapfile WRITE SetMapfile)
  Q_PROPERTY(bool ConsoleApp READ GetConsoleApp WRITE SetConsoleApp)
  Q_PROPERTY(bool IncludeTD32 READ GetIncludeTD32 WRITE SetIncludeTD32)
  Q_PROPERTY(bool ExternalTD32 READ GetExternalTD32 WRITE SetExternalTD32)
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
  Q_PROPERTY(QString Conditionals READ GetConditionals WRITE SetConditionals)
  Q_PROPERTY(QString SearchPath READ GetSearchPath WRITE SetSearchPath)
  Q_PROPERTY(QString LibraryPath READ GetLibraryPath WRITE SetLibraryPath)
  Q_PROPERTY(QString UnitAliases READ GetUnitAliases WRITE SetUnitAliases)
  Q_PROPERTY(QString Packages READ GetPackages WRITE SetPackages)
  Q_PROPERTY(bool UsePackages READ GetUsePackages WRITE SetUsePackages)
  Q_PROPERTY(bool AlwaysUseDOFSearchPath READ GetAlwaysUseDOFSearchPath WRITE SetAlwaysUseDOFSearchPath)
  Q_PROPERTY(bool AlwaysUseDelphiLibraryPath READ GetAlwaysUseDelphiLibraryPath WRITE SetAlwaysUseDelphiLibraryPath)
  Q_PROPERTY(bool AlwaysUseConditionalsFromDOF READ GetAlwaysUseConditionalsFromDOF WRITE SetAlwaysUseConditionalsFromDOF)
  Q_PROPERTY(QStringList CompilerWarnings READ GetCompilerWarnings WRITE SetCompilerWarnings)
  Q_PROPERTY(QString NamespacePrefixes READ GetNamespacePrefixes WRITE SetNamespacePrefixes)
  Q_PROPERTY(QString DefaultNamespace READ GetDefaultNamespace WRITE SetDefaultNamespace)
  Q_PROPERTY(bool GenerateDocumentation READ GetGenerateDocumentation WRITE SetGenerateDocumentation)
  Q_PROPERTY(bool EmitRuntimeTypeInformation READ GetEmitRuntimeTypeInformation WRITE SetEmitRuntimeTypeInformation)
  Q_PROPERTY(OrvDelphiTypes::TFrameWorkType FrameworkType READ GetFrameworkType WRITE SetFrameworkType)
  Q_PROPERTY(QString CustomVCLStyles READ GetCustomVCLStyles WRITE SetCustomVCLStyles)
public:
  Q_INVOKABLE explicit TDelphiCompilerOptions(QObject* parent = nullptr) : TCustomDelphiCompilerOptions(parent) {}
};

// The name older project files may use; adds nothing.
class CompilerOptions : public TDelphiCompilerOptions {
  Q_OBJECT
public:
  Q_INVOKABLE explicit CompilerOptions(QObject* parent = nullptr) : TDelphiCompilerOptions(parent) {}
};

using IDelphiCompilerOptions = TCustomDelphiCompilerOptions;

// The library path a generation and platform get from outside the project: the IDE's (registry) when the
// Delphi options say so or are not registered, else the options' own.
QString GlobalLibraryPath(TCompilerVersion version, TPlatform platform);
