// Registration of the extra actions: the actions always, their pages only with
// the designer present. The unit is compiled into the package and into its
// design companion (ORV_EXTRA_ACTIONS_DESIGN); only the companion's copy names
// the pages, so a command-line run never loads a widget library.
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"

#ifdef ORV_EXTRA_ACTIONS_DESIGN
#include "PlugIns/ExtraActions/OrvFileDependencyFrames.h"
#include "PlugIns/ExtraActions/OrvSpellCheckFrames.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgFrame.h"
#endif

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
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  std::vector<TOrvCatalogueRow> rows;
  for (const TRow& row : Rows()) {
    TOrvCatalogueRow entry;
    entry.category = QString::fromUtf8(row.category);
    entry.actionClass = row.actionClass;
    rows.push_back(entry);
  }
  OrvRegisterWithCompanion(*context, rows, reinterpret_cast<const void*>(&OrvRegister),
                           QStringLiteral("design/libOrvExtraActionsDesign.so"));
}
#endif
