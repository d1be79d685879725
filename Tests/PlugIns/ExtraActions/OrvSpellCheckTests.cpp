/*
 * Runs the spell-check action inside a test host and checks the words it writes to unknown.txt and
 * the messages it logs. Most tests build a TSpellFixture, put their input into its temporary tree,
 * set the action's published properties and only then call Run, because the run works from those
 * properties. Where the right answer depends on the dictionary, the expected list can come from
 * the hunspell program reading equivalent text; elsewhere it is spelled out. The last test calls
 * the word splitter directly, with neither host nor dictionary.
 */
#include "Core/Sdk/OrvFileSets.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"
#include "PlugIns/ExtraActions/OrvSpellWords.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace {

using OrvTest::PrintTo;
using S = TOrvSpellCheckAction;

// A full path, since the action takes its dictionaries as files, while the oracle gives hunspell
// the bare name en_US and lets it search.
const QString kDictionary = QStringLiteral("/usr/share/hunspell/en_US.dic");

// GoogleTest builds each test's name from this, so row names must be unique within their suite and
// hold no spaces or punctuation.
const auto RowName = [](const auto& info) { return std::string(info.param.name); };

// Debian's en_US dictionary and the hunspell program are the oracle; without them the test fails saying so.
void RequireHunspell() {
  // ASSERT_TRUE returns from the enclosing function, so this helper has to stay void; the failure
  // is still recorded against the calling test.
  ASSERT_TRUE(QFileInfo::exists(kDictionary)) << "hunspell-en-us is not installed (run scripts/setup.sh)";
  ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/bin/hunspell"))) << "hunspell is not installed (run scripts/setup.sh)";
}

// The words `hunspell -l` lists, after the action's digit and capitals rules, one spelling per word.
QStringList Oracle(const QString& file, bool html, bool uppercase) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Pins the output encoding: under a locale that is not UTF-8 the accented words could come back
  // in other bytes, and fromUtf8 below would misread them.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  p.setProcessEnvironment(env);
  QStringList args{QStringLiteral("-i"), QStringLiteral("utf-8"), QStringLiteral("-d"), QStringLiteral("en_US"),
                   QStringLiteral("-l")};
  if (html) args << QStringLiteral("-H");
  p.start(QStringLiteral("hunspell"), args << file);
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList words;
  QSet<QString> seen;
  for (const QString& w : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
    // One digit anywhere is enough to drop a word, so abc123 goes as well as 2024.
    if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); })) continue;
    // A word equal to its own upper-case form counts as capitals: NASA and TEH go, Teh stays.
    if (uppercase && w == w.toUpper()) continue;
    // The first spelling met is the one kept: from teh, Teh, TEH only teh survives. This has to
    // happen before the sort, which would lose the order in the text.
    if (seen.contains(w.toCaseFolded())) continue;
    seen.insert(w.toCaseFolded());
    words << w;
  }
  // Folded duplicates are already gone, so no two words should tie here, and it does not matter
  // that std::sort is unstable.
  std::sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return words;
}

struct TSpellFixture {
  TOrvTempTree tree;
  TOrvTestHost host;
  // Initialised from host, so it must be declared after it; it is then also destroyed before the
  // host.
  std::unique_ptr<S> action = host.Create<S>();

