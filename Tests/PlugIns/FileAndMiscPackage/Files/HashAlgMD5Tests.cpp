// The MD5 component against the test suite of RFC 1321, by text and by file,
// and the digest's two text forms.
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5_U.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// The input is a zero-terminated C string, so a row cannot carry a zero byte. The digest is
// compared as exact text, so it must be the 32 upper-case hex digits that HashToDisplay writes.
struct RfcCase {
  const char* name;
  const char* input;
  const char* digest;
};

const RfcCase kRfcSuite[] = {
    {"empty", "", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message_digest", "message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"alphabet", "abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"alphanumerics", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"eighty_digits", "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

class Rfc1321 : public testing::TestWithParam<RfcCase> {};

TEST_P(Rfc1321, HashStringGivesTheDigest) {
  THashAlgMD5 md5;
  THashDigest digest{};
  md5.HashString(QString::fromLatin1(GetParam().input), digest);
  EXPECT_EQ(md5.HashToDisplay(digest), QLatin1String(GetParam().digest));
}

// The same suite goes through a real file, which shows that the file path and the text path end in
// the same digest. The assertion stops the test when the read fails, before a meaningless digest
// is compared.
TEST_P(Rfc1321, HashFileGivesTheDigest) {
  TOrvTempTree tree;
  tree.Add("f", GetParam().input);
  THashAlgMD5 md5;
  THashDigest digest{};
  ASSERT_TRUE(md5.HashFile(tree.Path("f"), digest));
  EXPECT_EQ(md5.HashToDisplay(digest), QLatin1String(GetParam().digest));
}

INSTANTIATE_TEST_SUITE_P(Suite, Rfc1321, testing::ValuesIn(kRfcSuite));

// Larger than a read block, so the digest is carried across blocks.
TEST(HashAlgMD5, FileOfManyBlocksMatchesTheTextOfTheSameBytes) {
  QByteArray data;
  // The letters repeat every 26 bytes, which divides no power of two, so blocks of such a size
  // start at differing letters and a lost or swapped block would show. 300000 is 4687 * 64 + 32,
  // so MD5 also ends on a partial 64-byte block.
  for (int i = 0; i < 300000; ++i) data.append(char('a' + i % 26));
  TOrvTempTree tree;
  tree.Add("f", data);
  THashAlgMD5 md5;
  THashDigest fromFile{};
  THashDigest fromText{};
  ASSERT_TRUE(md5.HashFile(tree.Path("f"), fromFile));
  // Latin-1 maps each byte to one code unit of the same value, so both calls digest identical
  // bytes.
  md5.HashString(QString::fromLatin1(data), fromText);
  EXPECT_EQ(fromFile, fromText);
}

TEST(HashAlgMD5, HashStringTakesTheLowByteOfEachCodeUnit) {
  THashAlgMD5 md5;
  THashDigest wide{};
  THashDigest narrow{};
  md5.HashString(QString(QChar(0x0161)) + QChar(0x00E9), wide);  // low bytes 0x61 'a', 0xE9
  md5.HashString(QString(QChar(u'a')) + QChar(0x00E9), narrow);
  EXPECT_EQ(wide, narrow);
}

TEST(HashAlgMD5, FileThatCannotBeReadAnswersFalse) {
  TOrvTempTree tree;
  tree.Add("folder/");
  tree.Add("f", "data");
  THashAlgMD5 md5;
  THashDigest digest{};
  EXPECT_FALSE(md5.HashFile(tree.Path("missing"), digest));
  EXPECT_FALSE(md5.HashFile(tree.Path("folder"), digest));
  // The flag is already set before the call, so a file that could be read still answers false.
  const std::atomic<bool> cancel{true};
  EXPECT_FALSE(md5.HashFile(tree.Path("f"), digest, &cancel));
}

TEST(HashAlgMD5, TitleSizeAndTextForms) {
  THashAlgMD5 md5;
  EXPECT_EQ(md5.Title(), "MD5");
  EXPECT_EQ(md5.DigestSize(), 128);
  THashDigest digest{};
  // A non-zero fill makes a byte that ClearHash missed visible in the comparison.
  digest.fill(0xEE);
  THashAlg::ClearHash(digest);
  EXPECT_EQ(digest, THashDigest{});
  digest[0] = 0x00;
  digest[1] = 0x7F;
  digest[2] = 0xA0;
  digest[15] = 0xFF;
  digest[16] = 0x12;  // beyond the 128 bits: in neither form
  // Bytes 3 to 14 are still zero and give the 24 zeros: 6 + 24 + 2 = 32 digits for 128 bits.
  EXPECT_EQ(md5.HashToDisplay(digest), QStringLiteral("007FA0") + QString(24, u'0') + QStringLiteral("FF"));
  const QString data = md5.HashToDataString(digest);
  // One character stands for one byte, 128 / 8 = 16, and the leading zero byte counts too.
  ASSERT_EQ(data.size(), 16);
  EXPECT_EQ(data[1].unicode(), 0x7F);
  EXPECT_EQ(data[2].unicode(), 0xA0);
  EXPECT_EQ(data[15].unicode(), 0xFF);
}

// Overrides just the two hashing methods, so the title, size and text form under test come from
// THashAlg.
class TNoHash : public THashAlg {
public:
  void HashString(const QString&, THashDigest&) override {}
  bool HashFile(const QString&, THashDigest&, const std::atomic<bool>*) override { return false; }
};

TEST(HashAlg, BaseIsUndefinedAndEmpty) {
  TNoHash none;
  EXPECT_EQ(none.Title(), "<<UNDEFINED>>");
  EXPECT_EQ(none.DigestSize(), 0);
  EXPECT_EQ(none.HashToDisplay(THashDigest{}), "");
}

}  // namespace
