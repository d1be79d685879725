// The compiled-resource reader over .res files windres made, whole, cut and forged.
#include "Core/Platform/OrvResourceFile.h"

#include "OrvResFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Compiles the three resources into App.res inside a temporary tree before each test. The ASSERT
// in SetUp is fatal, so when the compile fails gtest skips the test body and no test reads a file
// that was never made.
class ResourceFile : public testing::Test {
protected:
  void SetUp() override {
    tree.Add("two.ico", OrvRes::IcoFile({16, 32}));
    // A bare icon image with no .ico header around it. The script stores it under the numeric type
    // 3, so it becomes a lone icon resource that no group refers to.
    tree.Add("image.bin", OrvRes::IconImage(48, 0xFF00FF00u));
    tree.Add("app.manifest", OrvRes::kManifest);
    ASSERT_TRUE(OrvRes::Compile(tree,
                                "MAINICON ICON \"two.ico\"\n"
                                "OTHER 3 \"image.bin\"\n"
                                "1 24 \"app.manifest\"\n",
                                "App.res"));
  }
  TOrvTempTree tree;
};

TEST_F(ResourceFile, FindsResourcesByTypeAndNameWhateverTheCase) {
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("App.res"));
  ASSERT_TRUE(res.IsValid()) << res.ErrorText().toStdString();
  // Two icons of the group, its directory, the single icon, the manifest.
  EXPECT_EQ(res.Resources().size(), 5);
  EXPECT_NE(res.Find(TOrvResourceFile::kRtGroupIcon, "mainicon"), nullptr);
  EXPECT_NE(res.Find(TOrvResourceFile::kRtIcon, "Other"), nullptr);
  EXPECT_NE(res.Find(TOrvResourceFile::kRtManifest, "1"), nullptr);
  // A name that is a number can be asked for as "1" or in the resource-script form "#1"; both must
  // reach the same entry.
  EXPECT_NE(res.Find(TOrvResourceFile::kRtManifest, "#1"), nullptr);
  EXPECT_EQ(res.Find(TOrvResourceFile::kRtIcon, "MAINICON"), nullptr);  // it is a group
  EXPECT_EQ(res.Find(TOrvResourceFile::kRtManifest, "2"), nullptr);
}

TEST_F(ResourceFile, AnIconGroupSavesAsTheIcoFileItCameFrom) {
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("App.res"));
  QByteArray ico;
  QString error;
  ASSERT_TRUE(res.IconGroupToIco(*res.Find(TOrvResourceFile::kRtGroupIcon, "MAINICON"), ico, &error))
      << error.toStdString();
  // Byte equality covers the whole rebuild. A compiled group names its images by resource id where
  // an .ico holds file offsets, so the reader has to collect the images, lay them out in order and
  // compute each offset again.
  EXPECT_EQ(ico, tree.Read("two.ico"));
}

TEST_F(ResourceFile, ASingleIconSavesAsAnIcoOfOneImage) {
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("App.res"));
  QByteArray ico;
  QString error;
  ASSERT_TRUE(res.IconToIco(*res.Find(TOrvResourceFile::kRtIcon, "OTHER"), ico, &error)) << error.toStdString();
  // What an .ico of that one image holds, header for header.
  QByteArray expected;
  // The first three words are the 6-byte .ico header: reserved, type 1 for icons, one image. The
  // 16-byte directory entry follows: width, height, colour count, reserved, planes, bits per
  // pixel, data size and data offset.
  OrvRes::PutU16(expected, 0);
  OrvRes::PutU16(expected, 1);
  OrvRes::PutU16(expected, 1);
  expected.append(char(48)).append(char(48)).append('\0').append('\0');
  OrvRes::PutU16(expected, 1);
  OrvRes::PutU16(expected, 32);
  OrvRes::PutU32(expected, quint32(tree.Read("image.bin").size()));
  // The image starts right after the header and its single entry, 6 + 16 = 22.
  OrvRes::PutU32(expected, 22);
  EXPECT_EQ(ico, expected + tree.Read("image.bin"));
}

