/*
 * Covers the options pages that hold tool locations, and the registration of the analysis actions.
 * The location test takes each page through a real options dialog: it types a path, browses for
 * another, applies it and reads the saved file again. A smaller test works on the XenoCode page
 * directly to check its version choice. The last test loads the package into a host and compares
 * categories, icons, pages and palette order with a table.
 */
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Core/Host/OrvOptionsStore.h"
#include "OrvFakeUIServices.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvToolLocationFrames.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

// Links one location box with what its browse dialog should show and with the place where its
// value is saved.
struct LocationCase {
  const char* name;
  const char* optionName;  // the options object's name
  const char* caption;
  // Counts from 0; pages with several tools have several boxes, and some rows pick the second to
  // show that browsing and saving use the right one.
  int row;  // which location of the page
  const char* title;
  const char* filter;
  const char* key;    // stored under the options key ...
  const char* value;  // ... as this name
};

const LocationCase kLocationCases[] = {
    {"fxcop", "FxCop", "FxCop", 0, "Select File", "FxCopCmd.Exe|FxCopCmd.exe", "FxCop", "FxCopExe"},
    {"dotfuscator", "Dotfuscator", "Dotfuscator", 0, "Select File", "Dotfuscator.Exe|Dotfuscator.Exe", "Dotfuscator",
     "DotfuscatorExe"},
    {"demeanor", "Demeanor", "Demeanor", 0, "Select File", "Demeanor.Exe|Demeanor.Exe", "Demeanor", "DemeanorExe"},
    {"sandcastle_build_assembler", "SandCastle", "SandCastle Options", 1, "Select File",
     "BuildAssembler.exe|BuildAssembler.exe|All Files|*.*", "SandCastle", "SandCastleBuildAssemblerPath"},
    {"ndoc_13", "NDoc", "NDoc", 1, "Select File", "NDoc Console (NDocConsole.exe)|ndocconsole.exe", "NDoc",
     "NDoc13Location"},
    {"xenocode_2005", "XenoCode", "XenoCode", 1, "Select the XenoCode executable",
     "XenoCode Command Line Exe(xcc.exe)|xcc.exe|All files|*.*", "XenoCode", "XenoCode2005Location"},
};

class OrvToolLocationPage : public ::testing::TestWithParam<LocationCase> {};

