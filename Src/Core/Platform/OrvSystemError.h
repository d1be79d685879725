#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

class ORVPLATFORM_EXPORT TOrvSystemError {
public:
  // The system's text for an error code (errno), e.g. "No such file or directory".
  static QString Text(int errorCode);
  // Writes every byte to the descriptor, retrying short writes; False with the system's reason
  // ("No space left on device", "File too large"), which Qt's buffered writes lose.
  static bool WriteAll(int fd, const char* data, qint64 size, QString* why);
};
