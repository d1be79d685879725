/*
 * Runs a file iterator action against a temporary folder tree and checks which entries its
 * children see, in what order, and what it logs. The shared fixture gives the iterator the
 * variable "File"; a probe child appends that variable's value to a list on each run, and tests
 * compare the list after running through the project runner or the host. Two tables of rows drive
 * the path setters and the folder search. A derived fixture registers a file set with the host
 * context, so that iteration follows the set instead of a file spec. Other tests need no run and
 * check property storage, validation and descriptions.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"

#include "Core/Host/OrvPersistence.h"
#include "Core/Host/OrvProjectRunner.h"
#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Sdk/OrvFileSets.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include <pugixml.hpp>

namespace {

using OrvTest::PrintTo;

// A child that records the iterator variable and may act once per run.
class TProbe : public TOrvAction {
  Q_OBJECT
public:
  // An empty act is allowed and makes the probe a plain recorder. Q_OBJECT in a .cpp file is also
  // why the moc output is included at the very end.
  TProbe(QStringList* seen, std::function<bool()> act) : m_seen(seen), m_act(std::move(act)) {}
  bool Execute() override {
    *m_seen << GetVariableValue(QStringLiteral("File")).toString();
    // The value is recorded before the act runs, so an act that looks at the list already finds
    // the current file in it. The test for an empty act is needed because calling an empty
    // std::function throws. A false result reports this child as failed.
    return m_act ? m_act() : true;
  }

private:
  // Not owned: the list belongs to the test and must exist for as long as the probe may execute.
  QStringList* m_seen;
  std::function<bool()> m_act;
};

class FileIteratorTest : public ::testing::Test {
protected:
  void SetUp() override {
    iterator = host.Create<TFileIterator>();
    // Must be the same name that TProbe::Execute reads, or the probe would record another
    // variable's value.
    iterator->SetOrvVariable(QStringLiteral("File"));
  }
  // The fixture keeps no pointer to the probe, so results come back through seen alone. Each call
  // adds one more recorder, so two calls would list each file twice.
  void AddProbe(std::function<bool()> act = {}) { iterator->AddChildAction(new TProbe(&seen, std::move(act))); }
  // Runs the iterator as the single top action of a project. Tests that call host.Run go to the
  // action without this runner.
  bool RunProject() {
    TOrvProjectRunner runner(host.Context());
    return runner.Run({iterator.get()});
  }
  // The entries with the tree's folder cut off, for readable expectations.
  QStringList Relative(const QStringList& entries) const {
    // Each entry is taken by value because replace edits in place. With the tree at /tmp/t,
    // "/tmp/t/sub/d.txt" becomes "sub/d.txt". An entry without that prefix passes unchanged, so a
    // test about the form of an entry has to compare seen itself.
    QStringList out;
    for (QString e : entries) out << e.replace(tree.Path() + QLatin1Char('/'), QString());
    return out;
  }

  // Members are destroyed in reverse order, so the iterator goes before the tree and before the
  // host that created it.
  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TFileIterator> iterator;
  QStringList seen;
};

// One row: the setter calls to make on a new iterator and the three flags expected afterwards.
// Rows are filled by position, so the field order matters.
struct TSetterRow {
  const char* name;
  std::function<void(TCustomFileIterator&)> apply;
  bool recurse;
  bool includeFilePath;
  bool includeRelativePath;
};

class FileIteratorSetterTest : public ::testing::TestWithParam<TSetterRow> {};

// The three flags are checked together because setting one may change the other two.
TEST_P(FileIteratorSetterTest, KeepThePathSettingsConsistent) {
  TFileIterator it;
  GetParam().apply(it);
  EXPECT_EQ(it.Recurse(), GetParam().recurse);
  EXPECT_EQ(it.IncludeFilePath(), GetParam().includeFilePath);
  EXPECT_EQ(it.IncludeRelativePath(), GetParam().includeRelativePath);
}

// The rows state two rules: recursion needs the full path, and the relative path excludes both.
// The later call wins and drags the other flags along. For example, relative on and then recurse
// on ends as recurse true, path true, relative false.
INSTANTIATE_TEST_SUITE_P(Rules, FileIteratorSetterTest,
                         ::testing::Values(TSetterRow{"Defaults", [](TCustomFileIterator&) {}, false, true, false},
                                           TSetterRow{"RecurseSwitchesThePathOn",
                                                      [](TCustomFileIterator& i) {
                                                        // The path goes off first, so that the following
                                                        // call has to bring it back. The next row makes the
                                                        // same two calls in the other order and ends with
                                                        // both flags off.
                                                        i.SetIncludeFilePath(false);
                                                        i.SetRecurse(true);
                                                      },
                                                      true, true, false},
                                           TSetterRow{"NoPathMeansNoRecursion",
                                                      [](TCustomFileIterator& i) {
                                                        i.SetRecurse(true);
                                                        i.SetIncludeFilePath(false);
                                                      },
                                                      false, false, false},
                                           TSetterRow{"RelativePathDropsPathAndRecursion",
                                                      [](TCustomFileIterator& i) {
                                                        i.SetRecurse(true);
                                                        i.SetIncludeRelativePath(true);
                                                      },
                                                      false, false, true},
                                           TSetterRow{"PathDropsRelativePath",
                                                      [](TCustomFileIterator& i) {
                                                        i.SetIncludeRelativePath(true);
                                                        i.SetIncludeFilePath(true);
                                                      },
                                                      false, true, false},
                                           TSetterRow{"RecurseDropsRelativePath",
                                                      [](TCustomFileIterator& i) {
                                                        i.SetIncludeRelativePath(true);
                                                        i.SetRecurse(true);
                                                      },
                                                      true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// DirectoriesOnly is a second view of IncludedAttributes with two states for three values.
// Switching it on and off again therefore doesn't return to the default: the attributes go from
// iaFilesAndDirectories to iaDirectoriesOnly to iaFilesOnly.
TEST(FileIteratorPropertiesTest, DirectoriesOnlyMapsOntoIncludedAttributesAndIsNotStored) {
  TFileIterator it;
  EXPECT_EQ(it.property("IncludedAttributes").value<TCustomFileIterator::TIncludedAttributes>(),
            TCustomFileIterator::iaFilesAndDirectories);
  EXPECT_FALSE(it.DirectoriesOnly());
  it.setProperty("DirectoriesOnly", true);
  EXPECT_EQ(it.property("IncludedAttributes").value<TCustomFileIterator::TIncludedAttributes>(),
            TCustomFileIterator::iaDirectoriesOnly);
  EXPECT_TRUE(it.DirectoriesOnly());
  it.setProperty("DirectoriesOnly", false);
  EXPECT_EQ(it.property("IncludedAttributes").value<TCustomFileIterator::TIncludedAttributes>(),
            TCustomFileIterator::iaFilesOnly);

  // The saved text is searched for names. The derived property must leave no trace, while the
  // value it set is stored through IncludedAttributes under its enumerator name.
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("action");
  TOrvPropertyStreamer::Save(it, node);
  std::ostringstream xml;
  doc.save(xml);
  EXPECT_EQ(xml.str().find("DirectoriesOnly"), std::string::npos) << xml.str();
  EXPECT_NE(xml.str().find("iaFilesOnly"), std::string::npos) << xml.str();
}

TEST(FileIteratorPropertiesTest, StoredSettingsLoadBackThroughTheSetters) {
  TFileIterator saved;
  saved.SetOrvVariable(QStringLiteral("F"));
  saved.setProperty("FileSpec", QStringLiteral("/src/*.c"));
  saved.setProperty("UseFileSet", true);
  saved.setProperty("FileSetName", QStringLiteral("Sources"));
  // This also clears IncludeFilePath, which is on by default. The round trip thus covers a setting
  // that a load in an unlucky order could undo.
  saved.SetIncludeRelativePath(true);
  saved.setProperty("FileSetRefreshAfterEach", true);
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("action");
  TOrvPropertyStreamer::Save(saved, node);

  TFileIterator loaded;
  // Any message from the loader fails the test, even when Load returns true. The assertion stops
  // here on failure, since the comparisons below would then say nothing about the setters.
  ASSERT_TRUE(TOrvPropertyStreamer::Load(
      loaded, node, [](const pugi::xml_node&, const QString& message, bool) { ADD_FAILURE() << qPrintable(message); }));
  EXPECT_EQ(loaded.OrvVariable(), QStringLiteral("F"));
  EXPECT_EQ(loaded.property("FileSpec").toString(), QStringLiteral("/src/*.c"));
  EXPECT_TRUE(loaded.property("UseFileSet").toBool());
  EXPECT_EQ(loaded.property("FileSetName").toString(), QStringLiteral("Sources"));
  EXPECT_TRUE(loaded.IncludeRelativePath());
  // On a new iterator this is true, so false shows that the loaded relative path has taken effect.
  EXPECT_FALSE(loaded.IncludeFilePath());
  EXPECT_FALSE(loaded.Recurse());
  EXPECT_TRUE(loaded.property("FileSetRefreshAfterEach").toBool());
}

TEST_F(FileIteratorTest, ValidateNamesEachMissingSetting) {
  // SetUp has already named the variable, so it is cleared to get both messages. Their order is
  // part of the expectation.
  iterator->SetOrvVariable(QString());
  EXPECT_EQ(host.Validate(*iterator),
            (QStringList{QStringLiteral("File Spec: File Spec has not been set"),
                         QStringLiteral("Iterator Variable: The iterator variable has not been set")}));
  iterator->SetOrvVariable(QStringLiteral("File"));
  // The file spec is still empty here, yet its message is gone: with a file set in use, the set's
  // name is required instead.
  iterator->setProperty("UseFileSet", true);
  EXPECT_EQ(host.Validate(*iterator), QStringList{QStringLiteral("FileSet: FileSet name has not been set")});
  iterator->setProperty("FileSetName", QStringLiteral("S"));
  EXPECT_TRUE(host.Validate(*iterator).isEmpty());
}

TEST_F(FileIteratorTest, DescriptionNamesTheFileSpecOrTheFileSet) {
  iterator->setProperty("FileSpec", QStringLiteral("/tmp/*.pdf"));
  EXPECT_EQ(iterator->GetFormattedDescription(), QStringLiteral("File/Fileset Iterator [ /tmp/*.pdf ]"));
  // The file spec stays filled in, so this shows that UseFileSet decides which of the two is
  // named.
  iterator->setProperty("UseFileSet", true);
  iterator->setProperty("FileSetName", QStringLiteral("Docs"));
  EXPECT_EQ(iterator->GetFormattedDescription(), QStringLiteral("Iterate FileSet [ Docs ]"));
  EXPECT_EQ(iterator->GetHelpTopicID(), 950);
  EXPECT_EQ(iterator->GetQuickHelpFilename(), QStringLiteral("Plugins\\FileIterator.html"));
}

TEST_F(FileIteratorTest, InspectorListsExtendTheBasesLists) {
  QStringList hidden, alias, help;
  iterator->GetHiddenProperties(hidden);
  iterator->GetPropertyAlias(alias);
  iterator->GetPropertyHelp(help);
  EXPECT_EQ(hidden, (QStringList{QStringLiteral("FileIndex"), QStringLiteral("FileCount")}));
  EXPECT_EQ(alias.first(), QStringLiteral("OrvVariable=Iterator Variable"));
  // The exact sizes here and for the help list mean that adding or removing an entry in either
  // list needs a change in this test.
  EXPECT_EQ(alias.size(), 9);
  EXPECT_TRUE(alias.contains(QStringLiteral("FileSetRefreshAfterEach=Refresh FileSet After")));
  EXPECT_TRUE(help.contains(QStringLiteral("FileSpec=File specification to use to find files (eg. c:\\temp\\*.pdf)")));
  EXPECT_EQ(help.size(), 9);
}

// One search: a spec below the tree's folder, the settings and the entries expected in order.
// Expected lists name marked.txt wherever a hidden file would be found; the test takes it out when
// the file could not be marked.
struct TSearchRow {
  const char* name;
  const char* spec;
  bool recurse;
  bool includeFilePath;
  bool findAnyFile;
  TCustomFileIterator::TIncludedAttributes attributes;
  bool strict;
  QStringList expected;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class FileIteratorSearchTest : public FileIteratorTest, public ::testing::WithParamInterface<TSearchRow> {
protected:
  void SetUp() override {
    FileIteratorTest::SetUp();
    // The trailing slash makes x.txt a folder whose name matches *.txt, which separates matching
    // by name from matching by kind. The names starting with a dot give a hidden file and a hidden
    // folder.
    for (const char* path : {"a.txt", "b.htm", "c.html", ".hidden.txt", "x.txt/", "sub/d.txt", "sub/deep/e.txt",
                             ".hid/f.txt", "marked.txt"})
      tree.Add(QString::fromUtf8(path), "x");
    // Hidden by attribute, as a Windows share would have it; file systems
    // without extended attributes cannot mark it.
    marked = TOrvFileAttributes::Set(tree.Path(QStringLiteral("marked.txt")), faHidden);
    // Left in place unmarked, it would be an ordinary file and turn up in rows that expect hidden
    // entries to be left out.
    if (!marked) QFile::remove(tree.Path(QStringLiteral("marked.txt")));
  }
  bool marked = false;
};

TEST_P(FileIteratorSearchTest, FindsTheEntriesInOrder) {
  const TSearchRow& row = GetParam();
  iterator->setProperty("FileSpec", tree.Path() + QLatin1Char('/') + QString::fromUtf8(row.spec));
  // The path must be set before recursion. SetIncludeFilePath(false) switches recursion off, so in
  // the reverse order the row with recurse true and path false would search the top folder alone.
  iterator->SetIncludeFilePath(row.includeFilePath);
  iterator->SetRecurse(row.recurse);
  iterator->setProperty("FindAnyFile", row.findAnyFile);
  iterator->setProperty("IncludedAttributes", row.attributes);
  iterator->setProperty("StrictExtensionMatch", row.strict);
  AddProbe();
  ASSERT_TRUE(RunProject()) << qPrintable(host.Log().Dump());
  QStringList expected = row.expected;
  // This comes before the count is checked: the default row logs "Found 4 Files." with the marked
  // file and "Found 3 Files." without it.
  if (!marked) expected.removeAll(QStringLiteral("marked.txt"));
  EXPECT_EQ(Relative(seen), expected);
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Searching for Files..."), stInformation));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Found %1 Files.").arg(expected.size()), stInformation));
}

using TIt = TCustomFileIterator;

// With iaFilesOnly, recursion skips .hid as well as hidden files; with iaFilesAndDirectories it
// enters .hid. A folder's own matches, x.txt included, come before anything in its subfolders, so
// .hid/f.txt follows x.txt. FindAnyFile adds hidden files but not the folder x.txt. The strict row
// finds nothing because neither .htm nor .html is literally the extension .htm*, while the same
// spec without the flag finds both files. A folder that doesn't exist is a successful run with
// "Found 0 Files.", not an error.
INSTANTIATE_TEST_SUITE_P(
    Specs, FileIteratorSearchTest,
    ::testing::Values(
        // The default lists matching folders and hidden entries too.
        TSearchRow{"DefaultTakesFoldersAndHiddenEntries",
                   "*.txt",
                   false,
                   true,
                   false,
                   TIt::iaFilesAndDirectories,
                   false,
                   {".hidden.txt", "a.txt", "marked.txt", "x.txt"}},
        TSearchRow{
            "FilesOnlyLeavesOutHiddenAndFolders", "*.txt", false, true, false, TIt::iaFilesOnly, false, {"a.txt"}},
        TSearchRow{"FindAnyFileTakesHiddenFiles",
                   "*.txt",
                   false,
                   true,
                   true,
                   TIt::iaFilesOnly,
                   false,
                   {".hidden.txt", "a.txt", "marked.txt"}},
        TSearchRow{"DirectoriesOnly", "*", false, true, false, TIt::iaDirectoriesOnly, false, {"sub", "x.txt"}},
        TSearchRow{"NameOnly", "*.txt", false, false, false, TIt::iaFilesOnly, false, {"a.txt"}},
        TSearchRow{"RecurseVisitsEachFolderCompleteBeforeTheNext",
                   "*.txt",
                   true,
                   true,
                   false,
                   TIt::iaFilesOnly,
                   false,
                   {"a.txt", "sub/d.txt", "sub/deep/e.txt"}},
        TSearchRow{"RecurseWithHiddenFolders",
                   "*.txt",
                   true,
                   true,
                   false,
                   TIt::iaFilesAndDirectories,
                   false,
                   {".hidden.txt", "a.txt", "marked.txt", "x.txt", ".hid/f.txt", "sub/d.txt", "sub/deep/e.txt"}},
        // Recursion switches the path back on.
        TSearchRow{"RecurseWithoutPathStillGivesFullPaths",
                   "*.txt",
                   true,
                   false,
                   false,
                   TIt::iaFilesOnly,
                   false,
                   {"a.txt", "sub/d.txt", "sub/deep/e.txt"}},
        TSearchRow{"StrictExtensionCompares", "*.htm*", false, true, false, TIt::iaFilesOnly, true, {}},
        TSearchRow{
            "WithoutStrictExtension", "*.htm*", false, true, false, TIt::iaFilesOnly, false, {"b.htm", "c.html"}},
        TSearchRow{"MissingFolderFindsNothing", "gone/*.txt", false, true, false, TIt::iaFilesOnly, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileIteratorTest, RunsTheChildrenOncePerFileWithIndexAndCount) {
  for (const char* path : {"1.log", "2.log", "3.log"}) tree.Add(QString::fromUtf8(path), "x");
  iterator->setProperty("FileSpec", tree.Path(QStringLiteral("*.log")));
  QList<int> indexes;
  // The checks run inside the loop because the count is back at 0 afterwards. EXPECT is needed
  // here: a failing ASSERT returns without a value, which doesn't compile in a function returning
  // bool.
  AddProbe([&] {
    indexes << iterator->FileIndex();
    EXPECT_EQ(iterator->FileCount(), 3);
    return true;
  });
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(Relative(seen), (QStringList{QStringLiteral("1.log"), QStringLiteral("2.log"), QStringLiteral("3.log")}));
  EXPECT_EQ(indexes, (QList<int>{0, 1, 2}));
  EXPECT_EQ(iterator->FileCount(), 0);  // emptied after the last iteration
  // The variable keeps the last file's value after the loop instead of being cleared.
  EXPECT_EQ(host.Var(QStringLiteral("File")).toString(), tree.Path(QStringLiteral("3.log")));
}

TEST_F(FileIteratorTest, StopDuringTheSearchGivesNoIteration) {
  tree.Add(QStringLiteral("a.txt"), "x");
  iterator->setProperty("FileSpec", tree.Path(QStringLiteral("*.txt")));
  // Both the action and the shared stop signal are set before the run. A matching file exists, so
  // the empty list comes from the stop, and the run reports false.
  iterator->StopSignalled();
  host.Context().Stop().Signal();
  AddProbe();
  EXPECT_FALSE(host.Run(*iterator));
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(FileIteratorTest, FileSpecThatCannotBeExpandedFails) {
  iterator->setProperty("FileSpec", QStringLiteral("%NO_SUCH_ITER_VAR%/*.txt"));
  EXPECT_FALSE(host.Run(*iterator));
  // The size is asserted first because first() needs a non-empty list. Only the start of the
  // message is compared; the text after the colon is left open.
  ASSERT_EQ(host.Log().Messages(stError).size(), 1);
  EXPECT_TRUE(host.Log().Messages(stError).first().startsWith(QStringLiteral("Error Setting File Spec : ")));
}

class FileIteratorFileSetTest : public FileIteratorTest {
protected:
  void SetUp() override {
    FileIteratorTest::SetUp();
    for (const char* path : {"a.txt", "b.txt", "c.txt", "sub/d.txt"}) tree.Add(QString::fromUtf8(path), "xx");
    sets.Add(
        std::make_unique<TOrvFileSet>(QStringLiteral("Texts"), tree.Path(), QStringList{QStringLiteral("**/*.txt")}));
    // The context gets a pointer to the fixture's list, which is how the iterator can find the set
    // by name during a run.
    host.Context().SetProjectObjects(&sets);
    iterator->setProperty("UseFileSet", true);
    iterator->setProperty("FileSetName", QStringLiteral("Texts"));
  }
  TOrvFileSetList sets;
};

