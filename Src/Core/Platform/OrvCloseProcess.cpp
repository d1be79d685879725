#include "Core/Platform/OrvCloseProcess.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <climits>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

QByteArray ReadProcFile(qint64 pid, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The state letter of /proc/PID/stat ("R", "S", "Z" ...); the name before it may hold blanks and brackets.
char ProcessState(qint64 pid) {
  const QByteArray stat = ReadProcFile(pid, "stat");
  const qsizetype close = stat.lastIndexOf(')');
  return close < 0 || close + 2 >= stat.size() ? '\0' : stat.at(close + 2);
}

// The first number of a "Key:" line of /proc/PID/status; -1 when unknown.
long long StatusField(const QByteArray& status, const char* key) {
  for (const QByteArray& line : status.split('\n'))
    if (line.startsWith(key)) {
      bool ok = false;
      const long long value = line.mid(qsizetype(qstrlen(key))).simplified().split(' ').value(0).toLongLong(&ok);
      return ok ? value : -1;
    }
  return -1;
}

int PidfdOpen(qint64 pid) {
#ifdef SYS_pidfd_open
  return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

int PidfdSendSignal(int pidfd, int signal) {
#ifdef SYS_pidfd_send_signal
  return int(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
#else
  (void)pidfd;
  (void)signal;
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

TOrvProcessCloser::~TOrvProcessCloser() { Close(); }

int TOrvProcessCloser::SignalFor(TRequest request) { return request == crClose ? SIGHUP : SIGTERM; }

bool TOrvProcessCloser::Open(qint64 pid) {
  Close();
  if (pid <= 1 || pid > INT_MAX || pid == ::getpid()) return false;
  const int fd = PidfdOpen(pid);
  // Other failures (an old kernel, a sandbox) fall back to signals by id.
  if (fd < 0 && errno == ESRCH) return false;
  m_pid = pid;
  m_pidfd = fd;
  // Checked after taking hold, and confirmed by a null signal below: the
  // /proc entries read are then those of the process held.
  const char state = ProcessState(pid);
  const QByteArray status = ReadProcFile(pid, "status");
  // A thread's id has a /proc entry too, and kill() on it signals its whole
  // process: this very process among them. Only a process's own id counts.
  if (state == '\0' || state == 'Z' || state == 'X' || StatusField(status, "Tgid:") != pid ||
      StatusField(status, "Uid:") != (long long)::getuid() || !Send(0) || !IsRunning()) {
    Close();
    return false;
  }
  return true;
}

void TOrvProcessCloser::Close() {
  if (m_pidfd >= 0) ::close(m_pidfd);
  m_pidfd = -1;
  m_pid = 0;
}

bool TOrvProcessCloser::Send(int signal) {
  if (m_pid <= 0) {
    errno = ESRCH;
    return false;
  }
  if (m_pidfd >= 0) return PidfdSendSignal(m_pidfd, signal) == 0;
  return ::kill(pid_t(m_pid), signal) == 0;
}

bool TOrvProcessCloser::Request(TRequest request) { return Send(SignalFor(request)); }

bool TOrvProcessCloser::IsRunning() const {
  if (m_pid <= 0) return false;
  if (m_pidfd >= 0) {
    // A pidfd turns readable when its process ends, zombie or not.
    pollfd p{m_pidfd, POLLIN, 0};
    int rc = 0;
    // A signal arriving during the call says nothing about the process.
    while ((rc = ::poll(&p, 1, 0)) < 0 && errno == EINTR) {
    }
    return rc == 0;
  }
  const char state = ProcessState(m_pid);
  return state != '\0' && state != 'Z' && state != 'X';
}

bool TOrvProcessCloser::Terminate() {
  if (!IsRunning()) return false;
  return Send(SIGKILL);
}
