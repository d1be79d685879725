#include "Core/Sdk/OrvDesignCompanion.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

void OrvRegisterDesignCompanion(IPackageLoadContext& context, const void* anchor, const QString& companionFile) {
  const auto fail = [](const QString& reason) {
    throw std::runtime_error("the package's pages could not be loaded: " + reason.toStdString());
  };
  Dl_info info{};
  if (!dladdr(anchor, &info) || !info.dli_fname) fail(QStringLiteral("the package's own file is unknown"));
  const QString file =
      QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + QStringLiteral("/design/") + companionFile;
  if (!QFileInfo(file).isFile()) fail(file + QStringLiteral(" was not found"));
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) fail(library.errorString());
  auto entry = reinterpret_cast<TOrvRegisterProc>(library.resolve("OrvRegisterDesign"));
  if (!entry) fail(file + QStringLiteral(" does not export OrvRegisterDesign"));
  entry(&context);
}
