/*
 * Drives the NUnit and NAnt settings pages without showing them, and checks how the package
 * registers the NUnit ones. The page tests read an action or options object into the controls,
 * change controls or click buttons, write back, and look at the stored values. Browse buttons go
 * to a fake dialog service, which hands back a preset choice and records the title and filter it
 * was asked with. The last test loads the package into a real host and asks its services which
 * pages belong to the action and its options.
 */
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitAction.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitFrames.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Looks a control up by its object name as a T. QWidget serves where a test asks about visibility
// and the control's own class doesn't matter.
template <class T>
T* C(const QObject& page, const char* name) {
  return OrvFindControl<T>(page, name);
}

TEST(OrvNUnitFilesPage, ChoosesInputsAndEnablesTheCISettingsWithRegistration) {
  TOrvTestHost host;
  auto action = host.Create<TOrvNUnitAction>();
  TNUnitActionFrame page;
  TOrvFakeUIServices ui;
  // Attached before the first click, so the browse buttons take ui.choice instead of opening a
  // dialog.
  ui.Attach(&page);
  page.ReadActionData(action.get());
  EXPECT_TRUE(C<QRadioButton>(page, "rbProjectFile")->isChecked());
  EXPECT_FALSE(C<QLineEdit>(page, "edtAssembly")->isEnabled());
  EXPECT_FALSE(C<QCheckBox>(page, "chkFailIfFail")->isEnabled());
  EXPECT_TRUE(C<QCheckBox>(page, "chkFailIfFail")->isChecked());  // the defaults
  EXPECT_EQ(page.findChild<QLabel*>("lblQuenwick")->text(),
            "The  options below only apply when Orvanto is being run from Quenwick CI");

  C<QCheckBox>(page, "chkRegister")->setChecked(true);
  for (const char* box : {"chkFailIfFail", "chkFailIfError", "chkQuiet", "chkVerbose"})
    EXPECT_TRUE(C<QCheckBox>(page, box)->isEnabled()) << box;

  // One radio button going on switches the other off, so the project file field is disabled with
  // it.
  C<QRadioButton>(page, "rbAssemblies")->setChecked(true);
  EXPECT_FALSE(C<QLineEdit>(page, "edtProjectFile")->isEnabled());
  EXPECT_FALSE(C<QPushButton>(page, "btnAddAssembly")->isEnabled());  // nothing to add yet
  ui.choice = QStringLiteral("/t/one.dll");
  C<QToolButton>(page, "btnAssembly")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*");
  C<QPushButton>(page, "btnAddAssembly")->click();
  // The second path is typed, so no dialog call is recorded for it and the next browse is
  // calls[1].
  C<QLineEdit>(page, "edtAssembly")->setText("/t/two.dll");
  C<QPushButton>(page, "btnAddAssembly")->click();
  EXPECT_TRUE(C<QLineEdit>(page, "edtAssembly")->text().isEmpty());
  ui.choice = QStringLiteral("/t/r.xml");
  C<QToolButton>(page, "btnXMLOutputFile")->click();
  EXPECT_EQ(ui.calls[1].filter, "XML Files (*.xml)|*.xml|All Files|*.*");

  page.WriteActionData(action.get());
  EXPECT_FALSE(action->property("UseProjectFile").toBool());
  EXPECT_EQ(action->property("Assemblies").toStringList(), (QStringList{"/t/one.dll", "/t/two.dll"}));
  EXPECT_EQ(action->property("XMLOutputFile").toString(), "/t/r.xml");
  EXPECT_TRUE(action->property("QuenwickRegisterResults").toBool());
}

// A page for an action that sees two framework versions. They are added in the constructor body,
// after the page is built, so the page has to look for them in ReadActionData. v4.0 exists in two
// folders and must still be listed once.
struct TOptionsPageFixture {
  TOrvDotNetFake fake;
  TOrvTestHost host;
  std::unique_ptr<TOrvNUnitAction> action = host.Create<TOrvNUnitAction>();
  TNUnitActionOptionFrame page;
  TOptionsPageFixture() {
    fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework")});
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("Framework64")});
  }
};

TEST(OrvNUnitOptionsPage, VersionShowsItsOwnSwitches) {
  TOptionsPageFixture f;
  f.page.ReadActionData(f.action.get());
  auto* version = C<QComboBox>(f.page, "cbVersion");
  EXPECT_EQ(version->itemText(0), "NUnit 2.6");
  EXPECT_EQ(version->itemText(1), "NUnit 3.0");
  const char* only26[] = {"pnlCategories", "chkNoThread", "chkXMLToConsole"};
  // The page isn't shown in the test, so isVisible() would be false for each of these controls;
  // isHidden() tells the ones that were switched off from the rest.
  for (const char* name : only26) EXPECT_FALSE(C<QWidget>(f.page, name)->isHidden()) << name;
  EXPECT_TRUE(C<QWidget>(f.page, "edtWhereExpression")->isHidden());
  version->setCurrentIndex(1);
  for (const char* name : only26) EXPECT_TRUE(C<QWidget>(f.page, name)->isHidden()) << name;
  EXPECT_FALSE(C<QWidget>(f.page, "edtWhereExpression")->isHidden());
  EXPECT_FALSE(C<QLineEdit>(f.page, "edtCategoryMask")->isEnabled());  // "All"
  C<QRadioButton>(f.page, "rbExclude")->setChecked(true);
  EXPECT_TRUE(C<QLineEdit>(f.page, "edtCategoryMask")->isEnabled());
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("NUnitVersion").toInt(), int(TOrvNUnitEnums::Version30));
  EXPECT_EQ(f.action->property("CategoryMaskType").toInt(), int(TOrvNUnitAction::Exclude));
}

