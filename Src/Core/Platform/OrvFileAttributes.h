#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>
#include <QtGlobal>

// DOS-style file attributes on Linux. Read-only maps to the write permission
// bits; hidden, system and archive live in the extended attribute
// user.DOSATTRIB (hex text "0x20", as other Linux tools keep DOS attributes);
// where extended attributes are not supported, hidden falls back to a leading dot.
enum TOrvFileAttribute : quint32 {
  faReadOnly = 0x01,
  faHidden = 0x02,
  faSystem = 0x04,
  faDirectory = 0x10,
  faArchive = 0x20,
  faNormal = 0x80,  // no other attribute set
};

// The extended attribute holding hidden, system and archive; copies carry it along.
inline constexpr char kOrvDosAttributeName[] = "user.DOSATTRIB";

class ORVPLATFORM_EXPORT TOrvFileAttributes {
public:
  // The attributes, or -1 with errorCode (errno) set when the file cannot be read.
  static qint64 Get(const QString& path, int* errorCode = nullptr);
  // Sets exactly these attributes (faNormal clears them all). False with errorCode.
  static bool Set(const QString& path, quint32 attributes, int* errorCode = nullptr);
  static bool IsReadOnly(const QString& path);
};
