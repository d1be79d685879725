#pragma once

#include "Core/Platform/OrvPlatformExport.h"

#include <QByteArray>
#include <QString>

// A file that lives only in memory (memfd), for handing a secret to a child
// process as its standard input: it never reaches a disk, and unlike an
// argument it is not visible to other users in the process list. A child
// opens Path() itself before exec (the process runner's file actions); the
// descriptor is close-on-exec, so no program inherits it.
class ORVPLATFORM_EXPORT TOrvMemoryFile {
public:
  TOrvMemoryFile() = default;
  ~TOrvMemoryFile() { Close(); }
  TOrvMemoryFile(const TOrvMemoryFile&) = delete;
  TOrvMemoryFile& operator=(const TOrvMemoryFile&) = delete;

  // Replaces any earlier file by one holding data; False with the reason
  // (in *error) when the system cannot make it.
  bool Create(const QByteArray& data, QString* error);
  // "/proc/self/fd/N" while open, else empty. Each open of it reads from the
  // start; it names this file only in this process and its children before exec.
  QString Path() const;
  bool IsOpen() const { return m_fd >= 0; }
  void Close();

private:
  int m_fd = -1;
};
