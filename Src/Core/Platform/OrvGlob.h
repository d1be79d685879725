#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A file-name mask: "*" any run of characters, "?" one character (a whole
// UTF-8 sequence), compared case-sensitively as Linux names are. As on
// Windows, a mask ending in ".*" also takes names without that extension.
class ORVPLATFORM_EXPORT TOrvNameMask {
public:
  explicit TOrvNameMask(const QString& mask = QStringLiteral("*"));
  bool Matches(const char* utf8Name) const;
  bool Matches(const QString& name) const;
  bool MatchesAll() const { return m_all; }

private:
  QByteArray m_mask;
  bool m_all = false;
};

// A relative-path pattern: masks per segment and "**" for any number of
// folders; "\" is a separator, "." segments are dropped and a trailing
// separator stands for everything below. Matching runs the pattern as a set
// of positions over the path, so its cost grows with the path, not with the
// pattern's "**" count, and nothing recurses.
class ORVPLATFORM_EXPORT TOrvGlob {
public:
  explicit TOrvGlob(const QString& pattern = {});

  // The pattern's segments after the rules above (repeated "**" collapsed).
  const QStringList& Segments() const { return m_segments; }
  bool Matches(const QStringList& pathSegments) const;
  bool Matches(const QString& relativePath) const;
  // Whether an entry somewhere below the folder could match.
  bool CanMatchBelow(const QStringList& folderSegments) const;

  // A relative path as segments, by the same rules as a pattern.
  static QStringList SplitPath(const QString& path);

private:
  // The positions reached after the path; empty when none is.
  std::vector<int> Run(const QStringList& path) const;

  QStringList m_segments;
  std::vector<TOrvNameMask> m_masks;
  std::vector<bool> m_anyDepth;
};