TEST_F(FileIteratorFileSetTest, IteratesTheFileSetsFiles) {
  AddProbe();
  ASSERT_TRUE(RunProject()) << qPrintable(host.Log().Dump());
  EXPECT_EQ(Relative(seen), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"),
                                         QStringLiteral("sub/d.txt")}));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Refreshing fileset..."), stInformation));
  // The header is a group start, a line kind of its own, so the lines are searched directly for
  // both kind and text.
  bool group = false;
  for (const auto& line : host.Log().Lines())
    group = group || (line.kind == TOrvRecordingLog::kGroupStart &&
                      line.text == QLatin1String("FileSet Texts contents (4 files)"));
  EXPECT_TRUE(group) << qPrintable(host.Log().Dump());
}

TEST_F(FileIteratorFileSetTest, ANameHoldingAPlaceholderIsLoggedAsWritten) {
  // The name looks like a QString::arg marker. If the text were built with chained arg calls from
  // "FileSet %1 contents (%2 files)", the name would go in first and the count would then replace
  // the %1 inside it, giving "FileSet Set3 contents (%2 files)".
  const QString name = QStringLiteral("Set%1");
  sets.Add(std::make_unique<TOrvFileSet>(name, tree.Path(), QStringList{QStringLiteral("*.txt")}));
  iterator->setProperty("FileSetName", name);
  AddProbe();
  ASSERT_TRUE(RunProject()) << qPrintable(host.Log().Dump());
  EXPECT_EQ(iterator->GetFormattedDescription(), QStringLiteral("Iterate FileSet [ Set%1 ]"));
  QStringList groups;
  for (const auto& line : host.Log().Lines())
    if (line.kind == TOrvRecordingLog::kGroupStart && line.text.startsWith(QLatin1String("FileSet ")))
      groups << line.text;
  EXPECT_EQ(groups, QStringList{QStringLiteral("FileSet Set%1 contents (3 files)")});
}

