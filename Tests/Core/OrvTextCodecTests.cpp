/*
 * Checks the mapping of code page numbers and names to encodings, the handling of byte-order
 * marks, and the cutting of a byte stream into decoded lines. Most cases are table rows run
 * through parameterised tests, while cases that need settings or several steps have tests of their
 * own. The OEM and ANSI code pages come from environment variables, so tests that depend on them
 * set these first. A line decoder takes chunks through Feed and hands lines to a callback; Finish
 * must follow the last chunk to release a line without a break.
 */
#include "Core/Base/OrvTextCodec.h"

#include "OrvRowName.h"
#include "OrvScopedEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }

// --- code pages ------------------------------------------------------------------------

struct CodePageCase {
  // Becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  int codePage;
  const char* encoding;  // empty: unknown
};

const CodePageCase kCodePages[] = {
    {"utf8", 65001, "UTF-8"},         {"utf16le", 1200, "UTF-16LE"},
    {"utf16be", 1201, "UTF-16BE"},    {"latin1", 28591, "ISO-8859-1"},
    {"latin9", 28605, "ISO-8859-15"}, {"windows_1250", 1250, "windows-1250"},
    {"unknown", 123456, ""},          {"negative", -5, ""},
};

class CodePageNameTest : public testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageNameTest, MapsTheNumberToAnEncodingName) {
  // Qt treats a null and an empty byte array as equal, so the rows for unknown numbers accept
  // either.
  EXPECT_EQ(OrvCodePageEncoding(GetParam().codePage), QByteArray(GetParam().encoding));
}

INSTANTIATE_TEST_SUITE_P(Table, CodePageNameTest, testing::ValuesIn(kCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, OemAndAnsiFollowTheirSettings) {
  {
    // One setting is given as a number and the other as a name, as both forms must work.
    const TOrvScopedEnv oem("ORV_OEM_CODEPAGE", "65001");
    const TOrvScopedEnv ansi("ORV_ANSI_CODEPAGE", "ISO-8859-15");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageOem), "UTF-8");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageAnsi), "ISO-8859-15");
    // The Ansi text encoding must follow the same setting as the ANSI code page number.
    EXPECT_EQ(OrvTextEncodingName(TOrvTextEncoding::Ansi), "ISO-8859-15");
  }
  {
    // A setting that names nothing known, or points back at OEM/ANSI, keeps the default.
    const TOrvScopedEnv oem("ORV_OEM_CODEPAGE", "no-such-encoding");
    const TOrvScopedEnv ansi("ORV_ANSI_CODEPAGE", "1");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageOem), "IBM437");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageAnsi), "windows-1252");
  }
}

TEST(TextCodec, EncodingByNumberOrName) {
  EXPECT_EQ(OrvEncodingByName("65001"), "UTF-8");
  // Blanks around a name are ignored.
  EXPECT_EQ(OrvEncodingByName(" ISO-8859-2 "), "ISO-8859-2");
  EXPECT_TRUE(OrvEncodingByName("no-such-encoding").isEmpty());
  // A well-formed number that maps to no encoding gives an empty result, just as an unknown name
  // does.
  EXPECT_TRUE(OrvEncodingByName("123456").isEmpty());
}

// --- byte-order marks and whole texts ----------------------------------------------------

struct BomCase {
  const char* name;
  QByteArray data;
  TOrvTextEncoding encoding;
  bool hasBom;
  // Bytes the mark takes up at the start of the data, 0 without one.
  int length;
};

// The UTF-16 rows pass their length of 4 because the data holds a zero byte, where the array would
// otherwise end. Two of the three UTF-8 mark bytes do not count as a mark.
const BomCase kBoms[] = {
    {"utf8", QByteArray("\xEF\xBB\xBFx"), TOrvTextEncoding::Utf8, true, 3},
    {"utf16le", QByteArray("\xFF\xFEx\0", 4), TOrvTextEncoding::Utf16LE, true, 2},
    {"utf16be", QByteArray("\xFE\xFF\0x", 4), TOrvTextEncoding::Utf16BE, true, 2},
    {"none", QByteArray("plain"), TOrvTextEncoding::Ansi, false, 0},
    {"empty", QByteArray(), TOrvTextEncoding::Ansi, false, 0},
    {"half_a_utf8_mark", QByteArray("\xEF\xBB"), TOrvTextEncoding::Ansi, false, 0},
};

class ByteOrderMarkTest : public testing::TestWithParam<BomCase> {};

