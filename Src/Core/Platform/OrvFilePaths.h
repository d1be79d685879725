#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QString>

// A file spec cut into its folder part and its file-name mask. A spec
// without a folder part names entries of the working folder.
struct ORVPLATFORM_EXPORT TOrvFileSpec {
  QString folder;        // without trailing separators; "/" for the root, "" when there is no folder part
  QString folderPrefix;  // the folder part as written, up to and including its last separator
  QString mask;          // what follows the last separator
  bool hasFolder = false;

  // The folder to list: "." when the file spec has no folder part.
  QString SearchFolder() const;
  // An entry of the folder, in the form the file spec was written in.
  QString EntryPath(const QString& name) const;
};

// Paths as read from project files: "\" is a separator like "/".
class ORVPLATFORM_EXPORT TOrvFilePaths {
public:
  // Turns every "\" into "/".
  static QString FromProject(const QString& path);
  static TOrvFileSpec SplitSpec(const QString& spec);
  // "a" + "b" gives "a/b"; an empty folder gives the name alone; no doubled separator.
  static QString Join(const QString& folder, const QString& name);
  static bool HasWildcards(const QString& text);
  // Separators as "/", runs of them and "." segments collapsed, no trailing separator
  // (the root stays "/"). ".." is kept: links make it unsafe to fold away.
  static QString Normalise(const QString& path);
  static QString WithoutTrailingSeparators(QString path);
};
