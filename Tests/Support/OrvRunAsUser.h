#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Runs body as an ordinary user and returns its result (0 for success, else an
// error code). Root passes every permission check, so as root the paths are
// handed to "nobody" and body runs in a child process under that user; what
// body checks must therefore be folded into its result.
inline int OrvRunAsUser(const QString& root, const QStringList& paths, const std::function<int()>& body) {
  if (::geteuid() != 0) return body();
  constexpr uid_t kNobody = 65534;
  for (const QString& path : QStringList{root} + paths)
    if (::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) return errno;
  const pid_t child = ::fork();
  if (child < 0) return errno;
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(250);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
