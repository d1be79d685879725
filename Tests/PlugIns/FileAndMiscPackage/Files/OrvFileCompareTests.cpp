// File Compare: the comparisons by date, size and MD5, and the outcome that
// fails the action or decides whether its children run.
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include "PlugIns/FileAndMiscPackage/Files/OrvFileCompare.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileMD5Action.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using OrvTest::PrintTo;

// Same size, different content: only the MD5 tells them apart.
constexpr const char* kContent = "same content";
// Both strings are 12 bytes long and differ only in the case of the last letter, so a comparison
// by size finds them equal.
constexpr const char* kTwin = "same contenT";

// Shared setup for the compare tests: a temporary tree, a host and one compare action with a
// child. The member order matters: host must exist before action, whose initializer calls
// host.Create, and the action is destroyed before the host and the tree.
struct TFixture {
  TOrvTempTree tree;
  TOrvTestHost host;
  std::unique_ptr<TOrvFileCompareAction> action = host.Create<TOrvFileCompareAction>();

  // The four files give each kind of partner for a.txt: an equal copy, a twin of equal size with
  // other content, and a file of another size (12 bytes against 3).
  TFixture() {
    tree.Add("a.txt", kContent);
    tree.Add("copy.txt", kContent);
    tree.Add("twin.txt", kTwin);
    tree.Add("short.txt", "abc");
    // A child, so that the default decision is to run it.
    action->AddChildAction(new TOrvAction);
  }
  void Files(const char* a, const char* b) {
    action->setProperty("FileA", tree.Path(QLatin1String(a)));
    action->setProperty("FileB", tree.Path(QLatin1String(b)));
  }
  // Gives all four files one and the same modification time, taken once before the loop. Three
  // days back leaves room for a test to choose a later day that is still in the past. A failing
  // ASSERT in here leaves only this helper, not the test that called it.
  void SameTime() {
    const QDateTime when = QDateTime::currentDateTime().addDays(-3);
    for (const char* name : {"a.txt", "copy.txt", "twin.txt", "short.txt"}) {
      QFile file(tree.Path(QLatin1String(name)));
      // setFileTime works only on an open file.
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
  }
  // Asks the action what should follow its execution. The value passed in is already
  // naRunChildren, so naLeaveBlock can only come from the action itself.
  TOrvNextAction Next() {
    TOrvNextAction next = naRunChildren;
    action->GetNextActionSource(nssAfterExecute, next);
    return next;
  }
  // Needs at least one logged line, since back() on an empty list is invalid; call it after a run
  // that logs. The same holds for LastTag.
  QString LastLine() { return host.Log().Lines().back().text; }
  TStatusTag LastTag() { return host.Log().Lines().back().tag; }
};

// One row of the outcome table. The flag different picks file B: twin.txt when true, copy.txt when
// false.
struct OutcomeCase {
  const char* name;
  bool fail;
  bool inverted;
  bool different;
  const char* line;
  TStatusTag tag;
  bool result;
  TOrvNextAction next;  // asked only after a successful run
};

class FileCompareOutcome : public testing::TestWithParam<OutcomeCase> {};

// No comparison is chosen here, so the action works with its default, MD5 alone. That is what
// separates twin.txt from a.txt, as their sizes are equal.
TEST_P(FileCompareOutcome, FailsOrDecidesTheChildren) {
  const OutcomeCase& c = GetParam();
  TFixture f;
  f.Files("a.txt", c.different ? "twin.txt" : "copy.txt");
  f.action->setProperty("Fail", c.fail);
  f.action->setProperty("Inverted", c.inverted);
  EXPECT_EQ(f.host.Run(*f.action), c.result) << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.LastLine(), QLatin1String(c.line));
  EXPECT_EQ(f.LastTag(), c.tag);
  // After a failed run the next action is not asked for, so the value in those rows is only a
  // filler.
  if (c.result) { EXPECT_EQ(f.Next(), c.next); }
}

