/*
 * Builds small PE images in memory with a version resource inside, reads them back and compares
 * fields, strings and error texts. Accepted images start from one rich set of fields; refused ones
 * are mostly a good image or version block with a single spot changed, so that each reaches its
 * own check in the reader. Another test cuts a good image at every length. Almost all of it goes
 * through ReadImage on bytes, and only the last test uses files on disk.
 */
#include "Core/Platform/OrvVersionResource.h"

#include "OrvPeWriter.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// Field values picked to tell mistakes apart: four different version parts with one at the 16-bit
// limit, a string that is present but empty, and a key outside the standard names with a non-ASCII
// value. The FileVersion string differs from the numeric version, so a test can see which of them
// was used. The product version and the translation list are not set here and come from the
// writer.
OrvPe::TVersionFields RichFields() {
  OrvPe::TVersionFields f;
  f.fileVersion[0] = 10;
  f.fileVersion[1] = 20;
  f.fileVersion[2] = 300;
  f.fileVersion[3] = 65535;
  f.fileFlags = 0x2;  // VS_FF_PRERELEASE
  f.fileType = 2;     // VFT_DLL
  f.tables = {{0x0409,
               1200,
               {{"CompanyName", "Orvanto Test Makers"},
                {"FileDescription", "A test library"},
                {"FileVersion", "10.20 (text)"},
                {"InternalName", "testlib"},
                {"LegalCopyright", "(c) nobody"},
                {"OriginalFilename", "testlib.dll"},
                {"ProductName", "Test Product"},
                {"ProductVersion", "5.6"},
                {"Comments", ""},
                {"Build Machine", "rack-7 \u00e9"}}}};
  return f;
}

// The parameter selects the image format: false for PE32, true for PE32+. The optional header has
// a different length in each, so the resource directory has to be found at a different offset.
class VersionImages : public testing::TestWithParam<bool> {};

TEST_P(VersionImages, EveryFieldOfTheResourceIsRead) {
  const TOrvVersionInfo info = TOrvVersionInfo::ReadImage(OrvPe::Image(RichFields(), GetParam()), "lib.dll");
  ASSERT_TRUE(info.HasVersionResource()) << info.ErrorText().toStdString();
  ASSERT_TRUE(info.HasFixedInfo());
  EXPECT_EQ(info.Fixed().signature, TOrvFixedFileInfo::kSignature);
  EXPECT_EQ(info.Fixed().fileFlags, 0x2u);
  EXPECT_EQ(info.Fixed().fileOS, 0x40004u);
  EXPECT_EQ(info.Fixed().fileType, 2u);
  EXPECT_EQ(info.FileVersionText(), "10.20.300.65535");
  EXPECT_EQ(info.ProductVersionText(), "5.6.7.8");
  ASSERT_EQ(info.StringTables().size(), 1);
  // The key is the language and the code page as four hex digits each: 0x0409 gives 0409 and 1200
  // is 0x4B0, so 04B0.
  EXPECT_EQ(info.StringTables()[0].Key(), "040904B0");
  EXPECT_EQ(info.StringTables()[0].strings.size(), 10);
  EXPECT_EQ(info.StringValue("Build Machine"), QString::fromUtf8("rack-7 \u00e9"));
  EXPECT_EQ(info.StringValue("companyname"), "Orvanto Test Makers") << "keys compare without case";
  // An empty string that is present and a key that is absent are different answers: the first is
  // only empty, the second is a null QString.
  EXPECT_TRUE(info.StringValue("Comments").isEmpty());
  EXPECT_TRUE(info.StringValue("Missing").isNull());
  ASSERT_EQ(info.Translations().size(), 1);
  EXPECT_EQ(info.Translations()[0], (TOrvVersionTranslation{0x0409, 1200}));

  const TVersionRec rec = info.Record();
  EXPECT_TRUE(rec.hasVersionInfo);
  EXPECT_EQ(rec.fileVersion, "10.20.300.65535");
  EXPECT_EQ(rec.companyName, "Orvanto Test Makers");
  EXPECT_EQ(rec.originalFilename, "testlib.dll");
  // The record keeps the signature as upper-case hex text without a prefix.
  EXPECT_EQ(rec.signature, "FEEF04BD");
}

INSTANTIATE_TEST_SUITE_P(Formats, VersionImages, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "PE32Plus" : "PE32"; });

TEST(VersionResource, WithoutFixedInfoTheVersionsComeFromTheStrings) {
  OrvPe::TVersionFields f = RichFields();
  // Without the fixed block there are no version numbers, so the text must come from the
  // FileVersion string, and the record's signature stays blank.
  f.fixed = false;
  const TOrvVersionInfo info = TOrvVersionInfo::ReadImage(OrvPe::Image(f));
  ASSERT_TRUE(info.HasVersionResource()) << info.ErrorText().toStdString();
  EXPECT_FALSE(info.HasFixedInfo());
  EXPECT_EQ(info.FileVersionText(), "10.20 (text)");
  EXPECT_EQ(info.Record().signature, "");
}

