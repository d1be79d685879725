/*
 * Checks the two unit test runner pages, which share control names and property names and so share
 * one templated round trip. A page copies an action's properties into its controls on
 * ReadActionData and back on WriteActionData, and ignores an action of the other runner's type.
 * Further tests cover the CI options that depend on the register box, the browse buttons, and the
 * registration that pairs each action with its page in a designer host.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDUnitFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/TestTools/OrvDUnitAction.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// The check boxes that chkRegister switches on and off; the logger combo follows the same rule but
// is tested separately because it is another control type.
const char* const kCIBoxes[] = {"chkFailIfFail", "chkFailIfError", "chkQuiet", "chkVerbose"};

// Both pages, each with the action it edits.
template <class TFrame, class TAction>
void ReadsAndWritesEverySetting(const char* pageName) {
  TOrvTestHost host;
  // The variables must exist in the host before the page reads the action, so that the combos have
  // entries to select.
  for (const char* name : {"Passed", "Failed", "Time"}) host.SetVar(QLatin1String(name), QString());
  auto action = host.Create<TAction>();
  action->setProperty("TestExecutable", "C:\\t\\Tests.exe");
  action->setProperty("XMLReportFile", "C:\\t\\r.xml");
  action->setProperty("FailIfTestFailures", false);
  action->setProperty("PassedVariableName", "Passed");
  action->setProperty("FailedVariableName", "Failed");
  action->setProperty("TestTimeVariable", "Time");
  // The CI boxes are enabled only while results are registered, so this is on for the whole round
  // trip.
  action->setProperty("QuenwickRegisterResults", true);
  action->setProperty("QuenwickQuiet", true);
  action->setProperty("XMLLoggerType", "junit");
  TFrame page;
  EXPECT_EQ(page.PageName(), pageName);
  page.ReadActionData(action.get());
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "edtTestExecutable")->text(), "C:\\t\\Tests.exe");
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "edtXMLReportFile")->text(), "C:\\t\\r.xml");
  EXPECT_FALSE(OrvFindControl<QCheckBox>(page, "chkFailIfTestFailures")->isChecked());
  EXPECT_EQ(OrvFindControl<TVariableCombo>(page, "cbPassedVariable")->VariableName(), "Passed");
  EXPECT_EQ(OrvFindControl<TVariableCombo>(page, "cbTestTimeVariable")->VariableName(), "Time");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(page, "chkQuiet")->isChecked());
  EXPECT_EQ(OrvFindControl<QComboBox>(page, "cbLoggerType")->currentText(), "junit");

  OrvFindControl<QLineEdit>(page, "edtTestExecutable")->setText("other.exe");
  OrvFindControl<TVariableCombo>(page, "cbFailedVariable")->setCurrentIndex(0);  // the empty entry
  OrvFindControl<QCheckBox>(page, "chkVerbose")->setChecked(true);
  // Entry 0 is nunit, as the last check shows, so the stored junit has to be replaced.
  OrvFindControl<QComboBox>(page, "cbLoggerType")->setCurrentIndex(0);
  EXPECT_EQ(action->property("TestExecutable").toString(), "C:\\t\\Tests.exe");  // nothing before the write
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("TestExecutable").toString(), "other.exe");
  EXPECT_EQ(action->property("FailedVariableName").toString(), QString());
  // From here on, settings that were not touched on the page must come back unchanged beside the
  // edited ones.
  EXPECT_EQ(action->property("PassedVariableName").toString(), "Passed");
  EXPECT_TRUE(action->property("QuenwickVerbose").toBool());
  EXPECT_TRUE(action->property("QuenwickQuiet").toBool());
  EXPECT_FALSE(action->property("FailIfTestFailures").toBool());
  EXPECT_EQ(action->property("XMLLoggerType").toString(), "nunit");
}

TEST(DUnitFrame, ReadsAndWritesEverySetting) { ReadsAndWritesEverySetting<TDUnitFrame, TDUnitAction>("Unit Test Project"); }

TEST(OstrakFrame, ReadsAndWritesEverySetting) { ReadsAndWritesEverySetting<TOstrakFrame, TOstrakAction>("Ostrak Project"); }

// The Ostrak action has the same property names, so a page that looked only at names would accept
// it. The type check has to hold in both directions: the read leaves the edit empty, and the write
// leaves o.exe in place.
TEST(DUnitFrame, EachPageEditsOnlyItsOwnAction) {
  TOrvTestHost host;
  auto ostrak = host.Create<TOstrakAction>();
  ostrak->setProperty("TestExecutable", "o.exe");
  TDUnitFrame page;
  page.ReadActionData(ostrak.get());
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "edtTestExecutable")->text(), QString());
  OrvFindControl<QLineEdit>(page, "edtTestExecutable")->setText("d.exe");
  page.WriteActionData(ostrak.get());
  EXPECT_EQ(ostrak->property("TestExecutable").toString(), "o.exe");
}

TEST(DUnitFrame, TheCIBoxesFollowTheRegisterBoxAndKeepTheirValues) {
  TOrvTestHost host;
  auto action = host.Create<TDUnitAction>();
  // Set while registering is off, to show that a value behind a disabled box survives the read and
  // the write.
  action->setProperty("QuenwickFailIfTestsError", true);
  TDUnitFrame page;
  page.ReadActionData(action.get());
  auto* reg = OrvFindControl<QCheckBox>(page, "chkRegister");
  // Checks the whole dependent set at once, so a control that misses the switch is reported by
  // name.
  const auto enabled = [&](bool expected) {
    for (const char* name : kCIBoxes) EXPECT_EQ(OrvFindControl<QCheckBox>(page, name)->isEnabled(), expected) << name;
    EXPECT_EQ(OrvFindControl<QComboBox>(page, "cbLoggerType")->isEnabled(), expected);
  };
  // The action never had registering turned on, so the page must apply the rule during the read,
  // before any click.
  enabled(false);
  reg->click();
  enabled(true);
  OrvFindControl<QCheckBox>(page, "chkQuiet")->setChecked(true);
  // Unregistering again only disables the boxes. chkQuiet was checked in between and must still be
  // written as true below.
  reg->click();
  enabled(false);
  page.WriteActionData(action.get());
  EXPECT_FALSE(action->property("QuenwickRegisterResults").toBool());
  EXPECT_TRUE(action->property("QuenwickQuiet").toBool());
  EXPECT_TRUE(action->property("QuenwickFailIfTestsError").toBool());
  // The action's logger type was never set here, so nunit is what a fresh action yields, and it
  // passes through the disabled combo.
  EXPECT_EQ(action->property("XMLLoggerType").toString(), "nunit");
  EXPECT_FALSE(OrvFindControl<QLabel>(page, "lblQuenwick")->isEnabled());
  EXPECT_EQ(OrvFindControl<QLabel>(page, "lblQuenwick")->text(),
            "The  options below only apply when Orvanto is being run from Quenwick CI");
}

// The combo offers a fixed choice, so xunit selects index -1 instead of falling back to the first
// entry. Writing then stores the empty text of that state, and the unknown value is lost even if
// the user changed nothing.
TEST(DUnitFrame, AnUnknownLoggerTypeShowsNoneAndIsWrittenEmpty) {
  TOrvTestHost host;
  auto action = host.Create<TOstrakAction>();
  action->setProperty("XMLLoggerType", "xunit");
  TOstrakFrame page;
  page.ReadActionData(action.get());
  EXPECT_EQ(OrvFindControl<QComboBox>(page, "cbLoggerType")->currentIndex(), -1);
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("XMLLoggerType").toString(), QString());
}

TEST(DUnitFrame, TheButtonsBrowseForTheProgramAndTheReport) {
  const struct {
    const char* button;
    const char* edit;
    const char* filter;
  } rows[] = {{"btnTestExecutable", "edtTestExecutable", "Exe Files(*.exe)|*.exe"},
              {"btnXMLReportFile", "edtXMLReportFile", "Report Files(*.xml)|*.xml"}};
  // Each row gets a new page and new fake services, so exactly one recorded call is expected every
  // time.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    TOrvFakeUIServices ui;
    TDUnitFrame page;
    ui.Attach(&page);
    auto* edit = OrvFindControl<QLineEdit>(page, row.edit);
    edit->setText("old");
    ui.choice = "/work/new";
    OrvFindControl<QToolButton>(page, row.button)->click();
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].title, "Select File");
    EXPECT_EQ(ui.calls[0].filter, row.filter);
    EXPECT_EQ(ui.calls[0].initial, "old");
    EXPECT_EQ(edit->text(), "/work/new");
    ui.accept = false;
    OrvFindControl<QToolButton>(page, row.button)->click();
    EXPECT_EQ(edit->text(), "/work/new");
  }
}

// Both under "Unit Testing" with the one icon, each with its page from the design companion.
TEST(DUnitRegistration, BothRunnersComeWithTheirPagesInTheDesigner) {
  // The folder comes first because both overrides take their paths from it, and the overrides come
  // before the host so that it starts with them.
  TOrvTempTree tree;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  // The package is registered in a new host for each pass. Both passes list the same actions, but
  // only the designer host has property pages for them.
  for (const bool designer : {false, true}) {
    SCOPED_TRACE(designer);
    TOrvHost host(designer);
    host.RegisterPackage(&OrvRegister);
    QStringList rows;
    for (const TOrvRegisteredAction& a : host.ActionService().Actions()) {
      // The package registers actions in other categories too, and these are left out of the
      // comparison.
      if (a.category != QLatin1String("Unit Testing")) continue;
      QStringList pages;
      for (TOrvClass page : host.ActionService().PropertyPages(a.actionClass)) pages << page->className();
      // A row is type id, image and page names joined by spaces, as in "action.dunit.execute DUNIT
      // TDUnitFrame". Without pages the last part is empty but its space remains, which is why the
      // expected strings for the plain host end in a space.
      rows << TOrvAction::TypeIdOf(*a.actionClass) + u' ' + a.image + u' ' + pages.join(u',');
    }
    const QStringList expected =
        designer ? QStringList{"action.dunit.execute DUNIT TDUnitFrame", "action.ostrak.execute DUNIT TOstrakFrame"}
                 : QStringList{"action.dunit.execute DUNIT ", "action.ostrak.execute DUNIT "};
    EXPECT_EQ(rows, expected);
  }
  // A missing resource would load as a null image of size 0 by 0, so the size check also proves
  // that the icon is linked in.
  EXPECT_EQ(QImage(QStringLiteral(":/OrvRadActions/DUNIT.png")).size(), QSize(16, 16));
}

}  // namespace
