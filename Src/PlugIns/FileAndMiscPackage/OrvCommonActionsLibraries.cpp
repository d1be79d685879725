/*
 * Finds the folder of the library this code is linked into, loads other libraries by a path
 * relative to it, and passes messages to a routine installed from outside. The routine's pointer
 * is the only shared state and is atomic.
 */
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include "Core/Sdk/OrvServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <dlfcn.h>

#include <atomic>
#include <stdexcept>

namespace {

std::atomic<TOrvDesignMessageProc> g_messageProc{nullptr};

}  // namespace

QString OrvPackageFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&OrvPackageFolder), &info) || !info.dli_fname) return QString();
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

void* OrvResolveBesidePackage(const QString& relativePath, const char* symbol, QString* error) {
  const QString folder = OrvPackageFolder();
  const QString file = folder + QLatin1Char('/') + relativePath;
  // An empty folder is refused first; otherwise "design/x.so" would turn into "/design/x.so", a
  // path from the root.
  if (folder.isEmpty() || !QFileInfo(file).isFile()) {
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

void OrvSetDesignMessageProc(TOrvDesignMessageProc proc) { g_messageProc = proc; }

bool OrvShowDesignMessage(const QObject* from, const QString& title, const QString& text) {
  // Read once, so the pointer tested below is the one called, even if another thread replaces it
  // meanwhile.
  const TOrvDesignMessageProc proc = g_messageProc;
  // Only an interactive host can show a box, and only on its own thread.
  QCoreApplication* app = QCoreApplication::instance();
  if (!proc || !app || !app->inherits("QApplication") || QThread::currentThread() != app->thread()) return false;
  proc(from, title, text);
  return true;
}
