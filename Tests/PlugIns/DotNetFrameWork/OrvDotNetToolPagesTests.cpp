/*
 * Checks the property pages, catalogue rows and registration order of the .NET package. Most tests
 * register the package with a host, ask its services for actions and page classes, and build both
 * through their meta-objects. An action's settings then pass through ReadActionData into a page,
 * and either WriteActionData brings them back for comparison or ValidatePage judges them.
 * Registration has to come before any service is queried, since the services answer from what was
 * registered. The order test instead records each step of a single registration pass, and the last
 * test fills an options service directly.
 */
#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "OrvDotNetToolPageFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoToPropSetFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterFrame.h"
#include "PlugIns/DotNetFrameWork/ComReference/OrvDotNetComRefFrame.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntFrame.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetReg.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvALGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetStrongNameFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetTargetFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPdotNetIISInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACListFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACUninstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMSILAssemblerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageModeFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20AssemblyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20OptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20UpdateFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegSvcsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegasmActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenInputFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNExtractKeyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenerateKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNInstallKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNResignFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNVerifySNFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBExportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImpLoggingFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportReferencesFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportSNFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitFrames.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <memory>

// The package's entry point, declared by hand with C linkage because the tests pass its address to
// RegisterPackage themselves.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Every page of the tool actions, read from a filled action and written back, changes nothing.
TEST(OrvDotNetToolPages, ReadingAndWritingBackKeepsEverySetting) {
  // Declared before the host, so the fake .NET folders exist when the package registers and are
  // removed after the host is gone.
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("SDK")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  // Counts the pages that went through the whole round trip. Without it the test would pass even
  // if the loop found no action at all.
  int pages = 0;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    // The tool actions (those with a page on the tool form); the package's other pages have tests of their own.
    const QList<TOrvClass> pageClasses = host.ActionService().PropertyPages(registered.actionClass);
    // An action is skipped when none of its pages derives from TOrvToolFormFrame. One such page is
    // enough to bring in all pages of that action, including those with another base class.
    if (std::none_of(pageClasses.begin(), pageClasses.end(),
                     [](TOrvClass c) { return c->inherits(&TOrvToolFormFrame::staticMetaObject); }))
      continue;
    for (TOrvClass pageClass : pageClasses) {
      // Each page gets a newly built action, so what one page writes back cannot hide or cause a
      // difference on the next.
      std::unique_ptr<QObject> object(registered.actionClass->newInstance());
      auto* action = qobject_cast<TOrvAction*>(object.get());
      ASSERT_NE(action, nullptr) << registered.actionClass->className();
      Fill(*action);
      // The snapshot is taken after Fill, which writes strings and string lists but no other
      // types. Booleans, numbers and enumerations are therefore compared at the values the action
      // was constructed with.
      const QVariantMap before = Stored(*action);
      std::unique_ptr<QObject> pageObject(pageClass->newInstance());
      auto* page = qobject_cast<IPropertyPage*>(pageObject.get());
      ASSERT_NE(page, nullptr) << pageClass->className();
      page->ReadActionData(action);
      // Nothing touches the controls between reading and writing, so a changed property means that
      // the page lost it, altered it or bound it to the wrong control.
      page->WriteActionData(action);
      EXPECT_FALSE(page->PageName().isEmpty()) << pageClass->className();
      const QVariantMap after = Stored(*action);
      // Walks every property, not just those the page shows, so a page that overwrites a setting
      // belonging to another page is caught too.
      for (auto it = before.begin(); it != before.end(); ++it)
        // A property-set list offers only the project's sets, and there are none here.
        if (it.key() != QLatin1String("PropertySetName") && it.key() != QLatin1String("PropertySetForVersion"))
          EXPECT_EQ(after.value(it.key()), it.value()) << registered.actionClass->className() << " / "
                                                       << pageClass->className() << " / " << it.key().toStdString();
      ++pages;
    }
  }
  // The exact total has to be updated when a tool action gains or loses a page. A lower number
  // means that a page was no longer registered or that its action no longer passes the filter
  // above.
  EXPECT_EQ(pages, 37);
}

}  // namespace