TEST_F(ResourceFile, TheManifestTextIsTheFilesUtf8) {
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("App.res"));
  QString text;
  ASSERT_TRUE(res.ManifestText("1", text));
  EXPECT_EQ(text, QString::fromUtf8(OrvRes::kManifest));
  // The manifest was stored under the name 1, so asking for 2 has to give false and not fall back
  // to the one that exists.
  EXPECT_FALSE(res.ManifestText("2", text));
}

TEST_F(ResourceFile, AGroupNamingAMissingIconIsRefused) {
  // The group alone, its icons left out.
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("App.res"));
  const TOrvResourceEntry group = *res.Find(TOrvResourceFile::kRtGroupIcon, "MAINICON");
  // Zero bytes count as a valid file with no resources. The group was copied out of App.res with
  // its own data, so here its directory can be parsed but neither of its icon ids can be found.
  TOrvResourceFile alone = TOrvResourceFile::ReadBytes(QByteArray(), "alone.res");
  ASSERT_TRUE(alone.IsValid());
  QByteArray ico;
  QString error;
  EXPECT_FALSE(alone.IconGroupToIco(group, ico, &error));
  EXPECT_TRUE(error.contains("alone.res")) << error.toStdString();
  EXPECT_TRUE(error.contains("which the file does not hold")) << error.toStdString();
}

