/*
 * Checks the mask search of one folder, the matching of a mask against plain text, and the
 * detection of wildcard characters. The folder tests build a temporary tree, run Find on it and
 * compare names, order and error code; the other two groups work on strings alone. Most cases are
 * rows fed to a parameterised test. A name added to the shared tree must also be added, in its
 * sorted place, to the rows whose mask takes it.
 */
#include "Core/Platform/OrvFileSearch.h"

#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>

namespace {

// A folder with files, a hidden file, a folder whose name matches file masks,
// a link to a folder and a name with a two-byte character.
class FileSearchTree {
public:
  // Builds the tree on disk again for each fixture object. The link target is the relative name
  // real, which the system resolves from the folder holding the link, so it finds its sibling
  // wherever the temporary tree lies.
  FileSearchTree() {
    for (const char* file : {"a.txt", "b.txt", "abc", "aXc", "ABC.TXT", ".hidden.txt", "readme", "notes.md"})
      tree.Add(QString::fromUtf8(file), "x");
    tree.Add(QString::fromUtf8("\xc3\xa9.txt"), "x");
    tree.Add("docs.txt/");
    tree.Add("real/");
    ::symlink("real", QFile::encodeName(tree.Path("linked")).constData());
  }
  TOrvTempTree tree;
};

QStringList Names(const QList<TOrvFoundEntry>& entries) {
  QStringList names;
  for (const TOrvFoundEntry& e : entries) names << e.name;
  return names;
}

struct TFindCase {
  const char* name;
  const char* mask;
  QStringList expected;
};

class FindInFolder : public ::testing::TestWithParam<TFindCase> {};

TEST_P(FindInFolder, ListsTheMatchesSorted) {
  FileSearchTree fixture;
  // Starting at -1 makes the check for 0 prove that a successful Find writes the code, also when
  // nothing matches.
  int code = -1;
  const QList<TOrvFoundEntry> found =
      TOrvFileSearch::Find(fixture.tree.Path(), QString::fromUtf8(GetParam().mask), &code);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Names(found), GetParam().expected);
}

const QString kE = QString::fromUtf8("\xc3\xa9.txt");

// Names sort by character value: the dot comes before capitals and capitals before small letters,
// so aXc precedes abc, and the accented name comes last. Folders and links are listed beside
// files, which is why docs.txt appears under *.txt.
INSTANTIATE_TEST_SUITE_P(
    Rows, FindInFolder,
    ::testing::Values(TFindCase{"Extension", "*.txt", {".hidden.txt", "a.txt", "b.txt", "docs.txt", kE}},
                      TFindCase{"OneCharacter", "a?c", {"aXc", "abc"}},
                      TFindCase{"OneMultiByteCharacter", "?.txt", {"a.txt", "b.txt", kE}},
                      TFindCase{"CaseSensitive", "*.TXT", {"ABC.TXT"}},
                      TFindCase{"Everything",
                                "*",
                                {".hidden.txt", "ABC.TXT", "a.txt", "aXc", "abc", "b.txt", "docs.txt", "linked",
                                 "notes.md", "readme", "real", kE}},
                      TFindCase{"StarDotStarIsEverything",
                                "*.*",
                                {".hidden.txt", "ABC.TXT", "a.txt", "aXc", "abc", "b.txt", "docs.txt", "linked",
                                 "notes.md", "readme", "real", kE}},
                      TFindCase{"DotStarTakesTheBareName", "readme.*", {"readme"}},
                      TFindCase{"HiddenOnly", ".*", {".hidden.txt"}}, TFindCase{"PlainName", "abc", {"abc"}},
                      TFindCase{"NoMatch", "*.zip", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSearch, TellsFoldersFromFiles) {
  FileSearchTree fixture;
  const QList<TOrvFoundEntry> found = TOrvFileSearch::Find(fixture.tree.Path(), "*");
  QStringList folders;
  for (const TOrvFoundEntry& e : found)
    if (e.isDirectory) folders << e.name;
  EXPECT_EQ(folders, QStringList({"docs.txt", "linked", "real"}));
}

TEST(FileSearch, MissingFolderGivesTheError) {
  TOrvTempTree tree;
  // An empty list also means that nothing matched, so only the code tells a failure apart. It
  // starts at 0 here, so ENOENT has to come from Find.
  int code = 0;
  EXPECT_TRUE(TOrvFileSearch::Find(tree.Path("missing"), "*", &code).isEmpty());
  EXPECT_EQ(code, ENOENT);
  tree.Add("file", "x");
  EXPECT_TRUE(TOrvFileSearch::Find(tree.Path("file"), "*", &code).isEmpty());
  EXPECT_EQ(code, ENOTDIR);
}

struct TMatchCase {
  const char* name;
  const char* text;
  const char* mask;
  bool matches;
};

class MaskMatch : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MaskMatch, Decides) {
  EXPECT_EQ(TOrvFileSearch::Matches(QString::fromUtf8(GetParam().text), QString::fromUtf8(GetParam().mask)),
            GetParam().matches);
}

// In StarNeedsBacktracking the star first takes nothing, a matches at index 1 and b fails on the a
// at index 2; letting the star take one a makes the rest, ab, fit. In StarThenQuestion the first b
// leaves text over after the question mark, so the star has to stretch to bc, leaving b and d.
INSTANTIATE_TEST_SUITE_P(
    Rows, MaskMatch,
    ::testing::Values(TMatchCase{"Literal", "abc", "abc", true}, TMatchCase{"LiteralDiffers", "abc", "abd", false},
                      TMatchCase{"CaseMatters", "abc", "ABC", false}, TMatchCase{"StarInside", "abc", "a*c", true},
                      TMatchCase{"StarNeedsBacktracking", "aaab", "a*ab", true},
                      TMatchCase{"StarThenQuestion", "abcbd", "a*b?", true},
                      TMatchCase{"StarsCannotInvent", "ab", "a*b*c", false},
                      TMatchCase{"StarMatchesEmpty", "", "*", true}, TMatchCase{"QuestionNeedsOne", "", "?", false},
                      TMatchCase{"QuestionTakesOnlyOne", "ab", "?", false},
                      TMatchCase{"QuestionTakesMultiByte", "\xc3\xa9", "?", true},
                      TMatchCase{"QuestionNotTwoMultiByte", "\xc3\xa9\xc3\xa9", "?", false},
                      TMatchCase{"EmptyMaskOnlyEmpty", "x", "", false},
                      TMatchCase{"TrailingText", "file.txt.bak", "*.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TWildcardCase {
  const char* name;
  const char* text;
  bool has;
};

class WildcardDetection : public ::testing::TestWithParam<TWildcardCase> {};

TEST_P(WildcardDetection, Decides) {
  EXPECT_EQ(TOrvFileSearch::HasWildcards(QString::fromUtf8(GetParam().text)), GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(Rows, WildcardDetection,
                         ::testing::Values(TWildcardCase{"Star", "/src/*.cpp", true},
                                           TWildcardCase{"Question", "a?c", true},
                                           TWildcardCase{"None", "/src/main.cpp", false},
                                           TWildcardCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
