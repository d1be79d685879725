#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

namespace {

QMutex g_lock;
IOrvDiscEngine* g_engine = nullptr;
QString g_error;
bool g_tried = false;

// The kit lies beside the package's own file, never on a search path.
QString KitFile() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&KitFile), &info) || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + QLatin1Char('/') +
         QString::fromLatin1(kOrvDiscKitFile);
}

}  // namespace

IOrvDiscEngine* OrvDiscEngine(QString* error) {
  QMutexLocker locker(&g_lock);
  if (!g_tried) {
    g_tried = true;
    const QString file = KitFile();
    // libburn and libisofs cost every run their load time, so they come only with the first disc action.
    QLibrary library(file);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
      g_error = QStringLiteral("%1 was not found").arg(file);
    } else if (!library.load()) {
      g_error = library.errorString();
    } else if (auto create = reinterpret_cast<TOrvCreateDiscEngineProc>(library.resolve(kOrvCreateDiscEngineSymbol))) {
      g_engine = create();  // lives as long as the process
    } else {
      g_error = QStringLiteral("%1 does not export %2").arg(file, QString::fromLatin1(kOrvCreateDiscEngineSymbol));
    }
  }
  if (!g_engine && error) *error = QStringLiteral("the disc library could not be loaded: ") + g_error;
  return g_engine;
}
