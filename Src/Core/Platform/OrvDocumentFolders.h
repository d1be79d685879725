#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

// The user's documents folder and the one all users share, as tools that
// keep per-user and per-machine files under "Documents" expect them. Both
// end with "/", so callers append names directly.
class ORVPLATFORM_EXPORT TOrvDocumentFolders {
public:
  // The XDG documents folder (Qt's DocumentsLocation), ~/Documents when unset.
  static QString UserPath();
  // $ORV_COMMON_DOCUMENTS when set to an absolute path, else DefaultCommonPath().
  static QString CommonPath();
  // /var/lib/orvanto/documents/, beside the machine-wide registry.
  static QString DefaultCommonPath();
};
