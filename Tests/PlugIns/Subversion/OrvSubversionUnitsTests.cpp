// The package's plain parts: tables and switch store, token lists, string
// wrappers, password masking, status-line columns, externals parsing and the
// global options.
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvStoredOptions.h"
#include "OrvTestHost.h"
#include "PlugIns/Subversion/OrvSubversionBase.h"
#include "PlugIns/Subversion/OrvSubversionConst.h"
#include "PlugIns/Subversion/OrvSubversionData.h"
#include "PlugIns/Subversion/OrvSubversionOptions.h"
#include "PlugIns/Subversion/OrvSubversionPinExternals.h"
#include "PlugIns/Subversion/OrvSubversionStatus.h"
#include "PlugIns/Subversion/XPStrings.h"
#include "PlugIns/Subversion/XPTokens.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using OrvTest::PrintTo;

// --- tables and store ----------------------------------------------------------------------

TEST(OrvSvnTables, CommandRowsAcceptTheirSwitches) {
  // Each command row carries the set of switches it accepts. revert and resolved take the
  // recursive switch but not its opposite, so the two are tested apart.
  const TSVNOptions revert = SVNCommandTable(svcRevert).Options;
  EXPECT_TRUE(revert.test(svoRecursive));
  EXPECT_FALSE(revert.test(svoNonRecursive));
  EXPECT_TRUE(SVNCommandTable(svcResolved).Options.test(svoRecursive));
  EXPECT_FALSE(SVNCommandTable(svcResolved).Options.test(svoNonRecursive));
  const TSVNOptions info = SVNCommandTable(svcInfo).Options;
  EXPECT_TRUE(info.test(svoRecursive) && info.test(svoRevision) && info.test(svoTargets));
  EXPECT_FALSE(info.test(svoXml));
  EXPECT_FALSE(SVNCommandTable(svcUpdate).Options.test(svoIgnoreExternals));
  EXPECT_EQ(QString::fromUtf8(SVNOptionTable(svoTargets).Text), QStringLiteral("--targets"));
  // A switch can take a file name as its value, as --targets does, or plain text, as the message
  // does.
  EXPECT_TRUE(SVNOptionTable(svoTargets).IsFileName());
  EXPECT_FALSE(SVNOptionTable(svoMessage).IsFileName());
  EXPECT_EQ(SVNCommandTable(svcStatus).HelpTopicID, 3990);
  // OrvProperty is the name of the action property behind a switch, and its case matters in this
  // comparison: "XML", not "Xml".
  EXPECT_EQ(QString::fromUtf8(SVNOptionTable(svoXml).OrvProperty), QStringLiteral("XML"));
}

// A switch is either a flag or takes an argument, and the store checks the kind on each access. A
// wrong kind or an ordinal outside the table raises ESVNOptionAssertion and leaves the stored
// values alone.
TEST(OrvSvnStore, StartsEmptyAndRefusesTheWrongKind) {
  auto store = CreateSVNOptions();
  for (int i = 0; i < kSVNOptionCount; ++i) {
    const auto o = static_cast<TSVNOption>(i);
    // The kind is asked first because the getter for the other kind would raise.
    if (store->GetOptionKind(o) == svkFlag)
      EXPECT_FALSE(store->GetFlag(o));
    else
      EXPECT_TRUE(store->GetArgument(o).isEmpty());
  }
  try {
    store->SetFlag(svoPassword, true);
    ADD_FAILURE() << "a flag was stored on an argument";
  } catch (const ESVNOptionAssertion& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("wrong kind of value for argument AOption"));
  }
  EXPECT_THROW(store->SetArgument(svoQuiet, QStringLiteral("x")), ESVNOptionAssertion);
  // Both refused writes above must have left nothing behind.
  EXPECT_TRUE(store->GetArgument(svoPassword).isEmpty());
  EXPECT_FALSE(store->GetFlag(svoQuiet));
  try {
    // The cast makes an enum value with no table row; it has to be stopped by the range check
    // before the table is used.
    store->GetFlag(static_cast<TSVNOption>(40));
    ADD_FAILURE() << "ordinal 40 was read";
  } catch (const ESVNOptionAssertion& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("range error in AOption argument"));
  }
}

// --- tokens --------------------------------------------------------------------------------