TEST_P(ByteOrderMarkTest, DetectsTheMark) {
  const TOrvBomResult r = OrvDetectBom(GetParam().data);
  EXPECT_EQ(r.encoding, GetParam().encoding);
  EXPECT_EQ(r.hasBom, GetParam().hasBom);
  EXPECT_EQ(r.length, GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Table, ByteOrderMarkTest, testing::ValuesIn(kBoms),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextCodec, EncodesWithAndWithoutAMarkAndReadsItBack) {
  // The letters take one, two and three bytes in UTF-8, and the line break must come through
  // unchanged.
  const QString text = QStringLiteral("Gr\u00FC\u00DFe \u20AC\r\n");
  for (TOrvTextEncoding e : {TOrvTextEncoding::Utf8, TOrvTextEncoding::Utf16LE, TOrvTextEncoding::Utf16BE}) {
    SCOPED_TRACE(static_cast<int>(e));
    const QByteArray marked = OrvEncodeText(text, e, true);
    EXPECT_TRUE(marked.startsWith(OrvByteOrderMark(e)));
    TOrvBomResult found;
    // Ansi is only the fallback here: the text comes out right only if the mark overrides it.
    EXPECT_EQ(OrvDecodeText(marked, TOrvTextEncoding::Ansi, &found), text);
    EXPECT_EQ(found.encoding, e);
    EXPECT_TRUE(found.hasBom);
    const QByteArray bare = OrvEncodeText(text, e, false);
    EXPECT_EQ(bare, marked.mid(OrvByteOrderMark(e).size()));
    EXPECT_EQ(OrvDecodeText(bare, e), text);
  }
  // Fixes the byte order itself, high byte first; a round trip would also pass if encoder and
  // decoder swapped bytes alike.
  EXPECT_EQ(OrvEncodeText(QStringLiteral("ab"), TOrvTextEncoding::Utf16BE, false), QByteArray("\0a\0b", 4));
}

TEST(TextCodec, AnsiHasNoMarkAndUsesTheAnsiCodePage) {
  const TOrvScopedEnv ansi("ORV_ANSI_CODEPAGE", "1252");
  EXPECT_TRUE(OrvByteOrderMark(TOrvTextEncoding::Ansi).isEmpty());
  // A mark is asked for, but Ansi has none, so the result is the single byte 0x80, the euro sign
  // in windows-1252.
  EXPECT_EQ(OrvEncodeText(QStringLiteral("\u20AC"), TOrvTextEncoding::Ansi, true), QByteArray("\x80"));
  TOrvBomResult found;
  EXPECT_EQ(OrvDecodeText(QByteArray("\x80"), TOrvTextEncoding::Ansi, &found), QStringLiteral("\u20AC"));
  EXPECT_FALSE(found.hasBom);
  EXPECT_EQ(found.encoding, TOrvTextEncoding::Ansi);
}

// --- the line decoder ----------------------------------------------------------------------

struct LineCase {
  const char* name;
  // Each element goes to Feed separately, so the splits between them are part of the case.
  std::vector<QByteArray> chunks;
  QStringList lines;
};

// A CR ends its line at once or with the LF that follows, even in the next chunk: "a\r" then
// "\nb\n" gives "a" and "b" with no empty line between. "\xC3" waits for "\xA4" to form one
// letter, while a character still unfinished at the end becomes a single replacement character.
const LineCase kLines[] = {
    {"lf_cr_crlf", {"a\nb\rc\r\nd\n"}, {"a", "b", "c", "d"}},
    {"crlf_split_across_chunks", {"a\r", "\nb\n"}, {"a", "b"}},
    {"cr_then_text_in_next_chunk", {"a\r", "b\n"}, {"a", "b"}},
    {"cr_cr_is_an_empty_line", {"a\r\rb"}, {"a", "", "b"}},
    {"empty_lines_kept", {"\n\n"}, {"", ""}},
    {"last_line_without_break", {"a\nlast"}, {"a", "last"}},
    {"nothing_after_last_break", {"a\n"}, {"a"}},
    {"utf8_character_split", {"\xC3", "\xA4x\n"}, {"\u00E4x"}},
    {"unfinished_character_at_end", {"ok\n\xE2\x82"}, {"ok", "\uFFFD"}},
    {"invalid_byte_replaced", {"a\xFFz\n"}, {"a\uFFFDz"}},
};

class LineDecoderTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineDecoderTest, CutsLinesAcrossChunks) {
  QStringList got;
  // The callback keeps a reference to the list, so the list is declared before the decoder and
  // outlives it.
  TOrvLineDecoder decoder("UTF-8", [&](const QString& line) { got << line; });
  for (const QByteArray& chunk : GetParam().chunks) decoder.Feed(chunk);
  decoder.Finish();
  EXPECT_EQ(got, GetParam().lines) << Str(got.join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(Table, LineDecoderTest, testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineDecoder, Utf16KeepsItsStateBetweenChunks) {
  const QByteArray bytes = OrvEncodeText(QStringLiteral("\u00E4\r\nz"), TOrvTextEncoding::Utf16LE, false);
  QStringList got;
  TOrvLineDecoder decoder("UTF-16LE", [&](const QString& line) { got << line; });
  for (char byte : bytes) decoder.Feed(QByteArrayView(&byte, 1));  // every code unit split
  decoder.Finish();
  // CR and LF arrive as four separate bytes and still count as one break. The "z" has no break
  // after it and comes from Finish.
  EXPECT_EQ(got, (QStringList{QStringLiteral("\u00E4"), QStringLiteral("z")}));
}

TEST(LineDecoder, UnknownEncodingReadsUtf8AndSaysSo) {
  QStringList got;
  TOrvLineDecoder decoder("no-such-encoding", [&](const QString& line) { got << line; });
  // An unknown name is no failure: the decoder still works, and this call is how a caller learns
  // of the change to UTF-8.
  EXPECT_FALSE(decoder.UsesRequestedEncoding());
  // Finish is not needed here, since a line that ends in a break is delivered during Feed.
  decoder.Feed("\xC3\xA4\n");
  EXPECT_EQ(got, QStringList{QStringLiteral("\u00E4")});
}

// What is held back between chunks stays bounded; a line that ends within its chunk is not cut.
TEST(LineDecoder, CutsAnOverlongUnbrokenLine) {
  QStringList got;
  TOrvLineDecoder decoder(
      "UTF-8", [&](const QString& line) { got << line; }, 4);
  // With a limit of 4, "abcdef" still comes out whole because its break is in the same chunk. The
  // "abc" left over joins the next chunk to make "abcdefghij", which is cut into "abcd" and
  // "efgh"; "ij" follows at the end.
  decoder.Feed("abcdef\nabc");
  decoder.Feed("defghij");
  decoder.Finish();
  EXPECT_EQ(got, (QStringList{"abcdef", "abcd", "efgh", "ij"}));
}

}  // namespace
