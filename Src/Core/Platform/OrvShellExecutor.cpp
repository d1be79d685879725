/*
 * Turns a verb, a file and a parameter text into an argument vector, spawns it without a shell and
 * lets the caller wait for its end. Start calls BuildCommand, which asks VerbCommand for the
 * command line unless "open" meets an executable file. After a successful spawn a detached thread
 * reaps the process and reports through the shared Child record, which ProcessId and
 * WaitForFinished read. Each Start drops the earlier record first, so after a failed one there is
 * nothing to wait for.
 */
#include "Core/Platform/OrvShellExecutor.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kDefaults[][2] = {
    {"open", "xdg-open %f"},
    {"edit", "xdg-open %f"},
    {"explore", "xdg-open %f"},
    {"print", "lp %p %f"},
};

QString NormalVerb(const QString& verb) {
  const QString v = verb.trimmed().toLower();
  return v.isEmpty() ? QStringLiteral("open") : v;
}

// Only plain words make an environment name.
bool IsWord(const QString& verb) {
  static const QRegularExpression word(QStringLiteral("^[a-z0-9_]+$"));
  return word.match(verb).hasMatch();
}

}  // namespace

// Shared with the thread that reaps the process, which may outlive the executor.
struct TOrvShellExecutor::Child {
  // Set before the reaping thread starts and not changed afterwards, so it is read without the
  // mutex; finished is read and written under it.
  pid_t pid = 0;
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
};

TOrvShellExecutor::TOrvShellExecutor() = default;
TOrvShellExecutor::~TOrvShellExecutor() = default;

QString TOrvShellExecutor::VerbCommand(const QString& verb) {
  const QString v = NormalVerb(verb);
  if (!IsWord(v)) return QString();
  const QByteArray name = "ORV_SHELL_VERB_" + v.toUpper().toLatin1();
  // Set and empty are told apart: a variable that is set to nothing still wins over the default
  // below.
  if (qEnvironmentVariableIsSet(name.constData())) return qEnvironmentVariable(name.constData()).trimmed();
  for (const auto& [key, command] : kDefaults)
    if (v == QLatin1String(key)) return QString::fromLatin1(command);
  return QString();
}

bool TOrvShellExecutor::BuildCommand(const QString& verb, const QString& file, const QString& parameters,
                                     QStringList& argv, QString* error) {
  argv.clear();
  // An absolute path can never be taken for an option of the command.
  const QFileInfo info(file);
  const QString path = info.absoluteFilePath();
  const QStringList params = QProcess::splitCommand(parameters);
  // A folder passes X_OK too, as the right to search it, hence the file test. An executable
  // returns here before ORV_SHELL_VERB_OPEN is looked at.
  if (NormalVerb(verb) == QLatin1String("open") && TOrvPathInfo(path).IsFile() &&
      ::access(OrvEncodeFileName(path).constData(), X_OK) == 0) {
    argv << path << params;
    return true;
  }
  // The command is split before the path goes in, so blanks in the path cannot split it: "view
  // --at=%f" with "/tmp/a b" gives "view" and "--at=/tmp/a b".
  const QStringList words = QProcess::splitCommand(VerbCommand(verb));
  if (words.isEmpty()) {
    if (error) {
      const QString v = NormalVerb(verb);
      *error = QStringLiteral("No command is configured for the shell verb \"%1\"").arg(v);
      if (IsWord(v)) *error += QStringLiteral(" (set ORV_SHELL_VERB_%1)").arg(v.toUpper());
    }
    return false;
  }
  bool fileUsed = false;
  for (const QString& w : words) {
    if (w == QLatin1String("%p")) {
      argv << params;
    } else if (w.contains(QLatin1String("%f"))) {
      argv << QString(w).replace(QLatin1String("%f"), path);
      fileUsed = true;
    } else {
      argv << w;
    }
  }
  if (!fileUsed) argv << path;
  return true;
}

bool TOrvShellExecutor::Start(const QString& verb, const QString& file, const QString& parameters,
                              const QString& workingDir, QString* error) {
  m_child.reset();
  QStringList argv;
  if (!BuildCommand(verb, file, parameters, argv, error)) return false;

  std::vector<QByteArray> encoded;
  for (const QString& a : argv) encoded.push_back(OrvEncodeFileName(a));
  std::vector<char*> args;
  // These pointers borrow the buffers of encoded, which has to live until posix_spawnp returns.
  for (QByteArray& a : encoded) args.push_back(a.data());
  args.push_back(nullptr);
  const QByteArray dir = OrvEncodeFileName(workingDir);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child runs the actions in this order; descriptor 2 copies 1, so 1 must be opened first.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // With an empty folder the child keeps the caller's. A relative file name was already made
  // absolute against the caller's folder, so the change does not affect it.
  if (!dir.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, dir.constData());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session: a Ctrl-C of the build does not reach the opened document.
  sigset_t none;
  // An empty mask and default actions keep signals that this process blocks or ignores from
  // staying so in the child. SIGKILL and SIGSTOP are left out because their action cannot be
  // changed.
  sigemptyset(&none);
  sigset_t all;
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  // The error comes back as the result, not in errno. A command without a slash is looked up in
  // PATH.
  const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = TOrvSystemError::Text(rc);
    return false;
  }

  auto child = std::make_shared<Child>();
  child->pid = pid;
  // The process may outlive the wait; the reaper keeps it from staying a zombie.
  std::thread([child] {
    int status = 0;
    // Only an interrupted wait is repeated; any other error also counts as the end, so a waiter is
    // not left hanging.
    while (::waitpid(child->pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
      std::lock_guard lock(child->mutex);
      child->finished = true;
    }
    child->ended.notify_all();
  }).detach();
  m_child = std::move(child);
  return true;
}

// Keeps its value after the process has ended, so it does not show that the process still runs.
qint64 TOrvShellExecutor::ProcessId() const { return m_child ? m_child->pid : 0; }

bool TOrvShellExecutor::WaitForFinished(int milliseconds) {
  if (!m_child) return true;
  std::unique_lock lock(m_child->mutex);
  // The flag is tested before the first wait, so an end that came earlier is seen at once, and 0
  // milliseconds merely polls.
  return m_child->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_child->finished; });
}