struct TokenRow {
  const char* name;
  QString text;
  QStringList tokens;
};

// Quotes stay part of their token. Each separator outside quotes ends a token, even an empty one,
// so "a  b" gives three tokens and "a " gives two. The empty text is the exception: it gives no
// token at all, not one empty token.
const TokenRow kTokenRows[] = {
    {"quoted_blank_stays_in_one_token", "a \"b c\" d", {"a", "\"b c\"", "d"}},
    {"two_blanks_give_an_empty_token", "a  b", {"a", "", "b"}},
    {"trailing_blank_gives_a_last_empty_token", "a ", {"a", ""}},
    {"single_token", "abc", {"abc"}},
    {"empty_text_no_tokens", "", {}},
};

class OrvSvnTokens : public ::testing::TestWithParam<TokenRow> {};

TEST_P(OrvSvnTokens, SplitAtBlanksOutsideQuotes) {
  const TokenRow& r = GetParam();
  const TXPDelimTokenList list(r.text, u'"', u' ');
  EXPECT_EQ(list.Items(), r.tokens);
  // Joining the tokens gives the exact text back, which works because neither quotes nor empty
  // tokens are dropped on the way in.
  EXPECT_EQ(list.TokenString(), r.text);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnTokens, ::testing::ValuesIn(kTokenRows));

// The list can work on a string list owned by the caller: each change shows up there at once. The
// test runs one series of edits on such a list, then tries the index limits, the file functions
// and a change to another list.
TEST(OrvSvnTokenList, WorksOnALentListWithTheStringListOperations) {
  QStringList lent{QStringLiteral("kept")};
  // An empty text at construction leaves the content of the lent list alone; SetText below
  // replaces it.
  TXPDelimTokenList list(&lent, QString(), u'"', u' ');
  EXPECT_EQ(list.Text(), QStringLiteral("kept"));
  list.SetText(QStringLiteral("a \"b c\" d"));
  EXPECT_EQ(lent, (QStringList{"a", "\"b c\"", "d"})) << "the caller's list holds the tokens";
  QObject marker;
  // The marker sits on "a" and must follow that item through the moves below, while items without
  // an object stay as they are.
  list.PutObject(0, &marker);
  // Add returns the index of the new item: three tokens were there, so "e" gets 3.
  EXPECT_EQ(list.Add(QStringLiteral("e")), 3);
  list.Insert(1, QStringLiteral("x"));
  // Insert has made the list a, x, "b c", d, e. Moving 0 to 4 takes "a" out and puts it last: x,
  // "b c", d, e, a. The marker is therefore at 4.
  list.Move(0, 4);
  EXPECT_EQ(list.Objects(4), &marker) << "an object moves with its item";
  // The exchange gives "b c", x, d, e, a; Put turns d into y; Delete removes e. That leaves "a" at
  // index 3, still with its marker.
  list.Exchange(0, 1);
  list.Put(2, QStringLiteral("y"));
  list.Delete(3);
  EXPECT_EQ(lent, (QStringList{"\"b c\"", "x", "y", "a"}));
  EXPECT_EQ(list.Objects(3), &marker);
  EXPECT_EQ(list.IndexOf(QStringLiteral("y")), 2);
  EXPECT_EQ(list.Get(1), QStringLiteral("x"));
  list.AddStrings({QStringLiteral("p"), QStringLiteral("q")});
  EXPECT_EQ(list.Count(), 6);
  list.SetCapacity(40);
  // Capacity may be larger than asked for, so only the lower bound is checked.
  EXPECT_GE(list.Capacity(), 40);
  list.SetUpdateState(true);
  EXPECT_TRUE(list.Updating());
  list.SetUpdateState(false);
  EXPECT_FALSE(list.Updating());
  // The list holds six items here, so 0 to 5 are valid and 6 is the first index past the end. Both
  // ends of Move and Exchange are checked, one in each call.
  for (const auto& outside : std::vector<std::function<void()>>{[&] { list.Get(6); }, [&] { list.Put(-1, {}); },
                                                                [&] { list.Delete(6); }, [&] { list.Move(0, 6); },
                                                                [&] { list.Exchange(6, 0); }, [&] { list.Objects(6); }})
    EXPECT_THROW(outside(), EXPTokenIndexRange);

  TOrvTempTree tree;
  const QString file = tree.Path(QStringLiteral("tokens.txt"));
  list.Assign({QStringLiteral("na\u00efve"), QStringLiteral("two words")});
  ASSERT_TRUE(list.SaveToFile(file));
  // The file is UTF-8 with one item to a line and a line feed after the last one too.
  EXPECT_EQ(tree.Read(QStringLiteral("tokens.txt")), QByteArray("na\xc3\xafve\ntwo words\n"));
  // The separator is a blank, yet "two words" comes back as one item: loading takes whole lines
  // and does not split them into tokens.
  TXPTokenList loaded(QString(), u' ');
  ASSERT_TRUE(loaded.LoadFromFile(file));
  EXPECT_EQ(loaded.Items(), (QStringList{QStringLiteral("na\u00efve"), QStringLiteral("two words")}));
  QString error;
  // A failed load is reported by the return value and the error text, not by an exception.
  EXPECT_FALSE(loaded.LoadFromFile(tree.Path(QStringLiteral("missing.txt")), &error));
  EXPECT_FALSE(error.isEmpty());

  QStringList other;
  // From here on the list works on "other". It was empty, so "z" is the only item in it.
  list.SetStrings(&other);
  list.Add(QStringLiteral("z"));
  EXPECT_EQ(other, QStringList{"z"});
  try {
    // A refused null must not detach the list: the Clear below still reaches "other".
    list.SetStrings(nullptr);
    ADD_FAILURE() << "a null list was taken";
  } catch (const EXPToken& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Assertion failure"));
  }
  list.Clear();
  EXPECT_TRUE(other.isEmpty());
}