TEST_F(FileIteratorFileSetTest, EntryFormsFollowThePathSettings) {
  struct TRow {
    bool includePath;
    bool relative;
    QStringList expected;
  };
  const QList<TRow> rows = {
      {false,
       true,
       {QStringLiteral("./a.txt"), QStringLiteral("./b.txt"), QStringLiteral("./c.txt"),
        QStringLiteral("./sub/d.txt")}},
      {false,
       false,
       {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt")}},
  };
  // Added once, outside the loop, because the iterator keeps its children between runs.
  AddProbe();
  for (const TRow& row : rows) {
    // The probe appends, so entries of the previous row would otherwise remain.
    seen.clear();
    iterator->SetIncludeFilePath(row.includePath);
    // The second row has to switch off the relative path left by the first. With both flags off
    // the folder is cut away entirely, so sub/d.txt gives d.txt; with relative on it gives
    // ./sub/d.txt.
    iterator->SetIncludeRelativePath(row.relative);
    ASSERT_TRUE(RunProject());
    EXPECT_EQ(seen, row.expected);
  }
}

TEST_F(FileIteratorFileSetTest, MissingFileSetFailsWithTheMessage) {
  iterator->setProperty("FileSetName", QStringLiteral("Nope"));
  AddProbe();
  // An unknown name fails the run before the first iteration, unlike a file spec that matches
  // nothing, which succeeds.
  EXPECT_FALSE(RunProject());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("FileSet \"Nope\" not found."), stError)) << qPrintable(host.Log().Dump());
  EXPECT_TRUE(seen.isEmpty());
}

