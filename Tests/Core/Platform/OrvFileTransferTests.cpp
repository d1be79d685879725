/*
 * Checks copying and moving of single files against real temporary folders: content, mode, times,
 * attributes, progress calls, cancelling and error codes. A test prepares source and target with
 * the helpers, runs Copy or Move, then reads the result back and often lists the whole folder, so
 * that a stray temporary file fails it. Tests that cross file systems pair the temporary tree with
 * a second folder elsewhere and are skipped when both lie on one device. The progress callback
 * doubles as the hook through which tests cancel, throw or alter the source in the middle of a
 * copy.
 */
#include "Core/Platform/OrvFileTransfer.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "OrvRunAsUser.h"
#include "OrvTestHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The shift is done on a 64-bit value, so multiples of it are 64-bit as well and fit the size
// parameters without a cast.
constexpr qint64 kMiB = qint64(1) << 20;

// Bytes that differ from chunk to chunk, so a misplaced chunk shows.
QByteArray Pattern(qint64 size) {
  // The bytes may start uninitialised because the loop below writes each of them.
  QByteArray data(size, Qt::Uninitialized);
  // The generator only shifts and xors, so a state of zero would stay zero and give a file of
  // equal bytes; the start value must not be zero. As it is fixed, the same size gives the same
  // data on each run.
  quint32 x = 2463534242u;
  for (qint64 i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    data[i] = char(x);
  }
  return data;
}

// The fatal assertions return from this helper only. The calling test records the failure but
// carries on, so its later checks may fail as a consequence.
void WriteFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(data), data.size());
}

// A file that cannot be opened reads as empty, just like an empty one. Tests for which the
// difference matters check the folder listing or existence too.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The word struct is needed in the return type because the function stat hides the type of the
// same name. The call follows links, so the result describes the target of a link.
struct stat StatOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return st;
}

void ChangeMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