  TSpellFixture() {
    action->setProperty("Dictionaries", QStringList{kDictionary});
    // With this off, a run that finds unknown words still returns true, so tests can assert on Run
    // and look at the words separately. The count rows set it again for themselves.
    action->setProperty("FailIfUnknownWordsFound", false);
  }
  // Returns the full path, ready to be set as a source or dictionary property.
  QString Add(const QString& name, const QByteArray& content) {
    tree.Add(name, content);
    return tree.Path(name);
  }
  // The unknown words the run wrote, in the file's order.
  QStringList WordFile() {
    return QString::fromUtf8(tree.Read(QStringLiteral("unknown.txt"))).split(u'\n', Qt::SkipEmptyParts);
  }
  // Call it before Run in any test that reads WordFile afterwards. The target lies inside the
  // temporary tree, so each test starts without the file unless it adds one.
  void WriteWordsTo() {
    action->setProperty("WriteUnknownWordsToFile", true);
    action->setProperty("UnknownWordFile", tree.Path(QStringLiteral("unknown.txt")));
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// Both flags go to the action, as IgnoreHTML and IgnoreUppercase, and to Oracle, so the two sides
// work under the same rules.
struct TOracleRow {
  const char* name;
  const char* text;
  bool html;
  bool uppercase;
};

class SpellCheckOracle : public ::testing::TestWithParam<TOracleRow> {};

TEST_P(SpellCheckOracle, FindsTheWordsHunspellFinds) {
  RequireHunspell();
  const TOracleRow& row = GetParam();
  TSpellFixture f;
  const QString file = f.Add(QStringLiteral("doc.txt"), row.text);
  f.action->setProperty("SourceFile", file);
  f.action->setProperty("IgnoreHTML", row.html);
  f.action->setProperty("IgnoreUppercase", row.uppercase);
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Spell checking file: ") + file, stInformation));
  const QStringList expected = Oracle(file, row.html, row.uppercase);
  // Two empty lists would compare equal, so a hunspell run that printed nothing must not count as
  // a match.
  ASSERT_FALSE(expected.isEmpty());
  EXPECT_EQ(f.WordFile(), expected) << f.Dump();
  // The logged number counts distinct words and not occurrences, hence the size of the oracle's
  // list with duplicates removed.
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("%1 unknown words found").arg(expected.size()), stWarning)) << f.Dump();
}

// The hex escapes are UTF-8 bytes: \xc3\xa9 is é and \xc3\xaf is ï. The HTML row puts misspellings
// in an attribute value, a comment and the visible text, and hunspell -H decides which of them
// count. In the capitals row NASA, NOTAWORD, ABCDEFG and XYZZY drop out, which leaves teh, Tehre
// and quikc to be compared.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpellCheckOracle,
    ::testing::Values(
        TOracleRow{"PlainText",
                   "The teh Teh TEH quick brwon fox, isn't it? o'clock abc123 2024 NASA well-known\n"
                   "Visit http://exmaple.com/pathh or write to mail@exmaple.org. Caf\xc3\xa9 na\xc3\xafve r\xc3\xa9sum\xc3\xa9.\n",
                   false, false},
        TOracleRow{"HtmlSkipsTags",
                   "<html><body class=\"mispeled\"><p>A <b>bolld</b> wrod &amp; <!-- commnet --> tehre, isn't it</p></body></html>\n",
                   true, false},
        TOracleRow{"CapitalsIgnored", "NASA NOTAWORD ABCDEFG teh Tehre, XYZZY quikc\n", false, true}),
    RowName);

TEST(SpellCheck, UrlsOfMarkdownLinksAreIgnoredAndTheLinkTextIsChecked) {
  RequireHunspell();
  TSpellFixture f;
  // The oracle reads the same README with the URLs taken out.
  const QString readme = f.Add(QStringLiteral("README.md"),
                               "# Libary\n\nsee [Oxford](http://www.ox.ac.uk/) now, [Cambrige](https://www.cam.ac.uk/admissions)\n"
                               "and [the wiki](https://en.wikipedia.org/wiki/Foo_(barr)), thier "
                               "[Mial](mailto:somone@exmaple.org) or (http://www.exmaple.org/pathh).\n"
                               "[one](http://a.exmaple.com/x)[twoo](http://b.exmaple.com/y) end\n");
  // Brackets and parentheses stay and only the URLs go, so the link text splits into the same
  // words in both files. Misspellings such as pathh, barr and somone occur only inside URLs and
  // must not turn up.
  const QString bare = f.Add(QStringLiteral("bare.md"),
                             "# Libary\n\nsee [Oxford]() now, [Cambrige]()\n"
                             "and [the wiki](), thier "
                             "[Mial]() or ().\n"
                             "[one]()[twoo]() end\n");
  f.action->setProperty("SourceFile", readme);
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  const QStringList expected = Oracle(bare, false, false);
  // Pins the oracle too: if the installed dictionary judges these words differently, this line
  // fails and not just the comparison with the action.
  EXPECT_EQ(expected, (QStringList{QStringLiteral("Cambrige"), QStringLiteral("Libary"), QStringLiteral("Mial"),
                                   QStringLiteral("thier"), QStringLiteral("twoo")}));
  EXPECT_EQ(f.WordFile(), expected) << f.Dump();
}

