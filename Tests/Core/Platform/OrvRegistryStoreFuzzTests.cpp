// The export-format reader over deterministic mutations of a small file: it
// answers or refuses every one, and never reads out of bounds.
#include "Core/Platform/OrvRegistryStore.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(RegistryStoreFuzz, MutatedFilesAreParsedOrRefusedWithALine) {
  // The seed holds a default value, a dword, hex data continued on a second line, an escaped
  // string, a key deletion and a value deletion, so edits can hit each of these forms.
  const QByteArray seed =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A\\B]\r\n@=\"x\"\r\n"
      "\"D\"=dword:0000000a\r\n\"H\"=hex(7):61,00,00,00,\\\r\n  00,00\r\n\"S\"=\"a\\\\b\"\r\n"
      "[-HKEY_CURRENT_USER\\A\\C]\r\n\"Z\"=-\r\n";
  const QByteArray alphabet = "[]\\\"=:,-@;\r\n hex()dword0fF\xFF\xFE\x00";
  // A fixed seed and plain modulo give the same mutations on every run.
  std::mt19937 rng(20240607);
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    QByteArray bytes = seed;
    const int edits = 1 + int(rng() % 6);
    // A removal or a cut at 0 can empty the text, and the modulo by its size would then divide by
    // zero.
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
      const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
      switch (rng() % 4) {
        case 0: bytes[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: bytes.remove(at, 1 + qsizetype(rng() % 8)); break;
        case 2: bytes.insert(at, alphabet[rng() % alphabet.size()]); break;
        default: bytes.truncate(at); break;
      }
    }
    QString error;
    if (!TOrvRegistryStore::ParseText(bytes, QStringLiteral("HKEY_CURRENT_USER"), &error)) {
      ++refused;
      EXPECT_TRUE(error.startsWith(QLatin1String("line "))) << error.toStdString();
    }
  }
  // Keeps the message check above from passing unused, should nothing be refused.
  EXPECT_GT(refused, 0);
}

}  // namespace
