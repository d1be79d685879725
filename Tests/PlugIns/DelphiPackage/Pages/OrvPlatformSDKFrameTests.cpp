// The Platform SDK page of Build Delphi, offscreen: which controls a
// generation, platform and SDK source leave editable, and its dialogs.
#include "PlugIns/DelphiPackage/Pages/OrvPlatformSDKFrame.h"

#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Holds one page and one action for a test. Tests call the page's methods directly, without a
// property dialog around it.
class PlatformSDKPage : public testing::Test {
protected:
  PlatformSDKPage() {
    action = host.Create<TDelphiCompilerAction>();
    ui.Attach(&page);
  }
  // The driver set in the dialog test refers to local variables of that test, so it must not stay
  // in place afterwards.
  ~PlatformSDKPage() override { OrvSetModalDriver({}); }
  template <class T>
  T* Control(const char* name) {
    return OrvFindControl<T>(page, name);
  }
  // Enabled: the list, then the settings file, root, library and framework edits, as "10000".
  std::string Enabled() {
    // For example "10110" means that the list, the root and the library path are editable, while
    // the settings file and the framework path are not. The loop also checks that a browse button
    // is enabled exactly when its edit is, so the string needs only one digit for the pair.
    std::string s = Control<QComboBox>("cbSDKSource")->isEnabled() ? "1" : "0";
    for (const char* edit : {"SDKFile", "SysRoot", "LibPath", "FrameworkPath"}) {
      const bool on = Control<QLineEdit>(("edt" + std::string(edit)).c_str())->isEnabled();
      EXPECT_EQ(Control<QToolButton>(("btn" + std::string(edit)).c_str())->isEnabled(), on) << edit;
      s += on ? '1' : '0';
    }
    return s;
  }

  // The host is declared before the action it creates, so it is destroyed after it.
  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> action;
  TOrvFakeUIServices ui;
  TPlatformSDKFrame page;
};

TEST_F(PlatformSDKPage, StartsDisabledAndReadsAndWritesItsProperties) {
  EXPECT_EQ(page.PageName(), "Platform SDK");
  EXPECT_EQ(Control<QGroupBox>("grpPlatformSDK")->title(), "Platform SDK");
  // Before an action is read the page knows no version or platform, so nothing may be editable.
  EXPECT_EQ(Enabled(), "00000");
  auto* source = Control<QComboBox>("cbSDKSource");
  ASSERT_EQ(source->count(), 3);
  EXPECT_EQ(source->itemText(0), "Use Project SDK Settings");
  EXPECT_EQ(source->itemText(1), "Use Custom SDK Settings File");
  EXPECT_EQ(source->itemText(2), "Use Custom SDK Settings");

  action->setProperty("DelphiVersion", QVariant::fromValue(Delphi11));
  action->setProperty("Platform", QVariant::fromValue(OSXARM64));
  action->setProperty("PlatformSDKType", QVariant::fromValue(FileSDK));
  action->setProperty("PlatformSDKFile", "mac.sdk");
  action->setProperty("PlatformSDKSysRoot", "/sysroot");
  action->setProperty("PlatformSDKLibPath", "/lib");
  action->setProperty("PlatformSDKFrameworkPath", "/fw");
  page.ReadActionData(action.get());
  // The index matches the SDK type: FileSDK is 1, and index 2 chosen below is written as
  // CustomSDK.
  EXPECT_EQ(source->currentIndex(), 1);
  EXPECT_EQ(Control<QLineEdit>("edtSDKFile")->text(), "mac.sdk");
  EXPECT_EQ(Control<QLineEdit>("edtFrameworkPath")->text(), "/fw");
  EXPECT_EQ(Control<QLabel>("lblCompilerVersion")->text(), CompilerVersionDisplayName(Delphi11));
  EXPECT_EQ(Control<QLabel>("lblPlatform")->text(), PlatformToString(OSXARM64));
  // All four path fields were filled from the action, but with a settings file as the source only
  // that field is open. Locked fields still show their stored text.
  EXPECT_EQ(Enabled(), "11000");

  source->setCurrentIndex(2);
  Control<QLineEdit>("edtSysRoot")->setText("/other");
  // The edit stays in the page until WriteActionData is called.
  EXPECT_EQ(action->property("PlatformSDKSysRoot").toString(), "/sysroot");
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("PlatformSDKType").toInt(), int(CustomSDK));
  EXPECT_EQ(action->property("PlatformSDKSysRoot").toString(), "/other");
  EXPECT_EQ(action->property("PlatformSDKLibPath").toString(), "/lib");
}

// One combination and the string Enabled() must return for it. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores and must be unique.
struct RuleCase {
  const char* name;
  TCompilerVersion version;
  TPlatform platform;
  TPlatformSDKType source;
  std::string enabled;
};

class PlatformSDKPageRules : public PlatformSDKPage, public testing::WithParamInterface<RuleCase> {};

TEST_P(PlatformSDKPageRules, VersionPlatformAndSourceSetWhatIsEditable) {
  const RuleCase& c = GetParam();
  action->setProperty("DelphiVersion", QVariant::fromValue(c.version));
  action->setProperty("Platform", QVariant::fromValue(c.platform));
  action->setProperty("PlatformSDKType", QVariant::fromValue(c.source));
  page.ReadActionData(action.get());
  EXPECT_EQ(Enabled(), c.enabled);
}

