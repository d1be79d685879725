#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QDateTime>
#include <QString>

// A file time to the nanosecond, as Linux keeps it.
struct TOrvFileTime {
  qint64 seconds = 0;  // since the epoch, UTC
  qint64 nanoseconds = 0;

  QDateTime ToDateTime() const;  // local time, to the millisecond
  static TOrvFileTime FromDateTime(const QDateTime& moment);
  bool operator==(const TOrvFileTime&) const = default;
};

// Stands in for GetFileTime / SetFileTime on the last-write time. Linux has
// no settable creation time, so only the last-write (modification) time is
// read and written; the access time is left as it is.
class ORVPLATFORM_EXPORT TOrvFileTimes {
public:
  static bool LastWrite(const QString& path, TOrvFileTime& time, int* errorCode = nullptr);
  // Opens the entry first, as the Windows call needs a handle: a file for
  // writing, a folder for reading. A file that cannot be opened for writing
  // fails, as it does there. Links are followed.
  static bool SetLastWrite(const QString& path, const TOrvFileTime& time, bool isFolder, int* errorCode = nullptr);
  // The stamp with its date and/or time of day (local time) taken from moment;
  // the part not replaced keeps its value, down to the nanosecond.
  static TOrvFileTime Combine(const TOrvFileTime& current, const QDateTime& moment, bool replaceDate, bool replaceTime);
};
