/*
 * Drives the resource compiler page against a live action and checks how values move between the
 * two. ReadActionData copies the action's properties into the controls, edits then stay in the
 * controls, and WriteActionData stores them in the action. The version list also decides whether
 * the panel with the compiler choice is shown. The last two tests cover what surrounds the page:
 * its file selection through fake UI services, and its place as a tab in the property dialog once
 * the package is registered.
 */
#include "PlugIns/DelphiPackage/Pages/OrvResourceCompilerFrame.h"

#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvFakeUIServices.h"
#include "OrvScopedEnv.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

// Declared by hand so the dialog test can pass it to RegisterPackage; the C linkage has to match
// the definition or the link fails.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using TAction = TCustomBorlandResourceCompilerAction;

// The host is declared before the action it creates, so it is built first and destroyed last.
struct PageFixture {
  TOrvTestHost host;
  std::unique_ptr<TBorlandResourceCompilerAction> action = host.Create<TBorlandResourceCompilerAction>();
  TResourceCompilerFrame page;
  QComboBox* Versions() { return OrvFindControl<QComboBox>(page, "cboCompilerVersion"); }
  QComboBox* Compilers() { return OrvFindControl<QComboBox>(page, "cboResCompiler"); }
  // isHidden tells whether the panel was hidden explicitly. isVisible would be false throughout,
  // since the page itself is never shown on screen.
  bool PanelShown() { return !OrvFindControl<QWidget>(page, "PanelResCompiler")->isHidden(); }
};

TEST(ResourceCompilerFrame, ReadsEveryControlAndWritesBackOnlyOnWrite) {
  PageFixture f;
  EXPECT_EQ(f.page.PageName(), "Options");
  f.action->setProperty("ScriptFile", "$(Src)\\App.rc");
  f.action->setProperty("OutputFileName", "App.res");
  f.action->setProperty("IncludePath", "inc");
  f.action->setProperty("ExtraParams", "-dX");
  f.action->setProperty("CompilerVersion", int(DelphiXE));
  f.action->setProperty("VerboseOutput", true);
  f.action->setProperty("EnableMBCS", true);
  f.action->setProperty("ResCompiler", QVariant::fromValue(TAction::cgrc));
  f.page.ReadActionData(f.action.get());
  EXPECT_EQ(OrvFindControl<QLineEdit>(f.page, "txtResourceScript")->text(), "$(Src)\\App.rc");
  EXPECT_EQ(OrvFindControl<QLineEdit>(f.page, "txtOutputFile")->text(), "App.res");
  EXPECT_EQ(OrvFindControl<QLineEdit>(f.page, "txtIncludePath")->text(), "inc");
  EXPECT_EQ(OrvFindControl<QLineEdit>(f.page, "txtExtraParams")->text(), "-dX");
  EXPECT_EQ(f.Versions()->currentText(), "Delphi XE");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(f.page, "chkVerbose")->isChecked());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(f.page, "chkMCBS")->isChecked());
  EXPECT_EQ(f.Compilers()->currentText(), "cgrc.exe");
  EXPECT_TRUE(f.PanelShown());

  // The list is filled afresh on each read, in the page's order, without C++ Builder 7.
  f.page.ReadActionData(f.action.get());
  // Two reads have run by now; a read that appended would leave 60 entries.
  ASSERT_EQ(f.Versions()->count(), 30);
  EXPECT_EQ(f.Versions()->itemText(5), "Delphi 2005");
  EXPECT_EQ(f.Versions()->itemText(29), "C++ Builder 6");

  OrvFindControl<QLineEdit>(f.page, "txtOutputFile")->setText("Other.res");
  f.Versions()->setCurrentIndex(f.Versions()->findText("C++ Builder 5"));
  OrvFindControl<QCheckBox>(f.page, "chkMCBS")->setChecked(false);
  f.Compilers()->setCurrentIndex(2);
  EXPECT_EQ(f.action->property("OutputFileName").toString(), "App.res");
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("OutputFileName").toString(), "Other.res");
  EXPECT_EQ(f.action->property("CompilerVersion").toInt(), int(BCB5));
  EXPECT_FALSE(f.action->property("EnableMBCS").toBool());
  EXPECT_EQ(f.action->property("ResCompiler").value<TAction::TResCompiler>(), TAction::rc);
  EXPECT_EQ(f.action->property("ScriptFile").toString(), "$(Src)\\App.rc");
}