// The eight rows are all combinations of Fail, Inverted and different. With Fail on, the run fails
// when different equals Inverted: same files (false) with Inverted false fail. With Fail off, the
// run succeeds and the children run when different is not equal to Inverted: different files
// (true) with Inverted true give naLeaveBlock.
INSTANTIATE_TEST_SUITE_P(
    Table, FileCompareOutcome,
    testing::Values(OutcomeCase{"fail_if_same_files_differ", true, false, true, "Files are different.", stSuccess, true,
                                naRunChildren},
                    OutcomeCase{"fail_if_same_files_same", true, false, false, "No differences found.", stError, false,
                                naRunChildren},
                    OutcomeCase{"fail_if_different_files_differ", true, true, true, "Files are different.", stError,
                                false, naRunChildren},
                    OutcomeCase{"fail_if_different_files_same", true, true, false, "No differences found.", stSuccess,
                                true, naRunChildren},
                    OutcomeCase{"run_if_different_files_differ", false, false, true,
                                "Files are different - running child actions", stSuccess, true, naRunChildren},
                    OutcomeCase{"run_if_different_files_same", false, false, false,
                                "No differences found - not running child actions", stSuccess, true, naLeaveBlock},
                    OutcomeCase{"run_if_same_files_differ", false, true, true,
                                "Files are different - not running child action", stSuccess, true, naLeaveBlock},
                    OutcomeCase{"run_if_same_files_same", false, true, false,
                                "No differences found - running child actions", stSuccess, true, naRunChildren}));

TEST(FileCompare, EqualFilesByMD5LogTheChecksumAndSkipTheChildren) {
  TFixture f;
  f.Files("a.txt", "copy.txt");
  ASSERT_TRUE(f.host.Run(*f.action));
  // The whole log is compared, so this also shows that dates and sizes are neither compared nor
  // mentioned by default.
  EXPECT_EQ(f.host.Log().Messages(),
            (QStringList{"Comparing file " + f.tree.Path("a.txt"), "with file " + f.tree.Path("copy.txt"),
                         "Files have identical MD5 checksums (MD5: 793953EE398D864EC40252DF9554C3E6)",
                         "No differences found - not running child actions"}));
  EXPECT_EQ(f.Next(), naLeaveBlock);
  // RunChildren must agree with the answer given by GetNextActionSource.
  EXPECT_FALSE(f.action->RunChildren());
}

TEST(FileCompare, DifferentSizesNeedNoMD5) {
  TFixture f;
  f.Files("a.txt", "short.txt");
  f.action->setProperty("CompareSize", true);
  ASSERT_TRUE(f.host.Run(*f.action));
  // The size line is tagged as an error although the run succeeds: Fail is off, so a difference
  // only decides about the children.
  EXPECT_TRUE(f.host.Log().Has("Files are different sizes (12 vs 3)", stError)) << f.host.Log().Dump().toStdString();
  // MD5 is still switched on here, but the sizes already settle the result, so neither file's
  // checksum may appear in the log.
  for (const QString& line : f.host.Log().Messages()) EXPECT_FALSE(line.contains("MD5")) << line.toStdString();
  EXPECT_EQ(f.Next(), naRunChildren);
}

TEST(FileCompare, SameSizeAndDateButOtherContentIsFoundByMD5) {
  TFixture f;
  f.SameTime();
  f.Files("a.txt", "twin.txt");
  f.action->setProperty("CompareDate", true);
  f.action->setProperty("CompareSize", true);
  ASSERT_TRUE(f.host.Run(*f.action));
  // The log shows only the day, in the system locale's short format. The expected text is built
  // the same way from the file's own time, so the test does not depend on the machine's locale.
  const QString date =
      QLocale::system().toString(QFileInfo(f.tree.Path("a.txt")).lastModified().date(), QLocale::ShortFormat);
  const QStringList lines = f.host.Log().Messages();
  // mid(2) drops the two opening lines that name the files. The rest fixes the order of the
  // comparisons: date, then size, then MD5, each reached because the one before it found no
  // difference.
  EXPECT_EQ(
      lines.mid(2),
      (QStringList{"Files have the same date (" + date + ")", "Files are of identical size (12 bytes)",
                   "Files have different MD5 checksums.", "File 1 MD5: 793953EE398D864EC40252DF9554C3E6",
                   "File 2 MD5: ABC2F9F115B32D6C8C92FD5959A5A0BD", "Files are different - running child actions"}))
      << f.host.Log().Dump().toStdString();
}

