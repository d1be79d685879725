#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>
#include <QtGlobal>

// Asks a process of the current user to end, the Linux way: a close request
// is SIGHUP (its window or terminal goes away), a quit request SIGTERM, and
// terminating is SIGKILL. The process is held through a pidfd from Open on, so
// a signal never reaches another process that reused the id.
class ORVPLATFORM_EXPORT TOrvProcessCloser {
public:
  enum TRequest : int { crClose, crQuit };

  TOrvProcessCloser() = default;
  ~TOrvProcessCloser();
  TOrvProcessCloser(const TOrvProcessCloser&) = delete;
  TOrvProcessCloser& operator=(const TOrvProcessCloser&) = delete;

  static int SignalFor(TRequest request);

  // Takes hold of a running process that belongs to the current user. False
  // for ids of 1 or less, this very process, ids of threads rather than
  // processes, ended processes (zombies too) and other users' processes.
  bool Open(qint64 pid);
  void Close();
  bool IsOpen() const { return m_pid > 0; }
  qint64 ProcessId() const { return m_pid; }

  // False with errno when the signal could not be sent.
  bool Request(TRequest request);
  // True until the process has ended.
  bool IsRunning() const;
  bool Terminate();

private:
  bool Send(int signal);

  qint64 m_pid = 0;
  int m_pidfd = -1;  // -1 on kernels without pidfds: signals then go by id
};
