/*
 * Checks both directions of command line handling: splitting a text into arguments by the Windows
 * quoting rules, and building such a text from switches and values. The tables pin down each
 * direction alone; the round trip test then feeds built text to the splitter and expects the value
 * back unchanged. The last part covers the helpers that put quotes around a text and take them
 * off.
 */
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvProcess.h"
#include "OrvRowName.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }
std::string Join(const QStringList& list) { return Str(list.join(QStringLiteral("|"))); }

// --- splitting by the Windows rules -------------------------------------------------

struct SplitCase {
  const char* name;
  const char* text;
  const char* expected;  // arguments joined with "|"
  // Needed beside the joined text, which cannot tell no arguments from one empty argument, or a
  // "|" inside an argument from the joint between two.
  int count;
};

// Backslashes count only in front of a quote: each pair gives one, and an odd one left over makes
// the quote literal. So five and a quote give two backslashes and a literal quote, while four give
// two and the quote switches quoting. Inside quotes a doubled quote gives one literal quote and
// quoting goes on, so "a""b c" d yields a"b c and d.
const SplitCase kSplitCases[] = {
    {"blanks_and_tabs_separate", "a b\tc", "a|b|c", 3},
    {"runs_of_blanks", "  a   b  ", "a|b", 2},
    {"quotes_group", R"("a b" c)", "a b|c", 2},
    {"quotes_inside_a_word", R"(a"b c"d)", "ab cd", 1},
    {"empty_quotes_are_an_argument", R"("" a)", "|a", 2},
    {"backslashes_alone_are_literal", R"(a\\b\c)", R"(a\\b\c)", 1},
    {"even_backslashes_before_quote_halve", R"(a\\"b c")", R"(a\b c)", 1},
    {"odd_backslashes_give_literal_quote", R"(a\"b)", R"(a"b)", 1},
    {"three_backslashes_before_quote", R"(a\\\"b)", R"(a\"b)", 1},
    {"doubled_quote_inside_quotes", R"("a""b")", R"(a"b)", 1},
    {"doubled_quote_outside_quotes", R"(a""b)", "ab", 1},
    {"unclosed_quote_runs_to_end", R"("a b)", "a b", 1},
    {"trailing_backslash_doubled_in_quotes", R"("C:\dir\\" x)", R"(C:\dir\|x)", 2},
    {"four_backslashes_before_quote_toggle", R"(\\\\"a b" c)", R"(\\a b|c)", 2},
    {"five_backslashes_before_quote", R"(\\\\\"a)", R"(\\"a)", 1},
    {"backslashes_inside_quotes_before_close", R"("a\\" b)", R"(a\|b)", 2},
    {"doubled_quote_keeps_quoting_on", R"("a""b c" d)", R"(a"b c|d)", 2},
    {"empty_argument_between", R"(a "" b)", "a||b", 3},
    {"empty_argument_last", R"(a "")", "a|", 2},
    {"tab_inside_quotes_kept", "\"a\tb\"\tc", "a\tb|c", 2},
    {"only_blanks_and_tabs", " \t ", "", 0},
    {"nothing", "", "", 0},
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsLikeAWindowsProgram) {
  const SplitCase& c = GetParam();
  const QStringList args = OrvSplitCommandLine(QString::fromUtf8(c.text));
  EXPECT_EQ(args.size(), c.count);
  EXPECT_EQ(Join(args), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SplitTest, testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- rendering ------------------------------------------------------------------------

struct Arg {
  const char* switchText;
  const char* value;
  // 0 writes the value as given, 2 adds quotes only where the value needs them, and 4 adds them
  // even around plain or empty values. An argument with neither switch nor value therefore
  // vanishes with kind 2 but becomes "" with kind 4.
  int kind;
  bool secret = false;
  // Null leaves the builder's separator alone, while "" sets an empty one, as a switch such as
  // /out: needs when it brings its own colon.
  const char* separatorBefore = nullptr;  // SetSeparator just before this argument
};

struct RenderCase {
  const char* name;
  std::vector<Arg> args;
  const char* text;
  const char* logged;
  const char* delimiter = nullptr;
};

const RenderCase kRenderCases[] = {
    {"kind0_switch_separator_value", {{"/out", "x", 0, false, ":"}}, "/out:x", "/out:x"},
    {"kind0_value_as_given", {{"", "a b", 0}}, "a b", "a b"},
    {"kind0_switch_alone", {{"/Y", "", 0}}, "/Y", "/Y"},
    {"default_separator_is_a_blank", {{"--password", "pw", 2}}, "--password pw", "--password pw"},
    {"kind2_switch_alone_unchanged", {{"-documenter=MSDN", "", 2}}, "-documenter=MSDN", "-documenter=MSDN"},
    {"kind2_plain_value_unquoted", {{"", "file.txt", 2}}, "file.txt", "file.txt"},
    {"kind2_value_with_blank_quoted", {{"", "my file.txt", 2}}, R"("my file.txt")", R"("my file.txt")"},
    {"kind2_value_with_quote_escaped", {{"", R"(say "hi")", 2}}, R"("say \"hi\"")", R"("say \"hi\"")"},
    {"kind2_quoted_value_kept", {{"", R"("a b")", 2}}, R"("a b")", R"("a b")"},
    {"kind2_switch_carries_its_colon", {{"/out:", "a b", 2, false, ""}}, R"(/out:"a b")", R"(/out:"a b")"},
    {"kind4_always_quoted", {{"", "abc", 4}}, R"("abc")", R"("abc")"},
    {"kind4_trailing_backslash_doubled", {{"", R"(C:\dir\)", 4}}, R"("C:\dir\\")", R"("C:\dir\\")"},
    {"kind4_empty_value_is_empty_quotes", {{"", "", 4}}, R"("")", R"("")"},
    {"kind4_with_switch", {{"--xml", "r.xml", 4, false, ":"}}, R"(--xml:"r.xml")", R"(--xml:"r.xml")"},
    {"empty_argument_adds_no_blank", {{"", "a", 2}, {"", "", 2}, {"", "b", 2}}, "a b", "a b"},
    {"separator_fixed_when_added",
     {{"/alignment", "512", 0, false, "="}, {"/debug", "", 0, false, ""}, {"/key", "k.snk", 4, false, ":"}},
     R"(/alignment=512 /debug /key:"k.snk")",
     R"(/alignment=512 /debug /key:"k.snk")"},
    {"delimiter_between_arguments", {{"", "a", 2}, {"", "b", 2}}, "a;b", "a;b", ";"},
    {"secret_masked_only_when_logged",
     {{"--password", "s3cret", 2, true}, {"--username", "me", 2}},
     "--password s3cret --username me",
     "--password [suppressed] --username me"},
    {"secret_kind4_value_masked", {{"", "a b", 4, true}}, R"("a b")", "[suppressed]"},
    {"secret_kind0_masked", {{"/p=", "pw", 0, true, ""}}, "/p=pw", "/p=[suppressed]"},
};

class RenderTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderTest, RendersEachKind) {
  const RenderCase& c = GetParam();
  TCommandLine builder;
  if (c.delimiter) builder.SetArgumentDelimiter(QString::fromUtf8(c.delimiter));
  for (const Arg& a : c.args) {
    // The separator must be set before the argument it belongs to: a later change does not touch
    // arguments already added, so one line can mix =, nothing and a colon.
    if (a.separatorBefore) builder.SetSeparator(QString::fromUtf8(a.separatorBefore));
    if (a.secret)
      builder.AddSecretArgument(QString::fromUtf8(a.switchText), QString::fromUtf8(a.value), a.kind);
    else
      builder.AddArgument(QString::fromUtf8(a.switchText), QString::fromUtf8(a.value), a.kind);
  }
  // The first two calls must give the real text, secrets included, since that is what gets run.
  // The two after them give the text for logs, where [suppressed] replaces a secret value together
  // with its quotes but the switch stays readable.
  EXPECT_EQ(Str(builder.GetCommandLineText()), c.text);
  EXPECT_EQ(Str(builder.ParametersText()), c.text);
  EXPECT_EQ(Str(builder.GetCommandLineText(true)), c.logged);
  EXPECT_EQ(Str(builder.DisplayText()), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderTest, testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A value added with kind 2 or 4 comes back whole from the splitter, whatever it holds.
class RoundTripTest : public testing::TestWithParam<const char*> {};

TEST_P(RoundTripTest, ValueArrivesAsOneArgument) {
  const QString value = QString::fromUtf8(GetParam());
  for (int kind : {2, 4}) {
    TCommandLine builder;
    // The neighbours -x and -y show damage beyond the value itself. With kind 4, a value ending in
    // a backslash must have it doubled; otherwise it would turn the closing quote into a literal
    // one and -y would run into the value.
    builder.AddArgument(QStringLiteral("-x"), QString(), 2);
    builder.AddArgument(QString(), value, kind);
    builder.AddArgument(QStringLiteral("-y"), QString(), 2);
    const QStringList args = OrvSplitCommandLine(builder.GetCommandLineText());
    ASSERT_EQ(args.size(), 3) << "kind " << kind << ": " << Str(builder.GetCommandLineText());
    EXPECT_EQ(Str(args.at(1)), Str(value)) << "kind " << kind;
  }
}

// None of these values both starts and ends with a quote. Kind 2 takes such text as already quoted
// and keeps it, so the splitter would return it without its quotes.
INSTANTIATE_TEST_SUITE_P(Values, RoundTripTest,
                         testing::Values("plain", "a b", "tab\there", R"(say "hi" now)", R"(trailing\)",
                                         R"(two\\ trailing\\)", R"(\\server\share dir\)", R"(x")", R"("x)", R"(a\"b c)",
                                         "  leading and trailing  ", "semi;colon & pipe|"));

// --- string helpers --------------------------------------------------------------------

struct QuoteCase {
  const char* name;
  const char* text;
  bool keepQuoted;
  const char* expected;
};

// With keepQuoted, text already in quotes stays as it is; without it, the quotes count as content
// and are escaped inside a new pair. A single quote character is first and last at once but no
// pair, so it is escaped and enclosed.
const QuoteCase kQuoteCases[] = {
    {"encloses", "a b", true, R"("a b")"},
    {"encloses_without_blank", "ab", true, R"("ab")"},
    {"keeps_quoted_text", R"("a b")", true, R"("a b")"},
    {"requotes_when_asked", R"("a b")", false, R"("\"a b\"")"},
    {"empty", "", true, R"("")"},
    {"trailing_backslash", R"(C:\dir\)", true, R"("C:\dir\\")"},
    {"inner_quote_escaped", R"(a"b)", true, R"("a\"b")"},
    {"lone_quote_is_not_quoted_text", R"(")", true, R"("\"")"},
};

class QuoteTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteTest, DoubleQuoteString) {
  const QuoteCase& c = GetParam();
  const QString once = DoubleQuoteString(QString::fromUtf8(c.text), c.keepQuoted);
  EXPECT_EQ(Str(once), c.expected);
  // The second call passes true whatever the row says, because false would wrap the result in
  // another pair.
  EXPECT_EQ(Str(DoubleQuoteString(once, true)), c.expected) << "quoting twice must change nothing";
}

INSTANTIATE_TEST_SUITE_P(Table, QuoteTest, testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the first and last characters decide, and they must be two separate quotes. Hence "a" "b"
// loses its outer quotes though they belong to different words, and a lone quote stays.
TEST(StripQuotes, RemovesOneEnclosingPairOnly) {
  const std::pair<const char*, const char*> rows[] = {
      {R"("a")", "a"},    {R"("a b")", "a b"}, {R"(""a"")", R"("a")"},
      {R"("a)", R"("a)"}, {R"(a")", R"(a")"},  {R"(")", R"(")"},
      {R"("")", ""},      {"a", "a"},          {R"("a" "b")", R"(a" "b)"},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(Str(StripQuotes(QString::fromUtf8(text))), expected) << text;
}

}  // namespace
