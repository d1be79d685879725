// Registration of the extra actions: the actions always, their pages only with
// the designer present. The unit is compiled into the package and into its
// design companion (ORV_EXTRA_ACTIONS_DESIGN); only the companion's copy names
// the pages, so a command-line run never loads a widget library.
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"

#ifdef ORV_EXTRA_ACTIONS_DESIGN
#include "PlugIns/ExtraActions/OrvFileDependencyFrames.h"
#include "PlugIns/ExtraActions/OrvSpellCheckFrames.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgFrame.h"
#endif


#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

namespace {

struct TRow {
  const char* category;
  TOrvClass actionClass;
  QList<TOrvClass> pages;  // tab order
};

// The palette in its order, with each action's pages.
std::vector<TRow> Rows() {
#ifdef ORV_EXTRA_ACTIONS_DESIGN
  const QList<TOrvClass> dependencyPages = {&TDependencyFileFrame::staticMetaObject,
                                            &TDependencyDateFrame::staticMetaObject};
  const QList<TOrvClass> spellPages = {&TSpellCheckSourceFrame::staticMetaObject,
                                       &TSpellCheckOptionsFrame::staticMetaObject,
                                       &TSpellCheckDictionaryFrame::staticMetaObject};
  const QList<TOrvClass> encryptPages = {&TVerrinEncryptPkgFrame::staticMetaObject};
#else
  // The run-time copy names no page, so the package links no widget library.
  const QList<TOrvClass> dependencyPages, spellPages, encryptPages;
#endif
  return {
      {"Files & Directories", &TFileDependencyAction::staticMetaObject, dependencyPages},
      {"Misc", &TOrvSpellCheckAction::staticMetaObject, spellPages},
      {"Misc", &TOrvVerrinEncryptPkgAction::staticMetaObject, encryptPages},
  };
}

}  // namespace

#ifdef ORV_EXTRA_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  for (const TRow& row : Rows()) context->ActionService().RegisterPropertyPages(row.actionClass, row.pages);
}
#else
namespace {

using TDesignRegisterProc = void (*)(IPackageLoadContext* context);

// The companion lies in design/ beside the package's own file, never on a search path.
TDesignRegisterProc FindDesignCompanion(QString& error) {
  Dl_info self{};
  if (!dladdr(reinterpret_cast<void*>(&FindDesignCompanion), &self) || !self.dli_fname) {
    error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString path = QFileInfo(QString::fromLocal8Bit(self.dli_fname)).canonicalPath() +
                       QStringLiteral("/design/libOrvExtraActionsDesign.so");
  QLibrary companion(path);  // never unloaded: its pages live as long as the designer
  auto entry = companion.load() ? reinterpret_cast<TDesignRegisterProc>(companion.resolve("OrvRegisterDesign")) : nullptr;
  if (!entry) error = path + QStringLiteral(": ") + companion.errorString();
  return entry;
}

}  // namespace

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  std::vector<TOrvCatalogueRow> rows;
  for (const TRow& row : Rows()) {
    TOrvCatalogueRow entry;
    entry.category = QString::fromUtf8(row.category);
    entry.actionClass = row.actionClass;
    rows.push_back(entry);
  }
  OrvRegisterCatalogue(*context, rows, {});
  if (!context->IsDesignTime()) return;
  QString error;
  TDesignRegisterProc entry = FindDesignCompanion(error);
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(context);
}
#endif
