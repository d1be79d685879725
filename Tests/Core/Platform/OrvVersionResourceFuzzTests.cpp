// The version reader over deterministic mutations of a small PE image: every
// mutant is read or refused with a message, and nothing is read out of bounds.
#include "Core/Platform/OrvVersionResource.h"

#include "OrvByteMutator.h"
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
      const QByteArray mutant = OrvMutateBytes(seed, rng, QByteArrayView(interesting, sizeof interesting), 5, hot);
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
