// The compiled-resource reader over deterministic mutations of a real .res
// file: every mutant is read or refused with its name, and what is read
// converts or refuses without reading past what the file holds.
#include "Core/Platform/OrvResourceFile.h"

#include "OrvByteMutator.h"
#include "OrvResFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ResourceFileFuzz, MutatedFilesAreReadOrRefusedWithTheirName) {
  TOrvTempTree tree;
  tree.Add("two.ico", OrvRes::IcoFile({16, 32}));
  tree.Add("app.manifest", OrvRes::kManifest);
  ASSERT_TRUE(OrvRes::Compile(tree, "MAINICON ICON \"two.ico\"\n1 24 \"app.manifest\"\n", "App.res"));
  const QByteArray seed = tree.Read("App.res");
  const char interesting[] = {'\0', '\x01', '\x03', '\x0E', '\x18', '\x20', '\x7F', '\x80', '\xFF'};
  std::mt19937 rng(4242);
  int read = 0;
  int refused = 0;
  for (int round = 0; round < 4000; ++round) {
    // Headers and the group directory sit in the first bytes and after each image: hit everywhere.
    const QByteArray mutant = OrvMutateBytes(seed, rng, QByteArrayView(interesting, sizeof interesting), 4);
    const TOrvResourceFile res = TOrvResourceFile::ReadBytes(mutant, "m.res");
    if (!res.IsValid()) {
      ++refused;
      EXPECT_TRUE(res.ErrorText().contains("m.res")) << res.ErrorText().toStdString();
      continue;
    }
    ++read;
    qint64 total = 0;
    for (const TOrvResourceEntry& entry : res.Resources()) total += entry.data.size();
    EXPECT_LE(total, mutant.size());
    for (const TOrvResourceEntry& entry : res.Resources()) {
      QByteArray ico;
      QString error;
      const bool ok = entry.type.Matches(TOrvResourceId::Ordinal(TOrvResourceFile::kRtGroupIcon))
                          ? res.IconGroupToIco(entry, ico, &error)
                          : res.IconToIco(entry, ico, &error);
      if (ok)
        EXPECT_LE(ico.size(), 6 + 16 * 0xFFFF + mutant.size());
      else
        EXPECT_TRUE(error.contains("m.res")) << error.toStdString();
    }
    QString text;
    res.ManifestText("1", text);
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
