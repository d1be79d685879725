/*
 * Checks the name and value grid shared by several tool pages, from an action's stored
 * "name=value" lines to the rows shown and back to the lines written. One test covers deleting a
 * row. The other runs over a table of pages and types a name that is already in use, which these
 * pages must accept. The action and page types come from the table as meta-objects, so another
 * page needs only a new row.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntFrame.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One click of "&Delete" deletes one row, on every page's grid.
TEST(OrvNameValueGridPages, DeleteRemovesOneRowAClick) {
  TNAntAction action;
  action.setProperty("Properties", QStringList{"a=1", "b=2", "c=3"});
  TToolPage p(&TNAntFrame::staticMetaObject, &action);
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  // The middle row is made current, so removing the wrong row, or more than one, would show in the
  // result.
  grid->setCurrentCell(1, 0);
  p.Click("btnDelete");
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Properties").toStringList(), (QStringList{"a=1", "c=3"}));
}

// One page with the lines it is given, the rows it should then show and the lines it should write
// back.
struct GridPageCase {
  const char* name;
  const QMetaObject* action;
  const QMetaObject* page;
  const char* property;
  QStringList stored;
  int rowsRead;         // a page may leave a row ready for the next name
  QStringList written;  // after typing the first name again into the last row
};

// In the first case two lines give three rows, the last a spare; typing "a" there writes "a=". An
// empty list shows only the spare, which is not written. In the last case the third row, B=2, is
// renamed and becomes InternalsVisibleTo=2, while " =x" is shown as a row but dropped on writing
// because its name is blank.
const GridPageCase kGridPages[] = {
    {"nant_repeats_and_adds_a_row",
     &TNAntAction::staticMetaObject,
     &TNAntFrame::staticMetaObject,
     "Properties",
     {"a=1", "b=2"},
     3,
     {"a=1", "b=2", "a="}},
    {"nant_empty_shows_one_row",
     &TNAntAction::staticMetaObject,
     &TNAntFrame::staticMetaObject,
     "Properties",
     {},
     1,
     {}},
    {"assemblyinfo_repeats",
     &TOrvAssemblyInfoUpdaterAction::staticMetaObject,
     &TAssemblyInfoUpdaterEntriesFrame::staticMetaObject,
     "Attributes",
     {"InternalsVisibleTo=\"A\"", " =x", "B=2"},
     3,
     {"InternalsVisibleTo=\"A\"", "InternalsVisibleTo=2"}},
};

class OrvNameValueGridPage : public ::testing::TestWithParam<GridPageCase> {};

TEST_P(OrvNameValueGridPage, TakesANameTwiceWhereTheToolDoes) {
  const GridPageCase& c = GetParam();
  // newInstance finds only constructors marked Q_INVOKABLE and returns null otherwise, so an
  // action added to the table needs one.
  std::unique_ptr<TOrvAction> action(qobject_cast<TOrvAction*>(c.action->newInstance()));
  action->setProperty(c.property, c.stored);
  TToolPage p(c.page, action.get());
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  EXPECT_FALSE(grid->UniqueNames());
  ASSERT_EQ(grid->rowCount(), c.rowsRead);
  // An empty list has no first name to repeat; that case checks only the rows and the write.
  if (!c.stored.isEmpty()) {
    const int last = grid->rowCount() - 1;
    grid->item(last, 0)->setText(OrvLineName(c.stored[0]));
    // Read back at once, since a grid with unique names could refuse or change the repeated one.
    EXPECT_EQ(grid->item(last, 0)->text(), OrvLineName(c.stored[0]));
  }
  p.page->WriteActionData(action.get());
  EXPECT_EQ(action->property(c.property).toStringList(), c.written);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, OrvNameValueGridPage, ::testing::ValuesIn(kGridPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
