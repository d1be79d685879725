/*
 * Exercises file sets at three levels: pure pattern matching and validation, listing a real
 * temporary folder through Refresh, and loading, saving and looking up whole lists. The listing
 * tests share a fixture that builds the same small tree for each test and compares paths relative
 * to it, so the expectations do not depend on where that folder lies. A set keeps its base folder
 * and patterns as expressions; Refresh expands them with an action's variables, while a set read
 * through its list uses the list's expander. The XML tests compare two successive saves and
 * require a rejected document to leave the existing list as it was.
 */
#include "Core/Host/OrvFileSetsXml.h"
#include "Core/Sdk/OrvFileSets.h"

#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <pugixml.hpp>

namespace {

// One match case. The name becomes the suffix of the generated test name, so it must be unique in
// the table and consist of letters, digits or underscores.
struct TMatchRow {
  const char* name;
  const char* pattern;
  const char* path;
  bool matches;
};

using OrvTest::PrintTo;

class FileSetMatchTest : public ::testing::TestWithParam<TMatchRow> {};

TEST_P(FileSetMatchTest, MatchesRelativePaths) {
  const TMatchRow& row = GetParam();
  EXPECT_EQ(TOrvFileSet::Matches(QString::fromUtf8(row.pattern), QString::fromUtf8(row.path)), row.matches)
      << row.pattern << " vs " << row.path;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FileSetMatchTest,
    ::testing::Values(TMatchRow{"StarStaysInOneName", "*.txt", "a.txt", true},
                      TMatchRow{"StarDoesNotCrossFolders", "*.txt", "sub/a.txt", false},
                      TMatchRow{"DoubleStarMatchesTheTop", "**/*.txt", "a.txt", true},
                      TMatchRow{"DoubleStarMatchesAnyDepth", "**/*.txt", "x/y/z/a.txt", true},
                      TMatchRow{"DoubleStarInTheMiddle", "src/**/test/*.c", "src/a/b/test/t.c", true},
                      TMatchRow{"DoubleStarInTheMiddleNeedsTheTail", "src/**/test/*.c", "src/a/t.c", false},
                      TMatchRow{"QuestionMarkIsOneCharacter", "a?.txt", "ab.txt", true},
                      TMatchRow{"QuestionMarkNeedsACharacter", "a?.txt", "a.txt", false},
                      TMatchRow{"TrailingSeparatorMeansEverythingBelow", "tmp/", "tmp/x/y.o", true},
                      TMatchRow{"OneLevelPatternSkipsDeeperFiles", "tmp/*", "tmp/x/y.o", false},
                      TMatchRow{"BackslashIsASeparator", "sub\\*.txt", "sub/a.txt", true},
                      TMatchRow{"LeadingDotSegmentIgnored", "./*.txt", "a.txt", true},
                      TMatchRow{"CaseCounts", "*.TXT", "a.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSetPatternTest, RejectsPatternsOutsideTheBaseFolder) {
  // Covers blank patterns, paths rooted with either separator, a drive letter, and climbing out.
  // In "a/../../b" the first ".." only returns to the base folder and the second one leaves it, so
  // the depth has to be followed along the whole pattern.
  for (const char* bad : {"", "  ", "/etc/*", "\\x", "C:/x", "../*.txt", "a/../../b"}) {
    QString error;
    EXPECT_FALSE(TOrvFileSet::IsValidPattern(QString::fromUtf8(bad), &error)) << bad;
    EXPECT_FALSE(error.isEmpty());
  }
  // Two dots inside a name are not a parent segment, so searching for ".." anywhere in the text
  // would wrongly reject this.
  EXPECT_TRUE(TOrvFileSet::IsValidPattern(QStringLiteral("a/**/b..c")));
}

class FileSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every file holds three bytes, which makes the expected totals a multiple of the file count.
    // Adding a file here changes the results of the tests that use broad patterns.
    for (const char* path :
         {"a.txt", "b.dat", "sub/c.txt", "sub/deep/d.txt", "tmp/e.txt", "tmp/keep/f.txt", ".hidden.txt"})
      tree.Add(QString::fromUtf8(path), QByteArray(3, 'x'));
  }
  // Strips the temporary folder from absolute results and keeps their order, so a comparison also
  // checks the sorting.
  QStringList Relative(const QStringList& files) const {
    QStringList out;
    for (const QString& f : files) out << QDir(tree.Path()).relativeFilePath(f);
    return out;
  }

  TOrvTempTree tree;
  TOrvTestHost host;
};

TEST_F(FileSetTest, IncludesAndExcludesSelectFilesInFolderOrder) {
  // Six of the seven files end in .txt; the exclude removes only tmp/e.txt, which leaves five. The
  // dot file counts like any other.
  TOrvFileSet set(QStringLiteral("Sources"), tree.Path(), {QStringLiteral("**/*.txt")}, {QStringLiteral("tmp/*")});
  QString error;
  // No action is needed here because the base folder is absolute and nothing has to be expanded.
  ASSERT_TRUE(set.Refresh(nullptr, &error)) << qPrintable(error);
  // A folder's files come before its subfolders'; tmp/keep is below the one-level exclude.
  EXPECT_EQ(Relative(set.Files()),
            (QStringList{QStringLiteral(".hidden.txt"), QStringLiteral("a.txt"), QStringLiteral("sub/c.txt"),
                         QStringLiteral("sub/deep/d.txt"), QStringLiteral("tmp/keep/f.txt")}));
  EXPECT_EQ(set.FileCount(), 5);
  // Five files of three bytes each; excluded files add nothing.
  EXPECT_EQ(set.TotalBytes(), 15);
  EXPECT_EQ(set.BaseFolder(), QDir::cleanPath(tree.Path()));
  // The text form is the file paths joined by CR LF, with no line break after the last one.
  EXPECT_EQ(set.AsText(), set.Files().join(QStringLiteral("\r\n")));
}

// An empty include list selects nothing rather than everything.
TEST_F(FileSetTest, NoIncludePatternListsNothing) {
  TOrvFileSet set(QStringLiteral("Empty"), tree.Path());
  ASSERT_TRUE(set.Refresh(nullptr));
  EXPECT_EQ(set.FileCount(), 0);
  EXPECT_TRUE(set.AsText().isEmpty());
}

TEST_F(FileSetTest, ExpressionsAreExpandedWithTheActionsVariables) {
  host.SetVar(QStringLiteral("SRC"), tree.Path(QStringLiteral("sub")));
  host.SetVar(QStringLiteral("EXT"), QStringLiteral("txt"));
  auto action = host.Create<TOrvAction>();
  // Both the base folder and the pattern hold placeholders, so both must be expanded before
  // matching. The result "*.txt" covers one level, which keeps sub/deep/d.txt out.
  TOrvFileSet set(QStringLiteral("Sub"), QStringLiteral("%SRC%"), {QStringLiteral("*.%EXT%")});
  ASSERT_TRUE(set.Refresh(action.get()));
  EXPECT_EQ(Relative(set.Files()), QStringList{QStringLiteral("sub/c.txt")});
  // BaseFolder gives the expanded path, not the expression the set was built with.
  EXPECT_EQ(set.BaseFolder(), tree.Path(QStringLiteral("sub")));
}

TEST_F(FileSetTest, RelativeBaseFolderIsTakenFromTheProjectFolder) {
  host.Context().SetProjectDir(tree.Path());
  auto action = host.Create<TOrvAction>();
  // The relative path resolves against the project folder set on the context, not the process's
  // working folder.
  TOrvFileSet set(QStringLiteral("Sub"), QStringLiteral("sub/deep"), {QStringLiteral("*")});
  ASSERT_TRUE(set.Refresh(action.get()));
  EXPECT_EQ(Relative(set.Files()), QStringList{QStringLiteral("sub/deep/d.txt")});
}

TEST_F(FileSetTest, FailuresNameTheSetAndLeaveItEmpty) {
  auto action = host.Create<TOrvAction>();
  struct TRow {
    QString base;
    QStringList includes;
    QString expected;
  };
  // The three rows fail at different points: a missing folder, an expression that cannot be
  // expanded, and a pattern that climbs out. The second expectation stops after the colon because
  // the detail that follows is not fixed here.
  const QList<TRow> rows = {
      {tree.Path(QStringLiteral("gone")),
       {QStringLiteral("*")},
       QStringLiteral("FileSet \"S\": the base folder \"%1\" does not exist").arg(tree.Path(QStringLiteral("gone")))},
      {QStringLiteral("%UNDEFINED_FS_VAR%"),
       {QStringLiteral("*")},
       QStringLiteral("FileSet \"S\": cannot expand the base folder: ")},
      {tree.Path(),
       {QStringLiteral("../*")},
       QStringLiteral("FileSet \"S\": the pattern \"../*\" leaves the base folder")},
  };
  for (const TRow& row : rows) {
    // A new set for each row keeps an earlier error or state from satisfying the checks.
    TOrvFileSet set(QStringLiteral("S"), row.base, row.includes);
    QString error;
    EXPECT_FALSE(set.Refresh(action.get(), &error));
    EXPECT_TRUE(error.startsWith(row.expected)) << qPrintable(error);
    // The message handed to the caller is also kept in the set, for readers that never saw the
    // Refresh call.
    EXPECT_EQ(set.LastError(), error);
    EXPECT_FALSE(set.IsRefreshed());
  }
}

TEST_F(FileSetTest, ReadingAnUnlistedSetListsItWithTheListsExpander) {
  TOrvFileSetList list;
  // The set is never refreshed explicitly; asking for its text below is what triggers the listing.
  list.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Top"), QStringLiteral("$ROOT"),
                                         QStringList{QStringLiteral("*.dat")}));
  // The expander is installed after the set was added and still applies to it. It captures the
  // fixture by reference, which works because the list dies at the end of this test.
  list.SetExpander([&](const QString& text) { return QString(text).replace(QStringLiteral("$ROOT"), tree.Path()); });
  // The name differs in case from "Top", so the lookup must ignore case.
  IOrvProjectObject* object = list.AcquireObject(QStringLiteral("top"), QStringLiteral("FileSetObject"));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->AsText(), tree.Path(QStringLiteral("b.dat")));
  list.ReleaseObject(object);
}

