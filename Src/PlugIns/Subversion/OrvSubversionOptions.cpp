#include "PlugIns/Subversion/OrvSubversionOptions.h"

#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

const QString kName = QStringLiteral("Subversion (SVN)");
const QString kCategory = QStringLiteral("Version Control Systems");

// Followed with a guard: the host frees the instance when it unloads.
QPointer<TSubversionOptions>& Remembered() {
  static QPointer<TSubversionOptions> options;
  return options;
}

}  // namespace

QString OrvSvnFolderOnPath(const QString& path) {
  // A relative entry would depend on the folder the host happens to run in.
  for (const QString& dir : path.split(u':', Qt::SkipEmptyParts)) {
    if (!QDir::isAbsolutePath(dir)) continue;
    const QFileInfo svn(QDir(dir), QStringLiteral("svn"));
    if (svn.isFile() && svn.isExecutable()) return QDir::cleanPath(dir);
  }
  return QString();
}

TSubversionOptions::TSubversionOptions(QObject* parent) : TOrvOptionsObject(parent) {}

QString TSubversionOptions::GetName() const { return kName; }

QString TSubversionOptions::GetCategory() const { return kCategory; }

QString TSubversionOptions::GetOptionKey() const { return QStringLiteral("Subversion"); }

void TSubversionOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  // Never set: the client the machine has on PATH.
  m_subversionLocation = ReadString(QStringLiteral("SubversionPath"), OrvSvnFolderOnPath(qEnvironmentVariable("PATH")));
  m_defaultWorkFolder = ReadString(QStringLiteral("DefaultWorkFolder"), QString());
  m_defaultUser = ReadString(QStringLiteral("DefaultUser"), QString());
  m_defaultPassword.clear();
  if (ValueExists(QStringLiteral("DefaultPwd")))
    m_defaultPassword = DecryptString(ReadString(QStringLiteral("DefaultPwd"), QString()));
  m_subversionDebugLogging = ReadBool(QStringLiteral("SubversionDebugLogging"), false);
  m_networkCompression = static_cast<TSVNCompressionLevel>(ReadInteger(QStringLiteral("NetworkCompression"), cl0));
  m_makeFilesReadOnly = ReadBool(QStringLiteral("MakeFilesReadOnly"), false);
  m_dontChangeFiles = ReadBool(QStringLiteral("DontChangeFiles"), false);
  m_configDir = ReadString(QStringLiteral("ConfigDir"), QString());
  m_diff3Command = ReadString(QStringLiteral("Diff3Command"), QString());
  m_editorCommand = ReadString(QStringLiteral("EditorCommand"), QString());
  m_defaultRepository = ReadString(QStringLiteral("DefaultRepository"), QString());
  m_accessMethod = static_cast<TSVNAccessMethod>(ReadInteger(QStringLiteral("AccessMethod"), amFile));
  m_customTunnel = ReadString(QStringLiteral("CustomTunnel"), QString());
  m_useSSHTunnel = ReadBool(QStringLiteral("UseSSHTunnel"), false);
  m_host = ReadString(QStringLiteral("Host"), QString());
  m_port = ReadInteger(QStringLiteral("Port"), 0);
  m_path = ReadString(QStringLiteral("Path"), QString());
  m_encoding = ReadString(QStringLiteral("Encoding"), QString());
}

void TSubversionOptions::SaveOptions() {
  TOrvOptionsObject::SaveOptions();
  WriteString(QStringLiteral("SubversionPath"), m_subversionLocation);
  WriteString(QStringLiteral("DefaultWorkFolder"), m_defaultWorkFolder);
  WriteString(QStringLiteral("DefaultUser"), m_defaultUser);
  WriteString(QStringLiteral("DefaultPwd"), EncryptString(m_defaultPassword));
  WriteBool(QStringLiteral("SubversionDebugLogging"), m_subversionDebugLogging);
  WriteInteger(QStringLiteral("NetworkCompression"), m_networkCompression);
  WriteBool(QStringLiteral("MakeFilesReadOnly"), m_makeFilesReadOnly);
  WriteBool(QStringLiteral("DontChangeFiles"), m_dontChangeFiles);
  WriteString(QStringLiteral("ConfigDir"), m_configDir);
  WriteString(QStringLiteral("Diff3Command"), m_diff3Command);
  WriteString(QStringLiteral("EditorCommand"), m_editorCommand);
  WriteString(QStringLiteral("DefaultRepository"), m_defaultRepository);
  WriteInteger(QStringLiteral("AccessMethod"), m_accessMethod);
  WriteString(QStringLiteral("CustomTunnel"), m_customTunnel);
  WriteBool(QStringLiteral("UseSSHTunnel"), m_useSSHTunnel);
  WriteString(QStringLiteral("Host"), m_host);
  WriteInteger(QStringLiteral("Port"), m_port);
  WriteString(QStringLiteral("Path"), m_path);
  WriteString(QStringLiteral("Encoding"), m_encoding);
}

void TSubversionOptions::RegisterOptions(TOrvOptionsService& service) {
  service.RegisterOptionsClass(&TSubversionOptions::staticMetaObject, QStringLiteral("Subversion"));
  Remembered() = qobject_cast<TSubversionOptions*>(service.FindOptions(kCategory, kName));
}

IOrvSubversionOptions* SubversionOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  return qobject_cast<TSubversionOptions*>(service->FindOptions(kCategory, kName));
}

IOrvSubversionOptions* SubversionDefaults() { return Remembered().data(); }
