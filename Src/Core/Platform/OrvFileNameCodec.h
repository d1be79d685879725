#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringView>

// File names as the system holds them: bytes. Valid UTF-8 decodes as
// usual; each byte that is not part of it becomes the lone surrogate
// U+DC00 + byte (as Python's "surrogateescape" does), so that encoding gives
// back the very bytes and a listed name names a file that exists. Qt's own
// codec would put U+FFFD there, a name no file has.
ORVPLATFORM_EXPORT QString OrvDecodeFileName(QByteArrayView bytes);
ORVPLATFORM_EXPORT QByteArray OrvEncodeFileName(QStringView name);
// The name as a person reads it: escaped bytes shown as U+FFFD.
ORVPLATFORM_EXPORT QString OrvDisplayFileName(const QString& name);

// Qt's file classes encode a name with Qt's codec, so they miss a file whose
// name is not UTF-8; these ask the system by the real bytes instead.
class ORVPLATFORM_EXPORT TOrvPathInfo {
public:
  explicit TOrvPathInfo(const QString& path);

  // Links are followed, as QFileInfo does; a dangling link does not exist.
  bool Exists() const { return m_exists; }
  bool IsDir() const { return m_exists && m_isDir; }
  // A regular file.
  bool IsFile() const { return m_exists && m_isFile; }
  bool IsSymLink() const { return m_isSymLink; }
  qint64 Size() const { return m_size; }

private:
  bool m_exists = false;
  bool m_isDir = false;
  bool m_isFile = false;
  bool m_isSymLink = false;
  qint64 m_size = 0;
};

// Creates the folder and its missing parents. False with errno set when it cannot.
ORVPLATFORM_EXPORT bool OrvMakePath(const QString& folder);
// The absolute path with links resolved; empty when it does not exist.
ORVPLATFORM_EXPORT QString OrvCanonicalPath(const QString& path);
// Opens file by the path's real bytes (the descriptor is the file's to close);
// False with the system's reason in error when it cannot. file.fileName() stays empty.
ORVPLATFORM_EXPORT bool OrvOpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode,
                                    QString* error = nullptr);
