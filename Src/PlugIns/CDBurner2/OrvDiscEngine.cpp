#include "PlugIns/CDBurner2/OrvDiscEngine.h"

#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

void* OrvResolveBesideDiscPackage(const QString& relativePath, const char* symbol, QString* error) {
  // Beside the package's own file, never on a search path.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OrvResolveBesideDiscPackage), &info) || !info.dli_fname) {
    if (error) *error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + QLatin1Char('/') + relativePath;
  if (!QFileInfo(file).isFile()) {
    if (error) *error = QStringLiteral("%1 was not found").arg(file);
    return nullptr;
  }
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) {
    if (error) *error = library.errorString();
    return nullptr;
  }
  void* entry = reinterpret_cast<void*>(library.resolve(symbol));
  if (!entry && error) *error = QStringLiteral("%1 does not export %2").arg(file, QString::fromLatin1(symbol));
  return entry;
}

namespace {

QMutex g_lock;
IOrvDiscEngine* g_engine = nullptr;
QString g_error;
bool g_tried = false;

}  // namespace

IOrvDiscEngine* OrvDiscEngine(QString* error) {
  QMutexLocker locker(&g_lock);
  if (!g_tried) {
    g_tried = true;
    // libburn and libisofs cost every run their load time, so they come only with the first disc action.
    auto create = reinterpret_cast<TOrvCreateDiscEngineProc>(
        OrvResolveBesideDiscPackage(QString::fromLatin1(kOrvDiscKitFile), kOrvCreateDiscEngineSymbol, &g_error));
    if (create) g_engine = create();  // lives as long as the process
  }
  if (!g_engine && error) *error = QStringLiteral("the disc library could not be loaded: ") + g_error;
  return g_engine;
}
