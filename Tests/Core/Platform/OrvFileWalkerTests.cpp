/*
 * Checks the folder walk together with the parts it rests on: path patterns, file name encoding
 * and path splitting. Walk tests build a tree, configure a walker, and compare the relative names
 * in the order they are reported, along with the result and error. The glob tests ask two
 * questions of each path, whether it matches and whether something below it could, since the
 * second lets a walk skip folders. Further tests cover stopping from another thread and patterns
 * large enough to expose exponential or recursive matching.
 */
#include "Core/Platform/OrvFileWalker.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFilePaths.h"
#include "Core/Platform/OrvFileSearch.h"
#include "Core/Platform/OrvGlob.h"

#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace {

using OrvTest::PrintTo;

// Files at two depths, a hidden file and folder, a link back up to the root
// and a link to a sibling folder (not a loop: it is walked).
class WalkTree {
public:
  WalkTree() {
    for (const char* file :
         {"a.txt", "b.md", ".hidden.txt", "sub/c.txt", "sub/deep/d.txt", "other/e.txt", ".git/config.txt"})
      tree.Add(QString::fromUtf8(file), "x");
    ::symlink(QFile::encodeName(tree.Path()).constData(), QFile::encodeName(tree.Path("sub/up")).constData());
    ::symlink("../other", QFile::encodeName(tree.Path("sub/side")).constData());
  }
  TOrvTempTree tree;
};

// Folders get a trailing slash, so one string per entry checks both the path below the root and
// the kind.
QStringList Relative(const QList<TOrvWalkEntry>& entries) {
  QStringList out;
  for (const TOrvWalkEntry& e : entries) out << e.segments.join(QLatin1Char('/')) + (e.isDirectory ? "/" : "");
  return out;
}

// One walk and its settings. Exactly one of mask and glob is set in each row, the other being
// null; the expected list is in walk order, not sorted as a whole.
struct TWalkCase {
  const char* name;
  const char* mask;
  const char* glob;  // used instead of the mask when set
  bool recursive;
  bool includeHidden;
  TOrvWalkKinds kinds;
  QStringList expected;
};

class WalkRows : public ::testing::TestWithParam<TWalkCase> {};

TEST_P(WalkRows, ReportsTheEntriesInOrder) {
  WalkTree fixture;
  const TWalkCase& row = GetParam();
  TOrvFileWalker walker(fixture.tree.Path());
  if (row.glob)
    walker.SetGlob(QString::fromUtf8(row.glob));
  else
    walker.SetMask(QString::fromUtf8(row.mask));
  walker.SetRecursive(row.recursive);
  walker.SetIncludeHidden(row.includeHidden);
  walker.SetKinds(row.kinds);
  // Starts at a value other than the expected one, so the check below shows that Collect filled it
  // in.
  TOrvWalkResult result = wrEnded;
  EXPECT_EQ(Relative(walker.Collect(&result)), row.expected);
  EXPECT_EQ(result, wrFinished);
  EXPECT_EQ(walker.ErrorCode(), 0);
}

