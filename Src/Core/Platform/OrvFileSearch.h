#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QList>
#include <QString>

struct TOrvFoundEntry {
  QString name;  // the entry's name inside the folder
  bool isDirectory = false;
};

// Wildcard search of one folder: "*" any run of characters, "?" one character,
// compared case-sensitively (Linux names). Hidden entries are included; "." and ".." are not.
class ORVPLATFORM_EXPORT TOrvFileSearch {
public:
  // Matching entries sorted by name; an unreadable or missing folder gives an
  // empty list and sets errorCode (errno), else errorCode is 0.
  static QList<TOrvFoundEntry> Find(const QString& folder, const QString& mask, int* errorCode = nullptr);
  static bool Matches(const QString& name, const QString& mask);
  static bool HasWildcards(const QString& text);
};
