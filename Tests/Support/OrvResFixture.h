#pragma once

// Compiled resource files made for real: a resource script compiled by
// windres of binutils-mingw-w64-x86-64 into a .res file, and the icons it
// takes, written byte by byte.
#include "OrvPeWriter.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace OrvRes {

using OrvPe::PutU16;
using OrvPe::PutU32;

// A 32-bit icon image as an icon resource holds it: the DIB header (height
// doubled for the mask), the pixels of one colour, the mask.
inline QByteArray IconImage(int size, quint32 argb) {
  QByteArray out;
  PutU32(out, 40);
  PutU32(out, quint32(size));
  PutU32(out, quint32(size * 2));
  PutU16(out, 1);
  PutU16(out, 32);
  for (int i = 0; i < 6; ++i) PutU32(out, 0);
  for (int i = 0; i < size * size; ++i) PutU32(out, argb);
  out.append(QByteArray(size * ((size + 31) / 32) * 4, '\0'));
  return out;
}

// An .ico file of images of these sizes, each its own colour.
inline QByteArray IcoFile(const QList<int>& sizes) {
  QByteArray head, body;
  PutU16(head, 0);
  PutU16(head, 1);
  PutU16(head, quint16(sizes.size()));
  quint32 offset = 6 + 16 * quint32(sizes.size());
  for (int i = 0; i < sizes.size(); ++i) {
    const QByteArray image = IconImage(sizes[i], 0xFF102030u + quint32(i) * 0x00202020u);
    head.append(char(sizes[i]));
    head.append(char(sizes[i]));
    head.append('\0');
    head.append('\0');
    PutU16(head, 1);
    PutU16(head, 32);
    PutU32(head, quint32(image.size()));
    PutU32(head, offset);
    offset += quint32(image.size());
    body.append(image);
  }
  return head + body;
}

inline QString Tool(const char* name) {
  const QString path = QStandardPaths::findExecutable(QLatin1String(name));
  if (path.isEmpty()) ADD_FAILURE() << name << " is missing: install binutils-mingw-w64-x86-64 and cpp (scripts/setup.sh)";
  return path;
}

// Writes the script beside the files it names and compiles it to resName in the tree's root.
inline bool Compile(TOrvTempTree& tree, const QByteArray& script, const QString& resName) {
  const QString windres = Tool("x86_64-w64-mingw32-windres");
  const QString cpp = Tool("cpp");
  if (windres.isEmpty() || cpp.isEmpty()) return false;
  tree.Add("script.rc", script);
  QProcess p;
  p.setWorkingDirectory(tree.Path());
  p.start(windres, {"--preprocessor=" + cpp, "-O", "res", "-i", "script.rc", "-o", resName});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << "windres: " << p.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

inline const char* kManifest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "  <description>Caf\xC3\xA9</description>\n"
    "</assembly>\n";

}  // namespace OrvRes
