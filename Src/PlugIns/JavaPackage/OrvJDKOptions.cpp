/*
 * Finds the installed JDKs and Ant, and keeps them as options. On loading, an empty store is first
 * filled by detection, then read back through the usual path. JDKs are stored as numbered keys,
 * Name0, Home0 and so on, which OrvDetectJDKs produces and TOrvJDKOptions loads and saves. The
 * detectors take their inputs as a sources struct, and FromSystem fills it from the environment.
 * JDKOptions and AntOptions give other code the live objects, from the options service or from
 * remembered pointers.
 */
#include "PlugIns/JavaPackage/OrvJDKOptions.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>

namespace {

// The instances the package registered; they clear themselves when their host goes.
QPointer<TOrvJDKOptions> g_jdkOptions;
// AntOptions falls back on this when it gets no options service.
QPointer<TOrvAntOptions> g_antOptions;

const QString kJavaSoftKey = QStringLiteral("SOFTWARE\\JavaSoft\\Java Development Kit");

// Builds the numbered key names: Home and 2 give Home2.
QString Indexed(const char* name, int i) { return QLatin1String(name) + QString::number(i); }

// One detected JDK, before OrvDetectJDKs flattens the list into numbered keys.
struct TFound {
  QString name;
  QString home;
  QString classPath;
  QString compilerType;
  bool isDefault = false;
};

// A folder holds a JDK when it has the compiler.
bool IsJdk(const QString& home) { return !home.isEmpty() && QFileInfo(home + QStringLiteral("/bin/javac")).isFile(); }

// JAVA_VERSION of the JDK's release file, without its quotes; empty when there is none.
QString ReleaseVersion(const QString& home) {
  QFile f(home + QStringLiteral("/release"));
  // A missing file has size 0 and then fails to open, so it gives empty text too. The size limit
  // keeps a huge file from being read into memory.
  if (f.size() > 64 * 1024 || !f.open(QIODevice::ReadOnly)) return QString();
  static const QRegularExpression line(QStringLiteral("^JAVA_VERSION=\"?([^\"\\r\\n]*)\"?\\s*$"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(QString::fromUtf8(f.readAll()));
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Lists just the jars that are there. JDK 9 and later ship neither, so their class path is empty.
QString ExistingClassPath(const QString& home) {
  QStringList parts;
  for (const char* jar : {"/lib/tools.jar", "/jre/lib/rt.jar"})
    if (QFileInfo(home + QLatin1String(jar)).isFile()) parts << home + QLatin1String(jar);
  return parts.join(u';');
}

// Adds one entry for each version subkey that has a home folder. Homes and class paths are taken
// as the registry gives them, without a look at the disk.
void ReadRegistry(const TOrvRegistryStore& registry, QList<TFound>& found) {
  using R = TOrvRegistryStore;
  QStringList subKeys;
  // A missing key, no subkeys or a damaged store file: nothing to take from there.
  if (registry.SubKeys(R::HKLM, R::vw64, kJavaSoftKey, subKeys) != R::rsOk || subKeys.isEmpty()) return;
  TOrvRegValue value;
  const QString current =
      registry.ReadValue(R::HKLM, R::vw64, kJavaSoftKey, QStringLiteral("CurrentVersion"), value) == R::rsOk
          ? value.Text()
          : QString();
  // The subkey name serves three times: 1.6 gives the name JDK 1.6 and the type Sun Javac 1.6, and
  // it makes the entry the default when it equals CurrentVersion.
  for (const QString& s : subKeys) {
    TOrvRegValue home;
    if (registry.ReadValue(R::HKLM, R::vw64, kJavaSoftKey + u'\\' + s, QStringLiteral("JavaHome"), home) != R::rsOk)
      continue;
    const QString h = home.Text();
    if (h.isEmpty()) continue;
    found.append({QStringLiteral("JDK ") + s, h,
                  h + QStringLiteral("/lib/tools.jar;") + h + QStringLiteral("/jre/lib/rt.jar"),
                  OrvCompilerTypeForVersion(s), s == current});
  }
}

}  // namespace

// Copies field by field, so later changes to the copy don't reach the source. Null gives a fresh
// entry rather than a null reference.
IJDKInfoRef TJDKInfo::CreateEx(const IJDKInfo* info) {
  auto copy = std::make_shared<TJDKInfo>();
  if (!info) return copy;
  copy->m_name = info->getName();
  copy->m_jdkDir = info->getJDKDir();
  copy->m_classPath = info->getClassPath();
  copy->m_isDefault = info->GetIsDefault();
  copy->m_compilerType = info->GetCompilerType();
  return copy;
}

// Reads the leading major and minor numbers: 17.0.9 has major 17 and 1.8.0_392 has minor 8, so
// both get the newest type, while 1.6.0_45 keeps its first three characters and gives Sun Javac
// 1.6. Text without a leading number takes the same last path.
QString OrvCompilerTypeForVersion(const QString& version) {
  static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
  const QRegularExpressionMatch m = numbers.match(version);
  if (m.hasMatch()) {
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    // 1.8 and every later numbering (9, 10, 17 ...) compile with the newest adapter.
    if (major >= 2 || (major == 1 && minor >= 8)) return QStringLiteral("Oracle Javac 1.8");
  }
  return QStringLiteral("Sun Javac ") + version.left(3);
}

// Keeps just the address of the registry store, so the store must outlive the sources. The default
// JVM folder applies when its variable is unset; a variable set to empty text turns that search
// off.
TOrvJDKSources TOrvJDKSources::FromSystem(const TOrvRegistryStore& registry) {
  TOrvJDKSources sources;
  sources.registry = &registry;
  sources.javaHome = qEnvironmentVariable("JAVA_HOME");
  sources.jvmFolder = qEnvironmentVariable("ORV_JVM_FOLDER", QStringLiteral("/usr/lib/jvm"));
  sources.path = qEnvironmentVariable("PATH");
  return sources;
}

// Registry entries come first in the result, then the local JDKs. A default from the registry
// wins; failing that, JAVA_HOME decides, then the javac found on PATH.
QMap<QString, QString> OrvDetectJDKs(const TOrvJDKSources& sources) {
  QList<TFound> found;
  if (sources.registry) ReadRegistry(*sources.registry, found);
  const bool registryDefault = std::any_of(found.begin(), found.end(), [](const TFound& f) { return f.isDefault; });

  // JAVA_HOME first, then the JVM folder's JDKs; links to one folder count once.
  QStringList candidates;
  if (IsJdk(sources.javaHome)) candidates << sources.javaHome;
  if (!sources.jvmFolder.isEmpty()) {
    const QDir jvms(sources.jvmFolder);
    for (const QString& entry : jvms.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
      if (IsJdk(jvms.filePath(entry))) candidates << jvms.filePath(entry);
  }
  // Resolved through links because the local entries store resolved folders, and the two are
  // compared as text below.
  const QString javaHomeReal = IsJdk(sources.javaHome) ? QFileInfo(sources.javaHome).canonicalFilePath() : QString();
  QString pathHome;
  for (const QString& dir : sources.path.split(u':', Qt::SkipEmptyParts)) {
    const QFileInfo javac(dir + QStringLiteral("/javac"));
    if (!javac.isFile() || !javac.isExecutable()) continue;
    // Follows links and then goes up two levels: /usr/bin/javac may resolve to
    // /usr/lib/jvm/java-17/bin/javac, which gives /usr/lib/jvm/java-17. The first executable javac
    // on PATH ends the search, as it would in a shell.
    pathHome = QFileInfo(javac.canonicalFilePath()).dir().absolutePath();
    pathHome = QFileInfo(pathHome).dir().absolutePath();
    break;
  }
  QSet<QString> seen;
  // Marks where the local entries begin, so the search for a default passes over the registry
  // ones.
  const qsizetype firstLocal = found.size();
  for (const QString& candidate : candidates) {
    // The resolved path is empty when the folder is gone. Two links to one folder resolve alike,
    // and the second is dropped.
    const QString real = QFileInfo(candidate).canonicalFilePath();
    if (real.isEmpty() || seen.contains(real)) continue;
    seen.insert(real);
    const QString version = ReleaseVersion(real);
    const QString name = QStringLiteral("JDK ") + (version.isEmpty() ? QFileInfo(real).fileName() : version);
    // A JDK without a release file is no older than those that have one (1.8 and later here).
    const QString type = version.isEmpty() ? QStringLiteral("Oracle Javac 1.8") : OrvCompilerTypeForVersion(version);
    found.append({name, real, ExistingClassPath(real), type, false});
  }
  if (!registryDefault) {
    // When the wanted folder is not in the list no entry is marked, and getDefaultJDK later
    // settles on the first one.
    const QString wanted = !javaHomeReal.isEmpty() ? javaHomeReal : pathHome;
    for (qsizetype i = firstLocal; i < found.size(); ++i)
      if (!wanted.isEmpty() && found[i].home == wanted) {
        found[i].isDefault = true;
        break;
      }
  }

  // The numbers run from 0 without gaps and each name starts with JDK, so LoadOptions, which stops
  // at the first empty name, reads them all.
  QMap<QString, QString> keys;
  for (int i = 0; i < found.size(); ++i) {
    keys.insert(Indexed("Name", i), found[i].name);
    keys.insert(Indexed("Home", i), found[i].home);
    keys.insert(Indexed("ClassPath", i), found[i].classPath);
    keys.insert(Indexed("CompilerType", i), found[i].compilerType);
    keys.insert(Indexed("IsDefault", i), found[i].isDefault ? QStringLiteral("True") : QStringLiteral("False"));
  }
  return keys;
}

TOrvJDKOptions::TOrvJDKOptions(QObject* parent) : TOrvOptionsObject(parent) {}

// Rebuilds the list from the store; entries held before the call are dropped.
void TOrvJDKOptions::LoadOptions() {
  m_list.clear();
  // A store without a list gets the detected JDKs first, so this load and every later one sees them.
  IOrvOptionsStore* store = Store();
  if (store && ReadString(QStringLiteral("Name0"), QString()).isEmpty() && store->IsUsable()) {
    const TOrvRegistryStore registry;
    const QMap<QString, QString> detected = OrvDetectJDKs(TOrvJDKSources::FromSystem(registry));
    // When nothing is found nothing is written, so the next load tries again. BeginLoad follows a
    // successful write.
    if (!detected.isEmpty() && store->WriteKey(GetOptionKey(), detected)) BeginLoad();
  }
  // There is no stored count: the first missing or empty name ends the list.
  for (int i = 0;; ++i) {
    const QString name = ReadString(Indexed("Name", i), QString());
    if (name.isEmpty()) break;
    auto jdk = std::make_shared<TJDKInfo>();
    jdk->setName(name);
    jdk->setJDKDir(ReadString(Indexed("Home", i), QString()));
    jdk->setClassPath(ReadString(Indexed("ClassPath", i), QString()));
    jdk->SetCompilerType(ReadString(Indexed("CompilerType", i), QString()));
    jdk->SetIsDefault(ReadBool(Indexed("IsDefault", i), false));
    m_list.append(jdk);
  }
}

void TOrvJDKOptions::SaveOptions() {
  for (int i = 0; i < m_list.size(); ++i) {
    const IJDKInfoRef& jdk = m_list[i];
    WriteString(Indexed("Name", i), jdk->getName());
    WriteString(Indexed("Home", i), jdk->getJDKDir());
    WriteString(Indexed("ClassPath", i), jdk->getClassPath());
    WriteString(Indexed("CompilerType", i), jdk->GetCompilerType());
    WriteBool(Indexed("IsDefault", i), jdk->GetIsDefault());
  }
}

// An index outside the list gives null, so callers must test the result.
IJDKInfoRef TOrvJDKOptions::getJDKInfo(int index) const {
  if (index < 0 || index >= m_list.size()) return nullptr;
  return m_list[index];
}

// The match is exact, including case; of two entries with the same name the first is returned.
IJDKInfoRef TOrvJDKOptions::getJDKInfoByName(const QString& name) const {
  for (const IJDKInfoRef& jdk : m_list)
    if (jdk->getName() == name) return jdk;
  return nullptr;
}

// Clears the whole list first, so no two entries in it stay marked. Null leaves none marked.
void TOrvJDKOptions::setDefaultJDK(const IJDKInfoRef& jdk) {
  for (const IJDKInfoRef& each : m_list) each->SetIsDefault(false);
  if (jdk) jdk->SetIsDefault(true);
}

// Not const, because it may change an entry: when none is marked, the first becomes the default
// and later calls find it so. An empty list gives null.
IJDKInfoRef TOrvJDKOptions::getDefaultJDK() {
  for (const IJDKInfoRef& jdk : m_list)
    if (jdk->GetIsDefault()) return jdk;
  if (m_list.isEmpty()) return nullptr;
  m_list.first()->SetIsDefault(true);
  return m_list.first();
}

// Appends in list order and leaves what the caller's list already holds.
void TOrvJDKOptions::GetJDKList(QStringList& list) const {
  for (const IJDKInfoRef& jdk : m_list) list << jdk->getName();
}

void TOrvJDKOptions::Clear() {
  m_list.clear();
  SetModified(true);
}

// Null is ignored. The entry is shared, not copied, and goes to the end without a check for an
// equal name.
void TOrvJDKOptions::AddJDK(const IJDKInfoRef& jdk) {
  if (!jdk) return;
  m_list.append(jdk);
  SetModified(true);
}

void TOrvJDKOptions::RemoveJDK(const IJDKInfoRef& jdk) { m_list.removeAll(jdk); }

// An index outside the list gives an invalid QVariant.
QVariant TOrvJDKOptions::GetJDKVar(int index) const {
  const IJDKInfoRef jdk = getJDKInfo(index);
  return jdk ? TOrvAction::WrapObject(jdk->GetImplementation()) : QVariant();
}

// Returns a bare pointer that holds no share in the entry, so callers should not keep it beyond
// the entry's time in the list.
QObject* TOrvJDKOptions::GetJDKByName(const QString& name) const {
  const IJDKInfoRef jdk = getJDKInfoByName(name);
  return jdk ? jdk->GetImplementation() : nullptr;
}

QObject* TOrvJDKOptions::GetJDKInfo(int index) const {
  const IJDKInfoRef jdk = getJDKInfo(index);
  return jdk ? jdk->GetImplementation() : nullptr;
}

QObject* TOrvJDKOptions::GetDefaultJDK() {
  const IJDKInfoRef jdk = getDefaultJDK();
  return jdk ? jdk->GetImplementation() : nullptr;
}

QVariant TOrvJDKOptions::GetDefaultJDKVar() {
  const IJDKInfoRef jdk = getDefaultJDK();
  return jdk ? TOrvAction::WrapObject(jdk->GetImplementation()) : QVariant();
}

// As with the JDK sources, the default folder applies when its variable is unset, not when it is
// set to empty text.
TOrvAntSources TOrvAntSources::FromSystem() {
  TOrvAntSources sources;
  sources.antHome = qEnvironmentVariable("ANT_HOME");
  sources.shareFolder = qEnvironmentVariable("ORV_ANT_FOLDER", QStringLiteral("/usr/share/ant"));
  sources.path = qEnvironmentVariable("PATH");
  return sources;
}

// Tries ANT_HOME, then the shared folder, then PATH in order, and returns the first executable
// file named ant. Links are not resolved, so /usr/bin/ant is returned as such.
QString OrvDetectAnt(const TOrvAntSources& sources) {
  const auto launcher = [](const QString& folder) {
    // Relative folders are refused, since their meaning would change with the current directory.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return QString();
    const QFileInfo ant(QDir(folder), QStringLiteral("ant"));
    return ant.isFile() && ant.isExecutable() ? QDir::cleanPath(ant.absoluteFilePath()) : QString();
  };
  // An empty home must stay empty: with the suffix added it would become /bin and match an
  // unrelated launcher.
  for (const QString& home : {sources.antHome, sources.shareFolder})
    if (const QString found = launcher(home.isEmpty() ? QString() : home + QStringLiteral("/bin")); !found.isEmpty())
      return found;
  for (const QString& dir : sources.path.split(u':', Qt::SkipEmptyParts))
    if (const QString found = launcher(dir); !found.isEmpty()) return found;
  return QString();
}

void TOrvAntOptions::LoadOptions() {
  // Options that name no Ant get the machine's, stored so every later load sees it, as the JDK list is.
  IOrvOptionsStore* store = Store();
  if (store && ReadString(QStringLiteral("AntLocation"), QString()).isEmpty() && store->IsUsable()) {
    const QString detected = OrvDetectAnt(TOrvAntSources::FromSystem());
    if (!detected.isEmpty()) {
      // The key's present values are read first and written back with the new one, so they are
      // part of what is stored.
      QMap<QString, QString> keys = store->ReadKey(GetOptionKey());
      keys.insert(QStringLiteral("AntLocation"), detected);
      if (store->WriteKey(GetOptionKey(), keys)) BeginLoad();
    }
  }
  // Comes last, so the base class loads after a detected location has been stored.
  TOrvOptionsObject::LoadOptions();
}

// Setting the same value again does not mark the options as modified.
void TOrvAntOptions::SetAntLocation(const QString& value) {
  if (m_antLocation == value) return;
  m_antLocation = value;
  SetModified(true);
}

// Fills the fallback pointers. One of them becomes null when its page is not found or has another
// type.
void OrvRememberJavaOptions(const TOrvOptionsService& service) {
  g_jdkOptions = qobject_cast<TOrvJDKOptions*>(
      service.FindOptions(QStringLiteral("Compilers"), QStringLiteral("JDK Configuration")));
  g_antOptions =
      qobject_cast<TOrvAntOptions*>(service.FindOptions(QStringLiteral("Build Tools"), QStringLiteral("Apache Ant")));
}

// Once an options service is found its answer is final, even when null; the remembered pointer
// serves calls without a registry or service.
TOrvJDKOptions* JDKOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return g_jdkOptions.data();
  return qobject_cast<TOrvJDKOptions*>(
      service->FindOptions(QStringLiteral("Compilers"), QStringLiteral("JDK Configuration")));
}

// Follows the same rule as JDKOptions. TAntAction tests the result for null before it reads the
// location.
TOrvAntOptions* AntOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return g_antOptions.data();
  return qobject_cast<TOrvAntOptions*>(
      service->FindOptions(QStringLiteral("Build Tools"), QStringLiteral("Apache Ant")));
}