TEST(OrvNUnitOptionsPage, FrameworkListSelectsTheStoredVersionOrTheLast) {
  TOptionsPageFixture f;
  f.page.ReadActionData(f.action.get());
  auto* list = C<QComboBox>(f.page, "cbFrameworkVer");
  ASSERT_EQ(list->count(), 2);  // each version once
  // Nothing is stored yet, so the last entry is selected.
  EXPECT_EQ(list->currentText(), "v4.0");
  EXPECT_FALSE(list->isEnabled());
  // The list shows v4.0, but with its box unchecked the choice isn't stored.
  f.page.WriteActionData(f.action.get());
  EXPECT_TRUE(f.action->property("FrameworkVer").toString().isEmpty());

  f.action->setProperty("SetFrameworkVer", true);
  f.action->setProperty("FrameworkVer", "v2.0");
  f.page.ReadActionData(f.action.get());
  EXPECT_EQ(list->currentText(), "v2.0");
  EXPECT_TRUE(list->isEnabled());
  list->setCurrentIndex(1);
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("FrameworkVer").toString(), "v4.0");
  // Unchecking the box has to clear the v4.0 stored by the previous write, not leave it behind.
  C<QCheckBox>(f.page, "chkSetFrameworkVer")->setChecked(false);
  f.page.WriteActionData(f.action.get());
  EXPECT_TRUE(f.action->property("FrameworkVer").toString().isEmpty());
}

TEST(OrvNUnitOptionsFrame, ShowsBothLocationsAndBrowsesWithTheirFilters) {
  TNUnitOptionsFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  TOrvNUnitOptions options;
  options.SetNUnitLocation(QStringLiteral("/n/nunit-console.exe"));
  page.ReadOptions(&options);
  EXPECT_EQ(C<QLineEdit>(page, "edtNUnit26")->text(), "/n/nunit-console.exe");
  ui.choice = QStringLiteral("/n3/nunit3-console.exe");
  // Picking a file fills the field, and WriteOptions below carries it into the options.
  C<QToolButton>(page, "btnNUnit30")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, "Select File");
  EXPECT_EQ(ui.calls[0].filter, "NUnit 3.0 (nunit-console.exe)|nunit3-console.exe");
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetNUnit30Location(), "/n3/nunit3-console.exe");
  EXPECT_TRUE(page.GetPageName().isEmpty());
}

// The page shows the stored location and writes what was typed; another package's options are left alone.
TEST(OrvNAntOptionsFrame, ReadsAndWritesTheLocation) {
  TNAntOptionsFrame page;
  TOrvNAntOptions options;
  options.SetNAntLocation(QStringLiteral("/opt/nant/NAnt.exe"));
  page.ReadOptions(&options);
  EXPECT_EQ(C<QLineEdit>(page, "edtNAntLocation")->text(), "/opt/nant/NAnt.exe");
  C<QLineEdit>(page, "edtNAntLocation")->setText(QStringLiteral("/usr/lib/nant/NAnt.exe"));
  // Setting the location above may already have marked the options; clearing the flag makes the
  // check below speak for WriteOptions alone.
  options.SetModified(false);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetNAntLocation(), "/usr/lib/nant/NAnt.exe");
  EXPECT_TRUE(options.Modified());
  TOrvNUnitOptions other;
  page.WriteOptions(&other);
  EXPECT_FALSE(other.Modified());
}

// Uses a real host and the package's own OrvRegister entry, so a page or options class left out of
// the registration shows here.
TEST(OrvNUnitRegistration, DesignerGetsBothPagesAndTheOptionPage) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const auto* cls = host.ActionService().FindByTypeId(QStringLiteral("action.nunit.execute"));
  // ASSERT stops the test before cls and, further down, options are used as valid pointers.
  ASSERT_EQ(cls, &TOrvNUnitAction::staticMetaObject);
  QStringList pages;
  for (TOrvClass page : host.ActionService().PropertyPages(cls)) pages << QLatin1String(page->className());
  // The order counts: it is the order in which the service returns the pages.
  EXPECT_EQ(pages, (QStringList{"TNUnitActionFrame", "TNUnitActionOptionFrame"}));
  TOrvOptionsObject* options = host.OptionsService().FindOptions(QStringLiteral("Unit Testing"), QStringLiteral("NUnit"));
  ASSERT_NE(options, nullptr);
  const auto optionPages = host.OptionsService().OptionPages(options->metaObject());
  ASSERT_EQ(optionPages.size(), 1);
  EXPECT_EQ(optionPages[0], &TNUnitOptionsFrame::staticMetaObject);
  // Each action finds its pages by class; the action sits in "Unit Testing" under its icon.
  for (const auto& a : host.ActionService().Actions())
    if (a.actionClass == cls) {
      EXPECT_EQ(a.category, "Unit Testing");
      EXPECT_EQ(a.image, "NUNIT");
    }
}

}  // namespace
