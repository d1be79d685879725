/*
 * Runs the folder iterator and the list iterator with a recording child and checks which values
 * the iterator variable V takes, what is logged and what a failed run leaves behind.
 * IteratorFixture holds the host, the iterator and the list of seen values; its Run adds a TProbe
 * once and then hands the iterator to a fresh project runner. Properties have to be set before
 * Run, and seen keeps growing over repeated runs until a test clears it. Further tests call the
 * iterators directly for validation, descriptions and the lists of hidden and aliased properties.
 */
#include "Core/Host/OrvPersistence.h"
#include "Core/Host/OrvProjectRunner.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvListIteratorActoin.h"

#include <gtest/gtest.h>

#include <QDir>

#include <functional>
#include <utility>

namespace {

using OrvTest::PrintTo;

// A child that records the iterator variable, and may act, at every iteration.
class TProbe : public TOrvAction {
  Q_OBJECT
public:
  // The list is borrowed, so it has to outlive every run of the probe. An empty act means the
  // probe only records.
  TProbe(QStringList* seen, std::function<void()> act = {}) : m_seen(seen), m_act(std::move(act)) {}
  // The value is recorded before act runs, so an act that looks at the list already finds the
  // current item in it. Returning true keeps the child from being the reason a loop fails.
  bool Execute() override {
    *m_seen << GetVariableValue(QStringLiteral("V")).toString();
    if (m_act) m_act();
    return true;
  }

private:
  QStringList* m_seen;
  std::function<void()> m_act;
};

// The host is declared before the iterator and so is destroyed after it. V is created up front
// with an empty value, and T can be any iterator that has SetOrvVariable and child actions.
template <class T>
struct IteratorFixture {
  IteratorFixture() {
    iterator = host.Create<T>();
    iterator->SetOrvVariable(QStringLiteral("V"));
    host.SetVar(QStringLiteral("V"), QString());
  }
  // The probe is added on the first call alone. A later call drops its own act and runs again with
  // the one given first, which the reset test relies on.
  bool Run(std::function<void()> act = {}) {
    if (iterator->ChildActions().isEmpty()) iterator->AddChildAction(new TProbe(&seen, std::move(act)));
    TOrvProjectRunner runner(host.Context());
    return runner.Run({iterator.get()});
  }
  TOrvTestHost host;
  std::unique_ptr<T> iterator;
  QStringList seen;
};

// The expected entries are relative to the temporary tree, so at the top level a bare name and a
// full path both come out as "a".
struct FolderRow {
  const char* name;
  bool recurse;
  bool includePath;
  bool hidden;
  QStringList expected;
};

class FolderIteratorTest : public ::testing::TestWithParam<FolderRow> {};

// A parent is expected directly before its own subtree: "a", "a/x", "a/x/deep", then "a/y" and
// only then "b".
TEST_P(FolderIteratorTest, ListsFoldersParentBeforeChildren) {
  const FolderRow& row = GetParam();
  TOrvTempTree tree;
  // A trailing slash creates a folder. The plain file is there to show that files are not listed,
  // and ".hid" appears only in the row that asks for hidden entries.
  for (const char* path : {"a/x/deep/", "a/y/", "b/", ".hid/", "file.txt"}) tree.Add(QLatin1String(path));
  IteratorFixture<TFolderIterator> f;
  f.iterator->setProperty("StartingFolder", tree.Path());
  // The two setters influence each other, so the rows ask for recursion only together with paths.
  f.iterator->SetIncludeFolderPath(row.includePath);
  f.iterator->SetRecurse(row.recurse);
  f.iterator->setProperty("IncludeHiddenSystem", row.hidden);
  ASSERT_TRUE(f.Run()) << f.host.Log().Dump().toStdString();
  QStringList seen;
  // Cuts the random temporary prefix: the tree's path plus "/a/x" becomes "a/x". A bare name does
  // not contain the prefix and passes unchanged.
  for (QString s : f.seen) seen << s.replace(tree.Path() + QLatin1Char('/'), QString());
  EXPECT_EQ(seen, row.expected);
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Searching for Folders..."), stInformation));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FolderIteratorTest,
    testing::Values(FolderRow{"TopLevelNames", false, false, false, {"a", "b"}},
                    FolderRow{"TopLevelPaths", false, true, false, {"a", "b"}},
                    FolderRow{"RecurseDepthFirst", true, true, false, {"a", "a/x", "a/x/deep", "a/y", "b"}},
                    FolderRow{"HiddenIncluded", false, true, true, {".hid", "a", "b"}}));

// Recursion depends on full paths: switching paths off also switches recursion off, and switching
// recursion on brings paths back.
TEST(FolderIterator, SettersKeepRecurseWithThePath) {
  TFolderIterator it;
  it.SetRecurse(true);
  it.SetIncludeFolderPath(false);
  EXPECT_FALSE(it.Recurse());
  it.SetRecurse(true);
  EXPECT_TRUE(it.IncludeFolderPath());
}

TEST(FolderIterator, EmptyFolderGivesNoIterationAndAZeroGroup) {
  TOrvTempTree tree;
  tree.Add("only.txt");
  IteratorFixture<TFolderIterator> f;
  f.iterator->setProperty("StartingFolder", tree.Path());
  ASSERT_TRUE(f.Run());
  EXPECT_TRUE(f.seen.isEmpty());
  bool group = false;
  // The count is logged as the start of a group, so the raw lines are searched by kind and text.
  for (const auto& line : f.host.Log().Lines())
    group = group || (line.kind == TOrvRecordingLog::kGroupStart && line.text == QStringLiteral("Found 0 Folders"));
  EXPECT_TRUE(group) << f.host.Log().Dump().toStdString();
}

// The first run leaves V at "a". The second fails while listing, before any iteration, and must
// not clear or change that value.
TEST(FolderIterator, VanishedFolderFailsAndKeepsTheLastValue) {
  TOrvTempTree tree;
  tree.Add("root/a/");
  IteratorFixture<TFolderIterator> f;
  f.iterator->setProperty("StartingFolder", tree.Path("root"));
  f.iterator->SetIncludeFolderPath(false);
  ASSERT_TRUE(f.Run());
  EXPECT_EQ(f.host.Var(QStringLiteral("V")).toString(), QStringLiteral("a"));
  ASSERT_TRUE(QDir(tree.Path("root")).removeRecursively());
  EXPECT_FALSE(f.Run());
  EXPECT_EQ(f.host.Var(QStringLiteral("V")).toString(), QStringLiteral("a"));
  bool reported = false;
  // The start of the message and the system's reason are matched separately, so the text between
  // them may vary.
  for (const QString& m : f.host.Log().Messages(stError))
    reported = reported || (m.startsWith(QStringLiteral("Error while searching for folders : ")) &&
                            m.contains(QStringLiteral("No such file or directory")));
  EXPECT_TRUE(reported) << f.host.Log().Dump().toStdString();
}

TEST(FolderIterator, StopWhileListingEndsTheSearch) {
  TOrvTempTree tree;
  tree.Add("a/");
  IteratorFixture<TFolderIterator> f;
  f.iterator->setProperty("StartingFolder", tree.Path());
  // The stop is signalled to both the iterator and the context before the run begins. The host
  // runs the iterator directly here, so the fixture adds no probe.
  f.iterator->StopSignalled();
  f.host.Context().SignalStop();
  EXPECT_FALSE(f.host.Run(*f.iterator));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Stopping folder search."), stError))
      << f.host.Log().Dump().toStdString();
}

TEST(FolderIterator, ValidateDescriptionAndStoredOnce) {
  TOrvTestHost host;
  auto it = host.Create<TFolderIterator>();
  it->SetOrvVariable(QStringLiteral("V"));
  EXPECT_EQ(host.Validate(*it), QStringList{"Starting Folder: A starting folder has not been set"});
  it->setProperty("StartingFolder", QStringLiteral("/tmp"));
  EXPECT_EQ(it->GetFormattedDescription(), QStringLiteral("Folder Iterator [ /tmp ]"));
  EXPECT_EQ(it->property("VariableName").toString(), QStringLiteral("V"));
  QStringList stored;
  // StoredProperties yields property indexes, which the meta-object turns back into names.
  for (int i : TOrvPropertyStreamer::StoredProperties(TFolderIterator::staticMetaObject))
    stored << QString::fromLatin1(TFolderIterator::staticMetaObject.property(i).name());
  EXPECT_TRUE(stored.contains(QStringLiteral("VariableName")));
  QStringList hidden;
  it->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("OrvVariable"))) << "shown once, as VariableName";
}

