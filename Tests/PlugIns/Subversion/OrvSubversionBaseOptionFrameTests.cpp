/*
 * Checks how the option pages move switches between an action and their controls. ReadActionData
 * fills the page, the test changes the controls or the action, and WriteActionData stores the
 * page's state, including that of controls the page hides. The fake UI services stand in for the
 * confirmation box: they record each request in calls and answer it with accept, so they must be
 * attached before the click that asks.
 */
#include "OrvFakeUIServices.h"
#include "OrvSvnPageFixture.h"
#include "PlugIns/Subversion/OrvSubversionAddOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCleanupOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionCommands.h"
#include "PlugIns/Subversion/OrvSubversionCommitOptionFrame.h"
#include "PlugIns/Subversion/OrvSubversionUpdateOptionFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

namespace {

using namespace OrvSvnPages;

TEST(OrvSvnSwitchPage, HiddenControlsAreWrittenBackAsTheyWereRead) {
  TOrvSubversionCleanup action;
  action.SetFlagOption(svoQuiet, true);
  action.SetFlagOption(svoNonInteractive, true);
  action.SetArgumentOption(svoEncoding, QStringLiteral("KOI8-R"));
  action.SetArgumentOption(svoConfigDir, QStringLiteral("/cfg"));
  TSubversionCleanupOptionFrame page;
  page.ReadActionData(&action);
  QStringList shown;
  // The page itself is not shown, so isVisible() would be false for every control; isVisibleTo()
  // tells which ones would appear along with the page.
  for (const char* name :
       {"edtConfigDir", "txtEditorCommand", "txtDiff3Command", "txtArgsFile", "cboEncoding", "cxQuiet", "cxNoRecurse",
        "cxAutoProps", "cxNoAutoProps", "cxForce", "cxNoAuthCache", "cxNonInteractive", "cxRecursive"})
    if (Find<QWidget>(page, name)->isVisibleTo(&page)) shown << QString::fromLatin1(name);
  EXPECT_EQ(shown, (QStringList{"edtConfigDir", "txtDiff3Command"}));
  // The action changes after the page has read it. The write below restores quiet and KOI8-R,
  // which shows that hidden controls carry the values from the read.
  action.SetFlagOption(svoQuiet, false);
  action.SetArgumentOption(svoEncoding, QString());
  Edit(page, "edtConfigDir")->setText(QStringLiteral("/new"));
  page.WriteActionData(&action);
  EXPECT_TRUE(action.GetFlagOption(svoQuiet));
  EXPECT_TRUE(action.GetFlagOption(svoNonInteractive));
  EXPECT_EQ(action.GetArgumentOption(svoEncoding), QStringLiteral("KOI8-R"));
  EXPECT_EQ(action.GetArgumentOption(svoConfigDir), QStringLiteral("/new"));
  EXPECT_EQ(page.PageName(), QStringLiteral("General Options"));
}

TEST(OrvSvnSwitchPage, AnEncodingTypedByHandIsStoredAsTyped) {
  TOrvSubversionCommit action;
  action.SetArgumentOption(svoEncoding, QStringLiteral("my-own"));
  TSubversionCommitOptionFrame page;
  page.ReadActionData(&action);
  auto* encoding = Find<QComboBox>(page, "cboEncoding");
  EXPECT_EQ(encoding->currentText(), QStringLiteral("my-own"));
  // The list holds 250 entries, so 249 is the last index; "my-own" is not added to it and lives
  // only in the edit text.
  EXPECT_EQ(encoding->count(), 250);
  EXPECT_EQ(encoding->itemText(0), QStringLiteral("ANSI_X3.110-1983"));
  EXPECT_EQ(encoding->itemText(249), QStringLiteral("windows-1258"));
  encoding->setCurrentText(QStringLiteral("typed"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.GetArgumentOption(svoEncoding), QStringLiteral("typed"));
}

TEST(OrvSvnSwitchPage, UncheckingNonInteractiveAsksAndCancelChecksItAgain) {
  TOrvSubversionUpdate action;
  action.SetFlagOption(svoNonInteractive, false);
  TSubversionUpdateOptionFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(&action);
  // Reading an action whose switch is off must not raise the warning; that belongs to a user's
  // click.
  EXPECT_TRUE(ui.calls.empty());
  auto* box = Find<QCheckBox>(page, "cxNonInteractive");
  box->click();
  EXPECT_TRUE(ui.calls.empty());
  // The box is checked by now, so this click unchecks it, the question comes up, and the refusal
  // checks it again without asking a second time.
  ui.accept = false;
  box->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("confirm"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral(" Usage Warning"));
  EXPECT_TRUE(ui.calls[0].initial.startsWith(QStringLiteral("Turning Non-Interactive off may affect")));
  EXPECT_TRUE(ui.calls[0].initial.endsWith(QStringLiteral(
      "off this option.\n\nClick OK to take your chances, or CANCEL to leave the Non-Interactive switch turned on.")));
  EXPECT_TRUE(box->isChecked());
  ui.accept = true;
  box->click();
  EXPECT_FALSE(box->isChecked());
}

TEST(OrvSvnSwitchPage, AutoPropsAndNoAutoPropsExcludeEachOther) {
  TSubversionAddOptionFrame page;
  auto* on = Find<QCheckBox>(page, "cxAutoProps");
  auto* off = Find<QCheckBox>(page, "cxNoAutoProps");
  on->click();
  off->click();
  EXPECT_FALSE(on->isChecked());
  on->click();
  EXPECT_FALSE(off->isChecked());
  // Clicking the checked box clears it without setting the other, so both may be off.
  on->click();
  EXPECT_FALSE(on->isChecked() || off->isChecked());
}

}  // namespace