// One row sets the switches for the fixed text "The teh Teh TEH" and gives the value Run must
// return, plus one log message with its status.
struct TCountRow {
  const char* name;
  bool uppercase;
  bool fail;
  const char* ignoreText;  // null: no ignore list
  bool result;
  const char* message;
  TStatusTag tag;
};

class SpellCheckCounts : public ::testing::TestWithParam<TCountRow> {};

TEST_P(SpellCheckCounts, OneWordHoweverItIsCapitalised) {
  RequireHunspell();
  const TCountRow& row = GetParam();
  TSpellFixture f;
  f.action->setProperty("Source", S::scText);
  f.action->setProperty("SourceText", QStringLiteral("The teh Teh TEH"));
  f.action->setProperty("IgnoreUppercase", row.uppercase);
  f.action->setProperty("FailIfUnknownWordsFound", row.fail);
  f.action->setProperty("LogUnknownWords", true);
  // A null ignoreText leaves both ignore-list properties as the action was created with them.
  if (row.ignoreText) {
    f.action->setProperty("IgnoreWordsInText", true);
    f.action->setProperty("IgnoreWordsText", QString::fromLatin1(row.ignoreText));
  }
  EXPECT_EQ(f.host.Run(*f.action), row.result) << f.Dump();
  EXPECT_TRUE(f.host.Log().Has(QString::fromLatin1(row.message), row.tag)) << f.Dump();
  // Filtered down to the per-word lines, since the Fails row also logs its summary as an error.
  // The three spellings give one line, with the first spelling, teh.
  EXPECT_EQ(f.host.Log().Messages(stError).filter(QStringLiteral("Unknown word found")),
            row.ignoreText ? QStringList{} : QStringList{QStringLiteral("Unknown word found: \"teh\"")});
}

// In CapitalsIgnored TEH drops out but teh and Teh remain, so the count is still 1. In
// IgnoreListWholeLine the single line TEH covers all three spellings; nothing unknown is left, and
// the run succeeds even though fail is on.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpellCheckCounts,
    ::testing::Values(TCountRow{"Warns", false, false, nullptr, true, "1 unknown words found", stWarning},
                      TCountRow{"Fails", false, true, nullptr, false, "Failing action because 1 unknown words found", stError},
                      TCountRow{"CapitalsIgnored", true, false, nullptr, true, "1 unknown words found", stWarning},
                      TCountRow{"IgnoreListWholeLine", false, true, "other\nTEH\n", true,
                                "Spell check complete - no unknown words found", stSuccess}),
    RowName);

TEST(SpellCheck, CustomWordListsCountInEveryCapitalisation) {
  RequireHunspell();
  TSpellFixture f;
  // Plain lists with one word per line, which need no affix file beside them, unlike the .dic in
  // the DicWithoutAff row.
  const QString custom = f.Add(QStringLiteral("words.txt"), "zorblax\nquuxify\n");
  const QString other = f.Add(QStringLiteral("more.adu"), "flimbo\n");
  f.action->setProperty("Dictionaries", QStringList{kDictionary, other, custom});
  f.action->setProperty("Source", S::scText);
  f.action->setProperty("SourceText", QStringLiteral("Zorblax zorblax ZORBLAX quuxify flimbo blarg"));
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  // The lists hold only lower-case forms, yet Zorblax and ZORBLAX are accepted too, so blarg is
  // the only word left.
  EXPECT_EQ(f.WordFile(), QStringList{QStringLiteral("blarg")});
}