// The separator is the ordinal of ListSeparator: the rows use 0 for one item per line, 1 for tabs
// and 2 for the text in custom.
struct ListRow {
  const char* name;
  QStringList typed;
  int separator;
  const char* custom;
  bool skipBlank;
  QStringList expected;
};

class ListIteratorTest : public ::testing::TestWithParam<ListRow> {};

TEST_P(ListIteratorTest, SplitsTheTypedList) {
  const ListRow& row = GetParam();
  IteratorFixture<TOrvListIterator> f;
  f.host.SetVar(QStringLiteral("SEP"), QStringLiteral("::"));
  f.iterator->setProperty("ListOfItems", row.typed);
  f.iterator->setProperty("ListSeparator", row.separator);
  f.iterator->setProperty("SeparatorChar", QString::fromUtf8(row.custom));
  f.iterator->setProperty("SkipBlankLines", row.skipBlank);
  ASSERT_TRUE(f.Run()) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.seen, row.expected);
  // The logged count is taken after blanks are dropped: five typed lines with two non-blank ones
  // report "Found 2 Items".
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Found %1 Items").arg(row.expected.size()), stInformation));
}

// For the tab row the lines are first joined with a line break, giving "x\ty\r\nz\tw", so the
// middle item is "y\r\nz". In the variable row %SEP% becomes "::", which splits "a::b:c" once and
// leaves the single colon alone.
INSTANTIATE_TEST_SUITE_P(
    Table, ListIteratorTest,
    testing::Values(ListRow{"LinesSkippingBlanks", {"a", "", "b", "", ""}, 0, ",", true, {"a", "b"}},
                    ListRow{"LinesKeepingBlanks", {"a", "", "b"}, 0, ",", false, {"a", "", "b"}},
                    ListRow{"CharacterSkippingBlanks", {"a;b;;c"}, 2, ";", true, {"a", "b", "c"}},
                    ListRow{"CharacterKeepingBlanks", {"a;b;;c"}, 2, ";", false, {"a", "b", "", "c"}},
                    ListRow{"TabKeepsTheLineBreakInsideAnItem", {"x\ty", "z\tw"}, 1, ",", true, {"x", "y\r\nz", "w"}},
                    ListRow{"SeparatorFromAVariableOfSeveralCharacters", {"a::b:c"}, 2, "%SEP%", true, {"a", "b:c"}},
                    ListRow{"EmptyListNoIteration", {}, 0, ",", true, {}}));

