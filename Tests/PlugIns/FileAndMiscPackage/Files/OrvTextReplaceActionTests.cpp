/*
 * Runs the text replace action on real files in a temporary folder and checks three things: the
 * run's result, the bytes left on disk and the log. A table covers the search options one by one.
 * Further tests cover variable expansion, output to a second file, scripts that steer or refuse a
 * replacement, and failures. A theme throughout is that a failed run must leave the source file as
 * it was. Some tests reuse one action for several runs, so properties and scripts set for an early
 * run still hold in later ones unless they are changed.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvTextReplaceAction.h"

#include "Core/Sdk/OrvScripting.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

// Output is the file's exact content after the run. Summary is the start of the log line, to which
// the test adds the file's path.
struct ReplaceRow {
  const char* name;
  const char* input;
  const char* search;
  const char* replacement;
  // The rows show the meaning: 1 stops after the first replacement, 0 sets no limit.
  int doRepeat;
  bool caseSensitive;
  bool wholeWords;
  bool regExp;
  const char* output;
  const char* summary;
};

class TextReplace : public testing::TestWithParam<ReplaceRow> {};

TEST_P(TextReplace, ReplacesAsTheOptionsSay) {
  const ReplaceRow& row = GetParam();
  TOrvTempTree tree;
  tree.Add("in.txt", row.input);
  TOrvTestHost host;
  auto action = host.Create<TTextReplaceAction>();
  action->setProperty("Filename", tree.Path("in.txt"));
  action->setProperty("DoReplaceText", true);
  action->setProperty("SearchText", QString::fromUtf8(row.search));
  action->setProperty("ReplaceText", QString::fromUtf8(row.replacement));
  action->setProperty("DoRepeat", row.doRepeat);
  action->setProperty("CaseSensitive", row.caseSensitive);
  action->setProperty("WholeWordsOnly", row.wholeWords);
  action->setProperty("MatchRegularExpression", row.regExp);
  // Without a byte order mark the file holds only the text, so it can be compared byte for byte.
  action->setProperty("WriteBOM", false);
  ASSERT_TRUE(host.Run(*action)) << host.Log().Messages().join(u'\n').toStdString();
  EXPECT_EQ(tree.Read("in.txt"), QByteArray(row.output));
  EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.summary) + tree.Path("in.txt"), stInformation))
      << host.Log().Messages().join(u'\n').toStdString();
}

// With a limit of 1 the count stops as well: three cats are in the text, but one match is
// reported. In "concat cat." the whole word option passes over the first cat because letters come
// before it, while the full stop ends the second. The expression row asks for case sensitivity,
// yet "^ab[0-9]+$" takes "Ab1" too; ^ and $ hold at each line, and the CR LF pairs are not part of
// a match. An empty search is no error: the run succeeds with 0 matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextReplace,
    testing::Values(ReplaceRow{"RepeatOneStopsAtTheFirst", "cat cat\r\ncat\r\n", "cat", "dog", 1, true, false, false,
                               "dog cat\r\ncat\r\n", "1 matches found, 1 replaced in file : "},
                    ReplaceRow{"WholeWordsSkipsConcat", "concat cat.\r\n", "cat", "dog", 0, true, true, false,
                               "concat dog.\r\n", "1 matches found, 1 replaced in file : "},
                    ReplaceRow{"CaseInsensitiveKeepsTheReplacement", "CAT\r\n", "cat", "dog", 0, false, false, false,
                               "dog\r\n", "1 matches found, 1 replaced in file : "},
                    ReplaceRow{"EmptySearchFindsNothing", "cat\r\n", "", "dog", 0, true, false, false, "cat\r\n",
                               "0 matches found, 0 replaced in file : "},
                    ReplaceRow{"ExpressionIgnoresCaseOverTheWholeText", "Ab1\r\nab22\r\n", "^ab[0-9]+$", "X", 0, true,
                               false, true, "X\r\nX\r\n", "2 matches found, 2 replaced in file : "}),
    [](const testing::TestParamInfo<ReplaceRow>& info) { return std::string(info.param.name); });

TEST(TextReplaceAction, VariablesAloneRewriteAndNewFileLeavesTheSource) {
  TOrvTempTree tree;
  tree.Add("in.txt", "dir=%Dir%\r\n");
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Dir"), QStringLiteral("/opt"));
  auto action = host.Create<TTextReplaceAction>();
  action->setProperty("Filename", tree.Path("in.txt"));
  // With no new file name set, the result goes back into the source file.
  action->setProperty("DoReplaceVariables", true);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(tree.Read("in.txt"), QByteArray("dir=/opt\r\n"));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Variables replaced in file : ") + tree.Path("in.txt"), stInformation));

  // Nothing replaced still goes to the new file; the source stays.
  tree.Add("src.txt", "keep\r\n");
  action->setProperty("Filename", tree.Path("src.txt"));
  // The action is the one from the run above, so variable replacing has to be turned off before
  // text replacing is tried alone.
  action->setProperty("DoReplaceVariables", false);
  action->setProperty("DoReplaceText", true);
  action->setProperty("SearchText", QStringLiteral("absent"));
  action->setProperty("NewFileName", tree.Path("out.txt"));
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(tree.Read("src.txt"), QByteArray("keep\r\n"));
  EXPECT_EQ(tree.Read("out.txt"), QByteArray("keep\r\n"));
}

// One action goes through all these runs, so the order of the blocks matters: each builds on the
// properties left by the one before.
TEST(TextReplaceAction, FailuresAndScripts) {
  TOrvTempTree tree;
  tree.Add("in.txt", "one two\r\n");
  TOrvTestHost host;
  auto action = host.Create<TTextReplaceAction>();
  action->setProperty("Filename", tree.Path("missing.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("File does not exist: ") + tree.Path("missing.txt"), stError));

  // Too few replacements fail even without text replacing.
  action->setProperty("Filename", tree.Path("in.txt"));
  // Text replacing is still off, so the count is 0. The minimum was not set, and the message shows
  // that it defaults to 1.
  action->setProperty("FailOnFewReplacements", true);
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Failing because less than 1 replacements were made."), stError));

  // The line script rewrites a line with an occurrence; a refusing one writes nothing.
  action->setProperty("DoReplaceText", true);
  action->setProperty("SearchText", QStringLiteral("two"));
  // The script sets only the text of the line; its CR LF is kept. The minimum check is still on,
  // so the run succeeds only if at least one replacement was counted.
  action->GetScriptByName(QStringLiteral("OnProcessLine"))->SetText(QStringLiteral("LineText = 'rewritten';"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Messages().join(u'\n').toStdString();
  EXPECT_EQ(tree.Read("in.txt"), QByteArray("rewritten\r\n"));
  // Puts back the text the last run rewrote. Without "two" in the file there would be no
  // occurrence for the next script to refuse.
  tree.Add("in.txt", "one two\r\n");
  action->GetScriptByName(QStringLiteral("OnProcessLine"))->SetText(QStringLiteral("ActionResult = false;"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_EQ(tree.Read("in.txt"), QByteArray("one two\r\n"));

  // A find script may decline a replacement.
  action->GetScriptByName(QStringLiteral("OnProcessLine"))->SetText(QString());
  action->GetScriptByName(QStringLiteral("OnFindText"))->SetText(QStringLiteral("DoReplace = false;"));
  // Must be off here: the declined match leaves 0 replacements, fewer than the minimum of 1, and
  // the run would fail.
  action->setProperty("FailOnFewReplacements", false);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("1 matches found, 0 replaced in file : ") + tree.Path("in.txt"), stInformation));
}

TEST(TextReplaceAction, BadExpressionIsReported) {
  TOrvTempTree tree;
  tree.Add("in.txt", "x\r\n");
  TOrvTestHost host;
  auto action = host.Create<TTextReplaceAction>();
  action->setProperty("Filename", tree.Path("in.txt"));
  action->setProperty("DoReplaceText", true);
  action->setProperty("MatchRegularExpression", true);
  // The group is not closed, so the expression does not compile.
  action->setProperty("SearchText", QStringLiteral("(unclosed"));
  EXPECT_FALSE(host.Run(*action));
  const QStringList errors = host.Log().Messages(stError);
  // Guards the call to last(), which must not be made on an empty list.
  ASSERT_FALSE(errors.isEmpty());
  EXPECT_TRUE(
      errors.last().startsWith(QStringLiteral("Error: An error occurred matching the regular expression : \r\n")))
      << errors.last().toStdString();
  EXPECT_EQ(tree.Read("in.txt"), QByteArray("x\r\n"));
}

// A search that runs into PCRE2's match limit fails and leaves the file alone.
TEST(TextReplaceAction, MatchLimitIsAnErrorNotNoMatch) {
  TOrvTempTree tree;
  // The b after the 40 letters keeps $ from matching there, so a backtracking matcher tries other
  // ways to split the run of a's into groups. There are 2^39 of them from the first letter alone,
  // far more than the match limit allows.
  const QByteArray text = QByteArray(40, 'a') + "b\r\n";
  tree.Add("in.txt", text);
  TOrvTestHost host;
  auto action = host.Create<TTextReplaceAction>();
  action->setProperty("Filename", tree.Path("in.txt"));
  action->setProperty("DoReplaceText", true);
  action->setProperty("MatchRegularExpression", true);
  action->setProperty("SearchText", QStringLiteral("(a+)+$"));
  action->setProperty("ReplaceText", QStringLiteral("x"));
  EXPECT_FALSE(host.Run(*action));
  // Looks for the limit's own message, since a search cut short must not pass for one that found
  // nothing.
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(
      QStringLiteral("The regular expression \"(a+)+$\" could not be matched: match limit exceeded")))
      << host.Log().Dump().toStdString();
  EXPECT_EQ(tree.Read("in.txt"), text);
}

}  // namespace
