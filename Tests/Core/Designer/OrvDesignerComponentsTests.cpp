/*
 * Drives the designer's small form controls from outside: combos offering variables, file sets and
 * property sets, a password edit, and a grid of name=value rows. Populate fills a combo and a call
 * such as SetVariableName then picks an entry, so the lookups checked here run on a filled list.
 * The grid takes and returns its content as lines of text, and the tests follow its row count,
 * selected row and current column as names are typed and rows are added or deleted. Grid rows
 * count from 1 and columns from 0.
 */
#include "Core/Designer/OrvDesignerComponents.h"

#include "Core/Sdk/OrvFileSets.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

class VariableComboTest : public ::testing::Test {
protected:
  // The names are defined out of alphabetical order, so a combo listing them in order of
  // definition would fail the sorting test.
  void SetUp() override {
    host.SetVar(QStringLiteral("zeta"), 1);
    host.SetVar(QStringLiteral("Alpha"), 2);
    // The last argument makes the variable read-only, which is what SetWritableOnly filters on.
    host.Context().Variables().Define(QStringLiteral("Fixed"), 3, true);
    // Populate gets nothing but an action, so the action has to come from this host for its
    // variables to be found.
    action = host.Create<TOrvAction>();
  }
  // Declared before the action, so the action is destroyed first, while its host still exists.
  TOrvTestHost host;
  std::unique_ptr<TOrvAction> action;
};

TEST_F(VariableComboTest, ListsSortedNamesAfterAnEmptyEntry) {
  TVariableCombo combo;
  combo.Populate(action.get());
  // Three variables and the empty entry make four; VariableNames leaves the empty entry out.
  ASSERT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.itemText(0), QString());
  EXPECT_EQ(combo.VariableNames(),
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("Fixed"), QStringLiteral("zeta")}));
}

TEST_F(VariableComboTest, WritableOnlyLeavesOutReadOnlyVariables) {
  TVariableCombo combo;
  combo.SetWritableOnly(true);
  combo.Populate(action.get());
  EXPECT_EQ(combo.VariableNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("zeta")}));
}

TEST_F(VariableComboTest, AStoredNameMissingFromTheListShowsTheEmptyEntry) {
  TVariableCombo combo;
  combo.Populate(action.get());
  // The lookup ignores case, and reading back gives the spelling in the list, not the one passed
  // in.
  combo.SetVariableName(QStringLiteral("ALPHA"));
  EXPECT_EQ(combo.VariableName(), QStringLiteral("Alpha"));
  combo.SetVariableName(QStringLiteral("Gone"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.VariableName(), QString());
  // With the empty entry gone there is no row to fall back on, so an unknown name leaves the combo
  // at index -1. The name reads as empty in both modes.
  combo.SetEmptyFirstEntry(false);
  combo.SetVariableName(QStringLiteral("Gone"));
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.VariableName(), QString());
}

TEST_F(VariableComboTest, RefillingKeepsTheChosenName) {
  TVariableCombo combo;
  combo.Populate(action.get());
  combo.SetVariableName(QStringLiteral("zeta"));
  // Beta sorts before zeta and pushes it from index 3 to index 4, so the choice has to be restored
  // by name; keeping the index would select Fixed.
  host.SetVar(QStringLiteral("Beta"), 4);
  combo.Populate(action.get());
  EXPECT_EQ(combo.VariableName(), QStringLiteral("zeta"));
}

TEST(PasswordEditTest, NeverShowsTheText) {
  TPasswordEdit edit;
  edit.SetPassword(QStringLiteral("secret"));
  EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
  EXPECT_EQ(edit.Password(), QStringLiteral("secret"));
  EXPECT_NE(edit.displayText(), QStringLiteral("secret"));
}

TEST(FixedValueListEditorTest, StringsRoundTripAndAnEmptyGridShowsOneRow) {
  TFixedValueListEditor grid;
  grid.SetTitleCaptions(QStringLiteral("Property"), QStringLiteral("Value"));
  EXPECT_EQ(grid.TitleCaptions(), (QStringList{QStringLiteral("Property"), QStringLiteral("Value")}));
  // An empty grid still shows one blank row to type in, so rowCount is 1 while DataRowCount is 0.
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.DataRowCount(), 0);
  EXPECT_TRUE(grid.Strings().isEmpty());
  // A line is split at its first equals sign, so "b=x=y" gives the name b and the value x=y. A
  // line without one becomes a name with an empty value and comes back as "bare=".
  grid.SetStrings({QStringLiteral("a=1"), QStringLiteral("b=x=y"), QStringLiteral("bare")});
  EXPECT_EQ(grid.DataRowCount(), 3);
  EXPECT_EQ(grid.Key(2), QStringLiteral("b"));
  EXPECT_EQ(grid.Value(2), QStringLiteral("x=y"));
  EXPECT_EQ(grid.Strings(), (QStringList{QStringLiteral("a=1"), QStringLiteral("b=x=y"), QStringLiteral("bare=")}));
  EXPECT_EQ(grid.FindRow(QStringLiteral("B")), 2);
  grid.SetStrings({});
  EXPECT_EQ(grid.rowCount(), 1);
}

TEST(FixedValueListEditorTest, TypingANameAnotherRowHasIsRefused) {
  TFixedValueListEditor grid;
  grid.SetStrings({QStringLiteral("a=1"), QStringLiteral("b=2")});
  QStringList refused;
  QObject::connect(&grid, &TFixedValueListEditor::DuplicateKeyRefused, [&](const QString& key) { refused << key; });
  // Names are compared without regard to case, so "A" collides with "a" in row 1. Row 2 keeps its
  // name and the signal carries the refused text.
  grid.SetKey(2, QStringLiteral("A"));
  EXPECT_EQ(grid.Key(2), QStringLiteral("b"));
  EXPECT_EQ(refused, QStringList{QStringLiteral("A")});
  grid.SetKey(2, QStringLiteral("c"));
  EXPECT_EQ(grid.Key(2), QStringLiteral("c"));
  grid.SetKeyUnique(false);
  grid.SetKey(2, QStringLiteral("a"));
  EXPECT_EQ(grid.Key(2), QStringLiteral("a"));
}

