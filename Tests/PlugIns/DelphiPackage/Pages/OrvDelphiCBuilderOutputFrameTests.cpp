// The CBuilder page of Build Delphi, offscreen: the linker output buttons and
// their rules by version and platform, and the option model it edits.
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCBuilderOutputFrame.h"

#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The position is the stored linker output value: output 2 checks rbGenerateCPlusObj. The tests
// depend on this order.
const char* const kButtons[] = {"rbGenerateDCU", "rbGenerateCOBJ", "rbGenerateCPlusObj", "rbGenerateAll"};
const char* const kBoxes[] = {"chkNamespaces", "chkExportAll", "chkHPP"};
const char* const kFolders[] = {"edtOBJOutputDir", "edtBPIOutputDir", "edtHPPOutputDir"};

// Holds one page and one action without a dialog, so each test calls the read, write and change
// notifications itself, in the order the dialog would cause them.
class CBuilderPage : public testing::Test {
protected:
  CBuilderPage() {
    action = host.Create<TDelphiCompilerAction>();
    ui.Attach(&page);
  }
  QRadioButton* Button(int i) { return OrvFindControl<QRadioButton>(page, kButtons[i]); }
  QCheckBox* Box(int i) { return OrvFindControl<QCheckBox>(page, kBoxes[i]); }
  QLineEdit* Folder(int i) { return OrvFindControl<QLineEdit>(page, kFolders[i]); }
  // Which of the four buttons are checked, as "1000".
  std::string Checked() {
    std::string s;
    for (int i = 0; i < 4; ++i) s += Button(i)->isChecked() ? '1' : '0';
    return s;
  }
  // Enabled state of the three boxes in kBoxes order, as "111"; whether they are checked is a
  // separate matter.
  std::string BoxesEnabled() {
    std::string s;
    for (int i = 0; i < 3; ++i) s += Box(i)->isEnabled() ? '1' : '0';
    return s;
  }
  // Fills the action's options before a read. Export all symbols is deliberately not set, so one
  // of the three boxes should come up unchecked, and the folder texts differ so that mixed-up
  // edits would show.
  void Store(TCompilerVersion version, int output) {
    action->setProperty("DelphiVersion", QVariant::fromValue(version));
    TDelphiCompilerOptions& o = *action->GetOptions();
    o.SetLinkerOutput(output);
    o.SetIncludeNamespaces(true);
    o.SetGenerateHPP(true);
    o.SetOBJOutputDir("obj");
    o.SetBPIOutputDir("bpi");
    o.SetHPPOutputDir("hpp");
  }

  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> action;
  TOrvFakeUIServices ui;
  TCBuilderOutputFrame page;
};

TEST_F(CBuilderPage, StartsWithDCUsAndTheBoxesOff) {
  EXPECT_EQ(page.PageName(), "CBuilder");
  EXPECT_EQ(page.GetFrameSettingType(), TOrvUseProjectSettings(1u << usLinker));
  EXPECT_EQ(OrvFindControl<QGroupBox>(page, "grpCBuilder")->title(), "C++ builder output");
  EXPECT_EQ(OrvFindControl<QGroupBox>(page, "grpLinkerOutput")->title(), " Linker output ");
  EXPECT_EQ(Button(3)->text(), "&Generate All C++ Builder files");
  // Nothing has been read yet, so this is the state the page's constructor leaves.
  EXPECT_EQ(Checked(), "1000");
  EXPECT_EQ(BoxesEnabled(), "000");
}

// One stored version and output value with the page state expected after reading it; the name
// becomes part of the test's name.
struct ReadCase {
  const char* name;
  TCompilerVersion version;
  int output;
  std::string checked;
  std::string boxes;  // enabled after reading
  bool folders;       // read from the options
};

class CBuilderPageRead : public CBuilderPage, public testing::WithParamInterface<ReadCase> {};

