/*
 * Starts a program in a process group of its own, passes its output on line by line and turns its
 * end into an exit code. Run makes the pipes, Spawn starts the program, and one loop then reads
 * output, looks for the program's end and watches the abort flag and the time-out. Bytes go
 * through a line decoder per stream to Deliver, on the thread that called Run. A stop sends
 * SIGTERM to the group and, after the grace period, SIGKILL. The program is reaped only after the
 * last signal to the group, because its unreaped id keeps the group's number from being reused.
 */
#include "Core/Sdk/OrvProcess.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvCommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollIntervalMs = 50;  // how soon a stop or time-out is noticed
// With 16 reads per pass, a stream gives up to 1 MiB before the loop looks at the abort flag
// again; the 256 final reads allow 16 MiB.
constexpr size_t kReadChunk = 64 * 1024;
constexpr qsizetype kMaxLineLength = 1 << 20;  // a longer unbroken line is cut, to bound memory
constexpr int kDefaultGraceMs = 2000;
// Reads after the program ended: far more than a pipe holds, yet finite when
// a child left behind keeps writing.
constexpr int kFinalReads = 256;

// Sole owner of a descriptor, closed at the end of its scope; -1 means none. Copying is barred
// because a second owner would close the number again, perhaps after it had been given to another
// file.
class TFd {
public:
  TFd() = default;
  explicit TFd(int fd) : m_fd(fd) {}
  ~TFd() { Close(); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }
  void Reset(int fd) {
    Close();
    m_fd = fd;
  }
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

private:
  int m_fd = -1;
};

// Owns what posix_spawn needs; released on every path out.
struct TSpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  TSpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~TSpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

// Takes the error as a number because posix_spawn returns it instead of setting errno.
QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The settings last from run to run, while the results (time-out, stop, process id, report) are
// reset by each Run. The callback and the abort flag are borrowed and must outlive the run.
class TProcessImpl : public IProcess {
public:
  void SetExecutable(const QString& executable) override { m_executable = executable; }
  QString GetExecutable() const override { return m_executable; }
  void SetWorkingDirectory(const QString& directory) override { m_workingDir = directory; }
  QString GetWorkingDirectory() const override { return m_workingDir; }
  void SetParameters(const QString& parameters) override { m_parameters = parameters; }
  QString GetParameters() const override { return m_parameters; }
  int GetTimeout() const override { return m_timeoutMs; }
  void SetTimeout(int milliseconds) override { m_timeoutMs = milliseconds; }
  void SetTimeoutEnabled(bool enabled) override { m_timeoutEnabled = enabled; }
  bool ProcessTimedOut() const override { return m_timedOut; }
  bool ProcessStopped() const override { return m_stopped; }
  void SetWaitForCompletion(bool wait) override { m_wait = wait; }
  void SetOutputCallback(IStdIOCallback* callback) override { m_callback = callback; }
  void SetAbortEvent(const std::atomic<bool>* abort) override { m_abort = abort; }
  void SetHideWindow(bool) override {}
  void SetRedirectStdErr(bool redirect) override { m_redirectStdErr = redirect; }
  void SetInputFile(const QString& fileName) override { m_inputFile = fileName; }
  void SetPassParametersWhole(bool whole) override { m_whole = whole; }
  void SetOutputCodePage(int codePage) override { m_codePage = codePage; }
  int GetOutputCodePage() const override { return m_codePage; }
  // A negative period counts as 0: SIGKILL then follows SIGTERM on the next pass of the loop if
  // the program is still there.
  void SetStopGracePeriod(int milliseconds) override { m_graceMs = milliseconds < 0 ? 0 : milliseconds; }

  quint32 ExecuteProcess() override { return Run(nullptr); }
  quint32 ExecuteAndCapture(QStringList& lines) override { return Run(&lines); }

  qint64 ProcessId() const override { return m_pid; }
  QString StopReport() const override { return m_stopReport; }

private:
  quint32 Run(QStringList* capture);
  pid_t Spawn(int outFd, int errFd);
  void Deliver(bool stdErr, const QString& line, QStringList* capture);

