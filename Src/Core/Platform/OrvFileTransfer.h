#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

#include <atomic>
#include <cerrno>
#include <functional>

// Called after each chunk with the bytes done and the file's size.
using TOrvTransferProgress = std::function<void(qint64 transferred, qint64 total)>;

// The code of a copy whose source changed (size or modification time) while it
// was read, or gave fewer bytes than its size at open: "Device or resource busy".
inline constexpr int kOrvSourceChangedError = EBUSY;

// Copies and moves with progress and a cancel flag. A copy is written to a
// temporary file beside the target and put in place only when complete, so a
// failed or cancelled copy never leaves a partly written target.
class ORVPLATFORM_EXPORT TOrvFileTransfer {
public:
  // failIfExists: an existing target fails with EEXIST. A read-only existing
  // target fails with EACCES. Mode bits and modification time are kept.
  // cancel (may be null): when it becomes true the copy stops with ECANCELED.
  // A source that changes during the copy fails it with kOrvSourceChangedError.
  static bool Copy(const QString& source, const QString& target, bool failIfExists,
                   const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode);
  // As Copy, for a target the caller knows is absent (a folder it has just
  // created): the copy is written in place, created with O_EXCL, which saves
  // the temporary file and the final link. A failed or cancelled copy removes
  // what it wrote. Should the target exist after all, this is Copy.
  static bool CopyNew(const QString& source, const QString& target, bool failIfExists,
                      const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode);
  // Rename, or copy and delete across file systems. Without replaceExisting an
  // existing target fails with EEXIST.
  static bool Move(const QString& source, const QString& target, bool replaceExisting,
                   const TOrvTransferProgress& progress, const std::atomic<bool>* cancel, int& errorCode);
};