TEST_P(OrvToolLocationPage, ShowsBrowsesAndStoresTheLocation) {
  const LocationCase& c = GetParam();
  TOrvTempTree tree;
  // The three overrides keep the configuration of the machine running the test out of it, because
  // the location box is expected to start empty.
  TOrvScopedEnv user("XDG_CONFIG_HOME", tree.Path(QStringLiteral("config")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8());
  TOrvScopedEnv programs("PROGRAMFILES", std::nullopt);
  TOrvOptionsStore store{tree.Path(QStringLiteral("options.ini"))};
  TOrvHost host(true);
  // Registering the package creates the options objects, so it has to come before the search below
  // and before the store is attached.
  host.RegisterPackage(&OrvRegister);
  TOrvOptionsService& service = host.OptionsService();
  TOrvOptionsObject* options = nullptr;
  for (TOrvOptionsObject* o : service.Options())
    if (o->Name() == QLatin1String(c.optionName)) options = o;
  ASSERT_NE(options, nullptr);
  OrvAttachOptions(service, store);
  TOrvFakeUIServices ui;
  TOrvOptionsDialog dialog(service, nullptr, &ui.Services());
  dialog.ShowOptions(options);
  EXPECT_EQ(dialog.PageCaptions(options), QStringList{QLatin1String(c.caption)});
  auto* page = dynamic_cast<TOrvToolLocationFrame*>(dialog.CurrentPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Edit(c.row)->text(), QString());
  // The typed path is not yet applied, so finding it as the starting point of the browse dialog
  // shows that browsing uses the text in the box, not the stored option.
  page->Edit(c.row)->setText(QStringLiteral("/old/tool.exe"));
  // The fake dialog returns this path as if the user had picked it.
  ui.choice = QStringLiteral("/new/tool.exe");
  page->Browse(c.row);
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QLatin1String(c.title));
  EXPECT_EQ(ui.calls[0].filter, QLatin1String(c.filter));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/old/tool.exe"));
  EXPECT_EQ(page->Edit(c.row)->text(), QStringLiteral("/new/tool.exe"));
  ASSERT_TRUE(dialog.Apply());
  // A second store opened on the same file shows that the value reached the disk and is not just
  // remembered by the first store.
  EXPECT_EQ(TOrvOptionsStore(store.FileName()).ReadKey(QLatin1String(c.key)).value(QLatin1String(c.value)),
            QStringLiteral("/new/tool.exe"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvToolLocationPage, ::testing::ValuesIn(kLocationCases));

TEST(OrvXenoCodeOptionsPage, ShowsAndStoresTheDefaultGeneration) {
  TOrvTempTree tree;
  TOrvScopedEnv user("XDG_CONFIG_HOME", tree.Path(QStringLiteral("config")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8());
  TXenoCodeOptionsFrame page;
  TOrvXenoCodeOptions options;
  // The version is set to a known value first, so that the later change to 2008 can be seen.
  options.SetXenoCodeVersion(TOrvDotNetEnums::XenoCode2005);
  options.SetXenoCode2006Exe(QStringLiteral("/x/xbuild.exe"));
  page.ReadOptions(&options);
  // The page's index runs over the versions: 1 is 2005, 2 is 2006 and 4 is 2008, for the buttons
  // and the location boxes alike where they are used here.
  EXPECT_TRUE(page.VersionButton(1)->isChecked());
  EXPECT_EQ(page.Edit(2)->text(), QStringLiteral("/x/xbuild.exe"));
  EXPECT_EQ(page.VersionButton(4)->text(), QStringLiteral("XenoCode 2008"));
  page.VersionButton(4)->setChecked(true);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetXenoCodeVersion(), TOrvDotNetEnums::XenoCode2008);
}

struct RowCase {
  const char* typeId;
  const char* category;
  const char* image;
  QStringList pages;
};

// The rows are listed in the order in which the actions must be registered, and each page list in
// the order of the tabs, so rearranging either one changes what is tested.
TEST(OrvAnalysisRegistration, EachActionWithItsCategoryIconAndPagesInTabOrder) {
  const RowCase rows[] = {
      {"action.ndoc.execute", "Help Compilers", "NDOCICON", {"TNDOCFrame", "TNDocDocumenterFrame"}},
      {"action.fxcop", ".Net Tools", "FXCOPICON",
       {"TFrameFxCopTargets", "TFrameFxCopRules", "TFrameFxCopOptions", "TFrameFxCopTypesAndMembers",
        "TFrameFxCopAdditional"}},
      {"action.dotfuscator.execute", "Obfuscation", "DotfuscatorICON", {"TDotfuscatorFrame"}},
      {"action.demeanor.execute", "Obfuscation", "DemeanorICON", {"TDemeanorPEFrame", "TDemeanorExcludeFrame"}},
      {"action.xenocode.execute", "Obfuscation", "XenoCodeICON", {"TXenoCodeFrame", "TXenoCodeOptFrame"}},
      {"action.sandcastle.xsltransform", "Help Compilers", "SANDCASTLEXSL",
       {"TSandCastleXslTransformFrame", "TSandCastleXslTransformArgumentsFrame"}},
      {"action.sandcastle.buildassembler", "Help Compilers", "SANDCASTLEBUILD", {"TSandCastleBuildAssemblerFrame"}},
      {"action.sandcastle.mrefbuilder", "Help Compilers", "SANDCASTLEMREF",
       {"TSandCastleMRefBuilderFrame", "TSandCastleMRefBuilderOptionsFrame"}},
  };
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  TOrvActionService& service = host.ActionService();
  QStringList order;
  // Keeps the type names in registration order, so that a row's position can be looked up below.
  for (const TOrvRegisteredAction& a : service.Actions()) order << TOrvAction::TypeIdOf(*a.actionClass);
  // Starting at -1 lets the first row stand at position 0. A missing action also gives -1 and so
  // fails the comparison.
  qsizetype last = -1;
  for (const RowCase& row : rows) {
    SCOPED_TRACE(row.typeId);
    TOrvClass cls = service.FindByTypeId(QLatin1String(row.typeId));
    ASSERT_NE(cls, nullptr);
    for (const TOrvRegisteredAction& a : service.Actions()) {
      if (a.actionClass != cls) continue;
      EXPECT_EQ(a.category, QLatin1String(row.category));
      EXPECT_EQ(a.image, QLatin1String(row.image));
      // The icon must be built into the resources under its registered name, for example
      // :/OrvManagedActions/NDOCICON.png.
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/OrvManagedActions/") + a.image + QStringLiteral(".png")));
    }
    QStringList pages;
    for (TOrvClass page : service.PropertyPages(cls)) pages << QLatin1String(page->className());
    EXPECT_EQ(pages, row.pages);
    const qsizetype at = order.indexOf(QLatin1String(row.typeId));
    // Only the relative order counts, so other actions may stand in between: positions 3 and 7
    // pass, 7 and then 3 fail.
    EXPECT_GT(at, last);  // palette order
    last = at;
  }
}

}  // namespace