TEST(SpellCheck, TheWordFileIsMergedSortedWithTheRunsSpellingsFirst) {
  RequireHunspell();
  TSpellFixture f;
  f.Add(QStringLiteral("unknown.txt"), "zetq\nAlphq\n");
  f.action->setProperty("Source", S::scText);
  f.action->setProperty("SourceText", QStringLiteral("betq alphq"));
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  // Two old words and two new ones give three lines: alphq and Alphq are the same word apart from
  // case, and the run's spelling replaces the stored one.
  EXPECT_EQ(f.WordFile(), (QStringList{QStringLiteral("alphq"), QStringLiteral("betq"), QStringLiteral("zetq")}));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Added unknown words to file ") + f.tree.Path(QStringLiteral("unknown.txt")),
                               stSuccess));
  // Nothing unknown: the file stays as it is.
  f.action->setProperty("SourceText", QStringLiteral("the"));
  // The same action runs again with the word file still set, now on a text with nothing to add.
  ASSERT_TRUE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("No unknown words found - file not updated"), stInformation));
  EXPECT_EQ(f.WordFile().size(), 3);
}

TEST(SpellCheck, AStopEndsTheCheckAndLeavesTheWordFileAsItWas) {
  RequireHunspell();
  TSpellFixture f;
  // The unknown word comes first, so a run that ignored the stop would have something to report
  // and to write. The filler takes the file past 4 MiB, several read slices long.
  QByteArray text = "qwzxv\n";
  while (text.size() < 4 * 1024 * 1024) text += "the quick brown fox jumps over the lazy dog\n";
  const QString file = f.Add(QStringLiteral("big.txt"), text);
  f.Add(QStringLiteral("unknown.txt"), "older\n");
  f.action->setProperty("SourceFile", file);
  f.WriteWordsTo();
  // The stop comes as the file's check begins, so the run cannot finish first.
  f.host.Log().OnMessage([&](const QString& message, TStatusTag) {
    // Reacts only to the message that opens a file's check; other messages pass through without
    // effect.
    if (message.startsWith(QStringLiteral("Spell checking file: "))) f.host.Context().SignalStop();
  });
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Spell check stopped"), stError)) << f.Dump();
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("unknown words"))) << f.Dump();
  EXPECT_EQ(f.tree.Read(QStringLiteral("unknown.txt")), QByteArray("older\n"));
  // The full listing also shows that the stopped run left no extra file in the tree.
  EXPECT_EQ(f.tree.Files(), (QStringList{QStringLiteral("big.txt"), QStringLiteral("unknown.txt")}));
}

// Morphological aliases that make libhunspell 1.7 write past its heap while it loads them.
const QByteArray kHostileAff = "AM 3\nAM ph:\nAM st:y is:z\nAM ph:\n";
const QByteArray kHostileDic = "100000\na\tb\n";