TEST(OrvSvnTokensErrors, AnOpenQuoteRaisesWithTheRest) {
  try {
    // The constructor splits the text at once, so the error comes from here and no list exists
    // afterwards.
    TXPDelimTokenList list(QStringLiteral("a \"b c"), u'"', u' ');
    ADD_FAILURE() << "no error";
  } catch (const EXPTokenMissingDelimiter& e) {
    // The message quotes the rest of the text from the open quote on, here "b c with its leading
    // quote, between angle brackets.
    EXPECT_EQ(e.Message(), QStringLiteral("EXPTokenMissingDelimiter: <\"b c>"));
  }
  const TXPDelimTokenList list(QString(), u'"', u' ');
  // Inside a delimited text a quote is written twice. UnDelimit drops the outer pair and halves
  // the inner ones; Delimit does the reverse.
  EXPECT_EQ(list.UnDelimit(QStringLiteral("\"a\"\"b\"")), QStringLiteral("a\"b"));
  EXPECT_EQ(list.Delimit(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
  // The quote in the middle is not doubled, so it ends the text too early and is refused.
  EXPECT_THROW(list.UnDelimit(QStringLiteral("\"a\"b\"")), EXPTokenMissingDelimiter);
  TXPDelimTokenList items(QStringLiteral("x \"y z\""), u'"', u' ');
  EXPECT_TRUE(items.IsDelimited(1));
  // Called with an index, UnDelimit and Delimit change the stored item itself. Index 2 is past the
  // two items and raises.
  items.UnDelimit(1);
  items.Delimit(0);
  EXPECT_EQ(items.Items(), (QStringList{"\"x\"", "y z"}));
  EXPECT_THROW(items.UnDelimit(2), EXPTokenIndexRange);
  TXPTokenList plain(QStringLiteral("a,b,,c"), u',');
  // The arguments are the first item and a count. The items are a, b, an empty one and c, so items
  // 1 and 2 joined by the separator give "b,".
  EXPECT_EQ(plain.AsSubString(1, 2), QStringLiteral("b,"));
  // A start past the last item gives an empty text here, where Get would raise.
  EXPECT_EQ(plain.AsSubString(4, 1), QString());
  // The setting is applied while a text is split, so it is made before SetTokenString. "a,,b," has
  // two empty tokens, one in the middle and one at the end, and both are dropped.
  plain.SetDiscardEmptyTokens(true);
  plain.SetTokenString(QStringLiteral("a,,b,"));
  EXPECT_EQ(plain.Items(), (QStringList{"a", "b"}));
}

TEST(OrvSvnStrings, IteratesBothWaysAndKeepsSortRules) {
  // The list is sorted and ignores duplicates, so b, a, b, c ends up as a, b, c.
  auto strings = CreateXPStrings(true, TXPDuplicates::Ignore);
  for (const char* s : {"b", "a", "b", "c"}) XPAdd(*strings, QString::fromLatin1(s));
  EXPECT_EQ(strings->Strings(), (QStringList{"a", "b", "c"}));
  QString item;
  QStringList forward;
  // Start places the position before the first item and End after the last one. Next and Previous
  // then fill the item and return false when there is none left, which ends the loops.
  strings->Start();
  while (strings->Next(item)) forward << item;
  EXPECT_EQ(forward, (QStringList{"a", "b", "c"}));
  QStringList backward;
  strings->End();
  while (strings->Previous(item)) backward << item;
  EXPECT_EQ(backward, (QStringList{"c", "b", "a"}));
}

// --- masking -------------------------------------------------------------------------------

struct MaskRow {
  // One row: the command line as it would be run and the form in which its password is hidden.
  const char* name;
  QString text;
  QString masked;
};

// An unquoted value ends at the next blank, a quoted one at its closing quote, where \" does not
// count as closing. In "a\" b" the value thus runs on over the blank and only the tail stays. The
// switch is found in either case but written back in lower case. A line without it is unchanged.
const MaskRow kMaskRows[] = {
    {"plain_value", "update --password s3cret --username bob", "update --password [suppressed] --username bob"},
    {"quoted_value_ends_at_its_quote", "x --password \"a b\" --username \"bob\" y",
     "x --password [suppressed] --username \"bob\" y"},
    {"escaped_quote_inside", "--password \"a\\\" b\" tail", "--password [suppressed] tail"},
    {"case_insensitive", "--PASSWORD abc", "--password [suppressed]"},
    {"no_password", "status --quiet", "status --quiet"},
};

class OrvSvnMask : public ::testing::TestWithParam<MaskRow> {};

TEST_P(OrvSvnMask, HidesOnlyTheValue) {
  EXPECT_EQ(TOrvSubversionBaseAction::MaskPassword(GetParam().text), GetParam().masked);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnMask, ::testing::ValuesIn(kMaskRows));

// --- status lines --------------------------------------------------------------------------

struct StatusRow {
  // The line is laid out in fixed columns, so its blanks are significant. showUpdates and svn16
  // decide whether and where the star for a newer revision is looked for.
  const char* name;
  QString line;
  bool showUpdates;
  bool svn16;
  std::vector<int> counted;  // counter numbers 1..18 that grow
};

// The first column picks one of counters 1 to 10, a blank being 2. The second gives 11 for M, 12
// for a blank and 13 for C. The third gives 14 for a blank and 15 for L. A + in column 4 grows 16
// and an S in column 5 grows 17. So "CCL+S" gives 5, 13, 15, 16 and 17. A star grows 18, and only
// with updates shown: in column 9 with the svn16 flag, in column 8 without it.
const StatusRow kStatusRows[] = {
    {"modified_with_blanks", "M       src/a.c", true, false, {1, 12, 14}},
    {"five_characters_ignored", "?   a", true, false, {}},
    {"unversioned", "?       new.txt", true, true, {8, 12, 14}},
    {"prop_conflict_locked_history_switched", "CCL+S   x", false, false, {5, 13, 15, 16, 17}},
    {"newer_in_column_9_with_svn16", "        *        3   a.txt", true, true, {2, 12, 14, 18}},
    {"column_9_ignored_without_svn16", "        *        3   a.txt", true, false, {2, 12, 14}},
    {"column_8_without_svn16", "       *         3   a.txt", true, false, {2, 12, 14, 18}},
    {"no_show_updates_counts_no_star", "       **        3   a.txt", false, false, {2, 12, 14}},
    {"type_mismatch_and_prop_modified", "~M      x", true, false, {10, 11, 14}},
};

class OrvSvnStatusLine : public ::testing::TestWithParam<StatusRow> {};

TEST_P(OrvSvnStatusLine, CountsByColumn) {
  const StatusRow& r = GetParam();
  TOrvSubversionStatus status;
  status.setProperty("ShowUpdates", r.showUpdates);
  // Both settings must be made before ProcessLine, which uses them to place the star column.
  status.SetSubVersion16OrHigher(r.svn16);
  status.ProcessLine(r.line);
  for (int i = 0; i < TOrvSubversionStatus::kCounterCount; ++i) {
    // The table numbers the counters from 1 and Counter takes an index from 0. Counters not listed
    // must stay at 0, so a line that counts too much fails as well.
    const bool expected = std::find(r.counted.begin(), r.counted.end(), i + 1) != r.counted.end();
    EXPECT_EQ(status.Counter(i), expected ? 1 : 0) << "counter " << i + 1;
  }
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnStatusLine, ::testing::ValuesIn(kStatusRows));

TEST(OrvSvnStatusConditions, CompareTheSelectedCounter) {
  using S = TOrvSubversionStatus;
  S status;
  // Two modified lines bring that counter to 2, and the checks compare 2 with the given number: 2
  // > 1 holds, 2 < 2 does not, 2 <= 2 and 2 = 2 do. Nothing was added, so 0 >= 0 holds.
  status.ProcessLine(QStringLiteral("M       a"));
  status.ProcessLine(QStringLiteral("M       b"));
  EXPECT_TRUE(status.GetFailCondRes(S::fcTotalItemsModified, S::flGT, 1));
  EXPECT_FALSE(status.GetFailCondRes(S::fcTotalItemsModified, S::flLT, 2));
  EXPECT_TRUE(status.GetFailCondRes(S::fcTotalItemsModified, S::flLTE, 2));
  EXPECT_TRUE(status.GetFailCondRes(S::fcTotalItemsModified, S::flE, 2));
  EXPECT_TRUE(status.GetFailCondRes(S::fcTotalItemsAdded, S::flGTE, 0));
  // No counter behind fcNone: -1.
  EXPECT_TRUE(status.GetFailCondRes(S::fcNone, S::flE, -1));
}

// --- externals -----------------------------------------------------------------------------

struct ExternalRow {
  // One line of an externals definition and what must be taken from it. A revision of -1 means
  // that the line names none.
  const char* name;
  QString line;
  bool matches;
  QString url;
  int revision;
  QString localPath;
};

// The revision may stand as a peg after the URL (@120) or as -r before it, with several blanks
// allowed. The local path may come last or, in the old style, first. A drive written as C| in a
// file URL becomes C:. A comment line does not match and is left as it is.
const ExternalRow kExternalRows[] = {
    {"peg_revision_url_first", "http://h/r/lib@120 lib", true, "http://h/r/lib", 120, "lib"},
    {"dash_r_with_blanks", "-r  42 svn://h/r/x ext/x", true, "svn://h/r/x", 42, "ext/x"},
    {"url_then_path", "^/vendor/z z", true, "^/vendor/z", -1, "z"},
    {"old_style_path_rev_url", "third -r 7 https://h/r/t", true, "https://h/r/t", 7, "third"},
    {"old_style_path_url", "third https://h/r/t", true, "https://h/r/t", -1, "third"},
    {"old_style_path_url_with_peg", "third https://h/r/t@99", true, "https://h/r/t", 99, "third"},
    {"file_url_bar_becomes_colon", "file:///C|/repo/a a", true, "file:///C:/repo/a", -1, "a"},
    {"comment_line_stays", "# pinned by hand", false, "# pinned by hand", -1, ""},
};

class OrvSvnExternalLine : public ::testing::TestWithParam<ExternalRow> {};

TEST_P(OrvSvnExternalLine, GivesUrlRevisionAndPath) {
  const ExternalRow& r = GetParam();
  // The argument works both ways: the full line goes in and the bare URL comes out, so a copy of
  // the row is passed.
  QString line = r.line;
  int revision = -1;
  QString local;
  EXPECT_EQ(TOrvSubversionPinExternal::ExtractExternalAndRevURLFrom(line, revision, local), r.matches);
  EXPECT_EQ(line, r.url);
  // Without a match only the unchanged line is checked; revision and path have no meaning then.
  if (!r.matches) return;
  EXPECT_EQ(revision, r.revision);
  EXPECT_EQ(local, r.localPath);
}
INSTANTIATE_TEST_SUITE_P(Rows, OrvSvnExternalLine, ::testing::ValuesIn(kExternalRows));

TEST(OrvSvnExternalUrl, RelativeFormsResolveAsSvnResolvesThem) {
  using P = TOrvSubversionPinExternal;
  const QString root = QStringLiteral("https://h:8443/svn/repo");
  // The folder lies three levels below the repository root, which is why "../../../tags" in the
  // rows ends directly under the root.
  const QString folder = root + QStringLiteral("/proj/trunk/sub");
  // "^/" starts at the repository root and may climb out of it: from svn/repo, "^/../other/lib"
  // gives svn/other/lib. "../" starts at the folder, so "../lib" replaces "sub". "//" keeps only
  // the scheme and takes host and path from the text; port 8443 is gone then. A single "/" keeps
  // scheme, host and port. A trailing slash is dropped from the result.
  const struct {
    const char* url;
    const char* expected;
  } rows[] = {
      {"^/lib", "https://h:8443/svn/repo/lib"},           {"^/lib/x/", "https://h:8443/svn/repo/lib/x"},
      {"^/../other/lib", "https://h:8443/svn/other/lib"}, {"../lib", "https://h:8443/svn/repo/proj/trunk/lib"},
      {"../../../tags", "https://h:8443/svn/repo/tags"},  {"//other/r", "https://other/r"},
      {"/svn/repo/x", "https://h:8443/svn/repo/x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(P::ExpandRelativeExternalUrl(folder, root, QString::fromUtf8(row.url)), QString::fromUtf8(row.expected));
    // A trailing "/" on the folder names the same folder.
    EXPECT_EQ(P::ExpandRelativeExternalUrl(folder + u'/', root + u'/', QString::fromUtf8(row.url)),
              QString::fromUtf8(row.expected));
  }
}

TEST(OrvSvnExternalXml, RevisionOfTheLastChange) {
  // Two revisions are in the text: 9 on the entry and 4 on its commit element. The commit's is the
  // one wanted, so taking the first revision attribute would be wrong.
  EXPECT_EQ(TOrvSubversionPinExternal::RevisionFromXML(QStringLiteral(
                "<?xml version=\"1.0\"?>\n<info>\n<entry\n   kind=\"dir\"\n   path=\"x\"\n   revision=\"9\">\n"
                "<commit\n   revision=\"4\">\n<author>a</author>\n</commit>\n</entry>\n</info>")),
            QStringLiteral("4"));
  // Text that is not the expected XML, such as an error from the client, gives an empty result.
  EXPECT_EQ(TOrvSubversionPinExternal::RevisionFromXML(QStringLiteral("svn: E170000: no")), QString());
}

// --- options -------------------------------------------------------------------------------

class TMemoryStore : public IOrvOptionsStore {
public:
  // A key never written gives an empty map, which looks like a store without settings.
  QMap<QString, QString> ReadKey(const QString& key) override { return m_keys.value(key); }
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    // The whole map of the key is replaced; names left out of the new one do not survive.
    m_keys[key] = values;
    return true;
  }

private:
  // Section key first, then the value name within it.
  QMap<QString, QMap<QString, QString>> m_keys;
};

// Sets each option by its property name, saves to a memory store and loads a second object from
// it. Because the second object starts with its own defaults, a value can only match if it went
// through the store.
TEST(OrvSvnOptions, SaveAndLoadRestoreEveryStoredValue) {
  TOrvTestHost host;
  TSubversionOptions::RegisterOptions(host.Host().OptionsService());
  auto* options = dynamic_cast<TSubversionOptions*>(SubversionOptions(&host.Services()));
  ASSERT_NE(options, nullptr);
  // Registration provides one shared object, and both ways of asking for it must lead there.
  EXPECT_EQ(SubversionDefaults(), options);
  const QVariantMap values = {{"SubversionLocation", "/usr/bin"},
                              {"DefaultWorkFolder", "/w"},
                              {"DefaultUser", "u"},
                              {"DefaultPassword", "p w"},
                              {"SubversionDebugLogging", true},
                              {"NetworkCompression", 5},
                              {"MakeFilesReadOnly", true},
                              {"DontChangeFiles", true},
                              {"ConfigDir", "/c"},
                              {"Diff3Command", "/d3"},
                              {"EditorCommand", "/e"},
                              {"DefaultRepository", "file:///r"},
                              {"AccessMethod", 3},
                              {"CustomTunnel", "t"},
                              {"UseSSHTunnel", true},
                              {"Host", "h"},
                              {"Port", 3690},
                              {"Path", "/p"},
                              {"Encoding", "UTF-8"},
                              {"ArgsFile", "/a"},
                              {"Quiet", true}};
  TMemoryStore store;
  options->SetStore(&store);
  for (auto it = values.begin(); it != values.end(); ++it) options->setProperty(it.key().toLatin1(), it.value());
  EXPECT_TRUE(options->Modified());
  ASSERT_TRUE(options->Save()) << options->LastError().toStdString();
  // The raw map is kept so the names and the form of the stored values can be checked below.
  const QMap<QString, QString> stored = store.ReadKey(QStringLiteral("Subversion"));
  TSubversionOptions fresh;
  fresh.SetServices(&host.Services());
  fresh.SetStore(&store);
  fresh.Load();
  for (auto it = values.begin(); it != values.end(); ++it) {
    // ArgsFile and Quiet are not stored, so the fresh object must show their defaults, an empty
    // text and false, and not the values set above.
    const bool transient = it.key() == "ArgsFile" || it.key() == "Quiet";
    const QVariant expected = transient ? (it.key() == "Quiet" ? QVariant(false) : QVariant(QString())) : it.value();
    // Values are compared as text because the type of a loaded value may differ from the one in
    // the table.
    EXPECT_EQ(fresh.property(it.key().toLatin1()).toString(), expected.toString()) << it.key().toStdString();
  }
  // The password is stored under the name DefaultPwd, and its plain text must not appear in the
  // stored value.
  EXPECT_FALSE(stored.value(QStringLiteral("DefaultPwd")).isEmpty());
  EXPECT_FALSE(stored.value(QStringLiteral("DefaultPwd")).contains(QStringLiteral("p w")));
  // The stored name differs from the property name: SubversionLocation is kept as SubversionPath.
  // Changing it would cut off settings already stored.
  EXPECT_EQ(stored.value(QStringLiteral("SubversionPath")), QStringLiteral("/usr/bin"));
  EXPECT_TRUE(stored.contains(QStringLiteral("MakeFilesReadOnly")));
  EXPECT_FALSE(stored.contains(QStringLiteral("ArgsFile")));
  // The same value again changes nothing.
  fresh.SetModified(false);
  fresh.SetDefaultUser(QStringLiteral("u"));
  EXPECT_FALSE(fresh.Modified());
  fresh.SetDefaultUser(QStringLiteral("v"));
  EXPECT_TRUE(fresh.Modified());
}

TEST(OrvSvnOptions, NoStoredPasswordGivesEmpty) {
  TOrvTestHost host;
  TSubversionOptions options;
  options.SetServices(&host.Services());
  // Nothing was stored, so the load has no password to decode and must still end normally.
  options.Load();
  EXPECT_TRUE(options.GetDefaultPassword().isEmpty());
}

// A location never set is the folder of the svn on PATH; one stored, even empty, stays.
TEST(OrvSvnOptions, TheClientFolderDefaultsToTheOneOnPath) {
  TOrvTempTree tree;
  // Both files are executable, so the order of the folders in the path text alone decides between
  // them.
  for (const char* svn : {"a/svn", "b/svn"}) {
    tree.Add(QString::fromLatin1(svn), "#!/bin/sh\n");
    QFile::setPermissions(tree.Path(QString::fromLatin1(svn)), QFile::ReadOwner | QFile::ExeOwner);
  }
  tree.Add(QStringLiteral("plain/svn"), "not executable");
  // The trailing slash makes svn a folder here: the name fits but it is no program.
  tree.Add(QStringLiteral("dir/svn/"));
  // The search goes from left to right and passes over a file that is not executable, a folder
  // named svn and a relative entry. "b" comes before "a" and wins, so the result follows the order
  // of the path and not the alphabet.
  EXPECT_EQ(OrvSvnFolderOnPath(tree.Path(QStringLiteral("plain")) + u':' + tree.Path(QStringLiteral("dir")) +
                               QStringLiteral(":relative:") + tree.Path(QStringLiteral("b")) + u':' +
                               tree.Path(QStringLiteral("a"))),
            tree.Path(QStringLiteral("b")));
  // With no usable svn the result is empty.
  EXPECT_EQ(OrvSvnFolderOnPath(tree.Path(QStringLiteral("plain"))), QString());

  // PATH has to be set before the options are loaded. Its first folder holds the file that is not
  // executable, so the default must be "a".
  TOrvScopedEnv path("PATH", (tree.Path(QStringLiteral("plain")) + u':' + tree.Path(QStringLiteral("a"))).toUtf8());
  TOrvTestHost host;
  // Three stores: no entry gives the folder from PATH, a stored folder is used as it stands
  // without being looked up, and a stored empty text stays empty. The last two differ from the
  // first in that the name exists in the map.
  for (const auto& [stored, expected] :
       {std::pair{QMap<QString, QString>{}, tree.Path(QStringLiteral("a"))},
        std::pair{QMap<QString, QString>{{"SubversionPath", "/opt/svn"}}, QStringLiteral("/opt/svn")},
        std::pair{QMap<QString, QString>{{"SubversionPath", ""}}, QString()}}) {
    TMemoryStore store;
    store.WriteKey(QStringLiteral("Subversion"), stored);
    TSubversionOptions options;
    options.SetServices(&host.Services());
    options.SetStore(&store);
    options.Load();
    EXPECT_EQ(options.GetSubversionLocation(), expected);
  }
}

// Written by the hand-coded reads and writes this package had before its settings were stored as properties.
TEST(OrvSvnOptions, AFileWrittenByEarlierVersionsLoadsAndSavesUnchanged) {
  // The stored password reads back as "p w" only with this key, so it must be in the environment
  // before the options are loaded and must stay there until the test ends.
  const TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray(64, 'a'));
  TOrvTestHost host;
  TSubversionOptions options;
  options.SetServices(&host.Services());
  // The first text is the settings file and the list after it the property values expected from
  // it. Two names differ between them, DefaultPwd for DefaultPassword and SubversionPath for
  // SubversionLocation. The quotes in EditorCommand are escaped in the file and plain in the
  // property. ArgsFile and Quiet do not occur in the file and are expected at their defaults.
  OrvExpectStoredOptionsUnchanged(options,
                                  "[Subversion]\n"
                                  "AccessMethod=3\n"
                                  "ConfigDir=/c\n"
                                  "CustomTunnel=ssh -q\n"
                                  "DefaultPwd=v1:w+j+uHPqf/q3qy2tfqy2959jlfNIRFslkSjA6r0EVg==\n"
                                  "DefaultRepository=file:///r\n"
                                  "DefaultUser=u\n"
                                  "DefaultWorkFolder=/w\n"
                                  "Diff3Command=/d3\n"
                                  "DontChangeFiles=True\n"
                                  "EditorCommand=\"vim -c \\\"set tw=72\\\"\"\n"
                                  "Encoding=UTF-8\n"
                                  "Host=h\n"
                                  "MakeFilesReadOnly=False\n"
                                  "NetworkCompression=5\n"
                                  "Path=/p\n"
                                  "Port=3690\n"
                                  "SubversionDebugLogging=True\n"
                                  "SubversionPath=/usr/bin\n"
                                  "UseSSHTunnel=True\n",
                                  {{"AccessMethod", "3"},
                                   {"ConfigDir", "/c"},
                                   {"CustomTunnel", "ssh -q"},
                                   {"DefaultPassword", "p w"},
                                   {"DefaultRepository", "file:///r"},
                                   {"DefaultUser", "u"},
                                   {"DefaultWorkFolder", "/w"},
                                   {"Diff3Command", "/d3"},
                                   {"DontChangeFiles", "True"},
                                   {"EditorCommand", "vim -c \"set tw=72\""},
                                   {"Encoding", "UTF-8"},
                                   {"Host", "h"},
                                   {"MakeFilesReadOnly", "False"},
                                   {"NetworkCompression", "5"},
                                   {"Path", "/p"},
                                   {"Port", "3690"},
                                   {"SubversionDebugLogging", "True"},
                                   {"SubversionLocation", "/usr/bin"},
                                   {"UseSSHTunnel", "True"},
                                   {"ArgsFile", ""},
                                   {"Quiet", "False"}});
}

}  // namespace