TEST_F(FileIteratorFileSetTest, ANeverListedSetIsListedEvenWithoutRefreshBefore) {
  // This drops the refresh step and its log line, but the set has no listing yet, so its files are
  // still collected when they are asked for.
  iterator->setProperty("FileSetRefreshBefore", false);
  AddProbe();
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen.size(), 4);
  EXPECT_FALSE(host.Log().Has(QStringLiteral("Refreshing fileset..."), stInformation));
}

TEST_F(FileIteratorFileSetTest, RefreshAfterEachDropsRemovedFilesAndAppendsNewOnes) {
  iterator->setProperty("FileSetRefreshAfterEach", true);
  // At the second file: one file already iterated and one still to come leave the set.
  AddProbe([&] {
    // True once, while b.txt is current, because the probe records before it acts. The refresh
    // after this iteration then finds a.txt and c.txt gone and sub/new.txt added.
    if (seen.size() == 2) {
      QFile::remove(tree.Path(QStringLiteral("a.txt")));
      QFile::remove(tree.Path(QStringLiteral("c.txt")));
      tree.Add(QStringLiteral("sub/new.txt"), "n");
    }
    return true;
  });
  ASSERT_TRUE(RunProject()) << qPrintable(host.Log().Dump());
  EXPECT_EQ(Relative(seen), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("sub/d.txt"),
                                         QStringLiteral("sub/new.txt")}));
  // Two files were deleted but one is counted: c.txt was still to come, while a.txt had already
  // been iterated.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("1 file(s) no longer appear in the fileset."), stInformation));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("1 new file(s) found in the fileset."), stInformation));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Final file list which was iterated (after all intermediate updates):"),
                             stInformation));
  // The final list holds what was really iterated, so a.txt stays in it although it no longer
  // exists: a.txt, b.txt, sub/d.txt and sub/new.txt.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("(4 files.)"), stInformation));
}