// The glob rows leave recursive off and still reach sub/deep/d.txt: the pattern itself decides how
// deep the walk goes. A link back to the root is still reported as a folder, as sub/up shows,
// though it is not entered. Hiding applies to folders as well: without hidden entries,
// .git/config.txt disappears although its own name has no leading dot.
INSTANTIATE_TEST_SUITE_P(
    Rows, WalkRows,
    ::testing::Values(
        TWalkCase{"OneFolder",
                  "*",
                  nullptr,
                  false,
                  true,
                  wkFilesAndFolders,
                  {".git/", ".hidden.txt", "a.txt", "b.md", "other/", "sub/"}},
        TWalkCase{"OneFolderWithoutHidden",
                  "*",
                  nullptr,
                  false,
                  false,
                  wkFilesAndFolders,
                  {"a.txt", "b.md", "other/", "sub/"}},
        // Each folder's matches first, then its subfolders in order; "up" leads back to the root and is not entered.
        TWalkCase{"RecursiveFilesByMask",
                  "*.txt",
                  nullptr,
                  true,
                  true,
                  wkFiles,
                  {".hidden.txt", "a.txt", ".git/config.txt", "other/e.txt", "sub/c.txt", "sub/deep/d.txt",
                   "sub/side/e.txt"}},
        TWalkCase{"HiddenFoldersAreNotEntered",
                  "*.txt",
                  nullptr,
                  true,
                  false,
                  wkFiles,
                  {"a.txt", "other/e.txt", "sub/c.txt", "sub/deep/d.txt", "sub/side/e.txt"}},
        TWalkCase{"FoldersOnly",
                  "*",
                  nullptr,
                  true,
                  false,
                  wkFolders,
                  {"other/", "sub/", "sub/deep/", "sub/side/", "sub/up/"}},
        TWalkCase{"StarDotStarTakesBareNames", "*.*", nullptr, false, false, wkFolders, {"other/", "sub/"}},
        TWalkCase{"GlobAnyDepth",
                  nullptr,
                  "**/*.txt",
                  false,
                  false,
                  wkFiles,
                  {"a.txt", "other/e.txt", "sub/c.txt", "sub/deep/d.txt", "sub/side/e.txt"}},
        TWalkCase{"GlobOneFolder",
                  nullptr,
                  "sub/*",
                  false,
                  true,
                  wkFilesAndFolders,
                  {"sub/c.txt", "sub/deep/", "sub/side/", "sub/up/"}},
        TWalkCase{"GlobBackslashes", nullptr, "sub\\deep\\*.txt", false, true, wkFiles, {"sub/deep/d.txt"}},
        TWalkCase{"GlobNothing", nullptr, "**/*.zip", false, true, wkFiles, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Names keep their bytes: what is not UTF-8 comes back as it was.
TEST(FileNameCodec, EveryByteSequenceRoundTrips) {
  // A byte that is not part of valid UTF-8 becomes the lone surrogate U+DC00 plus the byte, so FF
  // turns into U+DCFF. Valid text never decodes to a lone surrogate, which keeps the way back
  // unambiguous. Overlong forms and encoded surrogates count as invalid and are kept byte by byte.
  // The literals are split before b because b is a hex digit and would be read as part of the
  // escape.
  const struct {
    const char* name;
    QByteArray bytes;
    QString decoded;
  } cases[] = {
      {"utf8", "caf\xC3\xA9", QStringLiteral("caf\u00E9")},
      {"byte_ff",
       "a\xFF"
       "b",
       QString::fromUtf16(u"a\xDCFF"
                          "b")},
      {"truncated_sequence", "\xE2\x82", QString::fromUtf16(u"\xDCE2\xDC82")},
      {"overlong_nul", "\xC0\x80", QString::fromUtf16(u"\xDCC0\xDC80")},
      {"encoded_surrogate", "\xED\xA0\x80", QString::fromUtf16(u"\xDCED\xDCA0\xDC80")},
      {"four_bytes_then_junk", "\xF0\x9F\x98\x80\x80", QString::fromUtf16(u"\U0001F600\xDC80")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrvDecodeFileName(c.bytes), c.decoded) << c.name;
    EXPECT_EQ(OrvEncodeFileName(OrvDecodeFileName(c.bytes)), c.bytes) << c.name;
  }
  // The display form puts U+FFFD in place of the stray byte. It cannot be turned back into the
  // file name, so it must not be used to open a file.
  EXPECT_EQ(OrvDisplayFileName(OrvDecodeFileName("a\xFF")), QStringLiteral("a\uFFFD"));
}

// A name that is not UTF-8 is reported under a path that opens that file.
TEST(FileWalker, NameThatIsNotUtf8IsListedUnderItsOwnPath) {
  TOrvTempTree tree;
  // Joined as bytes and opened with the system call, so that no name conversion can alter the
  // stray byte before it reaches the disk.
  const QByteArray native = QFile::encodeName(tree.Path()) + "/a\xFF.txt";
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);
  TOrvFileWalker walker(tree.Path());
  const QList<TOrvWalkEntry> entries = walker.Collect();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(OrvEncodeFileName(entries[0].path), native);
  // The stray byte decodes to a single character, so one question mark takes it.
  const QList<TOrvFoundEntry> found = TOrvFileSearch::Find(tree.Path(), QStringLiteral("a?.txt"));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(OrvEncodeFileName(found[0].name), QByteArray("a\xFF.txt"));
}

TEST(FileWalker, PathsKeepTheRootsForm) {
  WalkTree fixture;
  // The root ends in a slash, and the reported path must not contain two.
  TOrvFileWalker walker(fixture.tree.Path("sub") + "/");
  walker.SetMask("c.txt");
  const QList<TOrvWalkEntry> entries = walker.Collect();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].path, fixture.tree.Path("sub/c.txt"));
  // Depth counts from the walk's root, so an entry directly in it has depth 0, however deep the
  // root lies.
  EXPECT_EQ(entries[0].depth, 0);

  // The working folder belongs to the whole process. It is put back before the next fatal
  // assertion, which could otherwise return early and leave later tests inside a deleted folder.
  const QString saved = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(fixture.tree.Path("sub")));
  TOrvFileWalker here;
  here.SetMask("c.txt");
  const QList<TOrvWalkEntry> local = here.Collect();
  QDir::setCurrent(saved);
  ASSERT_EQ(local.size(), 1);
  EXPECT_EQ(local[0].path, "c.txt") << "an empty root is the working folder";
}

