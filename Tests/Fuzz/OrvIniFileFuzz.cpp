// The INI reader on arbitrary bytes: a file decodes or is refused with a
// message; what it reads lists every entry it holds, writes back lines that
// read the same, and takes a value that then reads as written.
#include "OrvFuzz.h"

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvIniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QString Describe(const QList<TPelmarkIniFile::TLine>& lines) {
  QString out;
  for (const auto& line : lines) out += QStringLiteral("%1|%2|%3\n").arg(int(line.kind)).arg(line.name, line.value);
  return out;
}

}  // namespace

bool OrvFuzzOne(const QByteArray& input) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("f.ini"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
      OrvFuzzFail("cannot write the input file", path, input);
  }
  TPelmarkIniFile ini(path);
  try {
    ini.Load();
  } catch (const EFailAction& e) {
    if (e.Message().isEmpty()) OrvFuzzFail("a refused file without a message", {}, input);
    return false;
  }
  for (const QString& section : ini.SectionNames())
    for (const auto& [key, value] : ini.SectionEntries(section))
      if (!ini.Value(section, key)) OrvFuzzFail("a listed key does not read", section + QLatin1Char('/') + key, input);

  const QString text = ini.Text();
  TPelmarkIniFile again(path);
  again.SetText(text);
  if (Describe(again.Lines()) != Describe(ini.Lines()))
    OrvFuzzFail("the written text reads differently",
                Describe(ini.Lines()) + QStringLiteral("---\n") + Describe(again.Lines()), input);

  ini.SetValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("v=1;x"));
  TPelmarkIniFile edited(path);
  edited.SetText(ini.Text());
  if (edited.Value(QStringLiteral("Fuzz"), QStringLiteral("Key")) != QStringLiteral("v=1;x"))
    OrvFuzzFail("a written value does not read back", ini.Text(), input);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