// A separator typed as empty is caught by validation, but one that becomes empty through a
// variable shows up only at run time. QString::split with an empty separator would cut "abc" into
// single characters, so the run has to fail before any iteration.
TEST(ListIterator, EmptySeparatorIsRefusedAndNeverSplitsBetweenCharacters) {
  IteratorFixture<TOrvListIterator> f;
  f.iterator->setProperty("ListOfItems", QStringList{"abc"});
  f.iterator->setProperty("ListSeparator", int(TOrvListIterator::lsCharacter));
  f.iterator->setProperty("SeparatorChar", QString());
  EXPECT_EQ(f.host.Validate(*f.iterator), QStringList{"Custom separator: Custom separator has not been set"});
  f.host.SetVar(QStringLiteral("NOTHING"), QString());
  f.iterator->setProperty("SeparatorChar", QStringLiteral("%NOTHING%"));
  EXPECT_FALSE(f.Run());
  EXPECT_TRUE(f.seen.isEmpty());
}

TEST(ListIterator, DescriptionAndInspectorLists) {
  TOrvListIterator it;
  it.SetOrvVariable(QStringLiteral("Item"));
  EXPECT_EQ(it.GetFormattedDescription(), QStringLiteral("List Iterator [Iterator variable: Item]"));
  QStringList hidden, alias;
  // Both calls append to the list they are given.
  it.GetHiddenProperties(hidden);
  it.GetPropertyAlias(alias);
  EXPECT_TRUE(hidden.contains(QStringLiteral("ItemIndex")) && hidden.contains(QStringLiteral("ItemCount")));
  EXPECT_TRUE(alias.contains(QStringLiteral("ListOfItems=Item List")));
  EXPECT_TRUE(alias.contains(QStringLiteral("OrvVariable=Iterator Variable"))) << "the base's entries stay";
}

TEST(ListIterator, ResetFromAChildEndsTheLoop) {
  IteratorFixture<TOrvListIterator> f;
  f.iterator->setProperty("ListOfItems", QStringList{"1", "2", "3"});
  bool reset = false;
  ASSERT_TRUE(f.Run([&] {
    // The exchange makes the reset happen once. The same act is still attached in the second run,
    // where seen reaches two entries again, and the flag lets that run go through all three items.
    if (f.seen.size() == 2 && !std::exchange(reset, true)) QMetaObject::invokeMethod(f.iterator.get(), "Reset");
  }));
  EXPECT_EQ(f.seen, (QStringList{"1", "2"}));
  f.seen.clear();
  ASSERT_TRUE(f.Run());
  EXPECT_EQ(f.seen, (QStringList{"1", "2", "3"})) << "a later run starts over";
}

}  // namespace

#include "OrvFolderListIteratorTests.moc"