TEST(FileWalker, DosHiddenAttributeCountsAsHidden) {
  WalkTree fixture;
  // Set may report success where the attribute is not stored, so it is read back and the test
  // skipped if the bit is missing.
  if (!TOrvFileAttributes::Set(fixture.tree.Path("b.md"), faHidden) ||
      (TOrvFileAttributes::Get(fixture.tree.Path("b.md")) & faHidden) == 0)
    GTEST_SKIP() << "no user extended attributes here";
  TOrvFileWalker walker(fixture.tree.Path());
  walker.SetIncludeHidden(false);
  walker.SetKinds(wkFiles);
  EXPECT_EQ(Relative(walker.Collect()), QStringList({"a.txt"}));
}

TEST(FileWalker, VisitorEndsTheWalk) {
  WalkTree fixture;
  TOrvFileWalker walker(fixture.tree.Path());
  walker.SetRecursive(true);
  int seen = 0;
  // The visitor returns true for the first entry and false for the second, where 2 < 2 fails.
  // Ending by the visitor gives wrEnded, which is distinct from wrStopped for a stop flag.
  EXPECT_EQ(walker.Walk([&](const TOrvWalkEntry&) { return ++seen < 2; }), wrEnded);
  EXPECT_EQ(seen, 2);
}

TEST(FileWalker, DescendFilterKeepsAFolderOut) {
  WalkTree fixture;
  TOrvFileWalker walker(fixture.tree.Path());
  walker.SetRecursive(true);
  walker.SetKinds(wkFiles);
  walker.SetIncludeHidden(false);
  // Rejecting sub cuts off its whole subtree, including the files reached through the link
  // sub/side. The file other/e.txt is still found by its direct path.
  walker.SetDescendFilter([](const TOrvWalkEntry& folder) { return folder.name != "sub"; });
  EXPECT_EQ(Relative(walker.Collect()), QStringList({"a.txt", "b.md", "other/e.txt"}));
}

TEST(FileWalker, UnreadableFolderGivesTheError) {
  TOrvTempTree tree;
  TOrvFileWalker walker(tree.Path("missing"));
  EXPECT_TRUE(walker.Collect().isEmpty());
  EXPECT_EQ(walker.ErrorCode(), ENOENT);
  EXPECT_EQ(walker.ErrorPath(), tree.Path("missing"));
}

TEST(FileWalker, StopRaisedBeforeTheWalkReportsNothing) {
  WalkTree fixture;
  std::atomic<bool> stop{true};
  TOrvFileWalker walker(fixture.tree.Path());
  walker.AddStopFlag(&stop);
  // Starts as wrFinished, so an untouched result would fail the check.
  TOrvWalkResult result = wrFinished;
  EXPECT_TRUE(walker.Collect(&result).isEmpty());
  EXPECT_EQ(result, wrStopped);
}

// A visitor slow enough that the walk would take many seconds: once the stop
// from another thread is raised, the walk reports no further entry, since it
// checks the flag before each one.
TEST(FileWalker, StopFromAnotherThreadEndsABigWalkAtTheNextEntry) {
  TOrvTempTree tree;
  // Twenty folders of 100 files are 2000 files, and with the folders themselves 2020 entries. At 5
  // milliseconds each a full walk takes over ten seconds, while the stop comes about 50
  // milliseconds after the first entry.
  for (int folder = 0; folder < 20; ++folder)
    for (int file = 0; file < 100; ++file) tree.Add(QStringLiteral("f%1/n%2").arg(folder).arg(file), "");
  std::atomic<bool> stop{false};
  std::atomic<bool> started{false};
  TOrvFileWalker walker(tree.Path());
  walker.SetRecursive(true);
  walker.AddStopFlag(&stop);
  // Waits for the first entry before it counts down, so that a slow start of the walk cannot turn
  // this into a stop raised before the walk.
  std::thread stopper([&] {
    while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
  });
  int seen = 0;
  int seenAfterStop = 0;
  // The stop may land while an entry is being handed over; only an entry after a
  // return that already saw the stop is one too many.
  bool stoppedAtReturn = false;
  const TOrvWalkResult result = walker.Walk([&](const TOrvWalkEntry&) {
    if (stoppedAtReturn) ++seenAfterStop;
    started = true;
    ++seen;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read as the last step before returning. If it is true here, the walker's next check of the
    // flag must see the stop, so one more entry would be a fault of the walk and not of timing.
    stoppedAtReturn = stop;
    return true;
  });
  // The thread uses the two flags by reference, so it has to end before they go out of scope.
  stopper.join();
  EXPECT_EQ(result, wrStopped);
  EXPECT_LT(seen, 2020);
  EXPECT_EQ(seenAfterStop, 0);
}