TEST_F(FileIteratorFileSetTest, BaseFolderVanishingMidLoopFailsAndKeepsTheLastValue) {
  iterator->setProperty("FileSetRefreshAfterEach", true);
  // The child succeeds if the removal does, so the failure comes from the refresh that follows the
  // first file. The error check below tells this apart from a failed removal.
  AddProbe([&] { return QDir(tree.Path()).removeRecursively(); });
  EXPECT_FALSE(RunProject());
  EXPECT_EQ(Relative(seen), QStringList{QStringLiteral("a.txt")});
  EXPECT_EQ(host.Var(QStringLiteral("File")).toString(), tree.Path(QStringLiteral("a.txt")));
  const QString expected =
      QStringLiteral("Error while evaluating fileset : FileSet \"Texts\": the base folder \"%1\" does not exist")
          .arg(QDir::cleanPath(tree.Path()));
  EXPECT_TRUE(host.Log().Has(expected, stError)) << qPrintable(host.Log().Dump());
}

// A file set whose text form quotes its entries.
class TQuotingSet : public IOrvFileSet, public IOrvProjectObjectService {
public:
  QString ObjectName() const override { return QStringLiteral("Q"); }
  QString ObjectType() const override { return QStringLiteral("FileSetObject"); }
  QString AsText() override { return Text(QStringLiteral("\r\n")); }
  // Succeeds without doing anything, as the entries are fixed.
  bool Refresh(TOrvAction*, QString*) override { return true; }
  bool IsRefreshed() const override { return true; }
  // One entry is quoted and one is not, so the iterator has to handle both within the same list.
  QStringList Files() override { return {QStringLiteral("\"/data/a b.txt\""), QStringLiteral("/data/c.txt")}; }
  int FileCount() override { return 2; }
  qint64 TotalBytes() override { return 0; }
  QString BaseFolder() override { return QStringLiteral("/data"); }
  QString Text(const QString& separator) override { return Files().join(separator); }
  // The object is both the service and the set it hands out, so it returns itself. The counter
  // goes up before the name is compared, so a lookup that finds nothing counts too.
  IOrvProjectObject* AcquireObject(const QString& name, const QString&) override {
    ++acquired;
    return name == QLatin1String("Q") ? this : nullptr;
  }
  // Only counts. Nothing may be freed here, since the set is a local variable of the test.
  void ReleaseObject(IOrvProjectObject*) override { ++released; }
  int acquired = 0;
  int released = 0;
};

TEST_F(FileIteratorTest, QuotesAroundAnEntryAreRemovedAndTheSetIsReleased) {
  TQuotingSet set;
  host.Context().SetProjectObjects(&set);
  iterator->setProperty("UseFileSet", true);
  iterator->setProperty("FileSetName", QStringLiteral("Q"));
  AddProbe();
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("/data/a b.txt"), QStringLiteral("/data/c.txt")}));
  // Checked before the second run, because the counters are not reset and would then include that
  // run's calls. Equal counts show that the set is given back after use.
  EXPECT_EQ(set.acquired, 1);
  EXPECT_EQ(set.released, 1);
  // Without the path, the quotes must still come off at both ends: "/data/a b.txt" in quotes has
  // to give a b.txt with no quote left behind.
  iterator->SetIncludeFilePath(false);
  seen.clear();
  ASSERT_TRUE(RunProject());
  EXPECT_EQ(seen, (QStringList{QStringLiteral("a b.txt"), QStringLiteral("c.txt")}));
}

}  // namespace

#include "OrvFileIteratorTests.moc"