  QString m_executable;
  QString m_workingDir;
  QString m_parameters;
  QString m_inputFile;
  int m_timeoutMs = 0;
  bool m_timeoutEnabled = false;
  bool m_wait = true;
  bool m_redirectStdErr = false;
  bool m_whole = false;
  int m_codePage = kOrvCodePageOem;
  int m_graceMs = kDefaultGraceMs;
  IStdIOCallback* m_callback = nullptr;
  const std::atomic<bool>* m_abort = nullptr;

  bool m_timedOut = false;
  bool m_stopped = false;
  qint64 m_pid = 0;
  QString m_stopReport;
};

pid_t TProcessImpl::Spawn(int outFd, int errFd) {
  if (!m_workingDir.isEmpty() && !QFileInfo(m_workingDir).isDir())
    throw EProcessError(QStringLiteral("The working folder \"%1\" does not exist").arg(m_workingDir));
  // The result is an absolute path, so the change of folder in the child does not affect it. It
  // also becomes argv[0].
  const QString path = OrvFindExecutable(m_executable, m_workingDir);
  if (path.isEmpty()) throw EProcessError(QStringLiteral("The program \"%1\" was not found").arg(m_executable));
  // Checked here so that the message names the input file; a failed open in the child would be
  // reported as a failure to start the program.
  if (!m_inputFile.isEmpty() && !QFileInfo(m_inputFile).isFile())
    throw EProcessError(QStringLiteral("The input file \"%1\" does not exist").arg(m_inputFile));

  // Everything the child needs is prepared here; nothing runs between fork and exec.
  std::vector<QByteArray> args;
  args.push_back(OrvEncodeFileName(path));
  // Passed whole, a text such as -c echo hi arrives as the single argument argv[1]; otherwise
  // OrvSplitCommandLine decides the pieces.
  if (m_whole) {
    if (!m_parameters.isEmpty()) args.push_back(m_parameters.toLocal8Bit());
  } else {
    for (const QString& a : OrvSplitCommandLine(m_parameters)) args.push_back(a.toLocal8Bit());
  }
  // Holds pointers into the buffers of args, so args must be complete before this and stay alive
  // until posix_spawn returns.
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  TSpawnSetup setup;
  // Without an input file the program reads an immediate end of file instead of taking the
  // runner's own input.
  const QByteArray input = m_inputFile.isEmpty() ? QByteArrayLiteral("/dev/null") : OrvEncodeFileName(m_inputFile);
  const QByteArray dir = OrvEncodeFileName(m_workingDir);
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, input.constData(), O_RDONLY, 0);
  // No pipe is given when nobody waits for the program: its output is discarded.
  if (outFd < 0) {
    posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, STDOUT_FILENO, STDERR_FILENO);
  } else {
    // The copies made by dup2 stay open in the program, while the close-on-exec originals vanish
    // when it starts. Without an error pipe, both streams share the output pipe.
    posix_spawn_file_actions_adddup2(&setup.actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, errFd < 0 ? outFd : errFd, STDERR_FILENO);
  }
  // The actions run in the order they were added. Changing folder last means a relative input file
  // is opened from the runner's folder, the one the check above used.
  if (!dir.isEmpty()) posix_spawn_file_actions_addchdir_np(&setup.actions, dir.constData());

  // A group of its own: a stop ends the program and every child it started,
  // and the terminal's Ctrl-C reaches only the runner, which decides.
  sigset_t none, defaults;
  // An empty mask and default actions, since blocked and ignored signals would otherwise pass to
  // the program, which might then not react to SIGTERM.
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&defaults, s);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 makes the program's own id the group id; Run relies on this when it signals -pid.
  posix_spawnattr_setpgroup(&setup.attr, 0);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);

  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &setup.actions, &setup.attr, argv.data(), environ);
  if (error != 0) throw EProcessError(QStringLiteral("Unable to start \"%1\": %2").arg(path, ErrnoText(error)));
  return pid;
}

void TProcessImpl::Deliver(bool stdErr, const QString& line, QStringList* capture) {
  // Kept before the callback is called, so the line is in the capture even if the callback throws.
  if (capture) capture->append(line);
  if (!m_callback) return;
  if (stdErr)
    m_callback->OnStdErrData(*this, line);
  else
    m_callback->OnStdOutData(*this, line);
}

