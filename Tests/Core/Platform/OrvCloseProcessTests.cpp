/*
 * Checks how a running process is asked to close, killed when it does not listen, and refused when
 * it must not be touched. The signal tests start a shell, wait for its "ready", and then keep one
 * order: Open with the id, Request, and Terminate as the last resort. The refusal tests hand Open
 * an id it has to turn down: a special or unused number, a zombie, a thread or another user's
 * process.
 */
#include "Core/Platform/OrvCloseProcess.h"

#include "OrvRowName.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <climits>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A shell that says which signal reached it, or ignores them all.
const char* const kReportSignals =
    "trap 'echo HUP; exit 0' HUP; trap 'echo TERM; exit 0' TERM; echo ready; while :; do sleep 0.02; done";
// An empty trap action makes the shell ignore the signal, so only one that cannot be trapped ends
// this loop.
const char* const kIgnoreSignals = "trap '' HUP TERM; echo ready; while :; do sleep 0.02; done";

bool StartShell(QProcess& process, const char* script) {
  process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QLatin1String(script)});
  // The traps are set once "ready" is out.
  return process.waitForStarted(5000) && process.waitForReadyRead(5000);
}

struct RequestRow {
  const char* name;
  TOrvProcessCloser::TRequest request;
  const char* heard;
};

using OrvTest::PrintTo;

class ProcessCloserRequest : public testing::TestWithParam<RequestRow> {};

TEST_P(ProcessCloserRequest, SendsItsSignal) {
  QProcess process;
  ASSERT_TRUE(StartShell(process, kReportSignals));
  // Drops the "ready" line, so the output read later holds only the name of the signal.
  process.readAll();
  TOrvProcessCloser closer;
  ASSERT_TRUE(closer.Open(process.processId()));
  EXPECT_TRUE(closer.IsRunning());
  EXPECT_TRUE(closer.Request(GetParam().request));
  ASSERT_TRUE(process.waitForFinished(5000));
  EXPECT_EQ(process.readAll().trimmed(), QByteArray(GetParam().heard));
  EXPECT_FALSE(closer.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Requests, ProcessCloserRequest,
                         testing::Values(RequestRow{"CloseIsHangUp", TOrvProcessCloser::crClose, "HUP"},
                                         RequestRow{"QuitIsTerminate", TOrvProcessCloser::crQuit, "TERM"}),
                         [](const testing::TestParamInfo<RequestRow>& info) { return std::string(info.param.name); });

TEST(ProcessCloser, TerminateEndsAProcessThatIgnoresRequests) {
  QProcess process;
  ASSERT_TRUE(StartShell(process, kIgnoreSignals));
  TOrvProcessCloser closer;
  ASSERT_TRUE(closer.Open(process.processId()));
  ASSERT_TRUE(closer.Request(TOrvProcessCloser::crQuit));
  // A signal may take effect some time after the call. Without the pause, IsRunning could still be
  // true for a process that is about to end.
  QThread::msleep(200);
  EXPECT_TRUE(closer.IsRunning());
  EXPECT_TRUE(closer.Terminate());
  ASSERT_TRUE(process.waitForFinished(5000));
  // QProcess reports CrashExit for a process ended by a signal; a shell that left through exit
  // would give NormalExit.
  EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
  EXPECT_FALSE(closer.IsRunning());
  EXPECT_FALSE(closer.Terminate());  // nothing left to kill
}

struct RefusedRow {
  const char* name;
  qint64 pid;
};

class ProcessCloserRefuses : public testing::TestWithParam<RefusedRow> {};

TEST_P(ProcessCloserRefuses, IdsNoCloserMayTouch) {
  TOrvProcessCloser closer;
  EXPECT_FALSE(closer.Open(GetParam().pid));
  EXPECT_FALSE(closer.IsOpen());
  EXPECT_FALSE(closer.Request(TOrvProcessCloser::crQuit));
}

// The widening to qint64 comes before the addition, since INT_MAX + 1 would overflow as an int.
// Cut down to 32 bits, that id would turn negative.
INSTANTIATE_TEST_SUITE_P(Ids, ProcessCloserRefuses,
                         testing::Values(RefusedRow{"Zero", 0}, RefusedRow{"Init", 1}, RefusedRow{"Negative", -5},
                                         RefusedRow{"ThisProcess", qint64(::getpid())},
                                         RefusedRow{"BeyondAnyPid", qint64(INT_MAX) + 1},
                                         RefusedRow{"Unused", 4194304 - 1}),
                         [](const testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

TEST(ProcessCloser, RefusesAnEndedProcessThatIsStillAZombie) {
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
  ASSERT_EQ(posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ), 0);
  // Not reaped yet: the entry stays until waitpid.
  siginfo_t info{};
  // waitid returns once the child has ended, and WNOWAIT leaves it unreaped for the call to Open.
  ASSERT_EQ(::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
  TOrvProcessCloser closer;
  EXPECT_FALSE(closer.Open(pid));
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// A thread's id has a /proc entry as well; signalling it would reach this very process.
TEST(ProcessCloser, RefusesTheIdOfAThreadOfThisProcess) {
  std::mutex mutex;
  std::condition_variable changed;
  pid_t tid = 0;
  bool done = false;
  std::thread worker([&] {
    std::unique_lock lock(mutex);
    tid = pid_t(::syscall(SYS_gettid));
    changed.notify_all();
    // Keeps the thread alive, and so its id in use, until Open has been tried. The wait releases
    // the mutex, which lets the test read tid.
    changed.wait(lock, [&] { return done; });
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return tid != 0; });
  }
  TOrvProcessCloser closer;
  EXPECT_FALSE(closer.Open(tid));
  EXPECT_FALSE(closer.Request(TOrvProcessCloser::crQuit));
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  changed.notify_all();
  worker.join();
}

// The real user of a process, or -1 when it cannot be read.
long long RealUidOf(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // The line starts with the real user id, followed by the effective one and others, separated by
  // tabs. simplified turns the tabs into blanks, so "Uid:\t0\t1000" would give 0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("Uid:")) return line.mid(4).simplified().split(' ').value(0).toLongLong();
  return -1;
}

TEST(ProcessCloser, RefusesAnotherUsersProcess) {
  // Any process on this machine whose real user is not ours...
  const long long me = ::getuid();
  qint64 found = 0;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    // Process 1 is refused for its id alone and would prove nothing about users.
    if (!isPid || pid <= 1) continue;
    const long long uid = RealUidOf(pid);
    if (uid >= 0 && uid != me) {
      found = pid;
      break;
    }
  }
  // ...or, as root, one started for the test under "nobody".
  pid_t own = 0;
  if (!found && ::geteuid() == 0) {
    own = ::fork();
    ASSERT_GE(own, 0);
    if (own == 0) {
      // The group goes first: once the user is no longer root, setgid would be denied.
      if (::setgid(65534) == 0 && ::setuid(65534) == 0) ::sleep(30);
      ::_exit(0);
    }
    // The child needs a moment to change its user; 200 rounds of 10 ms allow it about two seconds.
    for (int i = 0; i < 200 && RealUidOf(own) == me; ++i) ::usleep(10000);
    if (RealUidOf(own) != me) found = own;
  }
  if (!found) GTEST_SKIP() << "every process here belongs to this user";
  TOrvProcessCloser closer;
  EXPECT_FALSE(closer.Open(found));
  // own is above 0 only for the child forked here, so a process found in /proc is not signalled.
  if (own > 0) {
    ::kill(own, SIGKILL);
    ::waitpid(own, nullptr, 0);
  }
}

}  // namespace
