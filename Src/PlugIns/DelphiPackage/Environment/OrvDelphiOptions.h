/*
 * Declares the options object that holds the Delphi settings, and the free functions through which
 * other code reaches it. Each library path is a slot addressed by generation and platform; the
 * many published properties are thin accessors onto those slots, so they all share one check, one
 * cache and one modified flag. A slot or the resource compiler may be unset, and then a const
 * getter fills it from the registry on first use. Register the service before calling
 * DelphiOptions; until then callers are told to use the registry. Start-up flags live apart from
 * the object in a global array.
 */
#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <array>
#include <memory>
#include <optional>

// Forward declarations are enough, because these types appear here only as pointers, references, a
// shared_ptr and the return type of a declared function. A source file that calls Registry() or
// uses the stores needs the full headers.
class IOrvOptionsStore;
class TOrvOptionsService;
class TOrvRegistryStore;

// The options key of the Delphi settings in the options file.
inline constexpr const char* kDelphiOptionsKey = "BorlandDelphi";

// Per generation: whether start-up detection imports the IDE's environment variables.
extern std::array<bool, kCompilerVersionCount> StartupEnvVarFlags;

// Fills StartupEnvVarFlags from the store's "BorlandDelphi" values (every flag
// False first; a flag reads True for "True" in any case or "1", anything else
// is False). A null store leaves them all False.
void GetSomeOptions(IOrvOptionsStore* store);

// One published library path: the platform's getter and setter at a fixed generation.
#define ORV_DELPHI_LIBRARY_PATH(Key, Version, Platform)                   \
  QString Get##Key() const { return GetLibraryPath(Version, Platform); } \
  void Set##Key(const QString& value) { SetLibraryPath(Version, Platform, value); }

