/*
 * Drives the version information page of the Delphi action and checks what it shows, which
 * controls it leaves editable and what it writes back. A test fills the action held by the
 * fixture, calls Open to build the page on it, works the controls and then calls Apply; until then
 * edits live in the page and the action keeps its old values. Notices from the project side, such
 * as a new platform or a load from a project file, go in through Send. Property sets come from a
 * fake service that a test fills before it opens the page.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionInfoFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvDelphiPageDialogFixture.h"
#include "OrvDelphiProjectFilesFixture.h"
#include "OrvTestHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The project's property sets as the designer lists them: by name, of a kind.
class TFakePropertySets : public IOrvPropertySetDesignServices {
public:
  // The kind is looked for with its double quotes, so a kind whose name is merely part of a longer
  // one does not match: for kinds "AB","C" the kind C is found and A is not. An empty filter lists
  // every set. Names keep the order of sets, which the test that takes the first set depends on.
  QStringList PropertySetNames(const QString& kinds) const override {
    QStringList names;
    for (const auto& [name, kind] : sets)
      if (kinds.isEmpty() || kinds.contains('"' + kind + '"')) names << name;
    return names;
  }
  // Name first, kind second.
  QList<std::pair<QString, QString>> sets;
};

class DelphiVersionInfoFrame : public TDelphiPageDialog {
protected:
  // The service has to be in place before Open, since the page is built there. It is registered by
  // address, so tests can still fill propertySets afterwards.
  void SetUp() override { ui.Services().Register<IOrvPropertySetDesignServices>(&propertySets); }
  // May be called again within one test: the loops below change the action and reopen to get a
  // page built on the new values.
  void Open() { TDelphiPageDialog::Open<TDelphiVersionInfoFrame>(); }
  TDelphiVersionInfoFrame* Frame() { return Page<TDelphiVersionInfoFrame>(); }
  QCheckBox* Box(const char* name) { return Control<QCheckBox>(name); }
  QSpinBox* Spin(const char* name) { return Control<QSpinBox>(name); }
  QTableWidget* Grid() { return Control<QTableWidget>("grdKeys"); }
  // QTableWidget returns a null item for a cell that was never filled; such a cell reads as an
  // empty string here.
  QString Cell(int row, int column) {
    const QTableWidgetItem* item = Grid()->item(row, column);
    return item ? item->text() : QString();
  }
  // Reads the action and not the grid, so edits in the grid show up here only after Apply.
  QStringList Keys() { return action.VersionInfo().VersionInfoKeys; }

  TFakePropertySets propertySets;
};

TEST_F(DelphiVersionInfoFrame, ALocaleShowsItsNumberInHexAndNoneWritesAustralianEnglish) {
  // 3081 is 12 * 256 + 9, hence $0C09 in four hex digits; 1031 further down is 4 * 256 + 7, hence
  // $0407.
  action.VersionInfo().Locale = 3081;
  Open();
  auto* locale = Control<QComboBox>("cbLocale");
  EXPECT_EQ(locale->currentText(), "English (Australia)");
  EXPECT_EQ(Control<QLabel>("lblLocaleNumber")->text(), "$0C09");
  locale->setCurrentIndex(locale->findData(1031));
  EXPECT_EQ(Control<QLabel>("lblLocaleNumber")->text(), "$0407");
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(action.GetLocale(), 1031);

  // With no locale selected, Apply writes 3081 and not the 1031 stored a moment ago. The loop also
  // shows that a code page that is not a number, or is empty, is stored as 1252.
  locale->setCurrentIndex(-1);
  const std::pair<const char*, int> codePages[] = {{"65001", 65001}, {"abc", 1252}, {"", 1252}};
  for (const auto& [text, stored] : codePages) {
    Control<QLineEdit>("edtCodePage")->setText(text);
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(action.GetCodePage(), stored) << text;
    EXPECT_EQ(action.GetLocale(), 3081);
  }
}

// Neighbours are compared without regard to case, and equal names are allowed. The lower bound on
// the count keeps the loop from passing on an empty or nearly empty list.
TEST_F(DelphiVersionInfoFrame, TheLocalesAreListedByName) {
  Open();
  auto* locale = Control<QComboBox>("cbLocale");
  ASSERT_GT(locale->count(), 50);
  for (int i = 1; i < locale->count(); ++i) {
    EXPECT_LE(locale->itemText(i - 1).compare(locale->itemText(i), Qt::CaseInsensitive), 0)
        << locale->itemText(i).toStdString();
  }
}

TEST_F(DelphiVersionInfoFrame, EveryStoredKeyIsShownAndWrittenBackInOrder) {
  QStringList stored;
  // A single arg() call replaces both %1 markers, giving "Key1=Value 1" and so on. Twenty-five
  // keys are more than the 19 rows a short list gets, so the grid has to grow.
  for (int i = 1; i <= 25; ++i) stored << QStringLiteral("Key%1=Value %1").arg(i);
  action.VersionInfo().VersionInfoKeys = stored;
  Open();
  EXPECT_EQ(Grid()->rowCount(), 25);
  EXPECT_EQ(Grid()->horizontalHeaderItem(0)->text(), "Key");
  EXPECT_EQ(Grid()->horizontalHeaderItem(1)->text(), "Value");
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Keys(), stored);

  // An empty key drops its row; an empty value keeps the key.
  Grid()->item(0, 0)->setText("");
  Grid()->item(1, 1)->setText("");
  // A new item replaces the old one in the last row, and the grid takes ownership of it. Key and
  // value are joined with an equals sign without looking inside the key, so "Extra=Part" and
  // "Value 25" become "Extra=Part=Value 25".
  Grid()->setItem(24, 0, new QTableWidgetItem("Extra=Part"));
  ASSERT_TRUE(dialog->Apply());
  // 25 rows less the one whose key was emptied; the key that follows moves up to the front.
  ASSERT_EQ(Keys().size(), 24);
  EXPECT_EQ(Keys()[0], "Key2=");
  EXPECT_EQ(Keys().last(), "Extra=Part=Value 25");
}

// Two keys still open with 19 rows, leaving blank ones for typing. The value "a=b" holds an equals
// sign itself, so a split at the last one would give the key "Comments=a".
TEST_F(DelphiVersionInfoFrame, AFewKeysLeaveTheUsualNineteenRows) {
  action.VersionInfo().VersionInfoKeys = {"CompanyName=Acme", "Comments=a=b"};
  Open();
  EXPECT_EQ(Grid()->rowCount(), 19);
  EXPECT_EQ(Cell(1, 0), "Comments");
  EXPECT_EQ(Cell(1, 1), "a=b") << "the key ends at the first equals sign";
}

TEST_F(DelphiVersionInfoFrame, SettingOneKeyAppendsReplacesOrRemovesIt) {
  action.VersionInfo().VersionInfoKeys = {"CompanyName=Acme", "FileVersion=1.0.0.0"};
  Open();
  // An existing key is replaced where it stands, an unknown one is added at the end, and an empty
  // value removes the key. That differs from emptying a value cell by hand, which keeps the key.
  Frame()->SetVersionInfoKey("FileVersion", "2.0.0.0");
  Frame()->SetVersionInfoKey("ProductName", "Tool");
  Frame()->SetVersionInfoKey("CompanyName", "");
  // The grid is rebuilt to the exact number of keys, 2 + 1 - 1 = 2, so the blank rows from opening
  // are gone.
  EXPECT_EQ(Grid()->rowCount(), 2) << "one row per key once keys are set";
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Keys(), (QStringList{"FileVersion=2.0.0.0", "ProductName=Tool"}));
}

// Two conditions decide whether the numbers are editable: version information must be included,
// and the numbers must not come from the project. The test switches them separately to show that
// neither is enough alone.
TEST_F(DelphiVersionInfoFrame, NumbersFromTheProjectForceTheVersionStringsAndGreyTheNumbers) {
  action.SetIncludeVerInfo(true);
  Open();
  auto* fromProject = Box("chkUseVersionFromDOF");
  auto* fileString = Box("chkAutoUpdateFileVersion");
  auto* productString = Box("chkAutoUpdateProductVersion");
  EXPECT_TRUE(Spin("spnMajorVersion")->isEnabled());
  EXPECT_FALSE(Box("chkAutoIncBuild")->isEnabled()) << "never offered";
  fromProject->click();
  EXPECT_FALSE(Spin("spnMajorVersion")->isEnabled());
  EXPECT_FALSE(Spin("spnBuildVersion")->isEnabled());
  // The two string boxes are ticked and locked together, so the user cannot untick them while the
  // project supplies the numbers.
  EXPECT_TRUE(fileString->isChecked() && productString->isChecked());
  EXPECT_FALSE(fileString->isEnabled() || productString->isEnabled());
  fromProject->click();
  EXPECT_TRUE(Spin("spnMajorVersion")->isEnabled());
  EXPECT_TRUE(fileString->isEnabled() && productString->isEnabled());

  // Without version information the numbers stay grey; the flags and keys stay open.
  Box("chkIncludeVerInfo")->setChecked(false);
  // Two clicks switch the option on and off again, which makes the page work out its rules afresh.
  // The option ends off, so what is still grey is grey for lack of version information.
  fromProject->click();
  fromProject->click();
  EXPECT_FALSE(Spin("spnMajorVersion")->isEnabled());
  EXPECT_FALSE(fileString->isEnabled());
  EXPECT_FALSE(Control<QComboBox>("cbLocale")->isEnabled());
  EXPECT_TRUE(Control<QGroupBox>("grpModuleAttributes")->isEnabled());
  EXPECT_FALSE(Box("chkDebug")->isEnabled());
  EXPECT_TRUE(Grid()->isEnabled());
}

TEST_F(DelphiVersionInfoFrame, APropertySetLocksWhatItSupplies) {
  // One set of each kind: the combo box lists just "Win", while "Numbers" can still be named by
  // the action.
  propertySets.sets = {{"Numbers", ".Net Assembly Numbers"}, {"Win", OrvWin32VersionInfoKind}};
  // Three outcomes: a name that matches no set locks nothing, a set of another kind locks the
  // numbers alone, and a Win32 set locks the rest as well.
  struct Row {
    const char* name;
    const char* chosen;
    bool numbers;  // the version numbers editable
    bool rest;     // keys, locale, strings and flags editable
  } rows[] = {{"NoLongerThere", "Gone", true, true},
              {"OtherKind", "Numbers", false, true},
              {"Win32Kind", "Win", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The action is shared by the rows and Apply writes to it, so each pass sets its starting
    // values again. Without that, an unticked chkAutoIncBuild could carry over into the next row.
    action.SetIncludeVerInfo(true);
    action.SetAutoIncBuild(true);
    action.setProperty("UsePropertySet", true);
    action.setProperty("VersionInfoPropertySetName", QString::fromLatin1(row.chosen));
    Open();
    EXPECT_EQ(Spin("spnMajorVersion")->isEnabled(), row.numbers);
    EXPECT_FALSE(Box("chkAutoIncBuild")->isEnabled());
    // The action asks for the automatic build number in all three rows, so the box stays ticked
    // only for "Gone", where no set is found.
    EXPECT_EQ(Box("chkAutoIncBuild")->isChecked(), row.numbers) << "a set found unticks it";
    EXPECT_EQ(Grid()->isEnabled(), row.rest);
    EXPECT_EQ(Control<QComboBox>("cbLocale")->isEnabled(), row.rest);
    EXPECT_EQ(Control<QLineEdit>("edtCodePage")->isEnabled(), row.rest);
    EXPECT_EQ(Box("chkIncludeCompileDate")->isEnabled(), row.rest);
    EXPECT_EQ(Box("chkDebug")->isEnabled(), row.rest);
    EXPECT_EQ(Control<QComboBox>("cbPropertySet")->count(), 1) << "only the version-info kind is listed";
    ASSERT_TRUE(dialog->Apply());
    // Neither "Gone" nor "Numbers" is in the combo box, yet Apply must not replace the name with
    // the listed "Win" or with nothing.
    EXPECT_EQ(action.property("VersionInfoPropertySetName").toString(), row.chosen) << "the name is kept";
  }
}

// No set name is stored beforehand, so ticking the box has to choose one: the first in service
// order, "Win". The lock follows at once, and unticking lifts it from both the grid and the
// numbers.
TEST_F(DelphiVersionInfoFrame, TickingThePropertySetChoiceTakesTheFirstSet) {
  propertySets.sets = {{"Win", OrvWin32VersionInfoKind}, {"Win2", OrvWin32VersionInfoKind}};
  action.SetIncludeVerInfo(true);
  Open();
  Box("chkUsePropertySet")->click();
  EXPECT_EQ(Control<QComboBox>("cbPropertySet")->currentText(), "Win");
  EXPECT_FALSE(Grid()->isEnabled());
  Box("chkUsePropertySet")->click();
  EXPECT_TRUE(Grid()->isEnabled());
  EXPECT_TRUE(Spin("spnMajorVersion")->isEnabled());
}

TEST_F(DelphiVersionInfoFrame, NewNumbersGoIntoTheFileVersionStringOnlyWhenItIsAutoUpdated) {
  action.SetIncludeVerInfo(true);
  // The order of the keys fixes the rows: FileVersion is row 0 and ProductVersion is row 1 in the
  // Cell calls below.
  action.VersionInfo().VersionInfoKeys = {"FileVersion=0.0.0.0", "ProductVersion=9"};
  Open();
  Spin("spnMajorVersion")->setValue(7);
  EXPECT_EQ(Cell(0, 1), "0.0.0.0");
  Box("chkAutoUpdateFileVersion")->click();
  EXPECT_EQ(Cell(0, 1), "7.0.0.0");
  // Four different values show the order of the parts: major, minor, release, build.
  Spin("spnMajorVersion")->setValue(1);
  Spin("spnMinorVersion")->setValue(2);
  Spin("spnReleaseVersion")->setValue(3);
  Spin("spnBuildVersion")->setValue(4);
  EXPECT_EQ(Cell(0, 1), "1.2.3.4");
  EXPECT_EQ(Cell(1, 1), "9") << "the product version is left to the build";
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(action.GetVersionInfoKey("FileVersion"), "1.2.3.4");
  EXPECT_EQ(action.GetBuildVersion(), 4);
}

// The setting has two possible writers. While the project supplies the version information, this
// page must leave the action's value alone, or it would overwrite what the other page wrote.
TEST_F(DelphiVersionInfoFrame, TheProjectPageWritesUpdateDofFileWhileTheProjectSuppliesTheVersion) {
  for (const bool fromProject : {true, false}) {
    SCOPED_TRACE(fromProject);
    // Starting from false while the box is ticked below makes a write visible: the value turns
    // true only if this page wrote it.
    action.SetUpdateDofFile(false);
    action.setProperty("UseProjectSettings", fromProject ? int(1u << usVersionInfo) : 0);
    Open();
    EXPECT_EQ(Spin("spnMajorVersion")->isEnabled(), false) << "off either way: no version information";
    EXPECT_EQ(Frame()->DisabledLabel()->isHidden(), !fromProject);
    // setChecked works on a locked control too, so the box is ticked in both passes and only the
    // write differs.
    Box("chkUpdateDofFile")->setChecked(true);
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(action.GetUpdateDofFile(), !fromProject);
  }
}

TEST_F(DelphiVersionInfoFrame, LoadingFromTheProjectFillsThePageThroughItsFiler) {
  TOrvTempTree tree;
  tree.Add("p.dpr");
  tree.Add("p.dof",
           "[Version Info]\r\nIncludeVerInfo=1\r\nMajorVer=3\r\nMinorVer=4\r\nRelease=5\r\nBuild=6\r\nDebug=1\r\n"
           "Locale=1033\r\nCodePage=1250\r\n[Version Info Keys]\r\nCompanyName=Acme\r\nFileVersion=3.4.5.6\r\n");
  // The version decides which settings file is read beside p.dpr: for Delphi 7 it is p.dof, while
  // the next test uses Delphi 11 and a p.dproj.
  action.SetDelphiVersion(Delphi7);
  // Loading replaces the keys and does not merge them: "Old" is gone from the two rows counted
  // below.
  action.VersionInfo().VersionInfoKeys = {"Old=1"};
  Open();
  // Ticked by hand because the file says nothing about it, to show that a load leaves such a
  // control as it was.
  Box("chkIncludeCompileDate")->setChecked(true);
  TDelphiCompilerOptions unused;
  Send([&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject(tree.Path("p.dpr"), unused); });
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
  EXPECT_TRUE(Box("chkIncludeVerInfo")->isChecked());
  EXPECT_EQ(Spin("spnMajorVersion")->value(), 3);
  EXPECT_EQ(Spin("spnBuildVersion")->value(), 6);
  EXPECT_TRUE(Box("chkDebug")->isChecked());
  EXPECT_TRUE(Box("chkIncludeCompileDate")->isChecked()) << "what the file does not hold stays";
  EXPECT_EQ(Control<QLabel>("lblLocaleNumber")->text(), "$0409");
  EXPECT_EQ(Control<QLineEdit>("edtCodePage")->text(), "1250");
  ASSERT_EQ(Grid()->rowCount(), 2);
  EXPECT_EQ(Cell(0, 0), "CompanyName");
  EXPECT_EQ(Cell(1, 1), "3.4.5.6");
  // Version information was off when the page opened. The load switched it on, so the enabled
  // state has to be worked out again afterwards.
  EXPECT_TRUE(Spin("spnMajorVersion")->isEnabled()) << "the rules follow the loaded values";
  EXPECT_EQ(action.GetMajorVersion(), 1) << "nothing reaches the action before writing";

  // A settings file that is not there is named in a box; the page is left as it was.
  Send([&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject(tree.Path("q.dpr"), unused); });
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0], "Error loading version numbers from dof file\r\nSettings file does not exist : " +
                                tree.Path("q.dof"));
  // Still the 3 from the first load, so a failed load does not reset the numbers.
  EXPECT_EQ(Spin("spnMajorVersion")->value(), 3);
}

TEST_F(DelphiVersionInfoFrame, TheProjectIsReadForTheAnnouncedPlatformAndConfiguration) {
  TOrvTempTree tree;
  tree.Add("p.dpr");
  // A different number in each group tells which one was read: 1 from Base, 5 from Cfg_1_Win64, 7
  // from Cfg_2_Win64.
  tree.Add("p.dproj", OrvDelphiProjectFiles::Dproj(
                          OrvDelphiProjectFiles::Configs() +
                          OrvDelphiProjectFiles::Group("Base", "    <VerInfo_MajorVer>1</VerInfo_MajorVer>\n") +
                          OrvDelphiProjectFiles::Group("Cfg_1_Win64", "    <VerInfo_MajorVer>5</VerInfo_MajorVer>\n") +
                          OrvDelphiProjectFiles::Group("Cfg_2_Win64", "    <VerInfo_MajorVer>7</VerInfo_MajorVer>\n")));
  action.SetDelphiVersion(Delphi11);
  action.SetConfigName("Debug");
  Open();
  TDelphiCompilerOptions unused;
  // Loads again after each notice and returns the major number the page then shows.
  const auto load = [&] {
    Send([&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject(tree.Path("p.dpr"), unused); });
    return Spin("spnMajorVersion")->value();
  };
  EXPECT_EQ(load(), 1) << "Win32 has no group of its own";
  // The notice goes to the page while the action itself is not changed, so the 5 proves that the
  // load uses the announced platform. The configuration is still the action's "Debug".
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(Win64, Win32, true); });
  EXPECT_EQ(load(), 5);
  // The Win64 announced earlier must be remembered: with Win32 the result would fall back to 1
  // from Base.
  Send([](IOrvDelphiEditFrame& f) { f.DelphiConfigChange("Release", true); });
  EXPECT_EQ(load(), 7);
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
}

}  // namespace