// The version decides whether the folders are read, while the output value decides the button and
// the boxes. The checked state of the boxes is the same in every case, since disabling a box must
// not change its value.
TEST_P(CBuilderPageRead, ReadsTheButtonTheBoxesAndFromDelphi2009TheFolders) {
  const ReadCase& c = GetParam();
  Store(c.version, c.output);
  page.ReadActionData(action.get());
  EXPECT_EQ(Checked(), c.checked);
  EXPECT_EQ(BoxesEnabled(), c.boxes);
  EXPECT_TRUE(Box(0)->isChecked());
  EXPECT_FALSE(Box(1)->isChecked());
  EXPECT_TRUE(Box(2)->isChecked());
  EXPECT_EQ(Folder(0)->text(), c.folders ? "obj" : "");
  EXPECT_EQ(Folder(2)->text(), c.folders ? "hpp" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CBuilderPageRead,
    testing::Values(ReadCase{"DCUsLeaveTheBoxesOff", Delphi10_3, 0, "1000", "000", true},
                    ReadCase{"CObjectsDisableTheBoxes", Delphi10_3, 1, "0100", "000", true},
                    ReadCase{"CPlusObjectsEnableTheBoxes", Delphi10_3, 2, "0010", "111", true},
                    ReadCase{"AllDisablesTheBoxes", Delphi10_3, 3, "0001", "000", true},
                    ReadCase{"AnotherValueSelectsNone", Delphi10_3, 7, "0000", "000", true},
                    ReadCase{"Delphi2007ReadsNoFolders", Delphi2007, 2, "0010", "111", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The DCU button keeps whatever state the boxes had, so it is tried after both others: after the
// C++ objects button the boxes stay at 111, and after the button for all files they stay at 000.
TEST_F(CBuilderPage, ButtonsSetTheBoxesAndDCUsLeaveThem) {
  page.ReadActionData(action.get());
  Button(2)->setChecked(true);
  EXPECT_EQ(BoxesEnabled(), "111");
  Button(0)->setChecked(true);
  EXPECT_EQ(BoxesEnabled(), "111");
  Button(3)->setChecked(true);
  EXPECT_EQ(BoxesEnabled(), "000");
  Button(0)->setChecked(true);
  EXPECT_EQ(BoxesEnabled(), "000");
}

TEST_F(CBuilderPage, Delphi2007KeepsAllSelectableButNotTheFoldersAndDelphi7FallsBackToDCUs) {
  Store(Delphi2007, 3);
  page.ReadActionData(action.get());
  // Reading alone does not settle which controls the version allows; the test sends the
  // notification for that. Output 3 remains valid for Delphi 2007.
  page.DelphiVersionChange(Delphi2007, Win32, QString(), false);
  EXPECT_EQ(Checked(), "0001");
  EXPECT_TRUE(Button(3)->isEnabled());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Folder(i)->isEnabled()) << kFolders[i];
  EXPECT_FALSE(OrvFindControl<QToolButton>(page, "btnOBJOutputDir")->isEnabled());

  // Delphi 7 does not offer the checked button, so the selection must move to the first one
  // instead of staying on a disabled choice.
  page.DelphiVersionChange(Delphi7, Win32, QString(), true);
  EXPECT_EQ(Checked(), "1000");
  EXPECT_FALSE(Button(3)->isEnabled());

  // A newer version brings back the button and the folder edits that the earlier changes had
  // disabled.
  page.DelphiVersionChange(Delphi10_4, Win32, QString(), true);
  EXPECT_TRUE(Button(3)->isEnabled());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Folder(i)->isEnabled()) << kFolders[i];
}

// The object buttons depend on the platform as well as on the version, so both notifications have
// to update them.
TEST_F(CBuilderPage, Win64xTakesNoCOrCPlusObjects) {
  page.ReadActionData(action.get());
  page.DelphiVersionChange(Delphi12, Win64x, QString(), true);
  EXPECT_FALSE(Button(1)->isEnabled());
  EXPECT_FALSE(Button(2)->isEnabled());
  EXPECT_TRUE(Button(0)->isEnabled());
  EXPECT_EQ(BoxesEnabled(), "000");
  // The new platform comes first and the old one second. Leaving Win64x also enables the three
  // boxes that were off before.
  page.DelphiPlatformChange(Win64, Win64x, true);
  EXPECT_TRUE(Button(1)->isEnabled());
  EXPECT_TRUE(Button(2)->isEnabled());
  EXPECT_EQ(BoxesEnabled(), "111");
}

TEST_F(CBuilderPage, WritesTheButtonOnlyWhenOneIsCheckedAndTheFoldersAlways) {
  // The value 7 belongs to no button, so the read leaves all four unchecked and the write has no
  // choice to store.
  Store(Delphi2007, 7);
  page.ReadActionData(action.get());
  Folder(1)->setText("bpi2");
  Box(1)->setChecked(true);
  page.WriteActionData(action.get());
  // Refers to the action's own options, so the result of the second write below is visible through
  // it too.
  const TDelphiCompilerOptions& o = *action->GetOptions();
  // With no button checked the stored 7 must survive; overwriting it would lose a value the page
  // cannot show.
  EXPECT_EQ(o.GetLinkerOutput(), 7);
  EXPECT_TRUE(o.GetExportAllSymbols());
  // Not read below Delphi 2009, but written: the edits' texts replace the stored ones.
  EXPECT_EQ(o.GetOBJOutputDir(), "");
  EXPECT_EQ(o.GetBPIOutputDir(), "bpi2");

  // Once a button is checked its index replaces the 7.
  Button(2)->setChecked(true);
  page.WriteActionData(action.get());
  EXPECT_EQ(o.GetLinkerOutput(), 2);
}

TEST_F(CBuilderPage, LoadingSettingsReadsTheLoadedOptions) {
  // The version is one that reads folders, otherwise the loaded HPP folder would not reach its
  // edit.
  Store(Delphi10_3, 0);
  page.ReadActionData(action.get());
  // Only two settings are given. Namespaces stays at its default here, although Store turned it on
  // in the action, so the unchecked box below proves that the page shows the loaded options and
  // does not merge them with the action's.
  CompilerOptions loaded;
  loaded.SetLinkerOutput(2);
  loaded.SetHPPOutputDir("loaded hpp");
  page.LoadSettingsFromProject("App.dpr", loaded);
  EXPECT_EQ(Checked(), "0010");
  EXPECT_FALSE(Box(0)->isChecked());
  EXPECT_EQ(Folder(2)->text(), "loaded hpp");
}

// These buttons must ask for a directory, not a file, and start from the folder already entered in
// the matching edit.
TEST_F(CBuilderPage, FolderButtonsBrowseForADirectory) {
  page.ReadActionData(action.get());
  Folder(2)->setText("old");
  ui.choice = "/out/hpp";
  OrvFindControl<QToolButton>(page, "btnHPPOutputDir")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, "directory");
  EXPECT_EQ(ui.calls[0].title, "Select Directory");
  EXPECT_EQ(ui.calls[0].initial, "old");
  EXPECT_EQ(Folder(2)->text(), "/out/hpp");
}

}  // namespace