// The global Delphi settings: library paths per generation and platform, the
// start-up flags, version-resource defaults, the default generation and the
// Microsoft resource compiler.
class TOrvDelphiOptions : public TOrvOptionsObject {
  Q_OBJECT
  Q_PROPERTY(bool UseRegForLibraryPath READ GetUseReg WRITE SetUseReg)
  Q_PROPERTY(int DefaultCodePage READ GetDefaultCodePage WRITE SetDefaultCodePage)
  Q_PROPERTY(int DefaultLocale READ GetDefaultLocale WRITE SetDefaultLocale)
  Q_PROPERTY(OrvDelphiTypes::TCompilerVersion DefaultCompilerVersion READ GetDefaultCompilerVersion WRITE
                 SetDefaultCompilerVersion)
  Q_PROPERTY(QString ResourceCompilerLocation READ GetResourceCompilerLocation WRITE SetResourceCompilerLocation)
  // Each stored library path under its key, in the save order, and the OSX32
  // paths of Delphi 12 and 13, which are published but neither stored nor used.
  Q_PROPERTY(QString BCB3LibraryPath READ GetBCB3LibraryPath WRITE SetBCB3LibraryPath)
  Q_PROPERTY(QString BCB4LibraryPath READ GetBCB4LibraryPath WRITE SetBCB4LibraryPath)
  Q_PROPERTY(QString BCB5LibraryPath READ GetBCB5LibraryPath WRITE SetBCB5LibraryPath)
  Q_PROPERTY(QString BCB6LibraryPath READ GetBCB6LibraryPath WRITE SetBCB6LibraryPath)
  Q_PROPERTY(QString D3LibraryPath READ GetD3LibraryPath WRITE SetD3LibraryPath)
  Q_PROPERTY(QString D4LibraryPath READ GetD4LibraryPath WRITE SetD4LibraryPath)
  Q_PROPERTY(QString D5LibraryPath READ GetD5LibraryPath WRITE SetD5LibraryPath)
  Q_PROPERTY(QString D6LibraryPath READ GetD6LibraryPath WRITE SetD6LibraryPath)
  Q_PROPERTY(QString D7LibraryPath READ GetD7LibraryPath WRITE SetD7LibraryPath)
  Q_PROPERTY(QString D2005LibraryPath READ GetD2005LibraryPath WRITE SetD2005LibraryPath)
  Q_PROPERTY(QString D2006LibraryPath READ GetD2006LibraryPath WRITE SetD2006LibraryPath)
  Q_PROPERTY(QString D2007LibraryPath READ GetD2007LibraryPath WRITE SetD2007LibraryPath)
  Q_PROPERTY(QString D2009LibraryPath READ GetD2009LibraryPath WRITE SetD2009LibraryPath)
  Q_PROPERTY(QString D2010LibraryPath READ GetD2010LibraryPath WRITE SetD2010LibraryPath)
  Q_PROPERTY(QString DXELibraryPath READ GetDXELibraryPath WRITE SetDXELibraryPath)
  Q_PROPERTY(QString DXE2LibraryPath READ GetDXE2LibraryPath WRITE SetDXE2LibraryPath)
  Q_PROPERTY(QString DXE2LibraryPathWin64 READ GetDXE2LibraryPathWin64 WRITE SetDXE2LibraryPathWin64)
  Q_PROPERTY(QString DXE2LibraryPathOSX32 READ GetDXE2LibraryPathOSX32 WRITE SetDXE2LibraryPathOSX32)
  Q_PROPERTY(QString DXE3LibraryPath READ GetDXE3LibraryPath WRITE SetDXE3LibraryPath)
  Q_PROPERTY(QString DXE3LibraryPathWin64 READ GetDXE3LibraryPathWin64 WRITE SetDXE3LibraryPathWin64)
  Q_PROPERTY(QString DXE3LibraryPathOSX32 READ GetDXE3LibraryPathOSX32 WRITE SetDXE3LibraryPathOSX32)
  Q_PROPERTY(QString DXE4LibraryPath READ GetDXE4LibraryPath WRITE SetDXE4LibraryPath)
  Q_PROPERTY(QString DXE4LibraryPathWin64 READ GetDXE4LibraryPathWin64 WRITE SetDXE4LibraryPathWin64)
  Q_PROPERTY(QString DXE4LibraryPathOSX32 READ GetDXE4LibraryPathOSX32 WRITE SetDXE4LibraryPathOSX32)
  Q_PROPERTY(QString DXE5LibraryPath READ GetDXE5LibraryPath WRITE SetDXE5LibraryPath)
  Q_PROPERTY(QString DXE5LibraryPathWin64 READ GetDXE5LibraryPathWin64 WRITE SetDXE5LibraryPathWin64)
  Q_PROPERTY(QString DXE5LibraryPathOSX32 READ GetDXE5LibraryPathOSX32 WRITE SetDXE5LibraryPathOSX32)
  Q_PROPERTY(QString DXE6LibraryPath READ GetDXE6LibraryPath WRITE SetDXE6LibraryPath)
  Q_PROPERTY(QString DXE6LibraryPathWin64 READ GetDXE6LibraryPathWin64 WRITE SetDXE6LibraryPathWin64)
  Q_PROPERTY(QString DXE6LibraryPathOSX32 READ GetDXE6LibraryPathOSX32 WRITE SetDXE6LibraryPathOSX32)
  Q_PROPERTY(QString DXE7LibraryPath READ GetDXE7LibraryPath WRITE SetDXE7LibraryPath)
  Q_PROPERTY(QString DXE7LibraryPathWin64 READ GetDXE7LibraryPathWin64 WRITE SetDXE7LibraryPathWin64)
  Q_PROPERTY(QString DXE7LibraryPathOSX32 READ GetDXE7LibraryPathOSX32 WRITE SetDXE7LibraryPathOSX32)
  Q_PROPERTY(QString DXE8LibraryPath READ GetDXE8LibraryPath WRITE SetDXE8LibraryPath)
  Q_PROPERTY(QString DXE8LibraryPathWin64 READ GetDXE8LibraryPathWin64 WRITE SetDXE8LibraryPathWin64)
  Q_PROPERTY(QString DXE8LibraryPathOSX32 READ GetDXE8LibraryPathOSX32 WRITE SetDXE8LibraryPathOSX32)
  Q_PROPERTY(QString D10SeattleLibraryPath READ GetD10SeattleLibraryPath WRITE SetD10SeattleLibraryPath)
  Q_PROPERTY(QString D10SeattleLibraryPathWin64 READ GetD10SeattleLibraryPathWin64 WRITE SetD10SeattleLibraryPathWin64)
  Q_PROPERTY(QString D10SeattleLibraryPathOSX32 READ GetD10SeattleLibraryPathOSX32 WRITE SetD10SeattleLibraryPathOSX32)
  Q_PROPERTY(QString D10BerlinLibraryPath READ GetD10BerlinLibraryPath WRITE SetD10BerlinLibraryPath)
  Q_PROPERTY(QString D10BerlinLibraryPathWin64 READ GetD10BerlinLibraryPathWin64 WRITE SetD10BerlinLibraryPathWin64)
  Q_PROPERTY(QString D10BerlinLibraryPathOSX32 READ GetD10BerlinLibraryPathOSX32 WRITE SetD10BerlinLibraryPathOSX32)
  Q_PROPERTY(QString D10TokyoLibraryPath READ GetD10TokyoLibraryPath WRITE SetD10TokyoLibraryPath)
  Q_PROPERTY(QString D10TokyoLibraryPathWin64 READ GetD10TokyoLibraryPathWin64 WRITE SetD10TokyoLibraryPathWin64)
  Q_PROPERTY(QString D10TokyoLibraryPathOSX32 READ GetD10TokyoLibraryPathOSX32 WRITE SetD10TokyoLibraryPathOSX32)
  Q_PROPERTY(QString D10TokyoLibraryPathLinux64 READ GetD10TokyoLibraryPathLinux64 WRITE SetD10TokyoLibraryPathLinux64)
  Q_PROPERTY(QString D10RioLibraryPath READ GetD10RioLibraryPath WRITE SetD10RioLibraryPath)
  Q_PROPERTY(QString D10RioLibraryPathWin64 READ GetD10RioLibraryPathWin64 WRITE SetD10RioLibraryPathWin64)
  Q_PROPERTY(QString D10RioLibraryPathOSX32 READ GetD10RioLibraryPathOSX32 WRITE SetD10RioLibraryPathOSX32)
  Q_PROPERTY(QString D10RioLibraryPathOSX64 READ GetD10RioLibraryPathOSX64 WRITE SetD10RioLibraryPathOSX64)
  Q_PROPERTY(QString D10RioLibraryPathLinux64 READ GetD10RioLibraryPathLinux64 WRITE SetD10RioLibraryPathLinux64)
  Q_PROPERTY(QString D10SydneyLibraryPath READ GetD10SydneyLibraryPath WRITE SetD10SydneyLibraryPath)
  Q_PROPERTY(QString D10SydneyLibraryPathWin64 READ GetD10SydneyLibraryPathWin64 WRITE SetD10SydneyLibraryPathWin64)
  Q_PROPERTY(QString D10SydneyLibraryPathOSX32 READ GetD10SydneyLibraryPathOSX32 WRITE SetD10SydneyLibraryPathOSX32)
  Q_PROPERTY(QString D10SydneyLibraryPathOSX64 READ GetD10SydneyLibraryPathOSX64 WRITE SetD10SydneyLibraryPathOSX64)
  Q_PROPERTY(QString D10SydneyLibraryPathLinux64 READ GetD10SydneyLibraryPathLinux64 WRITE SetD10SydneyLibraryPathLinux64)
  Q_PROPERTY(QString D11LibraryPath READ GetD11LibraryPath WRITE SetD11LibraryPath)
  Q_PROPERTY(QString D11LibraryPathWin64 READ GetD11LibraryPathWin64 WRITE SetD11LibraryPathWin64)
  Q_PROPERTY(QString D11LibraryPathOSX32 READ GetD11LibraryPathOSX32 WRITE SetD11LibraryPathOSX32)
  Q_PROPERTY(QString D11LibraryPathOSX64 READ GetD11LibraryPathOSX64 WRITE SetD11LibraryPathOSX64)
  Q_PROPERTY(QString D11LibraryPathOSXArm64 READ GetD11LibraryPathOSXArm64 WRITE SetD11LibraryPathOSXArm64)
  Q_PROPERTY(QString D11LibraryPathLinux64 READ GetD11LibraryPathLinux64 WRITE SetD11LibraryPathLinux64)
  Q_PROPERTY(QString D12LibraryPath READ GetD12LibraryPath WRITE SetD12LibraryPath)
  Q_PROPERTY(QString D12LibraryPathWin64 READ GetD12LibraryPathWin64 WRITE SetD12LibraryPathWin64)
  Q_PROPERTY(QString D12LibraryPathWin64x READ GetD12LibraryPathWin64x WRITE SetD12LibraryPathWin64x)
  Q_PROPERTY(QString D12LibraryPathOSX32 READ GetD12LibraryPathOSX32 WRITE SetD12LibraryPathOSX32)
  Q_PROPERTY(QString D12LibraryPathOSX64 READ GetD12LibraryPathOSX64 WRITE SetD12LibraryPathOSX64)
  Q_PROPERTY(QString D12LibraryPathOSXArm64 READ GetD12LibraryPathOSXArm64 WRITE SetD12LibraryPathOSXArm64)
  Q_PROPERTY(QString D12LibraryPathLinux64 READ GetD12LibraryPathLinux64 WRITE SetD12LibraryPathLinux64)
  Q_PROPERTY(QString D13LibraryPath READ GetD13LibraryPath WRITE SetD13LibraryPath)
  Q_PROPERTY(QString D13LibraryPathWin64 READ GetD13LibraryPathWin64 WRITE SetD13LibraryPathWin64)
  Q_PROPERTY(QString D13LibraryPathWin64x READ GetD13LibraryPathWin64x WRITE SetD13LibraryPathWin64x)
  Q_PROPERTY(QString D13LibraryPathOSX32 READ GetD13LibraryPathOSX32 WRITE SetD13LibraryPathOSX32)
  Q_PROPERTY(QString D13LibraryPathOSX64 READ GetD13LibraryPathOSX64 WRITE SetD13LibraryPathOSX64)
  Q_PROPERTY(QString D13LibraryPathOSXArm64 READ GetD13LibraryPathOSXArm64 WRITE SetD13LibraryPathOSXArm64)
  Q_PROPERTY(QString D13LibraryPathLinux64 READ GetD13LibraryPathLinux64 WRITE SetD13LibraryPathLinux64)
public:
  // Leaves m_registry null, so each registry read builds a default store. Q_INVOKABLE lets Qt
  // create the object through its meta-object; the parent, if given, owns it as usual.
  Q_INVOKABLE explicit TOrvDelphiOptions(QObject* parent = nullptr);
  // The same, reading the IDEs' library paths from the given registry.
  TOrvDelphiOptions(const TOrvRegistryStore& registry, QObject* parent = nullptr);