TEST_F(FileSetTest, LinkLoopsAreWalkedOnce) {
  // The first argument is the target and the second the link, so sub/loop points back to the root
  // of the tree. A walk that did not recognise visited folders would also report
  // sub/loop/sub/c.txt and deeper repeats.
  ASSERT_TRUE(QFile::link(tree.Path(), tree.Path(QStringLiteral("sub/loop"))));
  TOrvFileSet set(QStringLiteral("All"), tree.Path(), {QStringLiteral("**/c.txt")});
  ASSERT_TRUE(set.Refresh(nullptr));
  EXPECT_EQ(Relative(set.Files()), QStringList{QStringLiteral("sub/c.txt")});
}

TEST_F(FileSetTest, StopRequestEndsTheListing) {
  // The stop is raised before Refresh starts, so the listing must fail and hold no files, not even
  // a partial result.
  host.Context().Stop().Signal();
  auto action = host.Create<TOrvAction>();
  TOrvFileSet set(QStringLiteral("All"), tree.Path(), {QStringLiteral("**")});
  QString error;
  EXPECT_FALSE(set.Refresh(action.get(), &error));
  EXPECT_EQ(set.FileCount(), 0);
}

// The first include ends in a line break and indentation on purpose, to show that loading trims
// patterns.
const char* kProject = R"(<filesets>
  <fileset name="Sources" basedir="%SRC%">
    <include>**/*.txt
    </include>
    <include>*.md</include>
    <exclude>tmp/*</exclude>
  </fileset>
  <fileset name="Docs" basedir="docs"><include>*</include></fileset>
</filesets>)";

TEST(FileSetListTest, LoadsSavesAndServesByName) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kProject));
  TOrvFileSetList list;
  QString error;
  ASSERT_TRUE(OrvLoadFileSetsXml(list, doc.child("filesets"), error)) << qPrintable(error);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.FileSetNames(), (QStringList{QStringLiteral("Sources"), QStringLiteral("Docs")}));
  TOrvFileSet* sources = list.Find(QStringLiteral("SOURCES"));
  ASSERT_NE(sources, nullptr);
  // Loading keeps the placeholder as written; expansion waits until a listing.
  EXPECT_EQ(sources->BaseFolderExpression(), QStringLiteral("%SRC%"));
  EXPECT_EQ(sources->Includes(), (QStringList{QStringLiteral("**/*.txt"), QStringLiteral("*.md")}));
  EXPECT_EQ(sources->Excludes(), QStringList{QStringLiteral("tmp/*")});
  // Name and kind must both fit: the right name with another kind gives null, and so does an
  // unknown name with the right kind.
  EXPECT_EQ(list.AcquireObject(QStringLiteral("Docs"), QStringLiteral("PropertySetObject")), nullptr);
  EXPECT_EQ(list.AcquireObject(QStringLiteral("Missing"), QStringLiteral("FileSetObject")), nullptr);
  EXPECT_EQ(list.AcquireObject(QStringLiteral("Docs"), QStringLiteral("FileSetObject"))->ObjectName(),
            QStringLiteral("Docs"));

  pugi::xml_document out;
  pugi::xml_node node = out.append_child("filesets");
  OrvSaveFileSetsXml(list, node);
  TOrvFileSetList again;
  ASSERT_TRUE(OrvLoadFileSetsXml(again, out.child("filesets"), error)) << qPrintable(error);
  pugi::xml_document out2;
  pugi::xml_node node2 = out2.append_child("filesets");
  // Saved text is compared with saved text, because the source document has white space that
  // loading drops and could not match.
  OrvSaveFileSetsXml(again, node2);
  std::ostringstream first, second;
  out.save(first);
  out2.save(second);
  EXPECT_EQ(first.str(), second.str());
  // Two saves that both lost the patterns would also be equal, so this checks that a trimmed
  // pattern was really written.
  EXPECT_NE(first.str().find("<include>**/*.txt</include>"), std::string::npos);
}

