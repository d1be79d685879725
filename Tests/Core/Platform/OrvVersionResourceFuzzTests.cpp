// The version reader over deterministic mutations of a small PE image: every
// mutant is read or refused with a message, and nothing is read out of bounds.
#include "Core/Platform/OrvVersionResource.h"

#include "OrvPeWriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(VersionResourceFuzz, MutatedImagesAreReadOrRefusedWithAMessage) {
  OrvPe::TVersionFields fields;
  fields.tables = {{0x0409, 1200, {{"CompanyName", "Makers"}, {"FileVersion", "1.2"}}},
                   {0x0407, 1252, {{"ProductName", "Produkt"}}}};
  fields.translations = {{0x0407, 1252}, {0x0409, 1200}};
  for (bool pe32Plus : {false, true}) {
    const QByteArray seed = OrvPe::Image(fields, pe32Plus);
    // The headers and the resource section, where a change means something.
    const quint32 hot = quint32(OrvPe::kFileAlign + 0x58 + OrvPe::VersionBlock(fields).size());
    const char interesting[] = {'\0', '\x01', '\x04', '\x10', '\x7F', '\x80', '\xFF'};
    std::mt19937 rng(pe32Plus ? 7321 : 1237);
    int read = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
      QByteArray bytes = seed;
      const int edits = 1 + int(rng() % 5);
      for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % std::min<quint32>(hot, quint32(bytes.size())));
        switch (rng() % 5) {
          case 0: bytes[at] = char(rng()); break;
          case 1: bytes[at] = interesting[rng() % sizeof interesting]; break;
          case 2: bytes[at] = char(bytes[at] ^ (1 << (rng() % 8))); break;
          case 3: bytes.remove(at, 1 + qsizetype(rng() % 16)); break;
          default: bytes.truncate(at); break;
        }
      }
      // An exact-size copy, so an overread lands outside the allocation.
      const QByteArray mutant(bytes.constData(), bytes.size());
      const TOrvVersionInfo info = TOrvVersionInfo::ReadImage(mutant, "m.exe");
      if (info.HasVersionResource()) {
        ++read;
        EXPECT_TRUE(info.ErrorText().isEmpty());
      } else {
        ++refused;
        EXPECT_TRUE(info.ErrorText().contains("m.exe")) << info.ErrorText().toStdString();
      }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
  }
}

}  // namespace
