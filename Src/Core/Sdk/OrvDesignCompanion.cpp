#include "Core/Sdk/OrvDesignCompanion.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

namespace {

// A package's references to designer classes may be weak, so a class moved out of
// the package by mistake would come out null here and quietly drop its action.
void CheckResolved(const std::vector<TOrvCatalogueRow>& rows) {
  for (const TOrvCatalogueRow& row : rows) {
    if (!row.category.isEmpty() && !row.actionClass)
      throw std::runtime_error("an action of category \"" + row.category.toStdString() + "\" is not in the package");
    if (!row.optionsImage.isEmpty() && !row.optionsClass)
      throw std::runtime_error("the options class with image \"" + row.optionsImage.toStdString() +
                               "\" is not in the package");
    for (const TOrvScriptItem& item : row.scriptItems)
      if (!item.actionClass && !item.value.isValid() && !item.enumType.isValid())
        throw std::runtime_error("the script method \"" + item.name.toStdString() + "\" has no class in the package");
  }
}

// Looked up beside the package's own file, never on a search path.
TOrvDesignRegisterProc ResolveCompanion(const void* anchor, const QString& companionPath, QString& error) {
  Dl_info info{};
  if (!dladdr(anchor, &info) || !info.dli_fname) {
    error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + u'/' + companionPath;
  if (!QFileInfo(file).isFile()) {
    error = file + QStringLiteral(" was not found");
    return nullptr;
  }
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) {
    error = library.errorString();
    return nullptr;
  }
  auto entry = reinterpret_cast<TOrvDesignRegisterProc>(library.resolve("OrvRegisterDesign"));
  if (!entry) error = file + QStringLiteral(" does not export OrvRegisterDesign");
  return entry;
}

}  // namespace

void OrvRegisterWithCompanion(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                              const void* anchor, const QString& companionPath) {
  CheckResolved(rows);
  TOrvRunTimeContext runTime(context);
  OrvRegisterCatalogue(runTime, rows, {});
  if (!context.IsDesignTime()) return;
  QString error;
  TOrvDesignRegisterProc entry = ResolveCompanion(anchor, companionPath, error);
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(&context);
}
