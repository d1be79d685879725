/*
 * Checks a dialog that shows a list of named options with check boxes and reports only what
 * differs from the defaults. Defaults come in as one list and earlier changes as another; the
 * second is applied on top of the first and, on OK, replaced by the new differences. Tests that go
 * through the display function need the modal driver to answer the dialog, while the others
 * construct the dialog directly and read its widgets.
 */
#include "Forms/OrvCheckListDialog.h"

#include "OrvDialogDriver.h"
#include "OrvFindControl.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Each entry is name, equals sign, caption, bar and default state, so W1 starts checked and W2
// unchecked. The tests below address them as rows 0 and 1.
const QStringList kDefaults{QStringLiteral("W1=Unsafe cast|1"), QStringLiteral("W2=Hint|0")};

void SetChecked(QDialog& d, int row, bool checked) {
  OrvFindControl<QListWidget>(d, "chkList")->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool IsChecked(const QDialog& d, int row) {
  return OrvFindControl<QListWidget>(d, "chkList")->item(row)->checkState() == Qt::Checked;
}

TEST(CheckList, OkGivesOnlyTheChangesFromTheDefaults) {
  TOrvDialogDriver driver;
  struct Case {
    const char* name;
    std::function<void(QDialog&)> edit;
    QStringList expected;
  } cases[] = {
      {"no_change", nullptr, {}},
      {"clear_w1", [](QDialog& d) { SetChecked(d, 0, false); }, {QStringLiteral("W1=0")}},
      {"check_w2", [](QDialog& d) { SetChecked(d, 1, true); }, {QStringLiteral("W2=1")}},
      {"defaults_after_changes",
       [](QDialog& d) {
         SetChecked(d, 0, false);
         SetChecked(d, 1, true);
         // Restoring the defaults undoes both edits, so nothing is left to report.
         static_cast<TOrvCheckListDialog&>(d).LoadDefaults();
       },
       {}},
  };
  for (const Case& c : cases) {
    driver.edit = c.edit;
    // Must be fresh for each case, because the call also reads it as the incoming changes; a
    // leftover W1=0 would alter the next case.
    QStringList changed;
    EXPECT_TRUE(DisplayCheckListForm(nullptr, QStringLiteral("Warnings"), 0, kDefaults, changed));
    EXPECT_EQ(changed, c.expected) << c.name;
  }
}

// Names match in any case and unknown ones are ignored. A value that is no boolean turns the
// default round: W1=yes clears W1, which is on by default, and an empty value for W2 checks it.
TEST(CheckList, AppliesIncomingChanges) {
  struct Case {
    const char* name;
    QStringList changed;
    bool w1, w2;
  } cases[] = {
      {"w1_cleared", {QStringLiteral("W1=0")}, false, false},
      {"not_a_boolean_flips", {QStringLiteral("W1=yes"), QStringLiteral("W2=")}, false, true},
      {"name_without_case", {QStringLiteral("w1=1"), QStringLiteral("w2=TRUE")}, true, true},
      {"number_not_zero", {QStringLiteral("W2=7")}, true, true},
      {"unknown_name_ignored", {QStringLiteral("W9=1")}, true, false},
  };
  for (const Case& c : cases) {
    TOrvCheckListDialog dialog(nullptr, {}, 0, kDefaults, c.changed);
    EXPECT_EQ(IsChecked(dialog, 0), c.w1) << c.name;
    EXPECT_EQ(IsChecked(dialog, 1), c.w2) << c.name;
  }
}

TEST(CheckList, ListCarriesCurrentStatesAndCaptions) {
  TOrvCheckListDialog dialog(nullptr, QStringLiteral("C"), 0, kDefaults, {QStringLiteral("W2=1")});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("C"));
  EXPECT_EQ(dialog.List(), (QStringList{QStringLiteral("W1=Unsafe cast|1"), QStringLiteral("W2=Hint|1")}));
}

TEST(CheckList, CancelLeavesChangesExactly) {
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  driver.edit = [](QDialog& d) { SetChecked(d, 0, false); };
  // Neither entry has the form that OK would write, so any tidying of the list on cancel would
  // show up.
  QStringList changed{QStringLiteral("W2=yes"), QStringLiteral("junk")};
  const QStringList before = changed;
  EXPECT_FALSE(DisplayCheckListForm(nullptr, {}, 0, kDefaults, changed));
  EXPECT_EQ(changed, before);
}

}  // namespace
