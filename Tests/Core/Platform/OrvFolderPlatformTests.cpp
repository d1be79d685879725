// Tree removal, file times, drive letters and in-place copies.
#include "Core/Platform/OrvAboutDisk.h"
#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileTimes.h"
#include "Core/Platform/OrvFileTransfer.h"
#include "Core/Platform/OrvTreeRemover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

namespace {

// Gives each test its own temporary directory, deleted with the fixture, and helpers that take
// paths relative to it. The helpers use ASSERT macros, which need a void function; a failure there
// leaves the helper only, so the test body still goes on.
class PlatformTree : public ::testing::Test {
protected:
  QString Path(const QString& relative) const { return dir.filePath(relative); }
  // Missing parent folders are made first, so "t/s/b.txt" works in an empty directory. The file
  // closes as f goes out of scope, which flushes the data before the test reads it.
  void Write(const QString& relative, const QByteArray& data) {
    QDir().mkpath(QFileInfo(Path(relative)).path());
    QFile f(Path(relative));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  // The target is stored as given, without going through Path, so it can point outside the
  // directory or at nothing.
  void Link(const QString& target, const QString& relative) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(Path(relative)).constData()), 0);
  }
  QTemporaryDir dir;
};

TEST_F(PlatformTree, RemovalTakesLinksNotTheirTargets) {
  QTemporaryDir outside;
  QFile keep(outside.filePath("keep.txt"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  Write("t/a.txt", "a");
  Write("t/s/b.txt", "b");
  Link(outside.path(), "t/s/dirlink");
  Link(outside.filePath("keep.txt"), "t/filelink");
  // An existence check that follows links reports a dangling link as absent, so a removal built on
  // one would leave this entry behind.
  Link("/nonexistent/target", "t/dangling");
  TOrvTreeRemover remover;
  QStringList events;
  remover.onEvent = [&](TOrvTreeRemover::TEvent, const QString& path) { events << QFileInfo(path).fileName(); };
  ASSERT_TRUE(remover.RemoveContents(Path("t"))) << remover.Failure().path.toStdString();
  // QDir lists a broken link only with the System filter; without it a leftover "dangling" would
  // pass as empty.
  EXPECT_TRUE(QDir(Path("t")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
  EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
  EXPECT_TRUE(events.contains("dirlink"));
}

TEST_F(PlatformTree, ReadOnlyFilesStayWithoutClearingAndTheFailureNamesThem) {
  Write("t/ro.txt", "x");
  // POSIX lets the folder's permissions decide on unlinking, not the file's mode, so the refusal
  // expected below has to come from the remover itself.
  ASSERT_TRUE(TOrvFileAttributes::Set(Path("t/ro.txt"), faReadOnly));
  TOrvTreeRemover remover;
  EXPECT_FALSE(remover.RemoveContents(Path("t")));
  EXPECT_EQ(remover.Failure().path, Path("t/ro.txt"));
  EXPECT_EQ(remover.Failure().errorCode, EACCES);
  // The same remover is used again after its failure, so a failed run must not block the next one.
  remover.clearAttributes = true;
  EXPECT_TRUE(remover.RemoveContents(Path("t")));
}

TEST_F(PlatformTree, AStoppedWaitEndsTheRemoval) {
  Write("t/s/a.txt", "x");
  TOrvTreeRemover remover;
  remover.delayMs = 100;
  // A false return from sleep means stop. The replacement also spares the test the real 100 ms
  // wait.
  remover.sleep = [](int) { return false; };
  EXPECT_FALSE(remover.RemoveContents(Path("t")));
  EXPECT_TRUE(remover.Stopped());
  EXPECT_TRUE(QFileInfo(Path("t/s")).isDir());
}

TEST_F(PlatformTree, LastWriteKeepsNanosecondsAndCombinesParts) {
  Write("f.txt", "x");
  // Seconds and nanoseconds: cutting to microseconds would give 123456000 and fail the equality
  // below.
  const TOrvFileTime wanted{1600000000, 123456789};
  ASSERT_TRUE(TOrvFileTimes::SetLastWrite(Path("f.txt"), wanted, false));
  TOrvFileTime read;
  ASSERT_TRUE(TOrvFileTimes::LastWrite(Path("f.txt"), read));
  EXPECT_EQ(read, wanted);
  const QDateTime moment(QDate(2010, 5, 6), QTime(7, 8, 9));
  // The two flags choose what is taken from moment, first the date, then the time. Here the result
  // is 6 May 2010 at the time of day of read, with its nanoseconds kept.
  const TOrvFileTime dateOnly = TOrvFileTimes::Combine(read, moment, true, false);
  EXPECT_EQ(dateOnly.ToDateTime().date(), QDate(2010, 5, 6));
  EXPECT_EQ(dateOnly.ToDateTime().time().toString(), read.ToDateTime().time().toString());
  EXPECT_EQ(dateOnly.nanoseconds, 123456789);
  const TOrvFileTime timeOnly = TOrvFileTimes::Combine(read, moment, false, true);
  EXPECT_EQ(timeOnly.ToDateTime().date(), read.ToDateTime().date());
  EXPECT_EQ(timeOnly.ToDateTime().time(), QTime(7, 8, 9));
  int error = 0;
  EXPECT_FALSE(TOrvFileTimes::SetLastWrite(Path("missing"), wanted, false, &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(PlatformTree, DriveLettersMapThroughTheirSetting) {
  // The settings belong to the whole process, so they are cleared before and after. The checks
  // between are EXPECTs, so a failed one still reaches the cleanup.
  qunsetenv("ORV_DRIVE_C");
  qunsetenv("ORV_DRIVE_R");
  EXPECT_EQ(TOrvDriveMap::Folder('C').value_or(QString()), QStringLiteral("/"));
  EXPECT_FALSE(TOrvDriveMap::Folder('r').has_value());
  qputenv("ORV_DRIVE_R", QFile::encodeName(dir.path()));
  EXPECT_EQ(TOrvDriveMap::Folder('r').value_or(QString()), dir.path());
  TAboutDisk disk;
  disk.SetDisk('r');
  EXPECT_EQ(disk.Disk(), QChar('R'));
  EXPECT_GT(disk.DiskSize(), 0);
  EXPECT_GE(disk.DiskFree(), 0);
  EXPECT_FALSE(disk.FileSystem().isEmpty());
  EXPECT_EQ(disk.SerialNumberStr().size(), 9);
  disk.SetDisk('1');
  EXPECT_EQ(disk.Disk(), QChar('R')) << "a non-letter leaves the values as they were";
  // Set but empty differs from unset: unset gives C the default "/", empty leaves it without a
  // folder.
  qputenv("ORV_DRIVE_C", "");
  EXPECT_FALSE(TOrvDriveMap::Folder('C').has_value());
  qunsetenv("ORV_DRIVE_C");
  qunsetenv("ORV_DRIVE_R");
  EXPECT_EQ(TAboutDisk::FormatSerial(0x1A2B3C4D), QStringLiteral("1A2B-3C4D"));
  EXPECT_EQ(TAboutDisk::DriveTypeOf("nfs4", "srv:/x"), dtNetwork);
  EXPECT_EQ(TAboutDisk::DriveTypeOf("tmpfs", "tmpfs"), dtRAM);
  EXPECT_EQ(TAboutDisk::DriveTypeOf("ext4", "/dev/sda1"), dtFixed);
}

TEST_F(PlatformTree, CopyNewWritesInPlaceAndLeavesNothingOnCancel) {
  Write("src.bin", QByteArray(100000, 'z'));
  int error = 0;
  ASSERT_TRUE(TOrvFileTransfer::CopyNew(Path("src.bin"), Path("dst.bin"), false, {}, nullptr, error));
  QFile copy(Path("dst.bin"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray(100000, 'z'));
  // An existing target is not clobbered by the in-place path: it goes the checked way.
  EXPECT_FALSE(TOrvFileTransfer::CopyNew(Path("src.bin"), Path("dst.bin"), true, {}, nullptr, error));
  EXPECT_EQ(error, EEXIST);
  std::atomic<bool> cancel{false};
  // Cancelling from the progress callback makes the stop land inside the copy on every run,
  // without relying on timing.
  const auto stopAtStart = [&](qint64, qint64) { cancel = true; };
  EXPECT_FALSE(TOrvFileTransfer::CopyNew(Path("src.bin"), Path("gone.bin"), false, stopAtStart, &cancel, error));
  EXPECT_EQ(error, ECANCELED);
  EXPECT_FALSE(QFileInfo::exists(Path("gone.bin")));
}

}  // namespace
