#pragma once

#include "Core/Sdk/OrvOptions.h"
#include "PlugIns/DelphiPackage/OrvDelphiTypes.h"

#include <array>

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
public:
  Q_INVOKABLE explicit TOrvDelphiOptions(QObject* parent = nullptr);
  // The same, reading the IDEs' library paths from the given registry.
  TOrvDelphiOptions(const TOrvRegistryStore& registry, QObject* parent = nullptr);

  QString GetName() const override { return QStringLiteral("Embarcadero Delphi"); }
  QString GetCategory() const override { return QStringLiteral("Compilers"); }
  QString GetOptionKey() const override { return QLatin1String(kDelphiOptionsKey); }
  int GetOptionType() const override { return 0; }
  static QString GetScriptOptionsName() { return QStringLiteral("|Delphi|Borland Delphi|Embarcadero Delphi|"); }

  void LoadOptions() override;
  void SaveOptions() override;

  // One platform's path of a generation; std::out_of_range ("Invalid compiler
  // version for Win64 library path", ...) below the platform's first generation.
  QString GetLibraryPath(TCompilerVersion version, TPlatform platform) const;
  void SetLibraryPath(TCompilerVersion version, TPlatform platform, const QString& value);
  QString GetWin32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win32); }
  QString GetWin64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win64); }
  QString GetWin64xLibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Win64x); }
  QString GetOSX32LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSX32); }
  QString GetOSX64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSX64); }
  QString GetOSXArm64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, OSXARM64); }
  QString GetLinux64LibraryPath(TCompilerVersion v) const { return GetLibraryPath(v, Linux64); }

  bool GetUseReg() const { return m_useReg; }
  void SetUseReg(bool value);
  int GetDefaultCodePage() const { return m_codePage; }
  void SetDefaultCodePage(int value);
  int GetDefaultLocale() const { return m_locale; }
  void SetDefaultLocale(int value);
  TCompilerVersion GetDefaultCompilerVersion() const { return m_defaultVersion; }
  void SetDefaultCompilerVersion(TCompilerVersion value);
  QString GetResourceCompilerLocation() const { return m_resCompiler; }
  void SetResourceCompilerLocation(const QString& value);
  bool GetReadEnvironmentVars(TCompilerVersion version) const { return m_readEnv[size_t(version)]; }
  void SetReadEnvironmentVars(TCompilerVersion version, bool value);

  // The stored (version, platform) pairs with their keys, in the save order.
  struct TStoredPath {
    TCompilerVersion version;
    TPlatform platform;
    QString key;
  };
  static const QList<TStoredPath>& StoredPaths();
  // RC.exe of the newest registered Visual Studio; empty when none is found.
  static QString DetectMicrosoftResourceCompiler(const TOrvRegistryStore& registry);

private:
  void Init(const TOrvRegistryStore& registry);

  bool m_useReg = true;
  std::array<bool, kCompilerVersionCount> m_readEnv{};
  std::array<std::array<QString, 7>, kCompilerVersionCount> m_paths;
  int m_codePage = 1252;
  int m_locale = 3081;
  TCompilerVersion m_defaultVersion = Delphi10_3;
  QString m_resCompiler;
};

// The package's options service, taken at registration.
void SetDelphiOptionsService(const TOrvOptionsService* service);
// The registered instance, or null.
TOrvDelphiOptions* DelphiOptions();
// True when there is no instance.
bool UseRegistryForLibraryPath();
// The stored path of a pair as the option pages and the writer see it; empty
// when the registry is used or the generation has no such path. Never throws.
QString GetDelphiLibraryPath(TCompilerVersion version, TPlatform platform);