TEST(VersionResource, TheTranslationListChoosesTheTable) {
  OrvPe::TVersionFields f;
  f.tables = {{0x0409, 1252, {{"ProductName", "English"}}}, {0x0407, 1200, {{"ProductName", "Deutsch"}}}};
  // The first pair matches neither table and has to be skipped. The second picks the German table
  // although the English one is stored first.
  f.translations = {{0x0411, 932}, {0x0407, 1200}};
  EXPECT_EQ(TOrvVersionInfo::ReadImage(OrvPe::Image(f)).StringValue("ProductName"), "Deutsch");
  f.translations = {};
  EXPECT_EQ(TOrvVersionInfo::ReadImage(OrvPe::Image(f)).StringValue("ProductName"), "English")
      << "US English when no translation names a table";
  // With the English table gone and the translation list still empty, the one table that remains
  // is used.
  f.tables.removeFirst();
  EXPECT_EQ(TOrvVersionInfo::ReadImage(OrvPe::Image(f)).StringValue("ProductName"), "Deutsch") << "else the first";
}

// An image that must be refused, the status it must give and a piece of the message. Only a
// fragment is compared, so the rest of the wording can change.
struct RefusedCase {
  const char* name;
  QByteArray bytes;
  TOrvVersionInfo::TStatus status;
  const char* message;
};

// Wraps a version block in an otherwise good PE32 image, so that the block is what the reader
// objects to.
QByteArray WithVersionBlock(const QByteArray& block) { return OrvPe::Image(OrvPe::TImage{false, block, true}); }

// Works on its own copy, so one good image serves many cases. It writes four bytes: patching a
// 16-bit field also overwrites the two bytes after it.
QByteArray Patched(QByteArray bytes, qsizetype at, quint32 value) {
  OrvPe::SetU32(bytes, at, value);
  return bytes;
}

// A block nested deeper than the reader follows.
QByteArray DeepBlock() {
  // Ten wrappers and the root around one string make twelve levels.
  QByteArray inner = OrvPe::StringBlock("s", "v");
  for (int i = 0; i < 10; ++i) inner = OrvPe::Block("x", 1, {}, 0, {inner});
  return OrvPe::Block("VS_VERSION_INFO", 0, {}, 0, {inner});
}

std::vector<RefusedCase> RefusedCases() {
  const QByteArray good = OrvPe::Image(OrvPe::TVersionFields{});
  const QByteArray block = OrvPe::VersionBlock(OrvPe::TVersionFields{});
  QByteArray unterminated = OrvPe::Block("VS_VERSION_INFO", 0, {}, 0);
  // Cutting four bytes takes the key's terminator away. The length word is then set to the new
  // size, otherwise the block would be refused for its length before its key was looked at.
  unterminated.resize(unterminated.size() - 4);
  OrvPe::SetU16(unterminated, 0, quint16(unterminated.size()));
  OrvPe::TVersionFields badSignature;
  badSignature.signature = 0x12345678;
  // File offset of the resource data entry. Before it stand three directory levels, each a 16-byte
  // header and one 8-byte entry, so 3 * 24 = 72 = 0x48. Its first field is the data's RVA and the
  // next, at +4, the size.
  constexpr qsizetype dataEntry = OrvPe::kFileAlign + 0x48;
  // The patched offsets follow the PE layout. 0x3C holds the position of the PE header, here 0x40,
  // and the section count lies 4 + 2 bytes beyond the signature's start. 0x44 in the resource
  // section is the target of the third-level entry; its high bit marks a subdirectory and offset 0
  // is the root, which makes the loop. The first four bytes of a block are its length in the low
  // half and its value length, 52 for the fixed info, in the high half, so those cases change the
  // length alone.
  return {
      {"empty_file", {}, TOrvVersionInfo::vsNotPE, "x.dll is not a PE file"},
      {"text_file", "just some text, long enough to hold a DOS header if it were one..........",
       TOrvVersionInfo::vsNotPE, "x.dll is not a PE file"},
      {"dos_program", Patched(good, 0x40, 0x00004D4E), TOrvVersionInfo::vsNotPE, "no PE signature"},
      {"pe_header_beyond_file", Patched(good, 0x3C, 0x7FFFFFF0), TOrvVersionInfo::vsMalformed, "PE header"},
      {"no_resource_directory", OrvPe::Image(OrvPe::TImage{false, {}, false}), TOrvVersionInfo::vsNoVersionResource,
       "x.dll has no version resource"},
      {"resources_without_version", OrvPe::Image(OrvPe::TImage{false, std::nullopt, true}),
       TOrvVersionInfo::vsNoVersionResource, "x.dll has no version resource"},
      {"too_many_sections", Patched(good, 0x40 + 4 + 2, 0xFFFF), TOrvVersionInfo::vsMalformed, "section table"},
      {"data_past_the_file", Patched(good, dataEntry + 4, 0x00100000), TOrvVersionInfo::vsMalformed, "passes the end"},
      {"data_rva_outside_sections", Patched(good, dataEntry, 0x00900000), TOrvVersionInfo::vsMalformed,
       "passes the end"},
      {"subdirectory_loop", Patched(good, OrvPe::kFileAlign + 0x44, 0x80000000u), TOrvVersionInfo::vsMalformed,
       "three levels"},
      {"block_longer_than_resource", WithVersionBlock(Patched(block, 0, quint32(block.size() + 40) | (52u << 16))),
       TOrvVersionInfo::vsMalformed, "passes the end of its parent"},
      {"zero_length_root", WithVersionBlock(Patched(block, 0, 52u << 16)), TOrvVersionInfo::vsMalformed,
       "has a length of 0"},
      {"wrong_root_key", WithVersionBlock(OrvPe::Block("VS_VERSION_INF0", 0, {}, 0)), TOrvVersionInfo::vsMalformed,
       "not \"VS_VERSION_INFO\""},
      {"key_not_terminated", WithVersionBlock(unterminated), TOrvVersionInfo::vsMalformed, "not terminated"},
      {"bad_signature", WithVersionBlock(OrvPe::VersionBlock(badSignature)), TOrvVersionInfo::vsMalformed,
       "signature is 0x12345678"},
      {"nested_too_deep", WithVersionBlock(DeepBlock()), TOrvVersionInfo::vsMalformed, "nested deeper"},
  };
}