  // DelphiOptions() finds the instance by this name together with the category below. If either is
  // changed here alone, the lookup gives null, and callers then behave as if the registry were to
  // be used for library paths.
  QString GetName() const override { return QStringLiteral("Embarcadero Delphi"); }
  QString GetCategory() const override { return QStringLiteral("Compilers"); }
  // The same constant GetSomeOptions reads with, so the flags saved by this object are the ones
  // start-up picks up.
  QString GetOptionKey() const override { return QLatin1String(kDelphiOptionsKey); }
  int GetOptionType() const override { return 0; }
  // Three names separated by bars, with a bar at both ends as well; keep the outer ones when
  // adding a name.
  QString GetScriptOptionsName() const override { return QStringLiteral("|Delphi|Borland Delphi|Embarcadero Delphi|"); }

  // Replaces the simple settings with stored values or defaults, but leaves detection and IDE
  // paths for later by clearing their slots. Stored paths are read only when UseRegForLibraryPath
  // is off; otherwise the path slots stay as they are.
  void LoadOptions() override;
  // Not a plain dump of the fields: it asks the getters for the resource compiler and, when the
  // registry is not used, for each stored path. A save can therefore search for RC.exe and read
  // the registry.
  void SaveOptions() override;

  // One platform's path of a generation; std::out_of_range ("Invalid compiler
  // version for Win64 library path", ...) below the platform's first generation.
  QString GetLibraryPath(TCompilerVersion version, TPlatform platform) const;
  // Throws for the same pairs as the getter and marks the options as modified only when the value
  // differs from the present one. Setting one unset path first resolves all unset paths, because
  // the comparison goes through the getter.
  void SetLibraryPath(TCompilerVersion version, TPlatform platform, const QString& value);
  // Win32 has no lower limit, so this one does not throw. The getters below do when the generation
  // is older than their platform: Win64 starts at XE2, Win64x at Delphi 12.
  QString GetWin32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win32); }
  QString GetWin64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win64); }
  QString GetWin64xLibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win64x); }
  // Accepted from XE2 up to Delphi 13. For Delphi 12 and 13 it returns an empty string unless a
  // value was set in this session, because that pair is not read from the registry or the options
  // file.
  QString GetOSX32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSX32); }
  // Starts at Delphi10_3, so Delphi10Tokyo throws here although it has an OSX32 path.
  QString GetOSX64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSX64); }
  // Starts at Delphi11; Delphi10_4 throws although it has an OSX64 path.
  QString GetOSXArm64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSXARM64); }
  // Starts at Delphi10Tokyo, one generation before OSX64.
  QString GetLinux64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Linux64); }

  bool GetUseReg() const { return m_useReg; }
  // Changes the switch and leaves the path slots alone. After turning it off, a path nobody has
  // set or loaded still comes from the IDE's registry value on first request, so the user starts
  // from the IDE's paths and not from blanks.
  void SetUseReg(bool value);
  int GetDefaultCodePage() const { return m_codePage; }
  // Takes the number as it is, without looking it up in the code page table; CodePageToString
  // gives an empty name for one it lacks.
  void SetDefaultCodePage(int value);
  int GetDefaultLocale() const { return m_locale; }
  // Takes a decimal or hex LCID as a plain int. The value is not checked against WindowsLocales().
  void SetDefaultLocale(int value);
  TCompilerVersion GetDefaultCompilerVersion() const { return m_defaultVersion; }
  // Saved by name and not by ordinal, so the value must be a real generation for the next load to
  // find it again.
  void SetDefaultCompilerVersion(TCompilerVersion value);
  // Const, yet the first call after a load may read the registry and test files on disk. The
  // answer, even an empty one, is then kept until it is set or loaded again.
  QString GetResourceCompilerLocation() const;
  // An empty string is a value like any other here: it fills the slot and so stops detection.
  void SetResourceCompilerLocation(const QString& value);
  // Indexes the array directly, so the version must be a generation's ordinal. The int overload
  // for scripts tests the range before it comes here.
  bool GetReadEnvironmentVars(TCompilerVersion version) const { return m_readEnv[size_t(version)]; }
  // Affects this object only. StartupEnvVarFlags keeps what GetSomeOptions read from the store, so
  // a change has to be saved and read again before it shows there.
  void SetReadEnvironmentVars(TCompilerVersion version, bool value);
  // The same for scripts (cvDelphi11 ...): a number that is no generation is a
  // script error, "Invalid compiler version : " and the number.
  Q_INVOKABLE bool GetReadEnvironmentVars(int version) const;
  // After a bad number no flag changes and the options are not marked as modified. The range is 0
  // up to kCompilerVersionCount - 1.
  Q_INVOKABLE void SetReadEnvironmentVars(int version, bool value);

  // Each line makes the getter and setter that the property of the same name refers to:
  // BCB3LibraryPath gives GetBCB3LibraryPath and SetBCB3LibraryPath. Each pair listed passes the
  // platform check, so these accessors do not throw. A new generation needs its properties above,
  // its lines here and its platforms in StoredPlatforms; without the last, its paths would be
  // published but neither loaded nor saved.
  ORV_DELPHI_LIBRARY_PATH(BCB3LibraryPath, BCB3, Win32)
  ORV_DELPHI_LIBRARY_PATH(BCB4LibraryPath, BCB4, Win32)
  ORV_DELPHI_LIBRARY_PATH(BCB5LibraryPath, BCB5, Win32)
  ORV_DELPHI_LIBRARY_PATH(BCB6LibraryPath, BCB6, Win32)
  ORV_DELPHI_LIBRARY_PATH(D3LibraryPath, Delphi3, Win32)
  ORV_DELPHI_LIBRARY_PATH(D4LibraryPath, Delphi4, Win32)
  ORV_DELPHI_LIBRARY_PATH(D5LibraryPath, Delphi5, Win32)
  ORV_DELPHI_LIBRARY_PATH(D6LibraryPath, Delphi6, Win32)
  ORV_DELPHI_LIBRARY_PATH(D7LibraryPath, Delphi7, Win32)
  ORV_DELPHI_LIBRARY_PATH(D2005LibraryPath, Delphi2005, Win32)
  ORV_DELPHI_LIBRARY_PATH(D2006LibraryPath, Delphi2006, Win32)
  ORV_DELPHI_LIBRARY_PATH(D2007LibraryPath, Delphi2007, Win32)
  ORV_DELPHI_LIBRARY_PATH(D2009LibraryPath, Delphi2009, Win32)
  ORV_DELPHI_LIBRARY_PATH(D2010LibraryPath, Delphi2010, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXELibraryPath, DelphiXE, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE2LibraryPath, DelphiXE2, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE2LibraryPathWin64, DelphiXE2, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE2LibraryPathOSX32, DelphiXE2, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE3LibraryPath, DelphiXE3, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE3LibraryPathWin64, DelphiXE3, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE3LibraryPathOSX32, DelphiXE3, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE4LibraryPath, DelphiXE4, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE4LibraryPathWin64, DelphiXE4, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE4LibraryPathOSX32, DelphiXE4, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE5LibraryPath, DelphiXE5, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE5LibraryPathWin64, DelphiXE5, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE5LibraryPathOSX32, DelphiXE5, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE6LibraryPath, DelphiXE6, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE6LibraryPathWin64, DelphiXE6, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE6LibraryPathOSX32, DelphiXE6, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE7LibraryPath, DelphiXE7, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE7LibraryPathWin64, DelphiXE7, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE7LibraryPathOSX32, DelphiXE7, OSX32)
  ORV_DELPHI_LIBRARY_PATH(DXE8LibraryPath, DelphiXE8, Win32)
  ORV_DELPHI_LIBRARY_PATH(DXE8LibraryPathWin64, DelphiXE8, Win64)
  ORV_DELPHI_LIBRARY_PATH(DXE8LibraryPathOSX32, DelphiXE8, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10SeattleLibraryPath, Delphi10Seattle, Win32)
  ORV_DELPHI_LIBRARY_PATH(D10SeattleLibraryPathWin64, Delphi10Seattle, Win64)
  ORV_DELPHI_LIBRARY_PATH(D10SeattleLibraryPathOSX32, Delphi10Seattle, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10BerlinLibraryPath, Delphi10Berlin, Win32)
  ORV_DELPHI_LIBRARY_PATH(D10BerlinLibraryPathWin64, Delphi10Berlin, Win64)
  ORV_DELPHI_LIBRARY_PATH(D10BerlinLibraryPathOSX32, Delphi10Berlin, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10TokyoLibraryPath, Delphi10Tokyo, Win32)
  ORV_DELPHI_LIBRARY_PATH(D10TokyoLibraryPathWin64, Delphi10Tokyo, Win64)
  ORV_DELPHI_LIBRARY_PATH(D10TokyoLibraryPathOSX32, Delphi10Tokyo, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10TokyoLibraryPathLinux64, Delphi10Tokyo, Linux64)
  ORV_DELPHI_LIBRARY_PATH(D10RioLibraryPath, Delphi10_3, Win32)
  ORV_DELPHI_LIBRARY_PATH(D10RioLibraryPathWin64, Delphi10_3, Win64)
  ORV_DELPHI_LIBRARY_PATH(D10RioLibraryPathOSX32, Delphi10_3, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10RioLibraryPathOSX64, Delphi10_3, OSX64)
  ORV_DELPHI_LIBRARY_PATH(D10RioLibraryPathLinux64, Delphi10_3, Linux64)
  ORV_DELPHI_LIBRARY_PATH(D10SydneyLibraryPath, Delphi10_4, Win32)
  ORV_DELPHI_LIBRARY_PATH(D10SydneyLibraryPathWin64, Delphi10_4, Win64)
  ORV_DELPHI_LIBRARY_PATH(D10SydneyLibraryPathOSX32, Delphi10_4, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D10SydneyLibraryPathOSX64, Delphi10_4, OSX64)
  ORV_DELPHI_LIBRARY_PATH(D10SydneyLibraryPathLinux64, Delphi10_4, Linux64)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPath, Delphi11, Win32)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPathWin64, Delphi11, Win64)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPathOSX32, Delphi11, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPathOSX64, Delphi11, OSX64)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPathOSXArm64, Delphi11, OSXARM64)
  ORV_DELPHI_LIBRARY_PATH(D11LibraryPathLinux64, Delphi11, Linux64)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPath, Delphi12, Win32)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathWin64, Delphi12, Win64)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathWin64x, Delphi12, Win64x)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathOSX32, Delphi12, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathOSX64, Delphi12, OSX64)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathOSXArm64, Delphi12, OSXARM64)
  ORV_DELPHI_LIBRARY_PATH(D12LibraryPathLinux64, Delphi12, Linux64)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPath, Delphi13, Win32)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathWin64, Delphi13, Win64)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathWin64x, Delphi13, Win64x)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathOSX32, Delphi13, OSX32)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathOSX64, Delphi13, OSX64)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathOSXArm64, Delphi13, OSXARM64)
  ORV_DELPHI_LIBRARY_PATH(D13LibraryPathLinux64, Delphi13, Linux64)


  // The stored (version, platform) pairs with their keys, in the save order.
  struct TStoredPath {
    // Together with the platform this is the index into m_paths.
    TCompilerVersion version;
    TPlatform platform;
    // The name in the options file, made of prefix, "LibraryPath" and platform suffix: Delphi10_3
    // with OSX64 is "D10RioLibraryPathOSX64". It equals the name of the published property.
    QString key;
  };
  // Built once on the first call and then shared. Loading, saving and the registry read all walk
  // this one list, so a pair added to it is covered by all three.
  static const QList<TStoredPath>& StoredPaths();
  // RC.exe of the newest registered Visual Studio; empty when none is found.
  static QString DetectMicrosoftResourceCompiler(const TOrvRegistryStore& registry);