void SetModified(const QString& path, time_t seconds, long nanoseconds) {
  // utimensat takes the access time first and the modification time second; both are set to the
  // same moment.
  const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Every name in a folder, hidden ones included: a leftover temporary file shows here.
QStringList Entries(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // Sorting again by character value gives an order that does not depend on the default order of
  // QDir, so tests can compare with a fixed list.
  names.sort();
  return names;
}

struct TProgressRecord {
  std::vector<std::pair<qint64, qint64>> calls;
  // The returned function holds a pointer to this record, so the record must stay in place and
  // outlive the copy or move that calls it.
  TOrvTransferProgress Callback() {
    return [this](qint64 done, qint64 total) { calls.emplace_back(done, total); };
  }
};

// Progress has to start at 0, end at the full size, never go back and keep the same total. For an
// empty file the first and last call may be one and the same, 0 of 0. The minimum must be at least
// 1, since front and back need an element.
void ExpectProgressRuns(const TProgressRecord& record, qint64 size, size_t minimumCalls) {
  ASSERT_GE(record.calls.size(), minimumCalls);
  EXPECT_EQ(record.calls.front(), std::make_pair(qint64(0), size));
  EXPECT_EQ(record.calls.back(), std::make_pair(size, size));
  // Equal neighbours pass: a repeated position is allowed, a falling one is not.
  for (size_t i = 1; i < record.calls.size(); ++i) {
    EXPECT_GE(record.calls[i].first, record.calls[i - 1].first) << "call " << i;
    EXPECT_EQ(record.calls[i].second, size) << "call " << i;
  }
}

// A second temporary folder on another file system, for the cross-device paths.
class TOtherDevice {
public:
  explicit TOtherDevice(const QString& near) : m_dir(QStringLiteral("/dev/shm/orvplatform-XXXXXX")) {
    // Being able to create the folder is not enough: if the test's own temporary tree is on the
    // same device, a move would be a plain rename and the cross-device path would not run. The
    // device numbers decide.
    m_ok = m_dir.isValid() && StatOf(m_dir.path()).st_dev != StatOf(near).st_dev;
  }
  bool Available() const { return m_ok; }
  QString Path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

private:
  // Removes the folder and its content when the object goes, so files left by a failed test do not
  // pile up.
  QTemporaryDir m_dir;
  bool m_ok = false;
};

struct TCopySizeCase {
  const char* name;
  qint64 size;
  size_t minimumProgressCalls;  // the call at 0 and one per chunk
};

class CopySizes : public ::testing::TestWithParam<TCopySizeCase> {};

TEST_P(CopySizes, CopiesContentModeAndTime) {
  const TCopySizeCase& row = GetParam();
  TOrvTempTree tree;
  const QByteArray data = Pattern(row.size);
  WriteFile(tree.Path("src.bin"), data);
  ChangeMode(tree.Path("src.bin"), 0640);
  // The time is set last because writing the data would replace it. The odd nanoseconds show a
  // copy that keeps whole seconds only.
  SetModified(tree.Path("src.bin"), 1000000000, 123456789);

  TProgressRecord progress;
  int code = -1;
  ASSERT_TRUE(
      TOrvFileTransfer::Copy(tree.Path("src.bin"), tree.Path("dst.bin"), true, progress.Callback(), nullptr, code));
  EXPECT_EQ(code, 0);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both buffers on failure, and they
  // can be 20 megabytes long.
  EXPECT_TRUE(ReadFile(tree.Path("dst.bin")) == data);
  const struct stat st = StatOf(tree.Path("dst.bin"));
  // The mask drops the file type bits and keeps the permissions together with the set-id and
  // sticky bits.
  EXPECT_EQ(st.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
  ExpectProgressRuns(progress, row.size, row.minimumProgressCalls);
  EXPECT_EQ(Entries(tree.Path()), QStringList({"dst.bin", "src.bin"}));
}

// An empty file needs just the call at 0. Five bytes add one chunk, which makes 2. The large row
// asks for at least three chunks after the call at 0, and its 7 extra bytes leave a last chunk
// that is not a round size.
INSTANTIATE_TEST_SUITE_P(Rows, CopySizes,
                         ::testing::Values(TCopySizeCase{"Empty", 0, 1}, TCopySizeCase{"Small", 5, 2},
                                           TCopySizeCase{"MultiChunk", 20 * kMiB + 7, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileCopy, AcrossFileSystemsFallsBackToReadAndWrite) {
  TOrvTempTree tree;
  TOtherDevice other(tree.Path());
  if (!other.Available()) GTEST_SKIP() << "no second file system";
  // Three whole megabytes and a rest of 5 bytes make four chunks; with the call at 0 that gives
  // the five calls expected below.
  const QByteArray data = Pattern(3 * kMiB + 5);
  WriteFile(other.Path("src.bin"), data);
  ChangeMode(other.Path("src.bin"), 0751);

  TProgressRecord progress;
  int code = -1;
  ASSERT_TRUE(
      TOrvFileTransfer::Copy(other.Path("src.bin"), tree.Path("dst.bin"), false, progress.Callback(), nullptr, code))
      << code;
  EXPECT_TRUE(ReadFile(tree.Path("dst.bin")) == data);
  EXPECT_EQ(StatOf(tree.Path("dst.bin")).st_mode & 07777, mode_t(0751));
  // One call at 0 and one per megabyte.
  ExpectProgressRuns(progress, data.size(), 5);
}

TEST(FileCopy, CarriesDosAttributes) {
  TOrvTempTree tree;
  tree.Add("src", "x");
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("src"), faHidden | faArchive));
  int code = -1;
  // An empty progress function and a null cancel flag are both accepted, and mean no reports and
  // no way to cancel.
  ASSERT_TRUE(TOrvFileTransfer::Copy(tree.Path("src"), tree.Path("dst"), false, {}, nullptr, code));
  EXPECT_EQ(TOrvFileAttributes::Get(tree.Path("dst")), qint64(faHidden | faArchive));
}

TEST(FileCopy, ReadOnlyHiddenSourceCopiesForAnOrdinaryUser) {
  TOrvTempTree tree;
  tree.Add("src", "data");
  ASSERT_TRUE(TOrvFileAttributes::Set(tree.Path("src"), faReadOnly | faHidden));
  // Set can succeed although the hidden bit is not kept, so the attribute is read back before the
  // test relies on it.
  if ((TOrvFileAttributes::Get(tree.Path("src")) & faHidden) == 0) GTEST_SKIP() << "no extended attributes here";
  // Root passes permission checks that stop other users, so a copy run as root would not show
  // whether a read-only file gets in the way. The function returns 0 for success and the error
  // otherwise; error starts at -1 so that a failure which sets no code is not taken for success.
  const int code = OrvRunAsUser(tree.Path(), {tree.Path("src")}, [&] {
    int error = -1;
    return TOrvFileTransfer::Copy(tree.Path("src"), tree.Path("dst"), false, {}, nullptr, error) ? 0 : error;
  });
  ASSERT_EQ(code, 0) << std::strerror(code);
  EXPECT_EQ(ReadFile(tree.Path("dst")), QByteArray("data"));
  EXPECT_EQ(TOrvFileAttributes::Get(tree.Path("dst")), qint64(faReadOnly | faHidden));
  // Compared with the source rather than a fixed number, as setting the read-only attribute has
  // changed the source's mode.
  EXPECT_EQ(StatOf(tree.Path("dst")).st_mode & 0777, StatOf(tree.Path("src")).st_mode & 0777);
}

struct TCancelCase {
  const char* name;
  bool targetExists;
};

class CopyCancel : public ::testing::TestWithParam<TCancelCase> {};

TEST_P(CopyCancel, MidCopyLeavesNoTraceAndTheTargetUntouched) {
  TOrvTempTree tree;
  WriteFile(tree.Path("src.bin"), Pattern(20 * kMiB));
  if (GetParam().targetExists) tree.Add("dst.bin", "old");
  std::atomic<bool> cancel{false};
  int calls = 0;
  const auto progress = [&](qint64 done, qint64) {
    ++calls;
    // The call at 0 leaves the flag down, so copying begins. The call after the first chunk raises
    // it, and no third call may follow, hence the count of 2 below.
    if (done > 0) cancel = true;
  };
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Copy(tree.Path("src.bin"), tree.Path("dst.bin"), false, progress, &cancel, code));
  EXPECT_EQ(code, ECANCELED);
  EXPECT_EQ(calls, 2);  // stopped after the first chunk
  if (GetParam().targetExists) {
    // The old content must survive although a chunk of new data was already copied: the target may
    // not be opened for writing before the copy is complete.
    EXPECT_EQ(ReadFile(tree.Path("dst.bin")), QByteArray("old"));
    EXPECT_EQ(Entries(tree.Path()), QStringList({"dst.bin", "src.bin"}));
  } else {
    EXPECT_EQ(Entries(tree.Path()), QStringList({"src.bin"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyCancel,
                         ::testing::Values(TCancelCase{"NoTarget", false}, TCancelCase{"ExistingTarget", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TSourceChangeCase {
  const char* name;
  std::function<void(const QString& source)> change;  // done to the source after the first chunk
};

class CopySourceChanges : public ::testing::TestWithParam<TSourceChangeCase> {};

// A source that changes while it is read must not give a target that mixes two states. The
// callback changes it between two chunks, and Copy has to notice by the end, report the special
// code and remove what it wrote.
TEST_P(CopySourceChanges, FailAndLeaveNoTarget) {
  TOrvTempTree tree;
  WriteFile(tree.Path("src.bin"), Pattern(20 * kMiB));
  // A known time in the past makes a later write visible as a changed time, whatever the clock
  // resolution of the file system.
  SetModified(tree.Path("src.bin"), 1000000000, 0);
  bool changed = false;
  const auto progress = [&](qint64 done, qint64) {
    // The change is made once, on the first call after data was copied; without the guard Grown
    // would append again after each chunk.
    if (done == 0 || changed) return;
    changed = true;
    GetParam().change(tree.Path("src.bin"));
  };
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Copy(tree.Path("src.bin"), tree.Path("dst.bin"), false, progress, nullptr, code));
  EXPECT_TRUE(changed);
  EXPECT_EQ(code, kOrvSourceChangedError);
  EXPECT_EQ(Entries(tree.Path()), QStringList({"src.bin"}));
}

// The first three rows change the size. RewrittenInPlace keeps size and content and moves the time
// by one second, so a check of the size alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CopySourceChanges,
    ::testing::Values(
        // Cut below what was already copied, and above it: both end short of the size at open.
        TSourceChangeCase{"TruncatedBelowTheCopied",
                          [](const QString& path) { ASSERT_TRUE(QFile::resize(path, 2 * kMiB)); }},
        TSourceChangeCase{"TruncatedAboveTheCopied",
                          [](const QString& path) { ASSERT_TRUE(QFile::resize(path, 12 * kMiB)); }},
        TSourceChangeCase{"Grown",
                          [](const QString& path) {
                            // The file object is closed at the end of the function, which flushes
                            // the four bytes before the copy goes on.
                            QFile file(path);
                            ASSERT_TRUE(file.open(QIODevice::Append));
                            ASSERT_EQ(file.write("more"), 4);
                          }},
        TSourceChangeCase{"RewrittenInPlace", [](const QString& path) { SetModified(path, 1000000001, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Emptying the target before reading the source would destroy the data here, since both names are
// one file. The call has to succeed and leave the single file as it was.
TEST(FileCopy, OntoItselfKeepsTheContent) {
  TOrvTempTree tree;
  tree.Add("same", "data");
  int code = -1;
  ASSERT_TRUE(TOrvFileTransfer::Copy(tree.Path("same"), tree.Path("same"), false, {}, nullptr, code)) << code;
  EXPECT_EQ(ReadFile(tree.Path("same")), QByteArray("data"));
  EXPECT_EQ(Entries(tree.Path()), QStringList({"same"}));
}

TEST(FileCopy, CancelledBeforeStartTouchesNothing) {
  TOrvTempTree tree;
  tree.Add("src", "data");
  const std::atomic<bool> cancel{true};
  TProgressRecord progress;
  int code = -1;
  // With the flag already up, not even the progress call at 0 is made.
  EXPECT_FALSE(TOrvFileTransfer::Copy(tree.Path("src"), tree.Path("dst"), false, progress.Callback(), &cancel, code));
  EXPECT_EQ(code, ECANCELED);
  EXPECT_TRUE(progress.calls.empty());
  EXPECT_EQ(Entries(tree.Path()), QStringList({"src"}));
}

TEST(FileCopy, ThrowingProgressRemovesTheTemporaryFile) {
  TOrvTempTree tree;
  tree.Add("src", "data");
  int code = -1;
  const auto progress = [](qint64 done, qint64) {
    // Throws only after data was written, when there is something to clean up. The exception must
    // reach the caller of Copy, and the listing shows that the partial file went on the way out.
    if (done > 0) throw std::runtime_error("stop");
  };
  EXPECT_THROW(TOrvFileTransfer::Copy(tree.Path("src"), tree.Path("dst"), false, progress, nullptr, code),
               std::runtime_error);
  EXPECT_EQ(Entries(tree.Path()), QStringList({"src"}));
}

struct TExistingTargetCase {
  const char* name;
  bool failIfExists;
  mode_t targetMode;
  bool ok;
  int code;
  QByteArray content;  // the target's afterwards
};

class CopyOntoExisting : public ::testing::TestWithParam<TExistingTargetCase> {};

TEST_P(CopyOntoExisting, FollowsTheFlagAndReadOnly) {
  const TExistingTargetCase& row = GetParam();
  TOrvTempTree tree;
  tree.Add("src", "new");
  tree.Add("dst", "old");
  ChangeMode(tree.Path("dst"), row.targetMode);
  int code = -1;
  EXPECT_EQ(TOrvFileTransfer::Copy(tree.Path("src"), tree.Path("dst"), row.failIfExists, {}, nullptr, code), row.ok);
  EXPECT_EQ(code, row.code);
  EXPECT_EQ(ReadFile(tree.Path("dst")), row.content);
  EXPECT_EQ(Entries(tree.Path()), QStringList({"dst", "src"}));
}

// The existence check wins over the read-only check: a 0444 target gives EEXIST with the flag set
// and EACCES without it. Replacing a file by rename needs write permission on the folder, not on
// the file, so the system alone would not refuse a read-only target.
INSTANTIATE_TEST_SUITE_P(Rows, CopyOntoExisting,
                         ::testing::Values(TExistingTargetCase{"Replaced", false, 0644, true, 0, "new"},
                                           TExistingTargetCase{"FailIfExists", true, 0644, false, EEXIST, "old"},
                                           TExistingTargetCase{"ReadOnlyRefused", false, 0444, false, EACCES, "old"},
                                           TExistingTargetCase{"ReadOnlyWithFailIfExists", true, 0444, false, EEXIST,
                                                               "old"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TCopyErrorCase {
  const char* name;
  const char* source;
  const char* target;
  int code;
};

class CopyErrors : public ::testing::TestWithParam<TCopyErrorCase> {};

TEST_P(CopyErrors, ReportTheCodeAndLeaveNothingBehind) {
  const TCopyErrorCase& row = GetParam();
  TOrvTempTree tree;
  tree.Add("src", "data");
  tree.Add("folder/");
  // Comparing the listing before and after covers temporary files under whatever name, also for
  // rows that fail before a target exists.
  const QStringList before = Entries(tree.Path());
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Copy(tree.Path(row.source), tree.Path(row.target), false, {}, nullptr, code));
  EXPECT_EQ(code, row.code);
  EXPECT_EQ(Entries(tree.Path()), before);
  // A copy onto a folder must fail rather than put the file inside it, as the cp command would.
  EXPECT_TRUE(Entries(tree.Path("folder")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyErrors,
                         ::testing::Values(TCopyErrorCase{"SourceMissing", "missing", "dst", ENOENT},
                                           TCopyErrorCase{"SourceIsFolder", "folder", "dst", EISDIR},
                                           TCopyErrorCase{"TargetFolderMissing", "src", "nowhere/dst", ENOENT},
                                           TCopyErrorCase{"TargetIsFolder", "src", "folder", EISDIR},
                                           TCopyErrorCase{"TargetBelowAFile", "src", "src/dst", ENOTDIR}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within one file system no data is copied, so there is no call at 0 and no chunk: a single call
// reports 5 of 5 bytes.
TEST(FileMove, RenamesAndReportsTheWholeFileOnce) {
  TOrvTempTree tree;
  tree.Add("src", "12345");
  tree.Add("sub/");
  TProgressRecord progress;
  int code = -1;
  ASSERT_TRUE(
      TOrvFileTransfer::Move(tree.Path("src"), tree.Path("sub/dst"), false, progress.Callback(), nullptr, code));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(tree.Exists("src"));
  EXPECT_EQ(ReadFile(tree.Path("sub/dst")), QByteArray("12345"));
  ASSERT_EQ(progress.calls.size(), 1u);
  EXPECT_EQ(progress.calls.front(), std::make_pair(qint64(5), qint64(5)));
}

struct TMoveExistingCase {
  const char* name;
  bool replace;
  mode_t targetMode;
  bool ok;
  int code;
};

class MoveOntoExisting : public ::testing::TestWithParam<TMoveExistingCase> {};

TEST_P(MoveOntoExisting, FollowsTheFlagAndReadOnly) {
  const TMoveExistingCase& row = GetParam();
  TOrvTempTree tree;
  tree.Add("src", "new");
  tree.Add("dst", "old");
  ChangeMode(tree.Path("dst"), row.targetMode);
  int code = -1;
  EXPECT_EQ(TOrvFileTransfer::Move(tree.Path("src"), tree.Path("dst"), row.replace, {}, nullptr, code), row.ok);
  EXPECT_EQ(code, row.code);
  // The source must be gone after success and still be there after a refusal, so exactly one of
  // the two holds.
  EXPECT_EQ(tree.Exists("src"), !row.ok);
  EXPECT_EQ(ReadFile(tree.Path("dst")), row.ok ? QByteArray("new") : QByteArray("old"));
}

// The flag has the opposite sense of the one for Copy: here true permits replacing, there true
// forbids it.
INSTANTIATE_TEST_SUITE_P(Rows, MoveOntoExisting,
                         ::testing::Values(TMoveExistingCase{"Replaced", true, 0644, true, 0},
                                           TMoveExistingCase{"Kept", false, 0644, false, EEXIST},
                                           TMoveExistingCase{"ReadOnlyRefused", true, 0444, false, EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileMove, MissingSourceReportsTheError) {
  TOrvTempTree tree;
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Move(tree.Path("missing"), tree.Path("dst"), true, {}, nullptr, code));
  EXPECT_EQ(code, ENOENT);
}

TEST(FileMove, AcrossFileSystemsCopiesThenRemovesTheSource) {
  TOrvTempTree tree;
  TOtherDevice other(tree.Path());
  if (!other.Available()) GTEST_SKIP() << "no second file system";
  // Two megabytes and 3 bytes; the check below asks for at least three calls, the one at 0
  // included.
  const QByteArray data = Pattern(2 * kMiB + 3);
  WriteFile(other.Path("src"), data);
  ChangeMode(other.Path("src"), 0600);
  SetModified(other.Path("src"), 1200000000, 0);

  TProgressRecord progress;
  int code = -1;
  ASSERT_TRUE(TOrvFileTransfer::Move(other.Path("src"), tree.Path("dst"), false, progress.Callback(), nullptr, code))
      << code;
  EXPECT_FALSE(QFile::exists(other.Path("src")));
  EXPECT_TRUE(ReadFile(tree.Path("dst")) == data);
  EXPECT_EQ(StatOf(tree.Path("dst")).st_mode & 07777, mode_t(0600));
  EXPECT_EQ(StatOf(tree.Path("dst")).st_mtim.tv_sec, 1200000000);
  ExpectProgressRuns(progress, data.size(), 3);
  EXPECT_EQ(Entries(tree.Path()), QStringList({"dst"}));
}

// The source may be removed only after the copy is complete. Cancelling after the first chunk
// therefore has to leave it at full length and the target folder empty, even though replacing was
// allowed.
TEST(FileMove, AcrossFileSystemsCancelledKeepsTheSource) {
  TOrvTempTree tree;
  TOtherDevice other(tree.Path());
  if (!other.Available()) GTEST_SKIP() << "no second file system";
  WriteFile(other.Path("src"), Pattern(3 * kMiB));
  std::atomic<bool> cancel{false};
  const auto progress = [&](qint64 done, qint64) {
    if (done > 0) cancel = true;
  };
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Move(other.Path("src"), tree.Path("dst"), true, progress, &cancel, code));
  EXPECT_EQ(code, ECANCELED);
  EXPECT_EQ(ReadFile(other.Path("src")).size(), 3 * kMiB);
  EXPECT_TRUE(Entries(tree.Path()).isEmpty());
}

TEST(FileMove, AcrossFileSystemsKeepsAnExistingTargetWithoutReplace) {
  TOrvTempTree tree;
  TOtherDevice other(tree.Path());
  if (!other.Available()) GTEST_SKIP() << "no second file system";
  WriteFile(other.Path("src"), "new");
  tree.Add("dst", "old");
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Move(other.Path("src"), tree.Path("dst"), false, {}, nullptr, code));
  // The copy that stands in for the rename must honour the flag too; neither file may change.
  EXPECT_EQ(code, EEXIST);
  EXPECT_EQ(ReadFile(other.Path("src")), QByteArray("new"));
  EXPECT_EQ(ReadFile(tree.Path("dst")), QByteArray("old"));
}

TEST(FileMove, FoldersAreNotCopiedAcrossFileSystems) {
  TOrvTempTree tree;
  TOtherDevice other(tree.Path());
  if (!other.Available()) GTEST_SKIP() << "no second file system";
  ASSERT_TRUE(QDir().mkpath(other.Path("folder")));
  WriteFile(other.Path("folder/inside"), "x");
  int code = -1;
  EXPECT_FALSE(TOrvFileTransfer::Move(other.Path("folder"), tree.Path("folder"), false, {}, nullptr, code));
  // EXDEV is what rename reports across devices. For a folder it is passed on to the caller, while
  // for a file the move goes on as a copy.
  EXPECT_EQ(code, EXDEV);
  EXPECT_EQ(ReadFile(other.Path("folder/inside")), QByteArray("x"));
  EXPECT_TRUE(Entries(tree.Path()).isEmpty());
}

}  // namespace
