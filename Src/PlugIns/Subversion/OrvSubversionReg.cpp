// Registration of the Subversion package: the sixteen actions under
// "Subversion" in palette order, then the global options; with the designer
// present, each action's pages in tab order and the three option pages.
// The unit is compiled into the package and into its design companion
// (ORV_REPO_ACTIONS_DESIGN); each exports its own entry at the end.
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvRegistration.h"
#include "PlugIns/Subversion/OrvSubversionAddFrame.h"
#include "PlugIns/Subversion/OrvSubversionAddOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCheckoutFrame.h"
#include "PlugIns/Subversion/OrvSubversionCheckoutOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCleanupFrame.h"
#include "PlugIns/Subversion/OrvSubversionCleanupOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCommitFrame.h"
#include "PlugIns/Subversion/OrvSubversionCommitOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCopyFrame.h"
#include "PlugIns/Subversion/OrvSubversionCopyOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionDeleteFrame.h"
#include "PlugIns/Subversion/OrvSubversionDeleteOptionsFrame.h"
#include "PlugIns/Subversion/OrvSubversionExportFrame.h"
#include "PlugIns/Subversion/OrvSubversionExportOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionGenericFrame.h"
#include "PlugIns/Subversion/OrvSubversionImportFrame.h"
#include "PlugIns/Subversion/OrvSubversionImportOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionInfo.h"
#include "PlugIns/Subversion/OrvSubversionInfoFrame.h"
#include "PlugIns/Subversion/OrvSubversionInfoOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionMkDirFrame.h"
#include "PlugIns/Subversion/OrvSubversionMkDirOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionOptionsFrame.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionPinExternalsFrame.h"
#include "PlugIns/Subversion/OrvSubversionRepositoryOptionsFrame.h"
#include "PlugIns/Subversion/OrvSubversionRevertFrame.h"
#include "PlugIns/Subversion/OrvSubversionRevertOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"
#include "PlugIns/Subversion/OrvSubversionStatusFrame.h"
#include "PlugIns/Subversion/OrvSubversionStatusOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionSwitchFrame.h"
#include "PlugIns/Subversion/OrvSubversionSwitchOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionUpdateFrame.h"
#include "PlugIns/Subversion/OrvSubversionUpdateOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionUtilityOptionsFrame.h"