// The two answers are independent: a path may match with nothing possible below it, or fail to
// match and still be worth entering.
struct TGlobCase {
  const char* name;
  const char* pattern;
  const char* path;
  bool matches;
  bool belowFolder;  // CanMatchBelow for the same path taken as a folder
};

class GlobRows : public ::testing::TestWithParam<TGlobCase> {};

TEST_P(GlobRows, Decides) {
  const TOrvGlob glob(QString::fromUtf8(GetParam().pattern));
  const QString path = QString::fromUtf8(GetParam().path);
  EXPECT_EQ(glob.Matches(path), GetParam().matches);
  EXPECT_EQ(glob.CanMatchBelow(TOrvGlob::SplitPath(path)), GetParam().belowFolder);
}

INSTANTIATE_TEST_SUITE_P(Rows, GlobRows,
                         ::testing::Values(TGlobCase{"NameInTop", "*.txt", "a.txt", true, false},
                                           TGlobCase{"NameNotBelow", "*.txt", "sub/a.txt", false, false},
                                           TGlobCase{"AnyDepthTakesTop", "**/*.txt", "a.txt", true, true},
                                           TGlobCase{"AnyDepthTakesDeep", "**/*.txt", "a/b/c/d.txt", true, true},
                                           TGlobCase{"AnyDepthInside", "a/**/b", "a/b", true, true},
                                           TGlobCase{"AnyDepthInsideDeep", "a/**/b", "a/x/y/b", true, true},
                                           TGlobCase{"AnyDepthInsideWrongEnd", "a/**/b", "a/x/y/c", false, true},
                                           TGlobCase{"WrongFirstFolder", "a/**/b", "c/x", false, false},
                                           TGlobCase{"FolderItself", "src/**", "src", true, true},
                                           TGlobCase{"TrailingSeparatorMeansBelow", "sub/", "sub/x/y", true, true},
                                           TGlobCase{"RepeatedAnyDepth", "**/**/**/x", "x", true, true},
                                           TGlobCase{"DotSegmentsDropped", "./a/./b", "a/b", true, false},
                                           TGlobCase{"Backslashes", "a\\*.c", "a/m.c", true, false},
                                           TGlobCase{"CaseMatters", "*.TXT", "a.txt", false, false},
                                           TGlobCase{"StarDotStarBareName", "*.*", "README", true, false},
                                           TGlobCase{"EmptyPatternOnlyEmpty", "", "a", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Backtracking over "**" is exponential in their number (20 of them over 13
// levels took 22 s); the position set is not. The sizes here would keep a
// backtracking matcher busy far past the suite's time limit, so a regression
// fails by time-out rather than by a clock in the test.
TEST(Glob, ManyAnyDepthSegmentsOverADeepTreeAreLinear) {
  TOrvTempTree tree;
  QString deep;
  // Makes 24 folders named d, one inside the other, with a file f.txt in each.
  for (int level = 0; level < 24; ++level) {
    deep += QStringLiteral("d/");
    tree.Add(deep + QStringLiteral("f.txt"), "");
  }
  QString pattern;
  // Nothing can match: the pattern asks for thirty segments d where the tree has 24, and no entry
  // is called none. The double stars still allow a match further down, so the walk cannot cut the
  // tree short and has to test each level.
  for (int i = 0; i < 30; ++i) pattern += QStringLiteral("**/d/");
  pattern += QStringLiteral("none");
  TOrvFileWalker walker(tree.Path());
  walker.SetGlob(pattern);
  EXPECT_TRUE(walker.Collect().isEmpty());
  QString consecutive;
  for (int i = 0; i < 30; ++i) consecutive += QStringLiteral("**/");
  // Setting a new glob on the same walker replaces the first. The thirty double stars act as one,
  // so the f.txt of each of the 24 levels is found.
  walker.SetGlob(consecutive + QStringLiteral("*.txt"));
  EXPECT_EQ(walker.Collect().size(), 24);
}

TEST(Glob, AMillionSegmentsDoNotOverflowTheStack) {
  QString pattern;
  pattern.reserve(5'000'000);
  // The double stars are separated by a, so none can be merged: 500,000 pairs and the final x give
  // 1,000,001 segments. Handling them with one nested call per segment would exhaust the stack.
  for (int i = 0; i < 500'000; ++i) pattern += QStringLiteral("**/a/");
  const TOrvGlob glob(pattern + QStringLiteral("x"));
  EXPECT_EQ(glob.Segments().size(), 1'000'001);
  // A match needs 500,000 segments a and the path has two, but enough of them could still follow
  // below a/a, so the second check is true.
  EXPECT_FALSE(glob.Matches(QStringLiteral("a/a/x")));
  EXPECT_TRUE(glob.CanMatchBelow(TOrvGlob::SplitPath(QStringLiteral("a/a"))));

  QString stars;
  stars.reserve(3'000'000);
  for (int i = 0; i < 1'000'000; ++i) stars += QStringLiteral("**/");
  const TOrvGlob collapsed(stars + QStringLiteral("x"));
  // Neighbouring double stars mean the same as one, so a million of them shrink to a single
  // segment, followed by x.
  EXPECT_EQ(collapsed.Segments().size(), 2);
  EXPECT_TRUE(collapsed.Matches(QStringLiteral("a/b/x")));
}

struct TSpecCase {
  const char* name;
  const char* spec;
  const char* folder;
  const char* prefix;
  const char* mask;
  bool hasFolder;
  const char* searchFolder;
};

class SpecRows : public ::testing::TestWithParam<TSpecCase> {};

// In these rows the prefix followed by the mask gives back the spec with forward slashes, so a
// caller can put the prefix before a found name. The folder drops trailing separators where the
// prefix keeps them: out// gives out and out//.
TEST_P(SpecRows, Splits) {
  const TSpecCase& row = GetParam();
  const TOrvFileSpec spec = TOrvFilePaths::SplitSpec(QString::fromUtf8(row.spec));
  EXPECT_EQ(spec.folder, QString::fromUtf8(row.folder));
  EXPECT_EQ(spec.folderPrefix, QString::fromUtf8(row.prefix));
  EXPECT_EQ(spec.mask, QString::fromUtf8(row.mask));
  EXPECT_EQ(spec.hasFolder, row.hasFolder);
  EXPECT_EQ(spec.SearchFolder(), QString::fromUtf8(row.searchFolder));
}

// The root keeps its slash as the folder, since dropping it would leave the empty string, which
// stands for no folder at all. With no folder given, the search folder becomes a dot while the
// folder itself stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpecRows,
    ::testing::Values(TSpecCase{"FolderAndMask", "src/lib/*.c", "src/lib", "src/lib/", "*.c", true, "src/lib"},
                      TSpecCase{"MaskOnlyIsWorkingFolder", "*.c", "", "", "*.c", false, "."},
                      TSpecCase{"Root", "/x.c", "/", "/", "x.c", true, "/"},
                      TSpecCase{"TrailingSeparators", "out//", "out", "out//", "", true, "out"},
                      TSpecCase{"Backslashes", "C:\\src\\a.c", "C:/src", "C:/src/", "a.c", true, "C:/src"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePaths, JoinAndNormalise) {
  EXPECT_EQ(TOrvFilePaths::Join("a", "b"), "a/b");
  EXPECT_EQ(TOrvFilePaths::Join("a/", "b"), "a/b");
  EXPECT_EQ(TOrvFilePaths::Join("", "b"), "b");
  // The root already ends in a separator, so Join adds no second one; after an empty folder it
  // adds none either, as that would make a relative name absolute.
  EXPECT_EQ(TOrvFilePaths::Join("/", "b"), "/b");
  EXPECT_EQ(TOrvFilePaths::Normalise("a\\\\b/./c/"), "a/b/c");
  // Two dots are kept, not resolved: if x is a link, x/.. is the parent of its target and not the
  // folder holding x.
  EXPECT_EQ(TOrvFilePaths::Normalise("//x/../y"), "/x/../y");
  // A path that consists only of dot segments becomes a single dot and not an empty string.
  EXPECT_EQ(TOrvFilePaths::Normalise("./"), ".");
  EXPECT_EQ(TOrvFilePaths::Normalise("/"), "/");
  EXPECT_EQ(TOrvFilePaths::WithoutTrailingSeparators("out\\/"), "out");
  EXPECT_TRUE(TOrvFilePaths::HasWildcards("a?"));
  EXPECT_FALSE(TOrvFilePaths::HasWildcards("a.b"));
}

}  // namespace
