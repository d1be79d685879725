/*
 * Checks a file that lives in memory and is handed on by a path below /proc/self/fd. Create fills
 * it, and Close or another Create gives the old descriptor up. The tests read it through fresh
 * opens of that path, inspect the descriptor behind it, and last let a shell child read it as
 * standard input. The path is resolved through the descriptor table of the process that opens it,
 * so it works only while that process holds the descriptor.
 */
#include "Core/Platform/OrvMemoryFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The marker text tells a failed open from an empty file, which one test expects.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// "/proc/self/fd/7" gives 7. An empty path gives 0, a valid descriptor, so call this only while
// the file is open.
int Descriptor(const QString& path) { return path.section(u'/', -1).toInt(); }

TEST(OrvMemoryFile, EveryOpenReadsTheWholeTextAndNothingIsOnDisk) {
  TOrvMemoryFile file;
  EXPECT_TRUE(file.Path().isEmpty());
  // The explicit length of 13 keeps the zero byte and what follows it; without it the array would
  // end after "pa ss".
  const QByteArray data("pa ss\0word\n\xc3\xa9", 13);
  QString error;
  ASSERT_TRUE(file.Create(data, &error)) << error.toStdString();
  ASSERT_TRUE(file.Path().startsWith(QStringLiteral("/proc/self/fd/")));
  EXPECT_EQ(ReadAll(file.Path()), data);
  // A second open starts at offset zero again; a shared offset would give nothing here.
  EXPECT_EQ(ReadAll(file.Path()), data);
  EXPECT_TRUE(QFileInfo(file.Path()).isFile());
  char target[256] = {};
  // readlink adds no terminator, so one byte of the zeroed buffer is held back for it.
  ASSERT_GT(readlink(file.Path().toLocal8Bit().constData(), target, sizeof target - 1), 0);
  EXPECT_TRUE(QByteArray(target).startsWith("/memfd:")) << target;
  EXPECT_TRUE(fcntl(Descriptor(file.Path()), F_GETFD) & FD_CLOEXEC);
}

TEST(OrvMemoryFile, CreateAgainReplacesAndCloseForgets) {
  TOrvMemoryFile file;
  QString error;
  ASSERT_TRUE(file.Create("first", &error));
  const int first = Descriptor(file.Path());
  ASSERT_TRUE(file.Create(QByteArray(), &error));
  EXPECT_EQ(ReadAll(file.Path()), QByteArray());
  // The first descriptor was given back, so the new file took its number or the old one is closed.
  EXPECT_TRUE(first == Descriptor(file.Path()) || fcntl(first, F_GETFD) < 0);
  // Taken before Close, since Path is empty afterwards.
  const QString path = file.Path();
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(file.Path().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path));
}

// The way the process runner uses it: the child opens the path as its
// standard input before exec, although the descriptor itself is close-on-exec.
TEST(OrvMemoryFile, AChildReadsItAsStandardInput) {
  TOrvMemoryFile file;
  QString error;
  ASSERT_TRUE(file.Create("top secret", &error)) << error.toStdString();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray input = file.Path().toLocal8Bit();
  // The actions run in the child before exec, in the order added, so /proc/self is the child and
  // the inherited descriptor is still open.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.constData(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The child's own copy of the memory file's descriptor must be gone after exec.
  const QByteArray script =
      "cat; if [ -e /proc/self/fd/" + QByteArray::number(Descriptor(file.Path())) + " ]; then echo ' leaked'; fi";
  const char* argv[] = {"/bin/sh", "-c", script.constData(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ASSERT_EQ(spawned, 0);
  QByteArray got;
  char buffer[256];
  // The read ends only when no write end is left, which is why the parent closes its own first.
  // Draining before waitpid keeps the child from blocking on a full pipe.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(got, QByteArray("top secret"));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