TEST(FixedValueListEditorTest, AddNeedsANameInTheLastRow) {
  TFixedValueListEditor grid;
  // The one row of a new grid has no name yet, so another row is refused until it gets one.
  EXPECT_FALSE(grid.CanAdd());
  grid.SetKey(1, QStringLiteral("first"));
  ASSERT_TRUE(grid.CanAdd());
  // Add returns the number of the new row and moves to its name column. That row is blank, so
  // CanAdd is false again straight away.
  EXPECT_EQ(grid.Add(), 2);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_FALSE(grid.CanAdd());
}

// One deletion: the starting lines, the row selected (from 1), and the lines, row and column
// expected afterwards. The name becomes part of the test's name.
struct TDeleteRow {
  const char* name;
  QStringList lines;
  int selected;
  QStringList after;
  int rowAfter;
  int columnAfter;
};

using OrvTest::PrintTo;

class FixedValueListDeleteTest : public ::testing::TestWithParam<TDeleteRow> {};

TEST_P(FixedValueListDeleteTest, FollowsTheGridRules) {
  const TDeleteRow& row = GetParam();
  TFixedValueListEditor grid;
  grid.SetStrings(row.lines);
  grid.SetRow(row.selected);
  grid.DeleteSelected();
  EXPECT_EQ(grid.Strings(), row.after);
  EXPECT_GE(grid.rowCount(), 1);
  EXPECT_EQ(grid.Row(), row.rowAfter);
  EXPECT_EQ(grid.currentColumn(), row.columnAfter);
}

// Deleting row 2 of 2 moves the selection up to row 1, while deleting row 2 of 3 leaves it on row
// 2, which now holds c=3. Deleting the sole row empties it, so the grid keeps a row and Strings
// returns nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, FixedValueListDeleteTest,
    ::testing::Values(TDeleteRow{"OnlyRowIsEmptiedNotRemoved", {QStringLiteral("a=1")}, 1, {}, 1, 0},
                      TDeleteRow{"LastRowMovesSelectionUp",
                                 {QStringLiteral("a=1"), QStringLiteral("b=2")},
                                 2,
                                 {QStringLiteral("a=1")},
                                 1,
                                 1},
                      TDeleteRow{"MiddleRowKeepsTheRowNumber",
                                 {QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("c=3")},
                                 2,
                                 {QStringLiteral("a=1"), QStringLiteral("c=3")},
                                 2,
                                 0},
                      TDeleteRow{"FirstOfSeveralIsRemoved",
                                 {QStringLiteral("a=1"), QStringLiteral("b=2")},
                                 1,
                                 {QStringLiteral("b=2")},
                                 1,
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedValueListEditorTest, DeleteIsAllowedOnRowOneOnlyWhileItHasAName) {
  TFixedValueListEditor grid;
  grid.SetRow(1);
  EXPECT_FALSE(grid.CanDelete());
  // "=orphan" gives row 1 a value but no name, and a value alone does not make the row deletable.
  grid.SetStrings({QStringLiteral("=orphan"), QStringLiteral("b=2")});
  grid.SetRow(1);
  EXPECT_FALSE(grid.CanDelete());
  grid.SetRow(2);
  EXPECT_TRUE(grid.CanDelete());
}

TEST(FileSetComboTest, ListsTheProjectsSetsAndSelectsNothingForAnUnknownName) {
  TOrvFileSetList sets;
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Sources"), QString()));
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Docs"), QString()));
  TFileSetCombo combo;
  combo.Populate(&sets);
  // This combo has no empty entry, so its count equals the number of sets and an unknown name
  // leaves nothing selected.
  EXPECT_EQ(combo.count(), 2);
  combo.SetFileSetName(QStringLiteral("docs"));
  EXPECT_EQ(combo.FileSetName(), QStringLiteral("Docs"));
  combo.SetFileSetName(QStringLiteral("Gone"));
  EXPECT_EQ(combo.FileSetName(), QString());
  combo.Populate(nullptr);
  EXPECT_EQ(combo.count(), 0);
}

// Answers with the same two names whatever kinds are asked for, and keeps the request so the test
// can compare it.
class TPropertySets : public IOrvPropertySetDesignServices {
public:
  QStringList PropertySetNames(const QString& kinds) const override {
    lastKinds = kinds;
    return {QStringLiteral("Version"), QStringLiteral("Info")};
  }
  // Mutable because the query that records it is const.
  mutable QString lastKinds;
};

TEST(PropertySetComboTest, AsksForTheKindsAndSelectsTheStoredName) {
  TPropertySets sets;
  TPropertySetCombo combo;
  combo.SetPropertySetName(QStringLiteral("Info"));
  // The kinds are a single string of quoted names parted by commas, and the combo has to hand it
  // to the service unchanged.
  combo.Populate(&sets, QStringLiteral("\".Net Assembly Numbers\",\".Net Assembly Info\""));
  EXPECT_EQ(sets.lastKinds, QStringLiteral("\".Net Assembly Numbers\",\".Net Assembly Info\""));
  combo.SetPropertySetName(QStringLiteral("info"));
  EXPECT_EQ(combo.PropertySetName(), QStringLiteral("Info"));
}

}  // namespace
