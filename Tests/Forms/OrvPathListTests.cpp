/*
 * Splits text into a path list and joins it again, checking the items and the resulting text
 * against a table of rows. A separate test covers a comma as separator and the lookup of an item.
 */
#include "Forms/OrvPathList.h"

#include "OrvRowName.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

struct PathListRow {
  const char* name;
  const char* text;
  QStringList items;
  const char* joined;  // the text after a split and a join
};

class PathList : public testing::TestWithParam<PathListRow> {};

// The round trip is lossy at the ends: ";;" splits into two empty items, not three, and those join
// to "" rather than ";".
const PathListRow kRows[] = {
    {"two_items", "C:\\A;C:\\B", {"C:\\A", "C:\\B"}, "C:\\A;C:\\B"},
    {"empty_item_inside_survives", "a;;b", {"a", "", "b"}, "a;;b"},
    {"leading_empty_item_vanishes_on_join", ";a", {"", "a"}, "a"},
    {"trailing_separator_dropped", "a;", {"a"}, "a"},
    {"empty_text", "", {}, ""},
    {"only_separators", ";;", {"", ""}, ""},
    {"blank_items_kept", " ; x", {" ", " x"}, " ; x"},
};

TEST_P(PathList, SplitsAndJoins) {
  const PathListRow& row = GetParam();
  const QStringList items = OrvSplitPathList(QString::fromUtf8(row.text), QLatin1Char(';'));
  EXPECT_EQ(items, row.items);
  EXPECT_EQ(OrvJoinPathList(items, QLatin1Char(';')), QString::fromUtf8(row.joined));
}

INSTANTIATE_TEST_SUITE_P(Rows, PathList, testing::ValuesIn(kRows));

TEST(PathList, OtherSeparatorAndDuplicates) {
  const QStringList items = OrvSplitPathList(QStringLiteral("A;B,C"), QLatin1Char(','));
  EXPECT_EQ(items, (QStringList{QStringLiteral("A;B"), QStringLiteral("C")}));
  // The lookup ignores case and compares whole items: "c" finds "C", while "A" is just a part of
  // "A;B".
  EXPECT_TRUE(OrvPathListContains(items, QStringLiteral("c")));
  EXPECT_FALSE(OrvPathListContains(items, QStringLiteral("A")));
}

}  // namespace
