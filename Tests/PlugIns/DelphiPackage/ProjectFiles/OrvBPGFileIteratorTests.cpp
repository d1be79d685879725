/*
 * Checks how a .bpg project group becomes a list of project sources and how the iterator runs its
 * children over that list. The table tests call GetGroupItems directly: it collects names from the
 * PROJECTS list, then lets the rules further down swap a name for its source file. The iterator
 * tests build an action tree in which a probe child records the variable at each pass, so the
 * recorded values show both the order and the number of passes.
 */
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiFileUtil.h"

#include "../../FileAndMiscPackage/Iterators/OrvContentsIteratorTestUtil.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// One group text with the entries it must give. A "$" in expected stands for the root of the
// temporary tree, one level above the group's folder, which a source starting with ".." needs.
struct GroupRow {
  const char* name;
  QByteArray bpg;
  QStringList expected;  // "@" stands for the group's folder
};

// In the first row the lone backslash carries the list on to Tool.exe; Project1.exe and
// Package1.bpl then become their sources in the group's folder, while Tool.exe has no rule and
// keeps its name. A rule replaces one entry, the first that matches: with a.exe listed twice, the
// first rule takes the first entry and the second rule the other. Matching uses the current text,
// so a.exe turned into /src/a.dpr is found by the rule for /SRC/A.DPR and ends as /src/final.dpr.
const GroupRow kGroups[] = {
    {"TheIdesOwnLayout",
     "#---\r\nVERSION = BWS.01\r\n#---\r\n!ifndef ROOT\r\nROOT = $(MAKEDIR)\\..\r\n!endif\r\n"
     "#---\r\nPROJECTS = Project1.exe Package1.bpl \\\r\n  Tool.exe\r\n#---\r\ndefault: $(PROJECTS)\r\n"
     "#---\r\n\r\nProject1.exe: Project1.dpr\r\n  $(DCC)\r\n\r\nPackage1.bpl: Pkg\\Package1.dpk\r\n  $(DCC)\r\n",
     {"@/Project1.dpr", "@/Pkg/Package1.dpk", "Tool.exe"}},
    {"ALoneBackslashEndsTheLinesItems", "PROJECTS = a.exe \\ b.exe\r\nc.exe\r\n", {"a.exe", "c.exe"}},
    {"ABackslashOnANameIsPartOfIt", "PROJECTS = a.exe b.bpl\\\r\nc.exe\r\n", {"a.exe", "b.bpl\\", "c.exe"}},
    {"TheLineAfterTheListCountsUnlessAComment", "PROJECTS = a.exe\r\nb.exe\r\n", {"a.exe", "b.exe"}},
    {"ACommentAfterTheListIsSkipped", "PROJECTS = a.exe\r\n# b.exe\r\n", {"a.exe"}},
    {"LowerCaseProjectsIsNoList", "projects = a.exe\r\na.exe: a.dpr\r\n", {}},
    {"AProjectsLineWithoutEqualsHasNoEntries", "PROJECTS a.exe\r\n\r\na.exe: a.dpr\r\n", {}},
    {"DefaultNeverReplaces", "PROJECTS = default\r\n\r\ndefault: $(PROJECTS)\r\n", {"default"}},
    {"ABlankBeforeTheColonMatchesNothing", "PROJECTS = P1.exe\r\n\r\nP1.exe : P1.dpr\r\n", {"P1.exe"}},
    {"TargetsMatchWithoutCase", "PROJECTS = Project1.exe\r\n\r\nproject1.EXE: p1.dpr\r\n", {"@/p1.dpr"}},
    {"AnAbsoluteSourceStays", "PROJECTS = a.exe\r\n\r\na.exe: /src/a.dpr\r\n", {"/src/a.dpr"}},
    {"TwoRulesForTwoEntriesOfOneName", "PROJECTS = a.exe a.exe\r\n\r\na.exe: x\\1.dpr\r\na.exe: ..\\2.dpr\r\n",
     {"@/x/1.dpr", "$/2.dpr"}},
    {"AReplacedEntryIsFoundByItsNewText",
     "PROJECTS = a.exe b.exe\r\n\r\na.exe: /src/a.dpr\r\n/SRC/A.DPR: /src/final.dpr\r\nb.exe: b.dpr\r\n",
     {"/src/final.dpr", "@/b.dpr"}},
    {"AReplacedEntryIsNotFoundByItsOldName", "PROJECTS = a.exe b.exe\r\n\r\na.exe: a1.dpr\r\na.exe: a2.dpr\r\n",
     {"@/a1.dpr", "b.exe"}},
    {"AGroupWithoutProjects", "VERSION = BWS.01\r\n", {}},
};

class GroupItems : public testing::TestWithParam<GroupRow> {};

