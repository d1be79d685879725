// The compiled-resource reader on arbitrary bytes: a file is read or refused
// with its name; what it reads holds no more data than the file, and every
// icon converts or is refused with the file's name.
#include "OrvFuzz.h"

#include "Core/Platform/OrvResourceFile.h"

#include <cstdint>

bool OrvFuzzOne(const QByteArray& input) {
  const QString name = QStringLiteral("fuzz.res");
  const TOrvResourceFile res = TOrvResourceFile::ReadBytes(input, name);
  if (!res.IsValid()) {
    if (!res.ErrorText().contains(name)) OrvFuzzFail("a refused file without its name", res.ErrorText(), input);
    return false;
  }
  qint64 total = 0;
  for (const TOrvResourceEntry& entry : res.Resources()) total += entry.data.size();
  if (total > input.size()) OrvFuzzFail("more data read than the file holds", QString::number(total), input);
  const TOrvResourceId group = TOrvResourceId::Ordinal(TOrvResourceFile::kRtGroupIcon);
  for (const TOrvResourceEntry& entry : res.Resources()) {
    QByteArray ico;
    QString error;
    const bool ok =
        entry.type.Matches(group) ? res.IconGroupToIco(entry, ico, &error) : res.IconToIco(entry, ico, &error);
    if (!ok && !error.contains(name)) OrvFuzzFail("a refused icon without the file's name", error, input);
  }
  QString text;
  res.ManifestText(QStringLiteral("1"), text);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  OrvFuzzOne(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  return 0;
}
