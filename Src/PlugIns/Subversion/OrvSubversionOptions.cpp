/*
 * Implements the package's settings object and the ways to reach it. RegisterOptions hands the
 * class to the host's service, then keeps a guarded pointer to the instance found there.
 * SubversionDefaults returns that pointer, while SubversionOptions asks the given registry afresh
 * on each call. LoadOptions falls back on a PATH search for the client's folder.
 */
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

// The fallback assigns the field directly, not through the setter, so finding svn on PATH does not
// itself mark the options as modified.
void TSubversionOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  // Never set: the client the machine has on PATH.
  if (!ValueExists(QStringLiteral("SubversionPath")))
    m_subversionLocation = OrvSvnFolderOnPath(qEnvironmentVariable("PATH"));
}

void TSubversionOptions::RegisterOptions(TOrvOptionsService& service) {
  service.RegisterOptionsClass(&TSubversionOptions::staticMetaObject, QStringLiteral("Subversion"));
  // Looked up after the registration, so that the service already knows the class; a failed lookup
  // or cast leaves the guard null.
  Remembered() = qobject_cast<TSubversionOptions*>(service.FindOptions(kCategory, kName));
}

IOrvSubversionOptions* SubversionOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  return qobject_cast<TSubversionOptions*>(service->FindOptions(kCategory, kName));
}

IOrvSubversionOptions* SubversionDefaults() { return Remembered().data(); }