struct TBadXmlRow {
  const char* name;
  const char* xml;
  const char* error;
};

class FileSetListBadXmlTest : public ::testing::TestWithParam<TBadXmlRow> {};

TEST_P(FileSetListBadXmlTest, RejectsAndKeepsTheList) {
  pugi::xml_document doc;
  // The documents are well-formed XML, so each rejection below comes from the file set loader and
  // not from the parser.
  ASSERT_TRUE(doc.load_string(GetParam().xml));
  TOrvFileSetList list;
  // This set must survive the failed load, which means the list may change only once the whole
  // document has been accepted.
  list.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Kept"), QString()));
  QString error;
  EXPECT_FALSE(OrvLoadFileSetsXml(list, doc.first_child(), error));
  EXPECT_EQ(error, QString::fromUtf8(GetParam().error));
  EXPECT_EQ(list.FileSetNames(), QStringList{QStringLiteral("Kept")});
}

// "A" and "a" clash because names ignore case, and the message quotes the second spelling. In the
// last row pugixml drops the lone space by default, so the loader meets an element without text.
INSTANTIATE_TEST_SUITE_P(
    Errors, FileSetListBadXmlTest,
    ::testing::Values(
        TBadXmlRow{"WrongRoot", "<sets/>", "<sets> found where <filesets> was expected"},
        TBadXmlRow{"UnknownElement", "<filesets><set/></filesets>", "unknown element <set> in <filesets>"},
        TBadXmlRow{"NoName", "<filesets><fileset basedir='x'/></filesets>", "a <fileset> has no name"},
        TBadXmlRow{"DuplicateName", "<filesets><fileset name='A'/><fileset name='a'/></filesets>",
                   "the file set \"a\" is defined twice"},
        TBadXmlRow{"UnknownAttribute", "<filesets><fileset name='A' base='x'/></filesets>",
                   "unknown attribute \"base\" of the file set \"A\""},
        TBadXmlRow{"UnknownChild", "<filesets><fileset name='A'><inclde>*</inclde></fileset></filesets>",
                   "unknown element <inclde> in the file set \"A\""},
        TBadXmlRow{"EmptyPattern", "<filesets><fileset name='A'><exclude> </exclude></fileset></filesets>",
                   "an empty <exclude> in the file set \"A\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSetListTest, MissingElementMeansNoSets) {
  TOrvFileSetList list;
  list.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Old"), QString()));
  QString error;
  // A null node counts as a valid, empty definition: the load succeeds and removes the old set,
  // unlike the error cases above.
  EXPECT_TRUE(OrvLoadFileSetsXml(list, pugi::xml_node(), error));
  EXPECT_EQ(list.Count(), 0);
}

// Walks through the order of sources: the project objects of the action's context, then a
// registry. Each step adds a source and checks which one answers.
TEST(FileSetListTest, DesignServicesComeFromTheActionsProjectFirst) {
  TOrvTestHost host;
  TOrvFileSetList project;
  TOrvFileSetList designer;
  project.Add(std::make_unique<TOrvFileSet>(QStringLiteral("FromRun"), QString()));
  designer.Add(std::make_unique<TOrvFileSet>(QStringLiteral("FromDesigner"), QString()));
  TOrvServiceRegistry window;
  window.Register<IOrvFileSetDesignServices>(&designer);
  // An action without a context has no source of its own, so only a registry passed by the caller
  // can supply one.
  TOrvAction loose;
  EXPECT_EQ(OrvFileSetDesignServicesFor(&loose), nullptr);
  EXPECT_EQ(OrvFileSetDesignServicesFor(&loose, &window)->FileSetNames(), QStringList{QStringLiteral("FromDesigner")});
  auto action = host.Create<TOrvAction>();
  host.Services().Register<IOrvFileSetDesignServices>(&designer);
  EXPECT_EQ(OrvFileSetDesignServicesFor(action.get())->FileSetNames(), QStringList{QStringLiteral("FromDesigner")});
  // The project's list now wins although both the host's services and the passed registry still
  // offer the designer's.
  host.Context().SetProjectObjects(&project);
  EXPECT_EQ(OrvFileSetDesignServicesFor(action.get(), &window)->FileSetNames(), QStringList{QStringLiteral("FromRun")});
}

}  // namespace
