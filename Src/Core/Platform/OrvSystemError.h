#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

class ORVPLATFORM_EXPORT TOrvSystemError {
public:
  // The system's text for an error code (errno), e.g. "No such file or directory".
  static QString Text(int errorCode);
};