namespace {

// Serves as the unit of the catalogue's last row and hands the host's options service to the
// options class. The second argument is not used.
void RegisterSubversionOptions(IPackageLoadContext& context, bool) {
  TSubversionOptions::RegisterOptions(context.OptionsService());
}

// Turns a list of page classes into their meta-objects. The pack expands in argument order, so the
// order written between the angle brackets is the order of the tabs. A page class needs its own
// Q_OBJECT, or the name resolves to the meta-object of its base class.
template <class... Pages>
QList<TOrvClass> PageList() {
  return {&Pages::staticMetaObject...};
}

// Builds the table that both builds of this unit share: the action rows at positions 0 to 15, then
// the options row at 16. OrvRegister passes it on as it stands, while OrvRegisterDesign picks rows
// by position, so adding, removing or moving a row here also means editing the position list
// there.
std::vector<TOrvCatalogueRow> Catalogue() {
  const QString category = QStringLiteral("Subversion");
  // Pairs each action with its pages. Fourteen actions have a main page and an options page;
  // Generic and Pin Externals have a single page.
  const std::pair<TOrvClass, QList<TOrvClass>> actions[] = {
      {&TOrvSubversionAdd::staticMetaObject, PageList<TSubversionAddFrame, TSubversionAddOptionFrame>()},
      {&TOrvSubversionDelete::staticMetaObject, PageList<TSubversionDeleteFrame, TSubversionDeleteOptionsFrame>()},
      {&TOrvSubversionCheckout::staticMetaObject, PageList<TSubversionCheckoutFrame, TSubversionCheckoutOptionFrame>()},
      {&TOrvSubversionCleanup::staticMetaObject, PageList<TSubversionCleanupFrame, TSubversionCleanupOptionFrame>()},
      {&TOrvSubversionCommit::staticMetaObject, PageList<TSubversionCommitFrame, TSubversionCommitOptionFrame>()},
      {&TOrvSubversionCopy::staticMetaObject, PageList<TSubversionCopyFrame, TSubversionCopyOptionFrame>()},
      {&TOrvSubversionExport::staticMetaObject, PageList<TSubversionExportFrame, TSubversionExportOptionFrame>()},
      {&TOrvSubversionImport::staticMetaObject, PageList<TSubversionImportFrame, TSubversionImportOptionFrame>()},
      {&TOrvSubversionInfo::staticMetaObject, PageList<TSubversionInfoFrame, TSubversionInfoOptionFrame>()},
      {&TOrvSubversionMkDir::staticMetaObject, PageList<TSubversionMkDirFrame, TSubversionMkDirOptionFrame>()},
      {&TOrvSubversionRevert::staticMetaObject, PageList<TSubversionRevertFrame, TSubversionRevertOptionFrame>()},
      {&TOrvSubversionStatus::staticMetaObject, PageList<TSubversionStatusFrame, TSubversionStatusOptionFrame>()},
      {&TOrvSubversionSwitch::staticMetaObject, PageList<TSubversionSwitchFrame, TSubversionSwitchOptionFrame>()},
      {&TOrvSubversionUpdate::staticMetaObject, PageList<TSubversionUpdateFrame, TSubversionUpdateOptionFrame>()},
      {&TOrvSubversionGeneric::staticMetaObject, PageList<TSubversionGenericFrame>()},
      {&TOrvSubversionPinExternal::staticMetaObject, PageList<TSubversionPinExternalsFrame>()},
  };
  std::vector<TOrvCatalogueRow> rows;
  for (const auto& [cls, pages] : actions) {
    TOrvCatalogueRow row;
    row.category = category;
    row.actionClass = cls;
    row.pages = pages;
    rows.push_back(row);
  }
  // This row has no category, action class or pages, just the function that registers the options.
  // It is pushed last, which fixes it at position 16.
  TOrvCatalogueRow options;
  options.unit = &RegisterSubversionOptions;
  rows.push_back(options);
  return rows;
}

}  // namespace

#ifdef ORV_REPO_ACTIONS_DESIGN
// The companion's entry, called by the package when a designer loads it.
ORV_PACKAGE_EXPORT void OrvRegisterDesign(IPackageLoadContext* context) {
  // The pages go in an order of their own: after MkDir's come Update's, Status's,
  // Switch's and Revert's, then Generic's and Pin Externals'.
  const std::vector<TOrvCatalogueRow> palette = Catalogue();
  std::vector<TOrvCatalogueRow> rows;
  // Positions follow Catalogue: 9 is MkDir, then come 13 Update, 11 Status, 12 Switch, 10 Revert,
  // 14 Generic, 15 Pin Externals and 16 the options row. The index is not checked, so each value
  // must stay below the table's size of 17, and a position left out of the list drops that row
  // from the design registration.
  for (const size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 11, 12, 10, 14, 15, 16}) rows.push_back(palette[i]);
  // The options class itself registers in the package's own pass; only its pages here.
  TOrvCatalogueRow optionPages;
  // Unlike the action rows, this one names an options class and its pages. It follows the
  // seventeen reordered rows, which makes eighteen in all.
  optionPages.optionsClass = &TSubversionOptions::staticMetaObject;
  optionPages.optionPages =
      PageList<TSubversionOptionsFrame, TSubversionUtilityOptionsFrame, TSubversionRepositoryOptionsFrame>();
  rows.push_back(optionPages);
  OrvRegisterDesignRows(*context, rows, {});
}
#else
// Built when ORV_REPO_ACTIONS_DESIGN is not defined. The two entries sit in opposite branches of
// one conditional, so a build exports exactly one of them. The context is dereferenced at once and
// must not be null.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context) {
  // The catalogue goes out in palette order, with no reordering. The function's own address is
  // passed along as a plain pointer; POSIX platforms allow this cast from a function pointer. The
  // companion's path is relative, so it has to agree with the folder and library name of the
  // design build.
  OrvRegisterWithCompanion(*context, Catalogue(), reinterpret_cast<const void*>(&OrvRegister),
                           QStringLiteral("design/libOrvRepoActionsDesign.so"));
}
#endif