quint32 TProcessImpl::Run(QStringList* capture) {
  m_timedOut = false;
  m_stopped = false;
  m_stopReport.clear();
  m_pid = 0;

  // Without waiting there are no pipes, no time-out and no stop; the return value is a marker, not
  // the program's exit code.
  if (!m_wait) {
    const pid_t pid = Spawn(-1, -1);
    m_pid = pid;
    // Nobody waits for it, so a thread reaps it when it ends.
    std::thread([pid] {
      int status = 0;
      // The thread holds only a copy of the id, as this object may be gone before the program
      // ends.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return kOrvExitNotWaited;
  }

  int outPipe[2];
  int errPipe[2] = {-1, -1};
  // Close-on-exec from the start, so a program started by another thread at that moment does not
  // inherit a write end and hold the stream open.
  if (::pipe2(outPipe, O_CLOEXEC) != 0)
    throw EProcessError(QStringLiteral("Unable to create a pipe: ") + ErrnoText(errno));
  // Owned at once, so that a throw from the second pipe2 or from Spawn closes whatever is open.
  TFd outRead(outPipe[0]), outWrite(outPipe[1]), errRead, errWrite;
  if (!m_redirectStdErr) {
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
      throw EProcessError(QStringLiteral("Unable to create a pipe: ") + ErrnoText(errno));
    errRead.Reset(errPipe[0]);
    errWrite.Reset(errPipe[1]);
  }

  const pid_t pid = Spawn(outWrite.Get(), errWrite.Get());
  m_pid = pid;
  // The runner must give up its write ends: while it held one, reading would not reach the end of
  // the stream.
  outWrite.Close();
  errWrite.Close();
  ::fcntl(outRead.Get(), F_SETFL, O_NONBLOCK);
  if (errRead.IsOpen()) ::fcntl(errRead.Get(), F_SETFL, O_NONBLOCK);

  const QByteArray encoding = OrvCodePageEncoding(m_codePage);
  // One decoder per stream, so that an unfinished line of one is not joined to bytes of the other.
  TOrvLineDecoder outReader(
      encoding, [&](const QString& line) { Deliver(false, line, capture); }, kMaxLineLength);
  TOrvLineDecoder errReader(
      encoding, [&](const QString& line) { Deliver(true, line, capture); }, kMaxLineLength);
  Clock::time_point termSent;
  bool terminating = false;
  bool killed = false;
  try {
    std::vector<char> buffer(kReadChunk);

    // Reads what is there now; False once the stream has ended.
    auto drain = [&](TFd& fd, TOrvLineDecoder& reader, int maxReads) {
      // Needs a non-blocking descriptor, or the read after the last available byte would hang. An
      // interrupted read uses up one of maxReads.
      for (int i = 0; i < maxReads; ++i) {
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        if (n > 0) {
          reader.Feed(QByteArrayView(buffer.data(), n));
          continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        // End of stream and unexpected errors end alike: the closed descriptor drops out of the
        // next poll.
        fd.Close();
        return false;
      }
      return true;
    };

    const auto start = Clock::now();
    // The time-out needs both the switch and a positive value; enabled with 0 ms, the run has no
    // limit.
    const bool useTimeout = m_timeoutEnabled && m_timeoutMs > 0;
    int idleSleepMs = 1;

    for (;;) {
      pollfd fds[2];
      nfds_t count = 0;
      // Only open streams are listed, packed from index 0. The poll results are not examined,
      // since draining a stream that has nothing to read returns at once.
      if (outRead.IsOpen()) fds[count++] = {outRead.Get(), POLLIN, 0};
      if (errRead.IsOpen()) fds[count++] = {errRead.Get(), POLLIN, 0};
      if (count > 0) {
        ::poll(fds, count, kPollIntervalMs);
        // A bounded number of reads per stream keeps a stop noticed while output floods in.
        if (outRead.IsOpen()) drain(outRead, outReader, 16);
        if (errRead.IsOpen()) drain(errRead, errReader, 16);
      } else {
        // Both streams ended; the program is about to end (or closed them itself).
        ::poll(nullptr, 0, idleSleepMs);
        // The wait grows 1, 2, 4, 8, 16, 32 and then stays at 50 ms, so a program about to end is
        // noticed quickly and one that runs on costs little.
        idleSleepMs = std::min(idleSleepMs * 2, kPollIntervalMs);
      }

      // Ended? Looked at without reaping, so the group id stays reserved until
      // any children left in the group have been dealt with.
      siginfo_t info{};
      // While the program runs, waitid also returns 0 but leaves si_pid at 0, hence the zeroed
      // info and the test of the id.
      const int w = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
      if ((w == 0 && info.si_pid == pid) || (w < 0 && errno == ECHILD)) {
        // The program has gone; what it wrote is in the pipes. Children that
        // still hold a pipe open do not keep the run waiting.
        if (outRead.IsOpen()) drain(outRead, outReader, kFinalReads);
        if (errRead.IsOpen()) drain(errRead, errReader, kFinalReads);
        break;
      }

      const auto now = Clock::now();
      // Entered until the first stop or time-out, so SIGTERM is sent once and the first reason
      // stands; if both hold in the same pass, the stop wins. The loop keeps reading during the
      // grace period, so what the program writes while closing down is still delivered.
      if (!terminating) {
        const bool abort = m_abort && m_abort->load(std::memory_order_relaxed);
        const bool late = useTimeout && now - start >= std::chrono::milliseconds(m_timeoutMs);
        if (abort || late) {
          (abort ? m_stopped : m_timedOut) = true;
          ::kill(-pid, SIGTERM);
          terminating = true;
          termSent = now;
        }
      } else if (!killed && now - termSent >= std::chrono::milliseconds(m_graceMs)) {
        ::kill(-pid, SIGKILL);
        killed = true;
      }
    }
  } catch (...) {
    // A callback gave up on the run: the program must not outlive it.
    ::kill(-pid, SIGKILL);
    // Reaped before the exception goes on, so that no zombie is left behind.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    throw;
  }

  if (terminating) {
    ::kill(-pid, SIGKILL);  // whatever of the group outlived its leader
    const QString why =
        m_timedOut ? QStringLiteral("Time-out after %1 ms").arg(m_timeoutMs) : QStringLiteral("Stopped by the user");
    m_stopReport =
        killed ? QStringLiteral("%1: the process group did not end within %2 ms of SIGTERM and was killed (SIGKILL)")
                     .arg(why)
                     .arg(m_graceMs)
               : QStringLiteral("%1: the process group ended after SIGTERM").arg(why);
  }

  // Only now is the id released; signalling -pid after this could reach a group that has reused
  // the number.
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  outRead.Close();
  errRead.Close();
  // Comes after the final reads, when no more bytes can complete a line. Callbacks made from here
  // are outside the try block, but the program has already been reaped.
  outReader.Finish();
  errReader.Finish();

  // Takes precedence over the real status, so a program that answers SIGTERM with exit code 0
  // still counts as stopped.
  if (terminating) return kOrvExitStopped;
  if (r != pid) return 0;  // reaped elsewhere (SIGCHLD ignored); the code is lost
  if (WIFEXITED(status)) return static_cast<quint32>(WEXITSTATUS(status));
  // A program killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128u + static_cast<quint32>(WTERMSIG(status));  // the shells' convention
  return 0;
}

}  // namespace

std::unique_ptr<IProcess> TProcess::NewProcess() { return std::make_unique<TProcessImpl>(); }

QString OrvFindExecutable(const QString& executable, const QString& baseDir) {
  if (executable.isEmpty()) return QString();
  // A name with a slash skips PATH: "bin/x" with base folder "/w" gives "/w/bin/x", and an
  // absolute name ignores the base. Only the file's existence is tested here, so one without
  // execute permission fails later, in posix_spawn.
  if (executable.contains(u'/')) {
    const QString path = QDir(baseDir.isEmpty() ? QDir::currentPath() : baseDir).absoluteFilePath(executable);
    const QFileInfo info(path);
    return info.isFile() ? QDir::cleanPath(info.absoluteFilePath()) : QString();
  }
  // Empty entries are kept because they stand for the current folder; an unset PATH splits into
  // one such entry.
  const QStringList dirs = qEnvironmentVariable("PATH").split(u':');
  for (const QString& dir : dirs) {
    const QFileInfo info(QDir(dir.isEmpty() ? QDir::currentPath() : dir), executable);
    // A file without execute permission is passed over, and a later folder may still supply the
    // program.
    if (info.isFile() && info.isExecutable()) return QDir::cleanPath(info.absoluteFilePath());
  }
  return QString();
}