private:
  // The IDEs' values for every path not set or loaded, from one read of the registry.
  void ReadRegistryPaths() const;
  // Returned by value: a copy of the store given to the constructor, or a new default store when
  // none was given.
  TOrvRegistryStore Registry() const;

  // Also the default when nothing is stored. While it is True, library paths are neither loaded
  // nor saved, and GetDelphiLibraryPath returns empty strings.
  bool m_useReg = true;
  // Indexed by ordinal, all False at first. Only generations with a flag key in the compiler table
  // are loaded and saved.
  std::array<bool, kCompilerVersionCount> m_readEnv{};
  // Unset: the IDE's registry value, read when a path is first asked for, so
  // that loading the package reads no registry for options nobody looks at.
  mutable std::array<std::array<std::optional<QString>, 7>, kCompilerVersionCount> m_paths;
  // LoadOptions repeats this number as its fallback, so change both together.
  int m_codePage = 1252;
  // Hex 0C09, "English (Australia)" in the locale table. LoadOptions has the same fallback.
  int m_locale = 3081;
  // Holds only until LoadOptions runs, which takes the stored name or its own fallback.
  TCompilerVersion m_defaultVersion = Delphi10_3;
  // Unset after a load without "ResCompiler": detected when first asked for.
  mutable std::optional<QString> m_resCompiler = QString();
  // Const and shared, so no accessor can alter the store the paths are read from.
  std::shared_ptr<const TOrvRegistryStore> m_registry;  // null: the environment's
};

#undef ORV_DELPHI_LIBRARY_PATH

// The package's options service, taken at registration.
void SetDelphiOptionsService(const TOrvOptionsService* service);
// The registered instance, or null.
TOrvDelphiOptions* DelphiOptions();
// True when there is no instance.
bool UseRegistryForLibraryPath();
// The stored path of a pair as the option pages and the writer see it; empty
// when the registry is used or the generation has no such path. Never throws.
QString GetDelphiLibraryPath(TCompilerVersion version, TPlatform platform);
