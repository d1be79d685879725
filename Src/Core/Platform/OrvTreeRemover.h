#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

#include <functional>

// Removes what lies below a folder without ever following a symbolic link:
// a link is removed as an entry, its target is kept, so a link cannot lead
// the removal out of the tree. Folders are opened relative to their parent
// (openat with O_NOFOLLOW), so swapping a folder for a link meanwhile does
// not redirect it either. The first entry that cannot be removed ends the
// walk; Failure() names it.
class ORVPLATFORM_EXPORT TOrvTreeRemover {
public:
  enum TEvent : int {
    teDeletingFile,    // path of the file or link about to be deleted
    teEnteringFolder,  // path of the subfolder about to be emptied
    teRemovingFolder,  // path of the emptied subfolder about to be removed
  };
  struct TFailure {
    QString path;
    int errorCode = 0;  // errno
    bool isFolder = false;
  };

  // Called for each step, for the log.
  std::function<void(TEvent event, const QString& path)> onEvent;
  // Called when a subfolder removal failed and is retried after the wait.
  std::function<void(const QString& path, int errorCode)> onRetry;
  // The waits; answers False when the run was stopped meanwhile, which ends the walk.
  std::function<bool(int milliseconds)> sleep;

  // Files (and folders, before they are entered) lose their attributes first,
  // so read-only entries go too. Without it a read-only file is refused with
  // EACCES, as the Windows call refuses it.
  bool clearAttributes = false;
  // Waits this long before each subfolder removal (0: none).
  int delayMs = 0;
  // The wait before a failed subfolder removal is tried once more.
  int retryWaitMs = 1000;
  // The wait after the second attempt failed.
  int afterRetryWaitMs = 100;

  // Empties folder and keeps it. False on the first failure or a stop.
  bool RemoveContents(const QString& folder);
  const TFailure& Failure() const { return m_failure; }
  bool Stopped() const { return m_stopped; }

  // rmdir of one folder (a link is not followed: ENOTDIR); 0 or errno.
  static int RemoveFolder(const QString& folder);
  // unlink; 0 or errno.
  static int RemoveFile(const QString& path);
  // True for an entry of any kind, a dangling link included.
  static bool EntryExists(const QString& path);
  static bool IsLink(const QString& path);

private:
  bool EmptyAt(int dirFd, const QString& path);
  bool Wait(int milliseconds);
  bool Fail(const QString& path, int errorCode, bool isFolder);

  TFailure m_failure;
  bool m_stopped = false;
};