TEST(FileCompare, DifferentDatesAloneMakeADifference) {
  TFixture f;
  f.SameTime();
  QFile b(f.tree.Path("copy.txt"));
  ASSERT_TRUE(b.open(QIODevice::ReadWrite));
  // SameTime put the files three days back and this one moves to one day back, so the calendar
  // days differ whatever the time of day.
  const QDateTime later = QDateTime::currentDateTime().addDays(-1);
  ASSERT_TRUE(b.setFileTime(later, QFileDevice::FileModificationTime));
  b.close();
  f.Files("a.txt", "copy.txt");
  f.action->setProperty("CompareDate", true);
  // The two files have equal content, so with MD5 off the date is the only thing that can make
  // them differ.
  f.action->setProperty("CompareMD5", false);
  ASSERT_TRUE(f.host.Run(*f.action));
  const auto shortDate = [](const QString& path) {
    return QLocale::system().toString(QFileInfo(path).lastModified().date(), QLocale::ShortFormat);
  };
  EXPECT_TRUE(f.host.Log().Has("Files have different dates (" + shortDate(f.tree.Path("a.txt")) + " vs " +
                                   shortDate(f.tree.Path("copy.txt")) + ")",
                               stError))
      << f.host.Log().Dump().toStdString();
  EXPECT_EQ(f.Next(), naRunChildren);
}

TEST(FileCompare, NothingToCompareFails) {
  TFixture f;
  f.Files("a.txt", "copy.txt");
  // MD5 is the one comparison that is on by default. Switching it off leaves none, and the run
  // must fail even though both files exist.
  f.action->setProperty("CompareMD5", false);
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_EQ(f.LastLine(), "Nothing to compare files by! Choose one or more of date, size or checksum.");
  EXPECT_EQ(f.LastTag(), stError);
}

struct MissingCase {
  const char* name;
  const char* a;
  const char* b;
  const char* reported;
};

class FileCompareMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(FileCompareMissing, NamesTheFileThatIsNotThere) {
  TFixture f;
  // The trailing slash makes a folder. It exists on disk, but a folder given where a file is
  // expected is reported as not existing.
  f.tree.Add("folder/");
  f.Files(GetParam().a, GetParam().b);
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_EQ(f.host.Log().Messages(),
            QStringList{"File doesn't Exist : " + f.tree.Path(QLatin1String(GetParam().reported))});
}

INSTANTIATE_TEST_SUITE_P(Table, FileCompareMissing,
                         testing::Values(MissingCase{"first", "nope.txt", "nope2.txt", "nope.txt"},
                                         MissingCase{"second", "a.txt", "nope2.txt", "nope2.txt"},
                                         MissingCase{"folder_as_file", "folder", "a.txt", "folder"}));

