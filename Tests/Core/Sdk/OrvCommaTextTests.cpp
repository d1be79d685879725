/*
 * Checks the comma text form of string lists in both directions. A table fixes how text is split
 * into items, covering blanks, empty items, doubled quotes and a quote left open; a second test
 * fixes the text written, and a third reads written text back and expects the same list.
 */
#include "Core/Sdk/OrvCommaText.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase {
  const char* text;
  QStringList items;
};

const ReadCase kReadCases[] = {
    {"", {}},
    {"a,b", {"a", "b"}},
    {"  a ,  b  ", {"a", "b"}},
    {"a b", {"a", "b"}},  // an unquoted item ends at a blank
    {"a\tb", {"a", "b"}},
    {"a,,b", {"a", "", "b"}},
    {"a,", {"a", ""}},  // a final comma adds an empty item
    {"a, ", {"a"}},     // ... only at the very end
    {"\"a b\",\"c,d\"", {"a b", "c,d"}},
    {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
    {"\"open", {"open"}},  // an unclosed quote takes the rest
    {"\"\"", {""}},
    {"\"a\"b", {"a", "b"}},
};

TEST(OrvCommaText, ReadsItemsAsTheStoredListsWereWritten) {
  for (const ReadCase& c : kReadCases) EXPECT_EQ(OrvFromCommaText(QLatin1String(c.text)), c.items) << c.text;
}

TEST(OrvCommaText, QuotesOnlyItemsThatWouldNotSurvive) {
  EXPECT_EQ(OrvToCommaText({"a.dll", "b.dll"}), QStringLiteral("a.dll,b.dll"));
  EXPECT_EQ(OrvToCommaText({"C:\\My Files\\a.dll", "x,y", "q\"", "t\tab"}),
            QStringLiteral("\"C:\\My Files\\a.dll\",\"x,y\",\"q\"\"\",\"t\tab\""));
  EXPECT_EQ(OrvToCommaText({}), QString());
  // A single empty item must be written as a quoted pair, because empty text reads back as no
  // items at all and the list would shrink from one item to none.
  EXPECT_EQ(OrvToCommaText({""}), QStringLiteral("\"\""));
}

TEST(OrvCommaText, EveryListSurvivesTheRoundTrip) {
  const QList<QStringList> lists = {
      {"a", "", "b"}, {"one two", "three,four", "\"quoted\""}, {""}, {" lead", "trail "}, {"x", ""}};
  for (const QStringList& list : lists) EXPECT_EQ(OrvFromCommaText(OrvToCommaText(list)), list) << OrvToCommaText(list).toStdString();
}

}  // namespace