class RefusedImages : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedImages, AreReportedWithAMessageNamingTheFile) {
  const RefusedCase& c = GetParam();
  const TOrvVersionInfo info = TOrvVersionInfo::ReadImage(c.bytes, "x.dll");
  EXPECT_FALSE(info.HasVersionResource());
  EXPECT_EQ(info.Status(), c.status) << info.ErrorText().toStdString();
  EXPECT_TRUE(info.ErrorText().contains(QLatin1String(c.message))) << info.ErrorText().toStdString();
  EXPECT_TRUE(info.ErrorText().contains("x.dll"));
  // The flat record must agree with the status, so callers that look only at the record see the
  // refusal too.
  EXPECT_FALSE(info.Record().hasVersionInfo);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedImages, testing::ValuesIn(RefusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& p) { return std::string(p.param.name); });

// Cut at every length: the reader either finds the whole resource (the cut
// lies past it) or reports the file, and never reads past the end.
TEST(VersionResource, ACutFileIsReportedAtEveryLength) {
  for (bool pe32Plus : {false, true}) {
    const QByteArray good = OrvPe::Image(RichFields(), pe32Plus);
    // The uncut image is the reference for each cut that still reads. The ASSERT after it keeps
    // the loop from comparing against a failed read.
    const TOrvVersionInfo whole = TOrvVersionInfo::ReadImage(good);
    ASSERT_TRUE(whole.HasVersionResource());
    for (qsizetype length = 0; length < good.size(); ++length) {
      // A copy of exactly that length, so a read past it is caught by tools that watch the heap.
      const QByteArray cut(good.constData(), length);
      const TOrvVersionInfo info = TOrvVersionInfo::ReadImage(cut, "cut.exe");
      if (info.HasVersionResource()) {
        EXPECT_EQ(info.StringTables().size(), whole.StringTables().size()) << length;
        // This is the last string in the table, so a matching value shows that the table was read
        // to its end and not accepted in part.
        EXPECT_EQ(info.StringValue("Build Machine"), whole.StringValue("Build Machine")) << length;
      } else {
        EXPECT_TRUE(info.ErrorText().contains("cut.exe")) << length;
      }
    }
  }
}

TEST(VersionResource, FilesAreReadFromDisk) {
  TOrvTempTree tree;
  tree.Add("lib.dll", OrvPe::Image(RichFields()));
  const TOrvVersionInfo info = TOrvVersionInfo::ReadFile(tree.Path("lib.dll"));
  ASSERT_TRUE(info.HasVersionResource()) << info.ErrorText().toStdString();
  EXPECT_EQ(info.StringValue("InternalName"), "testlib");
  // The path was never added to the tree, so this is a failure to open, which has a status apart
  // from a file that is not PE, and the message carries the full path.
  const TOrvVersionInfo missing = TOrvVersionInfo::ReadFile(tree.Path("none.dll"));
  EXPECT_EQ(missing.Status(), TOrvVersionInfo::vsCannotOpen);
  EXPECT_TRUE(missing.ErrorText().contains(tree.Path("none.dll")));
}

}  // namespace
