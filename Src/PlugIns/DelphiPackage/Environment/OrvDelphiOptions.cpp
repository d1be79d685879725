/*
 * Loads, holds and saves the global Delphi settings, and offers the rest of the package
 * null-tolerant access to them. Library paths and the resource compiler are filled lazily: an
 * unset slot means "not asked for yet", and the first getter call reads the registry and keeps the
 * answer. LoadOptions therefore decides which slots are set and which are cleared, and SaveOptions
 * goes through the getters so that pending values are resolved before they are written. The
 * start-up flags are a separate global array, filled straight from the store without an options
 * object. The free functions at the end reach the registered instance through the service pointer,
 * which must be set first.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLibraryPaths.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiUtils.h"

#include <QFileInfo>
#include <QJSEngine>

#include <stdexcept>

std::array<bool, kCompilerVersionCount> StartupEnvVarFlags{};

void GetSomeOptions(IOrvOptionsStore* store) {
  // Cleared before the null test, so flags from an earlier call cannot survive a call without a
  // store.
  StartupEnvVarFlags.fill(false);
  if (!store) return;
  // The options objects' Boolean form, not the INI class's (which reads "True" as False).
  const QMap<QString, QString> values = store->ReadKey(QLatin1String(kDelphiOptionsKey));
  for (const TCompilerVersionInfo& info : CompilerVersionTable()) {
    // A generation without a flag key has no such setting and stays False.
    if (!info.envFlagKey) continue;
    // A missing key gives an empty text here, which the comparison below reads as False.
    const QString text = values.value(QLatin1String(info.envFlagKey)).trimmed();
    StartupEnvVarFlags[size_t(info.version)] =
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
  }
}

namespace {

// The generations whose library paths are kept, their key prefixes and platforms,
// in the save order. D12/D13 keep no OSX32 path although their IDEs list one.
struct TPathRow {
  TCompilerVersion first;
  TCompilerVersion last;
  QList<TPlatform> platforms;
};

// The first part of the stored key and of the published property name. Options files already hold
// these strings, so changing one would leave the paths saved under it unread.
QString KeyPrefix(TCompilerVersion v) {
  switch (v) {
    case Delphi10Seattle: return QStringLiteral("D10Seattle");
    case Delphi10Berlin: return QStringLiteral("D10Berlin");
    case Delphi10Tokyo: return QStringLiteral("D10Tokyo");
    case Delphi10_3: return QStringLiteral("D10Rio");
    case Delphi10_4: return QStringLiteral("D10Sydney");
    case DelphiXE: return QStringLiteral("DXE");
    default: break;
  }
  // BCB5 gives 3 + 2, so "BCB5".
  if (v >= BCB3 && v <= BCB6) return QStringLiteral("BCB%1").arg(3 + v - BCB3);
  if (v <= Delphi7) return QStringLiteral("D%1").arg(3 + v);
  // DelphiXE5 is three after DelphiXE2 and gives 2 + 3, so "DXE5". DelphiXE has no number and
  // needs its own case above.
  if (v >= DelphiXE2 && v <= DelphiXE8) return QStringLiteral("DXE%1").arg(2 + v - DelphiXE2);
  // Delphi2005 .. Delphi2010, Delphi11 .. Delphi13: the display name's number.
  return QLatin1Char('D') + CompilerVersionDisplayName(v).section(QLatin1Char(' '), 1, 1);
}

QString PlatformSuffix(TPlatform p) {
  switch (p) {
    // Win32 adds nothing, so its key is the plain one, such as "DXE2LibraryPath" beside
    // "DXE2LibraryPathWin64".
    case Win32: return {};
    case Win64: return QStringLiteral("Win64");
    case Win64x: return QStringLiteral("Win64x");
    case OSX32: return QStringLiteral("OSX32");
    case OSX64: return QStringLiteral("OSX64");
    case OSXARM64: return QStringLiteral("OSXArm64");
    case Linux64: return QStringLiteral("Linux64");
  }
  return {};
}

// The platforms a generation's stored paths cover, in the save order.
QList<TPlatform> StoredPlatforms(TCompilerVersion v) {
  // Tested before the ranges below, which would otherwise give it a platform.
  if (v == BCB7) return {};
  if (v < DelphiXE2) return {Win32};
  if (v <= Delphi10Berlin) return {Win32, Win64, OSX32};
  if (v == Delphi10Tokyo) return {Win32, Win64, OSX32, Linux64};
  if (v <= Delphi10_4) return {Win32, Win64, OSX32, OSX64, Linux64};
  if (v == Delphi11) return {Win32, Win64, OSX32, OSX64, OSXARM64, Linux64};
  return {Win32, Win64, Win64x, OSX64, OSXARM64, Linux64};
}

// The first generation with each platform, and the message below it.
void CheckPlatform(TCompilerVersion v, TPlatform p) {
  // Throws when the generation lies before the platform's first one or after Delphi 13. Delphi11
  // with Win64x is refused because Win64x starts at Delphi12, while Delphi12 with OSX32 passes
  // although that path is not stored.
  TCompilerVersion first = Delphi3;
  switch (p) {
    case Win32: return;
    case Win64: case OSX32: first = DelphiXE2; break;
    case Win64x: first = Delphi12; break;
    case OSX64: first = Delphi10_3; break;
    case OSXARM64: first = Delphi11; break;
    case Linux64: first = Delphi10Tokyo; break;
  }
  if (v < first || v > Delphi13)
    throw std::out_of_range(
        QStringLiteral("Invalid compiler version for %1 library path").arg(PlatformSuffix(p)).toStdString());
}

// An equal value returns early, so assigning what is already there does not mark the options as
// modified. Field and value must have the same type, since T is deduced from both.
template <class T>
void SetChanged(TOrvOptionsObject& options, T& field, const T& value) {
  if (field == value) return;
  field = value;
  options.SetModified(true);
}

// Borrowed, not owned; null until SetDelphiOptionsService is called.
const TOrvOptionsService* g_service = nullptr;

}  // namespace

const QList<TOrvDelphiOptions::TStoredPath>& TOrvDelphiOptions::StoredPaths() {
  static const QList<TStoredPath> paths = [] {
    QList<TStoredPath> list;
    // Spelled out because the save order puts the C++Builder generations first, whereas their
    // ordinals follow Delphi 7.
    QList<TCompilerVersion> order;
    for (int v = BCB3; v <= BCB6; ++v) order << TCompilerVersion(v);
    for (int v = Delphi3; v <= Delphi7; ++v) order << TCompilerVersion(v);
    for (int v = Delphi2005; v <= Delphi13; ++v) order << TCompilerVersion(v);
    for (TCompilerVersion v : order)
      for (TPlatform p : StoredPlatforms(v))
        list.append({v, p, KeyPrefix(v) + QStringLiteral("LibraryPath") + PlatformSuffix(p)});
    return list;
  }();
  return paths;
}

// This platform has no ANSI code page or locale of its own: the host reads ANSI
// text as Windows-1252, and the version resources' locale is the load default.
TOrvDelphiOptions::TOrvDelphiOptions(QObject* parent) : TOrvOptionsObject(parent) {}

// Takes its own copy of the registry store, so the caller's object need not outlive the options.
TOrvDelphiOptions::TOrvDelphiOptions(const TOrvRegistryStore& registry, QObject* parent)
    : TOrvOptionsObject(parent), m_registry(std::make_shared<const TOrvRegistryStore>(registry)) {}

TOrvRegistryStore TOrvDelphiOptions::Registry() const { return m_registry ? *m_registry : TOrvRegistryStore(); }

// Const because it only fills the mutable cache. When it returns every slot holds a value, and
// GetLibraryPath relies on that when it dereferences one.
void TOrvDelphiOptions::ReadRegistryPaths() const {
  const TOrvRegistryStore registry = Registry();
  TDelphiRegistry reader(registry);
  for (const TStoredPath& s : StoredPaths()) {
    // Only unset slots are filled, so a path that was loaded or set by the user is kept. A path
    // the IDE lacks is stored as an empty string, which counts as set and is not looked up again.
    std::optional<QString>& slot = m_paths[size_t(s.version)][size_t(s.platform)];
    if (!slot) slot = GetLibraryPathFromRegistry(s.version, s.platform, reader);
  }
  // The published pairs that are not stored have no IDE value.
  for (auto& platforms : m_paths)
    for (std::optional<QString>& slot : platforms)
      if (!slot) slot = QString();
}

QString TOrvDelphiOptions::GetLibraryPath(TCompilerVersion version, TPlatform platform) const {
  // Must come before the slot is touched: a refused pair throws without reading the registry.
  CheckPlatform(version, platform);
  // A reference, not a copy, so that the value written by ReadRegistryPaths is seen in the return
  // below.
  const std::optional<QString>& slot = m_paths[size_t(version)][size_t(platform)];
  if (!slot) ReadRegistryPaths();
  return *slot;
}

void TOrvDelphiOptions::SetLibraryPath(TCompilerVersion version, TPlatform platform, const QString& value) {
  // Going through the getter checks the pair and resolves an unset slot first. Assigning the path
  // the IDE already has is therefore no change.
  if (GetLibraryPath(version, platform) == value) return;
  m_paths[size_t(version)][size_t(platform)] = value;
  SetModified(true);
}

QString TOrvDelphiOptions::GetResourceCompilerLocation() const {
  // An empty result is cached too, so a failed search is not repeated until a load resets the
  // slot.
  if (!m_resCompiler) m_resCompiler = DetectMicrosoftResourceCompiler(Registry());
  return *m_resCompiler;
}

void TOrvDelphiOptions::SetUseReg(bool value) { SetChanged(*this, m_useReg, value); }
void TOrvDelphiOptions::SetDefaultCodePage(int value) { SetChanged(*this, m_codePage, value); }
void TOrvDelphiOptions::SetDefaultLocale(int value) { SetChanged(*this, m_locale, value); }
void TOrvDelphiOptions::SetDefaultCompilerVersion(TCompilerVersion value) { SetChanged(*this, m_defaultVersion, value); }
void TOrvDelphiOptions::SetResourceCompilerLocation(const QString& value) {
  // Compares with the detected location when none is set, so confirming the detected file does not
  // mark the options as modified.
  if (GetResourceCompilerLocation() == value) return;
  m_resCompiler = value;
  SetModified(true);
}
void TOrvDelphiOptions::SetReadEnvironmentVars(TCompilerVersion version, bool value) {
  SetChanged(*this, m_readEnv[size_t(CompilerVersionInfo(version).version)], value);
}

namespace {

// Scripts get a number; only a generation's ordinal names one.
bool IsScriptVersion(const QObject* object, int version) {
  if (version >= 0 && version < kCompilerVersionCount) return true;
  // A C++ exception must not cross the engine's frames.
  if (QJSEngine* engine = qjsEngine(object))
    engine->throwError(QJSValue::RangeError, QStringLiteral("Invalid compiler version : %1").arg(version));
  // The caller must stop here: the getter then returns False and the setter changes nothing.
  return false;
}

}  // namespace

bool TOrvDelphiOptions::GetReadEnvironmentVars(int version) const {
  // The cast selects the TCompilerVersion overload; with a plain int this method would call
  // itself.
  return IsScriptVersion(this, version) && GetReadEnvironmentVars(TCompilerVersion(version));
}

void TOrvDelphiOptions::SetReadEnvironmentVars(int version, bool value) {
  if (IsScriptVersion(this, version)) SetReadEnvironmentVars(TCompilerVersion(version), value);
}

QString TOrvDelphiOptions::DetectMicrosoftResourceCompiler(const TOrvRegistryStore& registry) {
  struct TCandidate {
    const char* key;
    const char* value;
    const char* file;
  };
  // Newest first, and the first one whose file exists wins. Version 6.0 differs in key, value name
  // and subfolder, which is why each row carries all three.
  static const TCandidate candidates[] = {
      {"SOFTWARE\\Microsoft\\VisualStudio\\10.0\\Setup\\VS", "VS7CommonDir", "Tools/Bin/RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\9.0\\Setup\\VS", "VS7CommonDir", "Tools/Bin/RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\8.0\\Setup\\VS", "VS7CommonDir", "Tools/Bin/RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\7.1\\Setup\\VS", "VS7CommonDir", "Tools/Bin/RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\7.0\\Setup\\VS", "VS7CommonDir", "Tools/Bin/RC.exe"},
      {"SOFTWARE\\Microsoft\\VisualStudio\\6.0\\Setup", "VSCommonDir", "MSDev98/Bin/RC.exe"},
  };
  // One read of the machine's root for all six, taking in only Visual Studio's keys.
  TOrvRegistryStore::TSnapshot machine;
  if (registry.Snapshot(TOrvRegistryStore::HKLM, machine, nullptr, TOrvRegistryStore::vw32,
                        {QStringLiteral("SOFTWARE\\Microsoft\\VisualStudio")}) != TOrvRegistryStore::rsOk)
    return {};
  for (const TCandidate& c : candidates) {
    TOrvRegValue value;
    if (machine.ReadValue(TOrvRegistryStore::vw32, QLatin1String(c.key), QLatin1String(c.value), value) !=
        TOrvRegistryStore::rsOk)
      continue;
    QString folder = value.Text();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Must precede the slash below, or an empty folder would become "/" and the search would look
    // in the root.
    if (folder.isEmpty()) continue;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString candidate = folder + QLatin1String(c.file);
    // A registered Visual Studio whose RC.exe is gone is passed over for the next older one.
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

void TOrvDelphiOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  // The fallbacks here match the member initialisers in the class, except for the default
  // generation.
  m_codePage = ReadInteger(QStringLiteral("DefaultCodePage"), 1252);
  m_locale = ReadInteger(QStringLiteral("DefaultLocale"), 3081);
  m_useReg = ReadBool(QStringLiteral("UseRegForLibraryPath"), true);
  for (const TCompilerVersionInfo& info : CompilerVersionTable())
    if (info.envFlagKey) m_readEnv[size_t(info.version)] = ReadBool(QLatin1String(info.envFlagKey), false);
  // The detected compiler is only the default: detection waits until someone asks.
  if (ValueExists(QStringLiteral("ResCompiler"))) m_resCompiler = ReadString(QStringLiteral("ResCompiler"), {});
  else m_resCompiler.reset();
  QString name = ReadString(QStringLiteral("DefaultCompilerVersion"), QStringLiteral("Delphi10Tokyo"));
  // Missing and empty differ: no stored value means Delphi10Tokyo, a stored empty one means
  // DelphiXE8.
  if (name.isEmpty()) name = QStringLiteral("DelphiXE8");
  // A name that is no generation keeps the load default rather than an invalid ordinal.
  const int version = CompilerVersionFromName(name);
  m_defaultVersion = version < 0 ? Delphi10Tokyo : TCompilerVersion(version);
  if (!m_useReg)
    // A key not stored takes the IDE's value, read when first asked for.
    for (const TStoredPath& s : StoredPaths()) {
      // The reset also drops a path left from an earlier load, so the next request reads the
      // registry again.
      std::optional<QString>& slot = m_paths[size_t(s.version)][size_t(s.platform)];
      if (ValueExists(s.key)) slot = ReadString(s.key, {});
      else slot.reset();
    }
}

void TOrvDelphiOptions::SaveOptions() {
  TOrvOptionsObject::SaveOptions();
  WriteBool(QStringLiteral("UseRegForLibraryPath"), m_useReg);
  // The table is in ordinal order; the flags are saved BCB6 first.
  WriteBool(QStringLiteral("ReadBCB6EnvVars"), m_readEnv[BCB6]);
  // BCB6 is left out because it has just been written.
  for (const TCompilerVersionInfo& info : CompilerVersionTable())
    if (info.envFlagKey && info.version != BCB6)
      WriteBool(QLatin1String(info.envFlagKey), m_readEnv[size_t(info.version)]);
  WriteInteger(QStringLiteral("DefaultCodePage"), m_codePage);
  WriteInteger(QStringLiteral("DefaultLocale"), m_locale);
  // Stored by name, as LoadOptions expects, so the file does not depend on ordinals.
  WriteString(QStringLiteral("DefaultCompilerVersion"), CompilerVersionName(m_defaultVersion));
  // Saving runs a detection that is still pending and stores what it finds.
  WriteString(QStringLiteral("ResCompiler"), GetResourceCompilerLocation());
  // Unset paths are resolved on the way, so the IDE's present values become stored ones. Each
  // stored pair passes CheckPlatform, so the getter does not throw here.
  if (!m_useReg)
    for (const TStoredPath& s : StoredPaths()) WriteString(s.key, GetLibraryPath(s.version, s.platform));
}

// Keeps only the pointer: the service must stay alive until another one, or null, is set.
void SetDelphiOptionsService(const TOrvOptionsService* service) { g_service = service; }

TOrvDelphiOptions* DelphiOptions() {
  if (!g_service) return nullptr;
  // Category and name must equal what GetCategory and GetName return. An object of another class
  // gives null through the cast.
  return qobject_cast<TOrvDelphiOptions*>(
      g_service->FindOptions(QStringLiteral("Compilers"), QStringLiteral("Embarcadero Delphi")));
}

bool UseRegistryForLibraryPath() {
  const TOrvDelphiOptions* options = DelphiOptions();
  return !options || options->GetUseReg();
}

QString GetDelphiLibraryPath(TCompilerVersion version, TPlatform platform) {
  // With no instance UseRegistryForLibraryPath is True, so DelphiOptions() below is not null once
  // this test is passed.
  if (UseRegistryForLibraryPath() || version < Delphi3 || version > Delphi13) return {};
  // Before XE2 a generation has one path, whatever platform is asked for.
  if (version < DelphiXE2) platform = Win32;
  // Keeps out pairs for which the getter would throw, and those it accepts without their being
  // stored, such as Delphi12 with OSX32.
  if (!StoredPlatforms(version).contains(platform)) return {};
  return DelphiOptions()->GetLibraryPath(version, platform);
}
