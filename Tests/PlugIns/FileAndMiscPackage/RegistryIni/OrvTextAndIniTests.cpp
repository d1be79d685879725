/*
 * Exercises INI files, text encodings, regular expressions and the text actions built on them. The
 * first tests call the helper classes directly; the later ones create an action through a test
 * host, set its properties by name, run it, and then inspect host variables, log messages or the
 * exact bytes in a temporary folder. Several tests run one action repeatedly, so properties set
 * for an earlier run still apply to later ones. Parameterised suites feed one test body from a
 * table of rows with the expected result.
 */
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvRegularExpression.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvCreateTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvWriteToTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvSortAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextGetLineAction.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// The INI class reads files as the Windows profile functions do.
TEST(PelmarkIniFile, ReadsStrayLinesAsWindowsDoes) {
  TOrvTempTree tree;
  // Two sections differ only in case, and the first holds the same key twice. A lookup of MAIN/key
  // stops at " Key = one " in the first section, so neither "second" nor "other" is returned.
  tree.Add("a.ini",
           "loose=before\r\n[Main]\r\n Key = one \r\nkey=second\r\n=stray\r\nflag\r\n[main]\r\nKey=other\r\n"
           "[Tail]\r\nlast=no break");
  TPelmarkIniFile ini(tree.Path("a.ini"));
  EXPECT_EQ(ini.ReadString("MAIN", "key", "d"), "one");  // case-insensitive, first wins, trimmed
  // The line "=stray" counts as a key with an empty name, so asking for the empty key finds it
  // instead of giving the default.
  EXPECT_EQ(ini.ReadString("Main", "", "d"), "stray");
  // A line without "=" is a key that exists with an empty value, which is why the default "d" is
  // not returned.
  EXPECT_EQ(ini.ReadString("Main", "flag", "d"), "");
  EXPECT_EQ(ini.ReadString("", "loose", "d"), "d");  // outside any section
  EXPECT_EQ(ini.ReadString("Tail", "last", "d"), "no break");
  // Listing does not merge sections that differ in case, although lookups treat them as equal.
  EXPECT_EQ(ini.ReadSections(), (QStringList{"Main", "main", "Tail"}));
}

