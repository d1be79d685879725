/*
 * Checks that search and replace on a file's raw bytes gives the same result as on its decoded
 * text. Each table row runs the action twice, from file to file and from variable to variable. The
 * variable's result, encoded like the source file, must equal the output file, and match counts
 * and progress lines must agree too. Further tests cover invalid text, a stop request, the UTF-16
 * length count and the loader that tells whether a file can be searched as bytes.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

// A file replaced on its bytes must come out as the decoded text would: the
// same search over a variable holding the file's text, encoded back the way
// the file was found, is the reference.
struct TBytesRow {
  const char* name;
  QByteArray file;
  const char* search;
  const char* replacement;
  bool caseSensitive;
  // Passed on as a plain number: in the rows 0 replaces all matches, 1 the first and 2 the last.
  int matchType;
  bool writeBom;
  QByteArray expected;
  // Counts the matches found, not those replaced: over "cat cat cat" the last-only row gives 3
  // with one replacement, while the first-only row stops at 1.
  int count;
};

// Joins text and percentage of each progress line, so that two runs can be compared for wording,
// values and order.
QStringList ProgressOf(const TOrvRecordingLog& log) {
  QStringList lines;
  for (const auto& line : log.Lines())
    if (line.kind == TOrvRecordingLog::kProgress) lines << QStringLiteral("%1 %2").arg(line.text).arg(line.percent);
  return lines;
}

class TextFindOnBytes : public ::testing::TestWithParam<TBytesRow> {};

TEST_P(TextFindOnBytes, GivesTheBytesOfTheDecodedPath) {
  const TBytesRow& row = GetParam();
  // Gives the variable no value, so the ANSI rows do not depend on a code page chosen outside the
  // test.
  const TOrvScopedEnv codePage("ORV_ANSI_CODEPAGE", std::nullopt);
  TOrvTempTree tree;
  tree.Add("in.txt", row.file);
  // Shared by both runs, so they differ only in where the text comes from and where it goes.
  const auto configure = [&](TOrvTextFindAction& action) {
    action.setProperty("SearchString", QString::fromUtf8(row.search));
    action.setProperty("CaseSensitive", row.caseSensitive);
    action.setProperty("MatchType", row.matchType);
    action.setProperty("ReplacementText", QString::fromUtf8(row.replacement));
    action.setProperty("WriteBOM", row.writeBom);
    action.setProperty("TextFindBehaviour", TOrvTextFindAction::tfPutIntoVar);
    action.setProperty("PutCountIntoVar", "Count");
  };

  TOrvTestHost onFile;
  auto fileAction = onFile.Create<TOrvTextFindAction>();
  configure(*fileAction);
  fileAction->setProperty("SourcePath", tree.Path("in.txt"));
  fileAction->setProperty("ReplacementMode", TOrvTextFindAction::trDestinationFile);
  fileAction->setProperty("DestinationFile", tree.Path("out.txt"));
  ASSERT_TRUE(onFile.Run(*fileAction)) << qPrintable(onFile.Log().Dump());

  TOrvTextEncoding encoding;
  bool hadBom = false;
  // A second host keeps the variables and the log apart; otherwise Count and the progress lines of
  // the two runs would mix.
  TOrvTestHost onText;
  // Also fills encoding and hadBom, which are needed below to turn the replaced text back into
  // bytes.
  onText.SetVar("Src", TFileReader::LoadFromFile(tree.Path("in.txt"), encoding, hadBom));
  auto textAction = onText.Create<TOrvTextFindAction>();
  configure(*textAction);
  textAction->setProperty("UseVariable", true);
  textAction->setProperty("OrvVariable", "Src");
  textAction->setProperty("ReplacementMode", TOrvTextFindAction::trDestinationVariable);
  textAction->setProperty("DestinationVariable", "Out");
  ASSERT_TRUE(onText.Run(*textAction)) << qPrintable(onText.Log().Dump());

  // A mark belongs in the output if the file had one or the row asks for one, even when nothing
  // matched.
  const QByteArray reference = OrvEncodeText(onText.Var("Out").toString(), encoding, hadBom || row.writeBom);
  EXPECT_EQ(tree.Read("out.txt"), reference);
  // The reference only shows that both paths agree; the fixed bytes catch an error they share.
  EXPECT_EQ(tree.Read("out.txt"), row.expected);
  EXPECT_EQ(onFile.Var("Count").toInt(), row.count);
  EXPECT_EQ(onText.Var("Count").toInt(), row.count);
  EXPECT_EQ(ProgressOf(onFile.Log()), ProgressOf(onText.Log()));
}

const QByteArray kMark("\xEF\xBB\xBF");

// "aa" in "aaaaa" matches at 0 and 2 and leaves one letter, hence "bba". In
// AnsiCannotHoldTheSearch the searched bytes do occur in the file, but the lone E9 makes it ANSI,
// where they are two other characters, so nothing may match. Literals are split after some hex
// escapes because a following a, b, c or e would be read as another hex digit. The UTF-16 rows
// give their length, 8, since the zero bytes would otherwise end the string early.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFindOnBytes,
    ::testing::Values(TBytesRow{"AsciiCrLf", "lambda mu\r\nkappa lambda\r\n", "lambda", "LAMBDA", true, 0, false,
                                "LAMBDA mu\r\nkappa LAMBDA\r\n", 2},
                      TBytesRow{"AtStartAndEnd", "abXab", "ab", "_", true, 0, false, "_X_", 2},
                      TBytesRow{"OverlappingGoLeftToRight", "aaaaa", "aa", "b", true, 0, false, "bba", 2},
                      TBytesRow{"LongerReplacement", "a,a,a", "a", "<many bytes>", true, 0, false,
                                "<many bytes>,<many bytes>,<many bytes>", 3},
                      TBytesRow{"Utf8MarkKept",
                                kMark + "Gr\xC3\xBC\xC3\x9F"
                                        "e Gr\xC3\xBC\xC3\x9F"
                                        "e",
                                "\xC3\xBC", "ue", true, 0, false,
                                kMark + "Grue\xC3\x9F"
                                        "e Grue\xC3\x9F"
                                        "e",
                                2},
                      TBytesRow{"MarkAddedOnRequest", "x y x", "x", "z", true, 0, true, kMark + "z y z", 2},
                      TBytesRow{"MarkAddedWithoutAMatch", "x y x", "q", "z", true, 0, true, kMark + "x y x", 0},
                      TBytesRow{"NoMatchCopiesTheFile", "\xC3\xA9t\xC3\xA9\r\n", "q", "z", true, 0, false,
                                "\xC3\xA9t\xC3\xA9\r\n", 0},
                      // Four-byte characters are two UTF-16 units: progress counts units.
                      TBytesRow{"AstralCharacters",
                                "\xF0\x9F\x98\x80"
                                "a"
                                "\xF0\x9F\x98\x80"
                                "b a",
                                "a", "\xE2\x82\xAC", true, 0, false,
                                "\xF0\x9F\x98\x80\xE2\x82\xAC\xF0\x9F\x98\x80"
                                "b \xE2\x82\xAC",
                                2},
                      TBytesRow{"FirstOnly", "cat cat cat", "cat", "dog", true, 1, false, "dog cat cat", 1},
                      TBytesRow{"LastOnly", "cat cat cat", "cat", "dog", true, 2, false, "cat cat dog", 3},
                      // Not UTF-8: read and written back in the ANSI code page.
                      TBytesRow{"AnsiFile", "caf\xE9 caf\xE9\r\n", "caf\xC3\xA9", "th\xC3\xA9", true, 0, false,
                                "th\xE9 th\xE9\r\n", 2},
                      TBytesRow{"AnsiCannotHoldTheSearch", "caf\xE9 \xCE\xA9", "\xCE\xA9", "O", true, 0, false,
                                "caf\xE9 \xCE\xA9", 0},
                      TBytesRow{"CaseInsensitiveOnText", "Lambda LAMBDA lambda", "lambda", "x", false, 0, false,
                                "x x x", 3},
                      TBytesRow{"Utf16OnText",
                                QByteArray("\xFF\xFE"
                                           "a\0b\0a\0",
                                           8),
                                "a", "c", true, 0, false,
                                QByteArray("\xFF\xFE"
                                           "c\0b\0c\0",
                                           8),
                                2},
                      TBytesRow{"SecondMarkOnText", kMark + kMark + "ab", "b", "c", true, 0, false, kMark + "ac", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset counts from the start of the file: three bytes of mark and "ab" put the bad byte at
// 5. Without a mark such a file is read as ANSI, but the mark commits it to UTF-8, so the run must
// fail and leave the file as it was.
TEST(TextFindOnBytes, InvalidUtf8AfterAMarkFailsWithItsOffset) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add("bad.txt", kMark +
                          "ab\xFF"
                          "c");
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("SourcePath", tree.Path("bad.txt"));
  action->setProperty("SearchString", "a");
  action->setProperty("ReplacementMode", TOrvTextFindAction::trOriginalFile);
  action->setProperty("ReplacementText", "b");
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains("not valid UTF-8 text at byte offset 5"))
      << qPrintable(host.Log().Dump());
  EXPECT_EQ(tree.Read("bad.txt"), kMark +
                                      "ab\xFF"
                                      "c");
}

TEST(TextFindOnBytes, StopRequestLeavesTheFileUnchanged) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add("f.txt", "one two one");
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("SourcePath", tree.Path("f.txt"));
  action->setProperty("SearchString", "one");
  action->setProperty("ReplacementMode", TOrvTextFindAction::trOriginalFile);
  action->setProperty("ReplacementText", "1");
  // Signalled before the run starts, so the outcome does not depend on timing. The replacement
  // targets the original file, which must not be touched once a stop is seen.
  host.Context().Stop().Signal();
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has("Terminated.", stError)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(tree.Read("f.txt"), "one two one");
}

// Qt's own decoding is the reference. Characters of up to three bytes count as one unit and
// four-byte ones as two, so the last text gives 6 + 2 + 3 + 2 + 1 + 1 = 15. The inputs must be
// valid UTF-8, and their lengths include eight and nine bytes, with one character lying across
// that border.
TEST(Utf16Length, CountsUnitsOfValidUtf8) {
  for (const char* text : {"", "a", "abcdefgh", "abcdefghi", "\xC3\xA9", "1234567\xC3\xA9", "\xE2\x82\xAC\xE2\x82\xAC",
                           "\xF0\x9F\x98\x80", "abcdef\xF0\x9F\x98\x80xyz\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC"}) {
    EXPECT_EQ(OrvUtf16Length(text), QString::fromUtf8(text).size()) << text;
  }
}

TEST(LoadRaw, TellsWhichFilesCanBeSearchedAsBytes) {
  const TOrvScopedEnv codePage("ORV_ANSI_CODEPAGE", std::nullopt);
  TOrvTempTree tree;
  tree.Add("utf8.txt", "\xC3\xA9t\xC3\xA9");
  tree.Add("ansi.txt", "\xE9t\xE9");
  // The length is given because the text ends in a zero byte, which would be lost otherwise.
  tree.Add("utf16.txt", QByteArray("\xFF\xFEz\0", 4));
  const TOrvRawTextFile utf8 = TFileReader::LoadRaw(tree.Path("utf8.txt"));
  EXPECT_EQ(utf8.encoding, TOrvTextEncoding::Utf8);
  EXPECT_TRUE(utf8.byteTransparent);
  // Five bytes but three characters, so this is a count of UTF-16 units and not the file size.
  EXPECT_EQ(utf8.utf16Length, 3);
  const TOrvRawTextFile ansi = TFileReader::LoadRaw(tree.Path("ansi.txt"));
  EXPECT_EQ(ansi.encoding, TOrvTextEncoding::Ansi);
  EXPECT_EQ(TFileReader::Decode(ansi, "ansi.txt"), QStringLiteral("\u00E9t\u00E9"));
  const TOrvRawTextFile utf16 = TFileReader::LoadRaw(tree.Path("utf16.txt"));
  EXPECT_EQ(utf16.encoding, TOrvTextEncoding::Utf16LE);
  EXPECT_TRUE(utf16.hadBom);
  // The bytes cannot be searched directly here, so this file has to go through Decode, which
  // leaves the mark out of the text.
  EXPECT_FALSE(utf16.byteTransparent);
  EXPECT_EQ(TFileReader::Decode(utf16, "utf16.txt"), QStringLiteral("z"));
}

}  // namespace