// One message covers both names: it appears once when both are empty and again when only FileB is.
// The values a and b show that Validate wants names only, not existing files.
TEST(FileCompare, ValidateReportsMissingNamesOnce) {
  TOrvTestHost host;
  auto action = host.Create<TOrvFileCompareAction>();
  EXPECT_EQ(host.Validate(*action), QStringList{"File Name: Missing file name."});
  action->setProperty("FileA", QStringLiteral("a"));
  EXPECT_EQ(host.Validate(*action), QStringList{"File Name: Missing file name."});
  action->setProperty("FileB", QStringLiteral("b"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

struct DescriptionCase {
  const char* name;
  const char* a;
  const char* b;
  const char* expected;
};

class FileCompareDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(FileCompareDescription, ShortensLongPathsFolderAFirst) {
  TOrvFileCompareAction action;
  action.setProperty("FileA", QLatin1String(GetParam().a));
  action.setProperty("FileB", QLatin1String(GetParam().b));
  EXPECT_EQ(action.GetFormattedDescription(), QLatin1String(GetParam().expected));
}

// A macro instead of a constant, so that LONG_A "app.bin" is joined into one literal at compile
// time. The trailing slash is needed for that to form a path.
#define LONG_A "/home/builder/projects/product/build/output/release/x86_64/artifacts/"
#define LONG_B "/mnt/reference/builds/last-known-good/product/release/x86_64/artifacts/"

INSTANTIATE_TEST_SUITE_P(Table, FileCompareDescription,
                         testing::Values(DescriptionCase{"short", "/a/x.bin", "/b/y.bin",
                                                         "File Compare [/a/x.bin and /b/y.bin]"},
                                         DescriptionCase{"folder_a_removed", LONG_A "app.bin", "/ref/app.bin",
                                                         "File Compare [app.bin and /ref/app.bin]"},
                                         DescriptionCase{"both_removed", LONG_A "app.bin", LONG_B "app.bin",
                                                         "File Compare [app.bin and app.bin]"},
                                         // Folder A goes wherever it occurs, also inside B's path.
                                         DescriptionCase{"every_occurrence", LONG_A "app.bin", LONG_A "older/app.bin",
                                                         "File Compare [app.bin and older/app.bin]"}));

// Equal files leave the action with a decision not to run its children. ResetBuildStatus has to
// drop that decision, otherwise the result of one build would carry over into the next.
TEST(FileCompare, ResetBeforeABuildRunsTheChildrenAgain) {
  TFixture f;
  f.Files("a.txt", "copy.txt");
  ASSERT_TRUE(f.host.Run(*f.action));
  ASSERT_EQ(f.Next(), naLeaveBlock);
  f.action->ResetBuildStatus();
  EXPECT_EQ(f.Next(), naRunChildren);
}

}  // namespace

namespace {

// A FIFO nobody writes to is refused at once by the checksum reads, naming it.
// Should an open wait for a writer, the guard comes, so the test fails instead of hanging.
TEST(FileCompare, AFifoIsRefusedAtOnceByMD5AndCompare) {
  TOrvTempTree tree;
  tree.Add("a.txt", "abc");
  const QString fifo = tree.Path("fifo");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // The guard polls for at most 100 x 50 ms, about 5 seconds, and ends early once done is set.
  std::thread guard([&] {
    for (int i = 0; i < 100 && !done; ++i) QThread::msleep(50);
    if (done) return;
    rescued = true;
    // Opening the write end lets a reader that is blocked in open() continue, and closing it gives
    // that reader end of file. With O_NONBLOCK the call fails at once when no reader has the FIFO
    // open, so the guard itself cannot hang.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  const QString expected = QStringLiteral("Unable to read file \"%1\": a FIFO, not a regular file").arg(fifo);
  {
    // Each action gets its own host, so the line logged by the MD5 action cannot satisfy the check
    // for the compare action.
    TOrvTestHost host;
    auto md5 = host.Create<TOrvFileMD5Action>();
    md5->setProperty("FileName", fifo);
    EXPECT_FALSE(host.Run(*md5));
    EXPECT_TRUE(host.Log().Has(expected, stError)) << host.Log().Dump().toStdString();
  }
  {
    TOrvTestHost host;
    auto compare = host.Create<TOrvFileCompareAction>();
    compare->setProperty("FileA", tree.Path("a.txt"));
    compare->setProperty("FileB", fifo);
    compare->setProperty("CompareMD5", true);
    EXPECT_FALSE(host.Run(*compare));
    EXPECT_TRUE(host.Log().Has(expected, stError)) << host.Log().Dump().toStdString();
  }
  // Must be set before join, or the guard would wait out its full time and then report a rescue.
  // Between starting the thread and joining it there are only EXPECTs: an ASSERT would return
  // early and destroy a joinable thread, which ends the program.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "a read waited for a writer";
}

}  // namespace