TEST(ResourceCompilerFrame, TheCompilerChoiceShowsFromDelphi2010On) {
  PageFixture f;
  const std::pair<TCompilerVersion, bool> cases[] = {
      {Delphi2009, false}, {Delphi2010, true}, {Delphi13, true}, {BCB6, false}, {Delphi7, false}};
  f.page.ReadActionData(f.action.get());
  EXPECT_TRUE(f.PanelShown());  // the default, Delphi 10.3
  for (auto [version, shown] : cases) {
    // The item is found by the version number kept as its data, and changing the index is what
    // makes the page update the panel. The panel starts out shown, so Delphi 2009 has to hide it
    // and Delphi 2010 has to bring it back.
    f.Versions()->setCurrentIndex(f.Versions()->findData(int(version)));
    EXPECT_EQ(f.PanelShown(), shown) << version;
  }
  f.action->setProperty("CompilerVersion", int(Delphi2007));
  f.page.ReadActionData(f.action.get());
  EXPECT_FALSE(f.PanelShown());
}

TEST(ResourceCompilerFrame, AVersionTheListLacksIsKeptAndNoChoiceWritesBrcc32) {
  PageFixture f;
  // BCB7 has no entry, so the read leaves the list without a selection. The write must then keep
  // the stored version; taking it from the empty selection would lose the setting.
  f.action->setProperty("CompilerVersion", int(BCB7));
  f.page.ReadActionData(f.action.get());
  EXPECT_EQ(f.Versions()->currentIndex(), -1);
  EXPECT_FALSE(f.PanelShown());
  f.Compilers()->setCurrentIndex(-1);
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("CompilerVersion").toInt(), int(BCB7));
  EXPECT_EQ(f.action->property("ResCompiler").value<TAction::TResCompiler>(), TAction::brcc32);
}

TEST(ResourceCompilerFrame, TheButtonBrowsesForAScript) {
  TOrvFakeUIServices ui;
  TResourceCompilerFrame page;
  // Attached before the click, so that the page's file request reaches the fake, which records it
  // in calls and answers with choice.
  ui.Attach(&page);
  auto* edit = OrvFindControl<QLineEdit>(page, "txtResourceScript");
  edit->setText("/src/old.rc");
  ui.choice = "/src/new.rc";
  OrvFindControl<QToolButton>(page, "btnResourceScript")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, "Select REsource Script");
  EXPECT_EQ(ui.calls[0].filter, "Resource Scripts (*.rc)|*.rc");
  EXPECT_EQ(ui.calls[0].defaultExt, "*.rc");
  EXPECT_EQ(ui.calls[0].initial, "/src/old.rc");
  EXPECT_EQ(edit->text(), "/src/new.rc");
  ui.accept = false;
  OrvFindControl<QToolButton>(page, "btnResourceScript")->click();
  EXPECT_EQ(edit->text(), "/src/new.rc");
}

TEST(ResourceCompilerFrame, ThePropertyDialogShowsTheRegisteredPage) {
  TOrvTempTree tree;
  // Both variables point into the temporary tree before the host is built, which keeps the
  // machine's and the user's own settings out of the test. Being declared earlier, they also
  // outlast the host.
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  TOrvTestHost run;
  auto action = run.Create<TBorlandResourceCompilerAction>();
  action->setProperty("ScriptFile", "App.rc");
  TOrvPropertyDialog dialog(host.ActionService(), action.get());
  // Asserted, since first() below needs a page to return.
  ASSERT_EQ(dialog.Tabs()->count(), 1);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Options");
  auto* page = dialog.Pages().first();
  EXPECT_EQ(OrvFindControl<QLineEdit>(*page, "txtResourceScript")->text(), "App.rc");
  OrvFindControl<QLineEdit>(*page, "txtIncludePath")->setText("inc");
  ASSERT_TRUE(dialog.Apply());
  EXPECT_EQ(action->property("IncludePath").toString(), "inc");
}

}  // namespace