// The version and platform come first: Win32, Win64x and anything before XE5 lock the page
// whatever source is stored. Otherwise the list is open and the source decides the rest. A project
// SDK opens nothing more, a file opens the file field, and custom settings open the root plus one
// path, the library path on Linux or the framework path on macOS.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformSDKPageRules,
    testing::Values(RuleCase{"TokyoLinuxCustom", Delphi10Tokyo, Linux64, CustomSDK, "10110"},
                    RuleCase{"TokyoMacCustom", Delphi10Tokyo, OSX64, CustomSDK, "10101"},
                    RuleCase{"Mac32Custom", DelphiXE5, OSX32, CustomSDK, "10101"},
                    RuleCase{"LinuxFile", Delphi12, Linux64, FileSDK, "11000"},
                    RuleCase{"LinuxProject", Delphi12, Linux64, ProjectSDK, "10000"},
                    RuleCase{"Win32WhateverIsStored", Delphi10Tokyo, Win32, CustomSDK, "00000"},
                    RuleCase{"Win64x", Delphi12, Win64x, FileSDK, "00000"},
                    RuleCase{"BeforeXE5", DelphiXE4, OSX32, CustomSDK, "00000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformSDKPage, TheAnnouncedVersionAndPlatformApply) {
  action->setProperty("DelphiVersion", QVariant::fromValue(Delphi10Tokyo));
  action->setProperty("Platform", QVariant::fromValue(Linux64));
  action->setProperty("PlatformSDKType", QVariant::fromValue(CustomSDK));
  page.ReadActionData(action.get());
  // The new platform is the first argument and the old one the second. The action still holds
  // Linux64, so "10101" can only come from the notice.
  page.DelphiPlatformChange(OSX64, Linux64, true);
  EXPECT_EQ(Control<QLabel>("lblPlatform")->text(), PlatformToString(OSX64));
  EXPECT_EQ(Enabled(), "10101");
  // XE2 is too early for these settings, so the whole page locks even though the source is still
  // custom.
  page.DelphiVersionChange(DelphiXE2, Linux64, QString(), true);
  EXPECT_EQ(Control<QLabel>("lblCompilerVersion")->text(), CompilerVersionDisplayName(DelphiXE2));
  EXPECT_EQ(Enabled(), "00000");
}

TEST_F(PlatformSDKPage, TheButtonsOpenTheirDialogs) {
  host.SetVar("SDKS", "/home/sdks");
  action->setProperty("DelphiVersion", QVariant::fromValue(Delphi12));
  action->setProperty("Platform", QVariant::fromValue(Linux64));
  action->setProperty("PlatformSDKFile", "%SDKS%/l.sdk");
  action->setProperty("PlatformSDKSysRoot", "%SDKS%/root");
  action->setProperty("PlatformSDKType", QVariant::fromValue(FileSDK));
  page.ReadActionData(action.get());
  // The fake answers as if the user had cancelled, so the fields keep their text and just the
  // requests are compared.
  ui.accept = false;
  Control<QToolButton>("btnSDKFile")->click();
  // With a file as the source, the root's button is disabled and click() would do nothing, so the
  // source has to change first.
  Control<QComboBox>("cbSDKSource")->setCurrentIndex(CustomSDK);
  Control<QToolButton>("btnSysRoot")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, "Select SDK Settings File");
  EXPECT_EQ(ui.calls[0].filter, "SDK files (*.sdk)|*.sdk");
  EXPECT_EQ(ui.calls[0].initial, "%SDKS%/l.sdk");  // the field's text as it stands
  EXPECT_EQ(ui.calls[1].kind, "directory");
  EXPECT_EQ(ui.calls[1].title, "Select Sys Root Folder");
  EXPECT_EQ(ui.calls[1].initial, "/home/sdks/root");  // expanded

  struct Row {
    TPlatform platform;
    const char* button;
    const char* caption;
    const char* title;
  };
  // The library path is open on Linux and the framework path on macOS, so each row announces the
  // platform its button needs.
  for (const Row& row : {Row{Linux64, "btnLibPath", "SDK Library Paths", "Library Paths"},
                         Row{OSX64, "btnFrameworkPath", "SDK Framework Paths", "Framework Paths"}}) {
    page.DelphiPlatformChange(row.platform, Linux64, true);
    QString caption, title;
    // Starts at the value that is not expected, so poSelectDir below proves that the mode was read
    // from the editor.
    TOrvPathEditOptions mode = poSelectFile;
    OrvSetModalDriver([&](QDialog& dialog) {
      auto* editor = qobject_cast<TOrvPathEdit*>(&dialog);
      // Another kind of dialog is dismissed without being read; the captions then stay empty and
      // the checks below fail instead of the test hanging.
      if (!editor) return int(QDialog::Rejected);
      caption = editor->windowTitle();
      title = editor->findChild<QGroupBox*>()->title();
      mode = editor->Options();
      return int(QDialog::Rejected);
    });
    // Stops here if the button is locked, since a click would then open nothing and the later
    // failures would hide the cause.
    ASSERT_TRUE(Control<QToolButton>(row.button)->isEnabled()) << row.button;
    Control<QToolButton>(row.button)->click();
    EXPECT_EQ(caption, row.caption);
    EXPECT_EQ(title, row.title);
    EXPECT_EQ(mode, poSelectDir);
  }
}

}  // namespace