TEST(SpellCheck, ADictionaryThatCrashesTheEngineFailsTheActionNamingItAndTheNextCheckRuns) {
  RequireHunspell();
  TSpellFixture f;
  // The affix file must share the .dic file's folder and base name, because that is where the
  // action looks for it.
  f.Add(QStringLiteral("hostile.aff"), kHostileAff);
  const QString hostile = f.Add(QStringLiteral("hostile.dic"), kHostileDic);
  f.action->setProperty("Dictionaries", QStringList{hostile});
  f.action->setProperty("Source", S::scText);
  f.action->setProperty("SourceText", QStringLiteral("teh"));
  f.WriteWordsTo();
  EXPECT_FALSE(f.host.Run(*f.action));
  const QStringList errors = f.host.Log().Messages(stError);
  // Asserted and not merely expected, as errors[0] is read next.
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  // A sanitizer build reports the overflow and exits instead of taking the signal.
  EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The dictionary %1 could not be loaded: the spelling engine ").arg(hostile)))
      << f.Dump();
  EXPECT_FALSE(f.tree.Exists(QStringLiteral("unknown.txt")));

  f.host.Log().Clear();
  // The same action object is used again, with the word file still set from before, to show that a
  // failed load does not spoil the next run.
  f.action->setProperty("Dictionaries", QStringList{kDictionary});
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  EXPECT_EQ(f.WordFile(), QStringList{QStringLiteral("teh")});
}

TEST(SpellCheck, WordsAndCharactersAcrossTheReadSlicesStayWhole) {
  RequireHunspell();
  TSpellFixture f;
  // The file is read a MiB at a time: an unknown word and a two-byte character sit on the first two borders.
  QByteArray text;
  // Pads the text to exactly size bytes. The loop stops with the length between size - 4 and size
  // - 1, so one to four spaces follow, and the next word starts at that offset with a space before
  // it.
  const auto fillTo = [&](qsizetype size) {
    while (text.size() < size - 4) text += "the ";
    text += QByteArray(size - text.size(), ' ');
  };
  // The word starts 3 bytes before the 1 MiB border at 1048576, so "qwz" falls in the first slice
  // and "xv" in the second.
  fillTo((1 << 20) - 3);
  text += "qwzxv ";
  // The word starts at 2097147, 5 bytes before the 2 MiB border at 2097152. The letters zrbq and
  // the byte \xc3 end the second slice, and \xa9 opens the third.
  fillTo((2 << 20) - 5);
  text += "zrbq\xc3\xa9 ";
  text += "\n";
  const QString file = f.Add(QStringLiteral("slices.txt"), text);
  f.action->setProperty("SourceFile", file);
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  // A word cut at a border would show up here as separate pieces, and a cut character as a damaged
  // one.
  EXPECT_EQ(f.WordFile(), (QStringList{QStringLiteral("qwzxv"), QStringLiteral("zrbq\u00e9")})) << f.Dump();
}

// Each row names a source kind and one dictionary, and the error they must lead to.
struct TRefusalRow {
  const char* name;
  int source;
  const char* dictionary;  // "@" is the tree's folder
  const char* message;     // "@" is the tree's folder
};

class SpellCheckRefusals : public ::testing::TestWithParam<TRefusalRow> {};

TEST_P(SpellCheckRefusals, FailBeforeAnyWordIsChecked) {
  const TRefusalRow& row = GetParam();
  TSpellFixture f;
  // The upper-case extension shows that .adm is recognised whatever its case.
  f.Add(QStringLiteral("addict.ADM"), "x");
  f.Add(QStringLiteral("lonely.dic"), "1\nword\n");
  const QString folder = f.tree.Path();
  f.action->setProperty("Source", row.source);
  f.action->setProperty("SourceText", QStringLiteral("wrod"));
  // Set for every row, though the text rows expect a complaint about their dictionary and not
  // about this file.
  f.action->setProperty("SourceFile", folder + QStringLiteral("/missing.txt"));
  // The tree's folder is known only at run time, so the rows carry @ and it is replaced here and
  // in the message below.
  f.action->setProperty("Dictionaries", QStringList{QString::fromLatin1(row.dictionary).replace(u'@', folder)});
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has(QString::fromLatin1(row.message).replace(u'@', folder), stError)) << f.Dump();
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("unknown words")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpellCheckRefusals,
    ::testing::Values(
        TRefusalRow{"MissingSource", S::scFile, "/usr/share/hunspell/en_US.dic", "Source file not found: @/missing.txt"},
        TRefusalRow{"NoFileSetName", S::scFileSet, "/usr/share/hunspell/en_US.dic", "FileSet name not set"},
        TRefusalRow{"MissingDictionary", S::scText, "@/none.dic", "Unable to find Dictionary file: @/none.dic"},
        TRefusalRow{"EmptyDictionaryLine", S::scText, "", "Unable to find Dictionary file: "},
        TRefusalRow{"AddictFormat", S::scText, "@/addict.ADM",
                    "Addict dictionaries (.adm) are not supported; use a Hunspell .dic file: @/addict.ADM"},
        TRefusalRow{"DicWithoutAff", S::scText, "@/lonely.dic",
                    "The dictionary @/lonely.dic has no affix file @/lonely.aff"}),
    RowName);

