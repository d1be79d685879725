#include "PlugIns/ExtraActions/OrvSpellEngine.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

std::unique_ptr<IOrvSpellEngine> OrvCreateSpellEngine(QString& error) {
  // The kit lies in kits/ beside the package's own file.
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&OrvCreateSpellEngine), &self) || !self.dli_fname) {
    error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString path =
      QFileInfo(QString::fromLocal8Bit(self.dli_fname)).canonicalPath() + QStringLiteral("/kits/libOrvSpellKit.so");
  QLibrary kit(path);  // never unloaded: engines made from it may outlive this call
  auto create = kit.load() ? reinterpret_cast<TOrvCreateSpellEngineProc>(kit.resolve(kOrvCreateSpellEngineSymbol)) : nullptr;
  if (!create) {
    error = QStringLiteral("The spelling kit could not be loaded: ") + path + QStringLiteral(": ") + kit.errorString();
    return nullptr;
  }
  return std::unique_ptr<IOrvSpellEngine>(create());
}