namespace {

// The rows of these actions keep the catalogue's order, category and image.
TEST(OrvDotNetToolRows, FollowTheCatalogue) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  // Each entry is category, image and SerializeAs name joined by slashes, in the order the actions
  // must be registered. For example, category ".Net Tools", image "RUNAL" and name
  // "action.dotnet.al" give ".Net Tools/RUNAL/action.dotnet.al".
  const QStringList expected = {"Compilers/ASSEMBLYUPATER/action.assemblyinfo.update",
                                "Property Sets/ASSEMBLYINFOPROPSET/action.propertyset.loadfrom.assemblyinfo",
                                ".Net Tools/MAGEICON/action.dotnet.mage",
                                ".Net Tools/GENKEYPAIR/action.dotnet.sn.keypair.generate",
                                ".Net Tools/VERIFYSN/action.dotnet.sn.verify",
                                ".Net Tools/INSTALLKEY/action.dotnet.sn.keypair.install",
                                ".Net Tools/EXTRACTKEY/action.dotnet.sn.publickey.extract",
                                ".Net Tools/RESIGNASS/action.dotnet.sn.resign",
                                ".Net Tools/RUNTLBIMPORT/action.dotnet.tlb.import",
                                ".Net Tools/RUNTLBEXPORT/action.dotnet.tlb.export",
                                ".Net Tools/RUNSN/action.dotnet.sn.execute",
                                ".Net Tools/RUNAL/action.dotnet.al",
                                "Build Tools/NANTICON/action.nant.execute",
                                ".Net Tools/RESGEN/action.dotnet.resgen",
                                ".Net Tools/ASSEMBLYUPATER/action.dotnet.comreference.fix",
                                ".Net Tools/NGENINSTALL/action.dotnet.ngen.install",
                                ".Net Tools/NGENUNINSTALL/action.dotnet.ngen.uninstall",
                                ".Net Tools/NGENUPDATE/action.dotnet.ngen.update",
                                ".Net Tools/MSILASSEMBLER/action.dotnet.msil.assember",
                                ".Net Tools/RUNASPNETREGIIS/action.dotnet.aspnet.iis",
                                ".Net Tools/ASPNETCOMPILER/action.dotnet.asp.net.compiler",
                                ".Net Tools/GACINSTALL/action.dotnet.gac.install",
                                ".Net Tools/GACUNINSTALL/action.dotnet.gac.uninstall",
                                ".Net Tools/GACLIST/action.dotnet.gac.list",
                                ".Net Tools/RUNREGASM/action.dotnet.regasm",
                                ".Net Tools/REGSVCS/action.dotnet.regsvcs.execute"};
  QStringList rows;
  for (const TOrvRegisteredAction& a : host.ActionService().Actions()) {
    // The lookup goes by key and also searches base classes, so the position of SerializeAs among
    // an action's class infos does not matter.
    const int at = a.actionClass->indexOfClassInfo("SerializeAs");
    const QString row = a.category + u'/' + a.image + u'/' + QLatin1String(a.actionClass->classInfo(at).value());
    // Rows outside the list are passed over, so other actions may be registered in between. A
    // missing, repeated or swapped row still makes the two lists differ, and so does a changed
    // category, image or name, because the row then no longer matches.
    if (expected.contains(row)) rows << row;
    // Runs for every registered action, listed above or not. The leading ":/" makes this a lookup
    // in the compiled Qt resources, so a new action needs its PNG added there under exactly the
    // image name, case included.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/OrvManagedActions/%1.png").arg(a.image))) << a.image.toStdString();
  }
  EXPECT_EQ(rows, expected);
  QStringList methods;
  for (const auto& m : host.CoreScriptingService().Methods()) methods << m.method;
  // The comparison is exact, so the package may add just these two script methods, in this order.
  EXPECT_EQ(methods, (QStringList{"AddEntry", "RemoveEntry"}));
}

}  // namespace