// One place to cut App.res. Keeping 5 bytes ends inside the first 32-byte header, keeping 40
// leaves only 8 bytes of the second entry, and -9 drops more than the three bytes of padding that
// could follow the last data.
struct CutCase {
  const char* name;
  int keep;  // bytes kept; negative: from the end
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class ResourceFileCut : public ResourceFile, public testing::WithParamInterface<CutCase> {};

TEST_P(ResourceFileCut, ACutFileIsReportedWithItsName) {
  QByteArray bytes = tree.Read("App.res");
  // A negative count is added to the size: with 1000 bytes, -9 keeps 991.
  const int keep = GetParam().keep < 0 ? int(bytes.size()) + GetParam().keep : GetParam().keep;
  tree.Add("cut.res", bytes.left(keep));
  const TOrvResourceFile res = TOrvResourceFile::ReadFile(tree.Path("cut.res"));
  EXPECT_FALSE(res.IsValid());
  EXPECT_EQ(res.Status(), TOrvResourceFile::rsMalformed);
  EXPECT_TRUE(res.ErrorText().contains(tree.Path("cut.res"))) << res.ErrorText().toStdString();
  // Entries that were whole before the cut are not handed out either: a malformed file yields no
  // resources at all.
  EXPECT_TRUE(res.Resources().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResourceFileCut,
                         testing::Values(CutCase{"InsideTheFirstHeader", 5}, CutCase{"InsideASecondHeader", 40},
                                         CutCase{"InsideTheLastData", -9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceFileForged, SizesThatPointPastTheEndAreRefused) {
  // An empty first entry, then one whose data size claims far more than the file holds.
  QByteArray bytes;
  // These eight values make the 32-byte empty entry that opens a .res file: data size 0, header
  // size 32, type and name both ordinal 0, then 16 zero bytes. The later cases reuse it so that
  // the reader gets as far as the second entry.
  for (quint32 v : {0u, 32u, 0xFFFFu, 0xFFFFu, 0u, 0u, 0u, 0u}) OrvRes::PutU32(bytes, v);
  const QByteArray empty = bytes;
  // Adding the 32-byte header to this size gives 2147483664, past the largest signed 32-bit value,
  // so a bounds check done in int would overflow instead of refusing.
  OrvRes::PutU32(bytes, 0x7FFFFFF0u);  // data size
  OrvRes::PutU32(bytes, 32u);
  OrvRes::PutU32(bytes, 0x0018FFFFu);  // type 24
  OrvRes::PutU32(bytes, 0x0001FFFFu);  // name 1
  for (int i = 0; i < 4; ++i) OrvRes::PutU32(bytes, 0);
  const TOrvResourceFile forged = TOrvResourceFile::ReadBytes(bytes + "abcd", "forged.res");
  EXPECT_FALSE(forged.IsValid());
  EXPECT_TRUE(forged.ErrorText().contains("forged.res")) << forged.ErrorText().toStdString();

  QByteArray headerTooBig = empty;
  OrvRes::PutU32(headerTooBig, 0);
  // Entry offset 32 plus this header size wraps to 16 in 32-bit arithmetic, which would look like
  // a position inside the file.
  OrvRes::PutU32(headerTooBig, 0xFFFFFFF0u);
  headerTooBig.append(QByteArray(24, '\0'));
  EXPECT_FALSE(TOrvResourceFile::ReadBytes(headerTooBig, "h.res").IsValid());

  // A name that never ends inside its header.
  QByteArray endless = empty;
  OrvRes::PutU32(endless, 0);
  OrvRes::PutU32(endless, 32);
  // The 24 bytes after the two sizes are twelve UTF-16 units of 0x4141. None is 0xFFFF, so the
  // type is read as text, and none is zero, so that text has no end within the header.
  endless.append(QByteArray(24, 'A'));
  EXPECT_FALSE(TOrvResourceFile::ReadBytes(endless, "n.res").IsValid());

  const TOrvResourceFile missing = TOrvResourceFile::ReadFile("/nonexistent/x.res");
  // A file that cannot be opened has its own status, apart from the malformed one.
  EXPECT_EQ(missing.Status(), TOrvResourceFile::rsCannotOpen);
  EXPECT_TRUE(missing.ErrorText().contains("/nonexistent/x.res"));
}

TEST(ResourceFileForged, AForgedIconGroupIsRefusedNotReadPast) {
  struct Case {
    const char* name;
    QByteArray group;
  };
  QByteArray many;
  OrvRes::PutU16(many, 0);
  OrvRes::PutU16(many, 1);
  // A compiled group takes 6 bytes plus 14 for each entry, so 500 entries would need 7006 bytes
  // while this one has room for a single entry.
  OrvRes::PutU16(many, 500);  // 500 entries in 20 bytes
  many.append(QByteArray(14, '\0'));
  QByteArray notIcons;
  OrvRes::PutU16(notIcons, 0);
  OrvRes::PutU16(notIcons, 2);  // cursors
  // With a count of 0 the length is right for a directory, which leaves the type word as the
  // reason to refuse it.
  OrvRes::PutU16(notIcons, 0);
  // The length is passed for the short case because a literal that starts with a zero byte would
  // otherwise be taken as empty.
  const Case cases[] = {{"short", QByteArray("\0\0", 2)}, {"too many", many}, {"cursor directory", notIcons}};
  const TOrvResourceFile res = TOrvResourceFile::ReadBytes(QByteArray(), "g.res");
  for (const Case& c : cases) {
    TOrvResourceEntry group;
    group.type = TOrvResourceId::Ordinal(TOrvResourceFile::kRtGroupIcon);
    group.name = TOrvResourceId::Named("MAINICON");
    group.data = QByteArray(c.group.constData(), c.group.size());
    QByteArray ico;
    QString error;
    EXPECT_FALSE(res.IconGroupToIco(group, ico, &error)) << c.name;
    EXPECT_TRUE(error.contains("MAINICON")) << c.name;
  }
  TOrvResourceEntry image;
  image.name = TOrvResourceId::Named("MAINICON");
  // The text begins with neither the PNG signature nor the size field of a bitmap header, the two
  // forms an icon image can take.
  image.data = "not an image at all, nor long enough to look like one.";
  QByteArray ico;
  QString error;
  EXPECT_FALSE(res.IconToIco(image, ico, &error));
  EXPECT_TRUE(error.contains("neither a bitmap nor a PNG")) << error.toStdString();
}

}  // namespace
