#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

// A machine-wide named mutex or an exclusive lock file, held through an
// advisory lock (flock) that the system drops when the holding process dies.
// Acquisition never blocks: callers poll TryAcquire with their own
// stop-aware wait.
class ORVPLATFORM_EXPORT TOrvNamedLock {
public:
  enum TResult : int { lrAcquired, lrAbandoned, lrBusy, lrNotFound, lrError };

  TOrvNamedLock() = default;
  ~TOrvNamedLock() { Release(); }
  TOrvNamedLock(const TOrvNamedLock&) = delete;
  TOrvNamedLock& operator=(const TOrvNamedLock&) = delete;

  // The folder of the mutex files: $ORV_MUTEX_DIR, else /tmp/orvanto-mutexes.
  static QString MutexFolder();
  // False with the reason for an empty name or one holding "/", "\" or "..".
  static bool ValidMutexName(const QString& name, QString* why);
  // The file of a mutex, its name escaped so that it stays in the folder.
  static QString MutexFile(const QString& name);

  // Opens the mutex (lrNotFound when it does not exist and create is False).
  TResult OpenMutex(const QString& name, bool create, QString* error);
  // Opens the lock file for writing (lrNotFound when it is missing and
  // create is False); a missing folder is an error.
  TResult OpenFile(const QString& path, bool create, QString* error);
  // One attempt: lrAcquired, lrAbandoned (a mutex whose holder died holding
  // it, now owned), lrBusy or lrError.
  TResult TryAcquire(QString* error);
  bool IsOpen() const { return m_fd >= 0; }
  bool Held() const { return m_held; }
  // Gives up the lock and the handle; a lock file may be removed first.
  void Release(bool removeFile = false);

private:
  int m_fd = -1;
  bool m_held = false;
  bool m_isMutex = false;
  QString m_path;
};