namespace {

// One attempt to close a page: `settings` go onto a new action by property name, and `message` is
// the exact text the page must give back.
struct PageCheckCase {
  const char* name;
  const QMetaObject* action;
  QVariantMap settings;
  const char* message;  // empty: the page closes
};

// Each row leaves one requirement unmet, apart from the complete one. In gac_install_reference the
// path, scheme and ID are filled, so the missing description is what brings up the message. In
// gac_install_list and gac_uninstall_path a switch changes which field is required, and the
// message changes with it.
const PageCheckCase kPageChecks[] = {
    {"gac_install_path", &TGACInstallAction::staticMetaObject, {}, "Assembly Path is required."},
    {"gac_install_list",
     &TGACInstallAction::staticMetaObject,
     {{"UseListFile", true}},
     "Assembly Listfile is required."},
    {"gac_install_reference",
     &TGACInstallAction::staticMetaObject,
     {{"AssemblyPath", "a.dll"}, {"ReferenceCount", true}, {"RefScheme", "S"}, {"RefID", "I"}},
     "Scheme, ID, and Description are all required for reference counting."},
    {"gac_install_complete", &TGACInstallAction::staticMetaObject, {{"AssemblyPath", "a.dll"}}, ""},
    {"gac_uninstall_name", &TGACUninstallAction::staticMetaObject, {}, "Assembly Name is required."},
    {"gac_uninstall_path",
     &TGACUninstallAction::staticMetaObject,
     {{"UseAssemblyPath", true}},
     "Assembly Path is required."},
    {"key_pair", &TSNGenerateKeyPair::staticMetaObject, {}, "Output file cannot be blank"},
};

class OrvDotNetToolPageCheck : public ::testing::TestWithParam<PageCheckCase> {};

TEST_P(OrvDotNetToolPageCheck, RefusesToCloseWithTheMessage) {
  const PageCheckCase& c = GetParam();
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("SDK")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  std::unique_ptr<QObject> object(c.action->newInstance());
  // The keys must spell the declared property names exactly. For an unknown name QObject adds a
  // dynamic property and leaves the real setting at its default, so the row would then test
  // something else.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) object->setProperty(it.key().toLatin1(), *it);
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(c.action);
  // The test looks at pages[0] alone, so an action listed in the table must have exactly one page.
  ASSERT_EQ(pages.size(), 1);
  std::unique_ptr<QObject> pageObject(pages[0]->newInstance());
  // The page is judged by what this call loads into its controls. The settings are never written
  // back to the action before the check.
  qobject_cast<IPropertyPage*>(pageObject.get())->ReadActionData(qobject_cast<TOrvAction*>(object.get()));
  // Validation is a separate interface that a page may or may not implement, so the cast is
  // checked before use.
  auto* check = qobject_cast<IPropertyPageValidation*>(pageObject.get());
  ASSERT_NE(check, nullptr);
  QString message;
  // `!*c.message` is true when the text is empty, as its first character is then the terminator.
  // An empty message thus expects acceptance, and the next check expects the output string to stay
  // empty; any other message expects a refusal.
  EXPECT_EQ(check->ValidatePage(message), !*c.message);
  EXPECT_EQ(message, QLatin1String(c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolPageCheck, ::testing::ValuesIn(kPageChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The steps from `first` on, `count` of them.
QStringList Slice(const QStringList& steps, const QString& first, int count) {
  // The match is on the whole step text. If it is missing, the position is -1, the failure names
  // the step, and an empty list goes back so that the caller's comparison fails as well. A slice
  // near the end may hold fewer than `count` steps.
  const qsizetype at = steps.indexOf(first);
  EXPECT_GE(at, 0) << first.toStdString();
  return at < 0 ? QStringList() : steps.mid(at, count);
}

// One pass in the catalogue's order: an options object before its action, each
// action's pages, editor and option page right after it.
TEST(OrvDotNetRegistration, OnePassInTheCataloguesOrder) {
  TOrvHost host(true);
  QStringList steps;
  // The callback receives one text per registration step as it happens, so an index in `steps` is
  // a place in the order.
  OrvRegisterManagedInOnePass(host, [&steps](const QString& step) { steps << step; });
  // The four script types come after the action that brings them and before its pages, which close
  // the group.
  EXPECT_EQ(Slice(steps, "action TOrvCSharpCompilerAction", 6),
            (QStringList{"action TOrvCSharpCompilerAction", "script TDotNetDebugOptions", "script TDotNetTarget",
                         "script TDotNetWarningLevels", "script TMSBuildVersion", "pages TOrvCSharpCompilerAction"}));
  EXPECT_EQ(Slice(steps, "action TOrvCSProjCompilerAction", 3),
            (QStringList{"action TOrvCSProjCompilerAction", "pages TOrvCSProjCompilerAction",
                         "editor TOrvCSProjCompilerAction.ProjectFile"}));
  // One run of fourteen steps, so anything registered in between breaks it. It spans the "unit"
  // step ahead of the NUnit action, and shows that NAnt and NDoc register their option pages
  // before their actions.
  EXPECT_EQ(Slice(steps, "action TOrvBorlandCSBuilderProjCompilerAction", 14),
            (QStringList{"action TOrvBorlandCSBuilderProjCompilerAction",
                         "pages TOrvBorlandCSBuilderProjCompilerAction", "unit", "action TOrvNUnitAction",
                         "pages TOrvNUnitAction", "options TOrvNAntOptions", "option pages TOrvNAntOptions",
                         "action TNAntAction", "pages TNAntAction", "options TOrvNDocOptions", "script TNDocVersion",
                         "option pages TOrvNDocOptions", "action TOrvNDocAction", "pages TOrvNDocAction"}));
  // The option pages must come directly after their options, except for XenoCode, where one other
  // step lies between, hence the offset of 2. Were both steps missing, indexOf would give -1 for
  // each: the first check would pass, but the second would fail, as -1 differs from -1 + 1.
  for (const char* tool : {"FxCop", "Dotfuscator", "Demeanor", "XenoCode"}) {
    const QString options = QStringLiteral("options TOrv%1Options").arg(QLatin1String(tool));
    const QString action = QStringLiteral("action TOrv%1Action").arg(QLatin1String(tool));
    EXPECT_LT(steps.indexOf(options), steps.indexOf(action)) << tool;
    EXPECT_EQ(steps.indexOf(QStringLiteral("option pages TOrv%1Options").arg(QLatin1String(tool))),
              steps.indexOf(options) + (QLatin1String(tool) == QLatin1String("XenoCode") ? 2 : 1))
        << tool;
  }
  // This group is ordered by kind instead: the options, three actions, the option pages, and then
  // the pages of the three actions in the same order.
  EXPECT_EQ(Slice(steps, "options TOrvSandCastleOptions", 8),
            (QStringList{"options TOrvSandCastleOptions", "action TOrvSandCastleXslTransformAction",
                         "action TOrvSandCastleBuildAssemblerAction", "action TOrvSandCastleMRefBuilderAction",
                         "option pages TOrvSandCastleOptions", "pages TOrvSandCastleXslTransformAction",
                         "pages TOrvSandCastleBuildAssemblerAction", "pages TOrvSandCastleMRefBuilderAction"}));
  // Pins the end of the pass, so a registration appended after this action's pages fails here.
  EXPECT_EQ(steps.constLast(), QStringLiteral("pages TRegsvcsAction"));
  // The NUnit unit registers its options with their page when it is told the designer is there.
  EXPECT_EQ(host.OptionsService().OptionPages(&TOrvNUnitOptions::staticMetaObject),
            QList<TOrvClass>{&TNUnitOptionsFrame::staticMetaObject});
}

TEST(OrvDotNetRegistration, TheNUnitOptionsTakeTheirPageOnlyForTheDesigner) {
  for (const bool designTime : {false, true}) {
    // A new service for each round, so the page from one round cannot be counted in the other. The
    // options object is registered both times; the flag decides only about its page.
    TOrvOptionsService service;
    TOrvNUnitOptions::RegisterOptions(service, designTime, {&TNUnitOptionsFrame::staticMetaObject});
    EXPECT_EQ(service.Options().size(), 1);
    EXPECT_EQ(service.OptionPages(&TOrvNUnitOptions::staticMetaObject).size(), designTime ? 1 : 0) << designTime;
  }
}

}  // namespace