TEST(PelmarkIniFile, WritesKeepCommentsOrderAndEncoding) {
  TOrvTempTree tree;
  const QString text = QStringLiteral("; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  // The file starts as UTF-16LE with a mark, and a write must keep both. An encoding such as ANSI
  // could not be told from a lost mark by the text comparison alone, so the raw bytes are checked
  // first.
  tree.Add("u.ini", OrvEncodeText(text, TOrvTextEncoding::Utf16LE, true));
  TPelmarkIniFile ini(tree.Path("u.ini"));
  // Section "a" matches the existing [A]. The new key goes directly after x=1 and before the blank
  // line, so the spacing between sections survives.
  ini.WriteString("a", "new", QStringLiteral("Grüße"));
  ini.WriteString("C", "z", "3");
  // The value is replaced in place and the key keeps the spelling in the file: writing "Y" gives
  // "y=9", not a second key.
  ini.WriteString("B", "Y", "9");
  const QByteArray bytes = tree.Read("u.ini");
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  EXPECT_EQ(OrvDecodeText(bytes),
            QStringLiteral("; top\r\n[A]\r\nx=1\r\nnew=Grüße\r\n\r\n[B]\r\ny=9\r\n[C]\r\nz=3\r\n"));
  ini.EraseSection("A");
  EXPECT_FALSE(ini.SectionExists("a"));
  EXPECT_EQ(ini.ReadInteger("B", "y", 0), 9);
}

TEST(PelmarkIniFile, IntegersAndBooleans) {
  TOrvTempTree tree;
  tree.Add("n.ini", "[S]\nhex=0x1F\ndollar=$10\nneg=-5\nbad=12abc\nzero=0\n");
  TPelmarkIniFile ini(tree.Path("n.ini"));
  EXPECT_EQ(ini.ReadInteger("S", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("S", "dollar", 0), 16);
  EXPECT_EQ(ini.ReadInteger("S", "neg", 0), -5);
  // A number followed by other characters is rejected whole: "12abc" gives the default 7, not 12.
  EXPECT_EQ(ini.ReadInteger("S", "bad", 7), 7);
  EXPECT_FALSE(ini.ReadBool("S", "zero", true));
  // A boolean is read as a number and anything but zero is true, so -5 counts as true.
  EXPECT_TRUE(ini.ReadBool("S", "neg", false));
}

TEST(TextFiles, UndecodableBytesAreReportedWithTheOffset) {
  TOrvTempTree tree;
  // The length 7 drops the final "(", leaving three mark bytes, "abc" and a lone 0xC3, which
  // begins a two-byte UTF-8 sequence that never ends. The literal is split because a, b and c are
  // hex digits and would otherwise be absorbed into the \xBF escape.
  tree.Add("bad.txt", QByteArray("\xEF\xBB\xBF"
                                 "abc\xC3(",
                                 7));
  try {
    TFileReader::LoadFromFile(tree.Path("bad.txt"));
    FAIL() << "decoded";
  } catch (const EOrvTextFileError& e) {
    EXPECT_TRUE(e.Message().contains("bad.txt")) << qPrintable(e.Message());
    // The offset counts from the start of the file, mark included: 3 mark bytes plus 3 letters put
    // the bad byte at 6.
    EXPECT_TRUE(e.Message().endsWith("byte offset 6")) << qPrintable(e.Message());
  }
}

TEST(TextFiles, WithoutAMarkUtf8IsTakenWhenValidElseAnsi) {
  TOrvTempTree tree;
  tree.Add("u.txt",
           "Gr\xC3\xBC\xC3\x9F"
           "e");
  tree.Add("a.txt",
           "Gr\xFC\xDF"
           "e");
  TOrvTextEncoding encoding;
  // Starting from true shows that the call really sets the flag to false for a file without a
  // mark.
  bool bom = true;
  EXPECT_EQ(TFileReader::LoadFromFile(tree.Path("u.txt"), encoding, bom), QStringLiteral("Grüße"));
  EXPECT_EQ(encoding, TOrvTextEncoding::Utf8);
  EXPECT_FALSE(bom);
  // 0xFC cannot occur in valid UTF-8, so the reader falls back to ANSI. The expected text assumes
  // a Western code page, where 0xFC is ü and 0xDF is ß.
  EXPECT_EQ(TFileReader::LoadFromFile(tree.Path("a.txt"), encoding, bom), QStringLiteral("Grüße"));
  EXPECT_EQ(encoding, TOrvTextEncoding::Ansi);
}

TEST(RegularExpressions, BadPatternGivesPcreMessageAndOffset) {
  try {
    RegEx::NewRegularExpression("ab(c", RegEx::roMultiLine);
    FAIL();
  } catch (const ERegularExpressionError& e) {
    // The pattern has four characters, and the missing parenthesis is only noticed at its end,
    // hence offset 4.
    EXPECT_EQ(e.Offset(), 4);
    EXPECT_TRUE(e.Message().contains("missing closing parenthesis")) << qPrintable(e.Message());
  }
}

// A search PCRE2 gives up on is an error naming the pattern, never "no match".
TEST(RegularExpressions, ALimitReachedIsAnErrorNotNoMatch) {
  // Nested repeats can split 40 letters in an exponential number of ways, and the final "b" makes
  // each of them fail at "$". The search therefore runs out of its match limit before it can prove
  // there is no match.
  const QString text = QString(40, u'a') + u'b';
  const QRegularExpression expression = RegEx::NewRegularExpression("(a+)+$", RegEx::roMultiLine);
  const QString expected = "The regular expression \"(a+)+$\" could not be matched: match limit exceeded";
  try {
    RegEx::Match(expression, text);
    ADD_FAILURE() << "read as no match";
  } catch (const ERegularExpressionMatchError& e) {
    EXPECT_EQ(e.Message(), expected);
  }
  // The iterator must hand out the good match on the first line before it raises the error. The
  // capture "aa" also shows that "$" matches before the CR, so no CR ends up in the result.
  RegEx::TMatchIterator it(expression, QStringLiteral("aa\r\n") + text);
  ASSERT_TRUE(it.hasNext());  // the first line matches
  EXPECT_EQ(it.next().captured(0), "aa");
  try {
    // hasNext is where the error has to surface, since a plain false here would look like a normal
    // end of the search.
    it.hasNext();
    ADD_FAILURE() << "the rest read as no match";
  } catch (const ERegularExpressionMatchError& e) {
    EXPECT_EQ(e.Message(), expected);
  }
}

// The check after the last match agrees with Qt wherever the search really
// ends: empty matches, line ends between CR and LF, case folding, no match at all.
TEST(RegularExpressions, RealEndsOfASearchRaiseNothing) {
  // Each row stresses a way a search can end. With "a*" on "baaab" the matches are empty at 0,
  // "aaa" at 1, then empty at 4 and 5, so the iterator has to step past empty matches. The last
  // row places a character outside the basic plane before the match; it takes two UTF-16 units,
  // and a step must not land between them.
  const struct {
    const char* pattern;
    int options;
    const char* text;
  } cases[] = {
      {"a*", RegEx::roNone, "baaab"},
      {"$", RegEx::roMultiLine, "x\r\ny\r\n"},
      {"^", RegEx::roMultiLine, "x\r\n\r\ny"},
      {"(?=\n)|x", RegEx::roMultiLine, "x\r\nx"},
      {"Q", RegEx::roIgnoreCase, "abc"},
      {"", RegEx::roNone, ""},
      {"b", RegEx::roNone,
       "\xC3\xA9\xF0\x9F\x98\x80"
       "b"},
  };
  for (const auto& c : cases) {
    const QRegularExpression expression = RegEx::NewRegularExpression(c.pattern, c.options);
    const QString text = QString::fromUtf8(c.text);
    int qtCount = 0;
    // Qt's own iterator supplies the reference count, so the table needs no expected numbers.
    for (auto it = expression.globalMatch(text); it.hasNext(); it.next()) ++qtCount;
    int count = 0;
    EXPECT_NO_THROW(for (RegEx::TMatchIterator it(expression, text); it.hasNext(); it.next())++ count) << c.pattern;
    EXPECT_EQ(count, qtCount) << c.pattern;
    // A search that begins at the very end of the text is legal and must not be mistaken for a
    // failure.
    EXPECT_NO_THROW(RegEx::Match(expression, text, text.size())) << c.pattern;
  }
}

TEST(NaturalOrder, SortsLikeExplorer) {
  QStringList lines{"file10", "file9", "File1"};
  // Natural order compares digit runs as numbers and ignores case here, so 9 comes before 10 and
  // "File1" sorts with the lower-case names.
  TOrvSortAction::Sort(lines, TOrvSortAction::stNatural, true);
  EXPECT_EQ(lines, (QStringList{"File1", "file9", "file10"}));
  // Sort works in place. By character code "F" comes before "f", and "file10" comes before "file9"
  // because "1" is less than "9".
  TOrvSortAction::Sort(lines, TOrvSortAction::stASCIICaseSensitive, true);
  EXPECT_EQ(lines, (QStringList{"File1", "file10", "file9"}));
}

// Google Test builds a new fixture for each test, so variables, log and files from one test cannot
// reach the next.
class IniActions : public ::testing::Test {
protected:
  TOrvTestHost host;
  TOrvTempTree tree;
};

TEST_F(IniActions, ReadWriteAndEraseThroughTheActions) {
  tree.Add("c.ini", "[S]\nname=value\n");
  auto write = host.Create<TWriteIniFileAction>();
  write->setProperty("IniFile", tree.Path("c.ini"));
  // The blanks around the name are trimmed before writing, as the final bytes show a plain [T].
  write->setProperty("Section", "  T ");
  write->setProperty("ValueName", "count");
  write->setProperty("NewValue", "42");
  write->setProperty("ValueType", TCustomIniFileAction::vtInteger);
  ASSERT_TRUE(host.Run(*write)) << qPrintable(host.Log().Dump());
  auto read = host.Create<TReadIniFileAction>();
  read->setProperty("IniFile", tree.Path("c.ini"));
  // Section and value name use a different case from the write, so the lookup through the action
  // is case-insensitive too.
  read->setProperty("Section", "t");
  read->setProperty("ValueName", "COUNT");
  read->setProperty("VariableName", "Out");
  read->setProperty("DefaultValue", "0");
  read->setProperty("ValueType", TCustomIniFileAction::vtInteger);
  ASSERT_TRUE(host.Run(*read)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(host.Var("Out").toInt(), 42);
  auto erase = host.Create<TEraseIniFileSectionAction>();
  erase->setProperty("IniFile", tree.Path("c.ini"));
  erase->setProperty("Section", "S");
  ASSERT_TRUE(host.Run(*erase));
  // The file was created with bare LF line ends and the added lines must follow that style; the
  // replace turns the expected CRLF text into LF.
  EXPECT_EQ(tree.Read("c.ini"), QByteArray("[T]\r\ncount=42\r\n").replace("\r\n", "\n"));
}

TEST_F(IniActions, RefusesBareNamesBlankSectionsAndBadNumbers) {
  auto read = host.Create<TReadIniFileAction>();
  read->setProperty("IniFile", "plain.ini");
  EXPECT_FALSE(host.Run(*read));
  EXPECT_TRUE(host.Log().Has("No path to the Ini File specified!", stError));
  // The log gathers messages across runs, so it is cleared to let the next check see only those of
  // the following run.
  host.Log().Clear();
  read->setProperty("IniFile", tree.Path("x.ini"));
  // A section of blanks counts as not given, yet the first message repeats it untrimmed, which is
  // why the expected text ends in spaces.
  read->setProperty("Section", "   ");
  EXPECT_FALSE(host.Run(*read));
  EXPECT_EQ(host.Log().Messages(stError),
            (QStringList{"Unable to Read from Section :    ", "Section Name not specified"}));
  host.Log().Clear();
  auto write = host.Create<TWriteIniFileAction>();
  write->setProperty("IniFile", tree.Path("new.ini"));
  write->setProperty("Section", "S");
  write->setProperty("ValueName", "v");
  write->setProperty("NewValue", "-990234");
  // Creation is allowed, but the value is checked before the file is opened for writing, so the
  // refused run must leave no new.ini behind.
  write->setProperty("AllowCreate", true);
  write->setProperty("ValueType", TCustomIniFileAction::vtInteger);
  EXPECT_FALSE(host.Run(*write));
  EXPECT_TRUE(host.Log().Has("New Value is not an integer : -990234", stError));
  EXPECT_FALSE(tree.Exists("new.ini"));
}

// Names and values that would add lines, keys or sections of their own are
// refused before the file is touched, as Save Variables to INI refuses them.
TEST_F(IniActions, WriteRefusesTextsThatChangeTheFilesStructure) {
  const QByteArray before = "[S]\r\nk=v\r\n";
  // Each row would change the file's structure if written as it stands. For example, the value
  // "one\ntwo=2" would add a second key named two, and the section "S]x" would close its header
  // early. The row name only labels a failed check.
  const struct {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"value_lf", "S", "k", "one\ntwo=2", "The value of \"k\" holds a line break, which an INI value cannot keep"},
      {"value_cr", "S", "k", "one\r[T]", "The value of \"k\" holds a line break, which an INI value cannot keep"},
      {"key_equals", "S", "a=b", "v", "The value name \"a=b\" cannot be written to an INI file"},
      {"key_section", "S", "[T]", "v", "The value name \"[T]\" cannot be written to an INI file"},
      {"key_comment", "S", " ;c", "v", "The value name \" ;c\" cannot be written to an INI file"},
      {"key_line_break", "S", "a\nb", "v", "The value name \"a\nb\" cannot be written to an INI file"},
      {"section_bracket", "S]x", "k", "v", "The section name \"S]x\" cannot be written to an INI file"},
      {"section_line_break", "S\nk=w", "k", "v", "The section name \"S\nk=w\" cannot be written to an INI file"},
  };
  tree.Add("w.ini", before);
  for (const auto& c : cases) {
    host.Log().Clear();
    auto write = host.Create<TWriteIniFileAction>();
    write->setProperty("IniFile", tree.Path("w.ini"));
    write->setProperty("Section", QString::fromUtf8(c.section));
    write->setProperty("ValueName", QString::fromUtf8(c.key));
    write->setProperty("NewValue", QString::fromUtf8(c.value));
    EXPECT_FALSE(host.Run(*write)) << c.name;
    // The whole error list is compared, so an additional or reordered message also fails the test.
    EXPECT_EQ(host.Log().Messages(stError),
              (QStringList{"Unable to Write to Ini File : " + tree.Path("w.ini"), QString::fromUtf8(c.message)}))
        << c.name;
    // Checking after every row catches a partial write at once, before it can affect the following
    // rows.
    EXPECT_EQ(tree.Read("w.ini"), before) << c.name;
  }
  // "=" and brackets inside a value read back as written.
  auto write = host.Create<TWriteIniFileAction>();
  write->setProperty("IniFile", tree.Path("w.ini"));
  write->setProperty("Section", "S");
  write->setProperty("ValueName", "k");
  write->setProperty("NewValue", "a=[b]");
  ASSERT_TRUE(host.Run(*write)) << qPrintable(host.Log().Dump());
  // Only the first "=" separates key from value, so the line k=a=[b] gives back "a=[b]".
  EXPECT_EQ(TPelmarkIniFile(tree.Path("w.ini")).ReadString("S", "k", ""), "a=[b]");
}

// One row of the encoding table: the action's two encoding settings and the exact bytes the file
// must then hold. The name becomes part of the test name, so it has to be unique and limited to
// letters, digits and underscores.
struct TEncodingRow {
  const char* name;
  int encoding;
  bool bom;
  QByteArray bytes;
};
using OrvTest::PrintTo;

class CreateTextFileBytes : public ::testing::TestWithParam<TEncodingRow> {};

TEST_P(CreateTextFileBytes, WritesTheEncodingAndMark) {
  const TEncodingRow& row = GetParam();
  TOrvTestHost host;
  TOrvTempTree tree;
  auto action = host.Create<TOrvCreateTextFileAction>();
  // The test adds no "sub" folder to the tree, so the action is expected to create it along with
  // the file.
  action->setProperty("NewFileName", tree.Path("sub/f.txt"));
  action->setProperty("FileContents", QStringLiteral("é\r\n"));
  action->setProperty("Encoding", row.encoding);
  action->setProperty("WriteBOM", row.bom);
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(tree.Read("sub/f.txt"), row.bytes);
}

// Rows with UTF-16 text give an explicit length because a QByteArray made from a plain string
// stops at the first zero byte. Three characters take 6 bytes, and the mark adds 2 more. The ANSI
// row asks for a mark but expects none, as that encoding has no mark to write.
INSTANTIATE_TEST_SUITE_P(Encodings, CreateTextFileBytes,
                         ::testing::Values(TEncodingRow{"Ansi", 0, true, QByteArray("\xE9\r\n")},
                                           TEncodingRow{"Utf8", 1, false, QByteArray("\xC3\xA9\r\n")},
                                           TEncodingRow{"Utf8Bom", 1, true, QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n")},
                                           TEncodingRow{"Utf16", 2, true, QByteArray("\xFF\xFE\xE9\0\r\0\n\0", 8)},
                                           TEncodingRow{"Utf16BE", 3, true, QByteArray("\xFE\xFF\0\xE9\0\r\0\n", 8)},
                                           TEncodingRow{"Utf16BENoBom", 3, false, QByteArray("\0\xE9\0\r\0\n", 6)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WriteToTextFile, AppendKeepsTheFilesEncodingAndPrependWritesTheMark) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add("u8.txt",
           "\xEF\xBB\xBF"
           "a");
  tree.Add("empty.txt", "");
  auto action = host.Create<TOrvWriteToTextFileAction>();
  action->setProperty("FileName", tree.Path("u8.txt"));
  // With no position set, the text is appended. A line break is put between the old "a" and the
  // new text, and é is written as UTF-8 to suit the file's mark.
  action->setProperty("NewContent", QStringLiteral("é"));
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(tree.Read("u8.txt"), QByteArray("\xEF\xBB\xBF"
                                            "a\r\n\xC3\xA9"));
  // The new text has to go behind the mark, not in front of it, and the separating break now
  // follows the "z".
  action->setProperty("WriteToPosition", TOrvWriteToTextFileAction::toStart);
  action->setProperty("NewContent", "z");
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(tree.Read("u8.txt"), QByteArray("\xEF\xBB\xBF"
                                            "z\r\na\r\n\xC3\xA9"));
  // An empty file has no encoding of its own, so the Encoding property decides: 2 gives UTF-16LE.
  // The action still writes to the start, which brings the mark even though WriteBOM is false, and
  // no break is added because there is no old text to separate.
  action->setProperty("FileName", tree.Path("empty.txt"));
  action->setProperty("Encoding", 2);
  action->setProperty("WriteBOM", false);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(tree.Read("empty.txt"), QByteArray("\xFF\xFEz\0", 4));
  action->setProperty("Unicode", true);
  EXPECT_EQ(action->property("Encoding").toInt(), 2);
}

TEST(ReadTextFile, EscapesVariableMarkers) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add("t.txt", "50% $(Dir)\n");
  auto action = host.Create<TOrvReadTextFileAction>();
  action->setProperty("FileName", tree.Path("t.txt"));
  action->setProperty("OrvVariable", "Text");
  action->setProperty("PutContentsInVar", true);
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  // Both the percent sign and the dollar before the parenthesis are doubled, so the file's
  // "$(Dir)" is stored as literal text instead of a reference to a variable.
  EXPECT_EQ(host.Var("Text").toString(), QStringLiteral("50%% $$(Dir)\n"));
}

// One row of the replacement table. A matchType of 0 replaces all matches, 1 the first and 2 the
// last, as the rows' results show; substitute asks for group references in the replacement to be
// filled in.
struct TFindRow {
  const char* name;
  const char* search;
  bool regex, caseSensitive, wholeWords, wildcards;
  int matchType;
  const char* replacement;
  bool substitute;
  const char* expected;
};

class TextFindReplace : public ::testing::TestWithParam<TFindRow> {};

TEST_P(TextFindReplace, ReplacesAsTheOptionsSay) {
  const TFindRow& row = GetParam();
  TOrvTestHost host;
  // The text offers "cat" as a word, inside "concat", capitalised and on a second line, so each
  // option changes a different set of places.
  host.SetVar("Src", QStringLiteral("a.b axxb cat concat Cat\r\ncat"));
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("UseVariable", true);
  action->setProperty("OrvVariable", "Src");
  action->setProperty("SearchString", row.search);
  action->setProperty("MatchRegExpr", row.regex);
  action->setProperty("CaseSensitive", row.caseSensitive);
  action->setProperty("WholeWords", row.wholeWords);
  action->setProperty("MatchWildcards", row.wildcards);
  action->setProperty("MatchType", row.matchType);
  action->setProperty("ReplacementMode", TOrvTextFindAction::trDestinationVariable);
  action->setProperty("DestinationVariable", "Out");
  action->setProperty("ReplacementText", row.replacement);
  action->setProperty("Substitute", row.substitute);
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(host.Var("Out").toString(), QString::fromUtf8(row.expected));
}

// In the wildcard row the star becomes group 1 and takes as little as it can; a greedy one would
// swallow "a.b axxb" in one match. "$&" stays literal in a plain search even with substitute on.
// In the group row "Cat" differs in case, so only the last "cat" matches and turns into "atc".
INSTANTIATE_TEST_SUITE_P(
    Modes, TextFindReplace,
    ::testing::Values(
        TFindRow{"LiteralDot", "a.b", false, true, false, false, 0, "X", false, "X axxb cat concat Cat\r\ncat"},
        TFindRow{"Wildcard", "a*b", false, true, false, true, 0, "<$1>", true, "<.> <xx> cat concat Cat\r\ncat"},
        TFindRow{"WholeWordsNoCase", "cat", false, false, true, false, 0, "D", false, "a.b axxb D concat D\r\nD"},
        TFindRow{"FirstOnly", "cat", false, true, false, false, 1, "D", false, "a.b axxb D concat Cat\r\ncat"},
        TFindRow{"LastOnly", "cat", false, true, false, false, 2, "D", false, "a.b axxb cat concat Cat\r\nD"},
        TFindRow{"LiteralWholeMatchReference", "cat", false, true, true, false, 0, "$&", true,
                 "a.b axxb $& concat Cat\r\n$&"},
        TFindRow{"RegexGroups", "(c)(at)$", true, true, false, false, 0, "$2$1", true,
                 "a.b axxb cat concat Cat\r\natc"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFind, LogsTheCaseFoldPatternAndFailsOnABadExpression) {
  TOrvTestHost host;
  host.SetVar("Src", QStringLiteral("x"));
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("UseVariable", true);
  action->setProperty("OrvVariable", "Src");
  action->setProperty("SearchString", "a.b");
  action->setProperty("CaseSensitive", false);
  ASSERT_TRUE(host.Run(*action));
  // A plain search is turned into an expression: the dot is escaped so it matches only a dot, and
  // (?i) carries the case setting.
  EXPECT_TRUE(host.Log().Has("Expression to Match is : (?i)a\\.b", stInformation)) << qPrintable(host.Log().Dump());
  action->setProperty("MatchRegExpr", true);
  action->setProperty("SearchString", "(x");
  EXPECT_FALSE(host.Run(*action));
  // The offset refers to the search text as entered: "(x" is two characters long and the group is
  // still open at its end. Case folding is still on from the first run, but its (?i) prefix does
  // not shift the number.
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains("at offset 2")) << qPrintable(host.Log().Dump());
}

// An expression that runs into PCRE2's match limit fails the action, naming the pattern.
TEST(TextFind, AnExpressionThatHitsTheMatchLimitFails) {
  TOrvTestHost host;
  host.SetVar("Src", QString(40, u'a') + u'b');
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("UseVariable", true);
  action->setProperty("OrvVariable", "Src");
  action->setProperty("SearchString", "(a+)+$");
  action->setProperty("MatchRegExpr", true);
  action->setProperty("TextFindBehaviour", TOrvTextFindAction::tfPutIntoVar);
  action->setProperty("PutCountIntoVar", "Count");
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(
      "The regular expression \"(a+)+$\" could not be matched: match limit exceeded"))
      << qPrintable(host.Log().Dump());
  // The variable was never set before the run, so an invalid value proves that the failure came
  // before any count was stored.
  EXPECT_FALSE(host.Var("Count").isValid()) << "no count of 0 was stored";
}

TEST(TextFind, OriginalFileKeepsTheMarkAndIsUntouchedWithoutAMatch) {
  TOrvTestHost host;
  TOrvTempTree tree;
  tree.Add("f.txt",
           "\xEF\xBB\xBF"
           "one two");
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("SourcePath", tree.Path("f.txt"));
  action->setProperty("SearchString", "two");
  action->setProperty("ReplacementMode", TOrvTextFindAction::trOriginalFile);
  action->setProperty("ReplacementText", QStringLiteral("zwei"));
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(tree.Read("f.txt"), QByteArray("\xEF\xBB\xBF"
                                           "one zwei"));
  // The first run already changed "two" to "zwei", so the same search now finds nothing. The
  // action must fail and leave the bytes, mark included, as they were.
  action->setProperty("TextFindBehaviour", TOrvTextFindAction::tfFailOnLess);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has("Failing due to insufficient matches.", stError));
  EXPECT_EQ(tree.Read("f.txt"), QByteArray("\xEF\xBB\xBF"
                                           "one zwei"));
}

TEST(GetTextAtIndex, PicksItemsAndReportsMissingOnes) {
  TOrvTestHost host;
  auto action = host.Create<TOrvTextGetLineAction>();
  action->setProperty("SourceText", "a,b,c");
  // No separator is set, so the expected "c" relies on the default custom separator being a comma.
  action->setProperty("LineSepType", TOrvTextGetLineAction::tlsCustom);
  action->setProperty("OutVariable", "V");
  action->setProperty("LineToGet", TOrvTextGetLineAction::tlLast);
  ASSERT_TRUE(host.Run(*action)) << qPrintable(host.Log().Dump());
  EXPECT_EQ(host.Var("V").toString(), "c");
  action->setProperty("LineToGet", TOrvTextGetLineAction::tlIndex);
  // Indexes start at 0, so the three items end at index 2 and 3 is one past the last.
  action->setProperty("LineIndex", 3);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has("Not text was found at index [3]", stError));
  // Empty source text has its own message and fails even for the first line, rather than giving an
  // empty item.
  action->setProperty("SourceText", "");
  action->setProperty("LineToGet", TOrvTextGetLineAction::tlFirst);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has("Unable to read line [First]. No text was provided.", stError));
}

TEST(SortTextList, SortedTextHasNoTrailingBreak) {
  TOrvTestHost host;
  auto action = host.Create<TOrvSortAction>();
  // CRLF and LF both end a line on input, while the result is joined with CRLF throughout. The
  // break at the end adds no empty item, which would otherwise show up as a blank line in the
  // sorted text.
  action->setProperty("SourceText", "b\r\na\nc\r\n");
  action->setProperty("OutVariable", "V");
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Var("V").toString(), "a\r\nb\r\nc");
  // Unlike picking a line, sorting empty text succeeds. The variable held the earlier result, so
  // the check also shows that it is overwritten with an empty text.
  action->setProperty("SourceText", "");
  action->setProperty("SortType", TOrvSortAction::stRandom);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Var("V").toString(), "");
}

}  // namespace