TEST_P(GroupItems, ReadsTheListAndItsRules) {
  TOrvTempTree tree;
  tree.Add("group/g.bpg", GetParam().bpg);
  // The stale entry must be gone afterwards, as the call replaces the list.
  QStringList items{"stale"};
  // The backslash before the file name must be accepted as a separator even where the file system
  // uses slashes.
  GetGroupItems(tree.Path("group") + "\\g.bpg", items);
  QStringList expected;
  for (QString e : GetParam().expected)
    expected << e.replace("@", tree.Path("group")).replace("$", tree.Path());
  EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, GroupItems, testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupItemsFile, AByteOrderMarkAndAnAnsiFileAreRead) {
  TOrvTempTree tree;
  // The first file holds the letter as two UTF-8 bytes behind a byte order mark, the second as the
  // single byte E4; both must give the same text.
  tree.Add("u.bpg", "\xEF\xBB\xBFPROJECTS = \xC3\xA4.exe\r\n");
  tree.Add("a.bpg", "PROJECTS = \xE4.exe\r\n");
  QStringList items;
  GetGroupItems(tree.Path("u.bpg"), items);
  EXPECT_EQ(items, QStringList{QString::fromUtf8("\xC3\xA4.exe")});
  GetGroupItems(tree.Path("a.bpg"), items);
  EXPECT_EQ(items, QStringList{QString::fromUtf8("\xC3\xA4.exe")});
}

class BPGIteratorTest : public testing::Test {
protected:
  void SetUp() override {
    iterator = host.Create<TBPGFileIterator>();
    iterator->setProperty("Variable", QStringLiteral("Project"));
    // Defined but empty, so a path seen by the probe can only have come from the iterator.
    host.SetVar(QStringLiteral("Project"), QString());
    iterator->AddChildAction(new TVariableProbe({QStringLiteral("Project")}, &seen));
  }
  bool Run() { return OrvRunTree(host, iterator.get()); }

  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TBPGFileIterator> iterator;
  QStringList seen;
};

TEST_F(BPGIteratorTest, RunsTheChildrenOncePerProjectWithItsSource) {
  tree.Add("src/All.bpg", "PROJECTS = App.exe Lib.bpl\r\n\r\nApp.exe: App\\App.dpr\r\nLib.bpl: Lib.dpk\r\n");
  host.SetVar(QStringLiteral("Root"), tree.Path());
  iterator->setProperty("BPGFile", QStringLiteral("%Root%\\src\\All.bpg"));
  ASSERT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_EQ(seen, (QStringList{tree.Path("src/App/App.dpr"), tree.Path("src/Lib.dpk")}));
  EXPECT_EQ(iterator->property("OrvVariable").toString(), "Project");
}

TEST_F(BPGIteratorTest, AnEmptyGroupRunsNoChildAndSucceeds) {
  tree.Add("e.bpg", "VERSION = BWS.01\r\nPROJECTS =\r\n");
  iterator->setProperty("BPGFile", tree.Path("e.bpg"));
  EXPECT_TRUE(Run()) << host.Log().Dump().toStdString();
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(BPGIteratorTest, FailuresNameTheFileOrTheExpansion) {
  struct Row {
    const char* name;
    QString file;
    QString start;
  };
  tree.Add("bad.bpg", "PROJECTS = \xff\xfe\x00\xd8\r\n");
  // The first two rows get as far as reading the path, so their message names it; the third fails
  // earlier, while the variable is expanded.
  const Row rows[] = {
      {"Missing", tree.Path("none.bpg"), "Error while reading BPG File \"" + tree.Path("none.bpg") + "\": "},
      {"AFolder", tree.Path(), "Error while reading BPG File \"" + tree.Path() + "\": "},
      {"Undefined", "%NoSuchVariable%/g.bpg", "Error Expanding File Spec : "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Without this a message from the previous row could satisfy the search below.
    host.Log().Clear();
    iterator->setProperty("BPGFile", row.file);
    EXPECT_FALSE(Run());
    bool found = false;
    for (const QString& m : host.Log().Messages(stError)) found = found || m.startsWith(row.start);
    EXPECT_TRUE(found) << host.Log().Dump().toStdString();
  }
  EXPECT_TRUE(seen.isEmpty());
}

TEST(BPGIterator, StoresVariableUnderItsOwnNameAndHidesIt) {
  TBPGFileIterator iterator;
  EXPECT_EQ(iterator.GetActionName(), "BPG File Iterator");
  EXPECT_EQ(iterator.GetHelpTopicID(), 7580);
  QStringList hidden;
  iterator.GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains("Variable"));
  // Variable is the name that is saved; OrvVariable gives the same value but is marked as not
  // stored, so the value is not written twice.
  const QMetaObject* meta = iterator.metaObject();
  EXPECT_TRUE(meta->property(meta->indexOfProperty("Variable")).isStored());
  EXPECT_FALSE(meta->property(meta->indexOfProperty("OrvVariable")).isStored());
}

}  // namespace