TEST(SpellCheck, AFileSetChecksEveryFileAndSkipsOneThatDoesNotDecode) {
  RequireHunspell();
  TSpellFixture f;
  f.Add(QStringLiteral("docs/a.txt"), "wrod one\n");
  // The literal is split after \xBF because the letters b, a and d are hex digits and would be
  // read as part of the escape. The three bytes are the UTF-8 byte order mark, and \xFF can never
  // occur in valid UTF-8.
  f.Add(QStringLiteral("docs/b.txt"), "\xEF\xBB\xBF" "bad \xFF bytes\n");
  f.Add(QStringLiteral("docs/c.txt"), "anothr\n");
  // Handed to the context by address below, so the list must stay alive while the action runs.
  TOrvFileSetList sets;
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Docs"), f.tree.Path(QStringLiteral("docs")),
                                         QStringList{QStringLiteral("*.txt")}));
  f.host.Context().SetProjectObjects(&sets);
  f.action->setProperty("Source", S::scFileSet);
  // An unknown set name fails the run first; the same action then succeeds once the name is right.
  f.action->setProperty("SourceFileSet", QStringLiteral("Nope"));
  EXPECT_FALSE(f.host.Run(*f.action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("File set object not found: Nope"), stError));
  f.action->setProperty("SourceFileSet", QStringLiteral("Docs"));
  f.WriteWordsTo();
  ASSERT_TRUE(f.host.Run(*f.action)) << f.Dump();
  // Words from both a.txt and c.txt show that the file that does not decode costs the others
  // nothing.
  EXPECT_EQ(f.WordFile(), (QStringList{QStringLiteral("anothr"), QStringLiteral("wrod")}));
  bool named = false;
  // Only the prefix and the file name are fixed; the wording between and after them is left open.
  for (const QString& m : f.host.Log().Messages(stError))
    named = named || (m.startsWith(QStringLiteral("Error in ProcessFile : ")) && m.contains(QStringLiteral("b.txt")));
  EXPECT_TRUE(named) << f.Dump();
}

TEST(SpellWords, SplitterRules) {
  // With every flag on, the tag, a1b, NASA, the web address and the mail address all vanish.
  const TOrvSpellIgnore all{true, true, true, true};
  // Markup mode splits at a straight apostrophe, as hunspell -H does; a typographic one stays.
  EXPECT_EQ(OrvSpellWords(QStringLiteral("<p class=\"x\">Don't</p> a1b NASA www.x.org me@x.org ok Don\u2019t"),
                          QStringLiteral("0123456789"), all),
            (QStringList{QStringLiteral("Don"), QStringLiteral("t"), QStringLiteral("ok"), QStringLiteral("Don\u2019t")}));
  // With every flag off, tag names come out as words, and b appears twice: the splitter does not
  // remove duplicates.
  const TOrvSpellIgnore none{false, false, false, false};
  EXPECT_EQ(OrvSpellWords(QStringLiteral("<b>x</b> a1b NASA"), QStringLiteral("0123456789"), none),
            (QStringList{QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("a1b"),
                         QStringLiteral("NASA")}));
}

}  // namespace
