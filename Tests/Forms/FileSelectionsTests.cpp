/*
 * Pins down the seven-field text line that describes one file or folder selection, the list that
 * holds such entries, and the search that turns an entry into file paths. Entries are written to a
 * line and parsed back, lists are read from lines or from a file, and folder searches run against
 * a small temporary tree. Errors are checked by message text as well as by type, so rewording a
 * message in the library makes tests fail here. Where a call must throw, a non-fatal failure
 * stands right after it, so a loop still goes on to its next case.
 */
#include "Forms/FileSelections.h"

#include "Core/Platform/OrvFileWalker.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using OrvTest::PrintTo;

// One selection line as separate values. After the name, the members stand in the order of the
// fields in the written line, and the rows below fill them by position, so swapping two members of
// the same type would shift values without a compile error.
struct LineRow {
  const char* name;
  bool folder;
  const char* size;
  const char* path;
  const char* pattern;
  bool recurse;
  const char* destination;
  bool regExpr;
};

// A folder row needs a non-empty pattern and a file row an empty one. Reading normalises the
// pattern: a folder with "" would come back as "*.*", and a file with "*.txt" would come back as
// "", so either row would fail the comparison.
class SelectionLineRoundTrip : public testing::TestWithParam<LineRow> {};

// Every combination of kind and the two flags, with empty and odd field values.
const LineRow kLines[] = {
    {"folder_recurse_regex", true, "", "/data", "^a.*\\.txt$", true, "\\Data", true},
    {"folder_recurse_mask", true, "", "/data", "*.txt", true, "\\Data", false},
    {"folder_flat_regex", true, "12KB", "/data x", "[0-9]+", false, "\\", true},
    {"folder_flat_mask", true, "", "/data", "*.*", false, "\\a\\b", false},
    {"file_plain", false, "2 KB", "/data/f.txt", "", false, "\\", false},
    {"file_flags_set", false, "", "/data/f.txt", "", true, "\\", true},
    {"empty_destination", false, "", "/f", "", false, "", false},
    {"comma_and_blanks_inside_fields", true, "1,024 KB", "/my data, old", "*.t t", true, "\\x y", false},
    {"quote_inside_pattern", true, "", "/data", "a\"b", false, "\\", true},
    {"unicode_path", false, "", "/daten/\u00fcber.txt", "", false, "\\\u00fc", false},
};

TEST_P(SelectionLineRoundTrip, ParsesWhatItWrites) {
  const LineRow& row = GetParam();
  TFileSelection entry;
  entry.SetIsFolder(row.folder);
  entry.SetSize(QString::fromUtf8(row.size));
  entry.SetPath(QString::fromUtf8(row.path));
  entry.SetRegExprPattern(QString::fromUtf8(row.pattern));
  entry.SetRecurse(row.recurse);
  entry.SetDestination(QString::fromUtf8(row.destination));
  entry.SetIsRegExpr(row.regExpr);
  const QString line = entry.AsString();

  TFileSelection back(line);
  EXPECT_EQ(back.IsFolder(), row.folder);
  EXPECT_EQ(back.Size(), QString::fromUtf8(row.size));
  EXPECT_EQ(back.Path(), QString::fromUtf8(row.path));
  EXPECT_EQ(back.RegExprPattern(), QString::fromUtf8(row.pattern));
  EXPECT_EQ(back.Recurse(), row.recurse);
  EXPECT_EQ(back.Destination(), QString::fromUtf8(row.destination));
  EXPECT_EQ(back.IsRegExpr(), row.regExpr);
  // Writing the parsed entry again must give the same line. Together with the field checks this
  // covers quoting, since a writer and parser that disagreed about the inner quote of a"b would
  // differ in one of them.
  EXPECT_EQ(back.AsString(), line);
}

INSTANTIATE_TEST_SUITE_P(Fields, SelectionLineRoundTrip, testing::ValuesIn(kLines));

TEST(SelectionLine, WritesTheDocumentedForm) {
  TFileSelection entry(QStringLiteral(R"("FOLDER","","C:\Data","*.txt","YES","\Data","NO")"));
  EXPECT_EQ(entry.AsString(), QStringLiteral(R"("FOLDER","","C:\Data","*.txt","YES","\Data","NO")"));
  // The display text is the path, a blank and the pattern in angle brackets; the other fields do
  // not appear in it.
  EXPECT_EQ(entry.Selection(), QStringLiteral("C:\\Data <*.txt>"));
}

struct ParseRow {
  const char* name;
  const char* line;
  bool folder;
  bool recurse;
  bool regExpr;
  const char* pattern;  // as read through the normalising read
};

class SelectionLineParse : public testing::TestWithParam<ParseRow> {};

// Kind and flags are matched differently. FOLDER must be in capitals: "folder" gives a file, which
// loses its pattern *.x but keeps its YES for recursion. The flags accept YES in any case, while
// TRUE reads as no. Blanks around the fields and missing quotes are both tolerated.
const ParseRow kParses[] = {
    {"empty_folder_pattern_reads_star_dot_star", R"("FOLDER","","/d","","NO","\","NO")", true, false, false, "*.*"},
    {"file_drops_its_pattern", R"("FILE","","/d/f","*.txt","NO","\","NO")", false, false, false, ""},
    {"lower_case_folder_is_a_file", R"("folder","","/d","*.x","YES","\","NO")", false, true, false, ""},
    {"yes_in_any_case", R"("FOLDER","","/d","*","yes","\","Yes")", true, true, true, "*"},
    {"true_counts_as_no", R"("FOLDER","","/d","*","TRUE","\","TRUE")", true, false, false, "*"},
    {"blanks_between_fields", R"( "FOLDER" , "" , "/d" , "*" , "YES" , "\" , "NO" )", true, true, false, "*"},
    {"unquoted_fields", R"(FOLDER,,/d,*.c,YES,\,NO)", true, true, false, "*.c"},
};

TEST_P(SelectionLineParse, ReadsTheFields) {
  const ParseRow& row = GetParam();
  TFileSelection entry(QString::fromUtf8(row.line));
  EXPECT_EQ(entry.IsFolder(), row.folder);
  EXPECT_EQ(entry.Recurse(), row.recurse);
  EXPECT_EQ(entry.IsRegExpr(), row.regExpr);
  EXPECT_EQ(entry.RegExprPattern(), QString::fromUtf8(row.pattern));
}

INSTANTIATE_TEST_SUITE_P(Lines, SelectionLineParse, testing::ValuesIn(kParses));

TEST(SelectionLine, WrongFieldCountRaisesQuotingTheLine) {
  // Six fields, then eight: one too few and one too many for the required seven.
  for (const QString& line :
       {QStringLiteral(R"("FILE","","/f","","NO","\")"), QStringLiteral(R"("FILE","","/f","","NO","\","NO","x")")}) {
    try {
      TFileSelection entry(line);
      ADD_FAILURE() << "no exception for " << qPrintable(line);
    } catch (const EFileSelectionError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Invalid data, expecting 7 strings: \"%1\"").arg(line));
    }
  }
}

// A NUL ends the line: what follows it is never read, and a line cut short by one
// is refused for its field count instead of looping on the NUL.
TEST(SelectionLine, NulEndsTheLine) {
  const QString whole = QStringLiteral(R"("FOLDER","","/d","*","YES","\","NO")");
  TFileSelection entry(whole + QChar(0) + QStringLiteral(",junk"));
  EXPECT_EQ(entry.AsString(), TFileSelection(whole).AsString());
  // The NUL follows the third field, so only FOLDER, an empty size and /d count, which is three
  // fields instead of seven.
  const QString cut = QStringLiteral(R"(FOLDER,,/d)") + QChar(0) + QStringLiteral(R"(,*,YES,\,NO)");
  // The braces matter: as a statement, TFileSelection(cut) would declare a new default entry named
  // cut and parse nothing.
  EXPECT_THROW(TFileSelection{cut}, EFileSelectionError);
}

// An empty line does not have seven fields either, yet it is accepted and gives a file entry whose
// destination is a single backslash.
TEST(SelectionLine, EmptyLineIsTheDefaultEntry) {
  // With QString() in place of QString{} this line would declare a function, not an entry.
  TFileSelection entry(QString{});
  EXPECT_FALSE(entry.IsFolder());
  EXPECT_EQ(entry.Destination(), QStringLiteral("\\"));
  EXPECT_EQ(entry.AsString(), QStringLiteral(R"("FILE","","","","NO","\","NO")"));
}

TEST(SelectionList, FindsAndDeletesByPairInOrder) {
  TFileSelectionList list;
  for (const char* destination : {"\\a", "\\b", "\\a"}) {
    TFileSelection* entry = list.AddSelection({});
    entry->SetPath(QStringLiteral("/x"));
    entry->SetDestination(QString::fromUtf8(destination));
    // The size serves as a marker for the order of adding. The count already includes the new
    // entry, so the three entries get "1", "2" and "3", and the two with destination \a can be
    // told apart.
    entry->SetSize(QString::number(list.SelectionCount()));
  }
  EXPECT_TRUE(list.DoesSelectionExist(QStringLiteral("/x"), QStringLiteral("\\b")));
  EXPECT_FALSE(list.DoesSelectionExist(QStringLiteral("/x"), QStringLiteral("\\c")));
  EXPECT_EQ(list.FindSelection(QStringLiteral("/x"), QStringLiteral("\\a"))->Size(), QStringLiteral("1"));
  // One call removes one entry, the first match. Entry "1" goes, "2" moves up to index 0, and "3",
  // which has the same pair, stays until the second call.
  list.DeleteSelection(QStringLiteral("/x"), QStringLiteral("\\a"));
  ASSERT_EQ(list.SelectionCount(), 2);
  EXPECT_EQ(list.Selection(0)->Size(), QStringLiteral("2"));
  list.DeleteSelection(QStringLiteral("/x"), QStringLiteral("\\a"));
  ASSERT_EQ(list.SelectionCount(), 1);
  EXPECT_EQ(list.Selection(0)->Destination(), QStringLiteral("\\b"));
  // The destination \b is in the list but the path is not. Both halves must match, and a pair that
  // is not found is no error.
  list.DeleteSelection(QStringLiteral("/nothing"), QStringLiteral("\\b"));
  EXPECT_EQ(list.SelectionCount(), 1);
}

// The two lookups differ on purpose for an empty path: the existence test says no even though the
// find call returns the entry. One cannot stand in for the other where paths may be empty.
TEST(SelectionList, EmptyPathNeverExists) {
  TFileSelectionList list;
  list.AddSelection({});  // an entry with an empty path
  EXPECT_FALSE(list.DoesSelectionExist({}, QStringLiteral("\\")));
  EXPECT_NE(list.FindSelection({}, QStringLiteral("\\")), nullptr);
}

TEST(SelectionList, IndexOutOfBounds) {
  TFileSelectionList list;
  list.AddSelection({});
  // With one entry the only valid index is 0, so these are the nearest wrong values on both sides.
  for (int index : {-1, 1}) {
    try {
      list.GetSelectionAtIndex(index);
      ADD_FAILURE() << index;
    } catch (const EFileSelectionError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Index out of bounds"));
    }
  }
}

TEST(SelectionList, StrictReadNamesTheLineNumberAndText) {
  const QStringList lines{QStringLiteral(R"("FILE","","/a","","NO","\","NO")"), QStringLiteral(R"("FILE","/b")")};
  try {
    TFileSelectionList list(lines);
    ADD_FAILURE();
  } catch (const EFileSelectionError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Line 2: Invalid data, expecting 7 strings: \"\"FILE\",\"/b\"\""));
  }
}

// Five lines go in: a good one, one with two fields, one with a broken regular expression, one
// with TRUE as a flag, and a blank one. Only the second cannot become an entry; the third and
// fourth are reported but kept, and the blank one is kept without a report.
TEST(SelectionList, TolerantReadKeepsTheOtherLinesAndReportsEachProblem) {
  const QStringList lines{QStringLiteral(R"("FILE","","/a","","NO","\","NO")"), QStringLiteral(R"("FILE","/b")"),
                          QStringLiteral(R"("FOLDER","","/c","(unclosed","NO","\","YES")"),
                          QStringLiteral(R"("FOLDER","","/d","*","TRUE","\","NO")"), QString()};
  std::vector<TFileSelectionProblem> problems;
  const auto list = TFileSelectionList::FromLines(lines, problems);
  ASSERT_EQ(list->SelectionCount(), 4);  // every line but the broken one, the blank one included
  EXPECT_EQ(list->Selection(1)->Path(), QStringLiteral("/c"));
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].line, 2);
  EXPECT_EQ(problems[0].text, lines[1]);
  EXPECT_FALSE(problems[0].kept);
  EXPECT_EQ(problems[1].line, 3);
  EXPECT_TRUE(problems[1].message.startsWith(QStringLiteral("Invalid regular expression \"(unclosed\":")))
      << qPrintable(problems[1].message);
  EXPECT_TRUE(problems[1].kept);
  EXPECT_EQ(problems[2].line, 4);
  EXPECT_TRUE(problems[2].message.contains(QStringLiteral("\"TRUE\""))) << qPrintable(problems[2].message);
}

TEST(SelectionList, CloneNormalisesAndIsIndependent) {
  TFileSelectionList list(QStringList{QStringLiteral(R"("FOLDER","","/d","","NO","\","NO")"),
                                      QStringLiteral(R"("FILE","","/f","*.x","NO","\","NO")")});
  // Cloning writes the normalised pattern into the copy: the folder's empty pattern becomes *.*,
  // and the file's *.x is dropped.
  const auto clone = list.Clone();
  QStringList lines;
  clone->SaveSelections(lines);
  EXPECT_EQ(lines, (QStringList{QStringLiteral(R"("FOLDER","","/d","*.*","NO","\","NO")"),
                                QStringLiteral(R"("FILE","","/f","","NO","\","NO")")}));
  // Changing the clone must not reach the source list, so the entries themselves have to be
  // copied, not shared.
  clone->Selection(0)->SetPath(QStringLiteral("/changed"));
  EXPECT_EQ(list.Selection(0)->Path(), QStringLiteral("/d"));
}

TEST(SelectionFile, SavesUtf16WithBomAndReadsItBack) {
  TOrvTempTree tree;
  TFileSelectionList list(QStringList{QStringLiteral(R"("FOLDER","","/d\u00e9","*.txt","YES","\D","NO")"),
                                      QStringLiteral(R"("FILE","3KB","/f","","NO","\","NO")")});
  const QString file = tree.Path(QStringLiteral("sel.txt"));
  list.SaveSelectionsToFile(file);
  const QByteArray bytes = tree.Read(QStringLiteral("sel.txt"));
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  // The last line is terminated too, by CR and LF as two bytes each, low byte first. The explicit
  // length of 4 is needed because the text contains NUL bytes, at which a plain literal would end.
  EXPECT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
  // A QString argument is taken as a file name, whereas the QStringList used above is taken as the
  // lines themselves.
  TFileSelectionList back(file);
  QStringList a, b;
  list.SaveSelections(a);
  back.SaveSelections(b);
  EXPECT_EQ(a, b);
}

TEST(SelectionFile, ReadsTheEncodingItsBomNames) {
  TOrvTempTree tree;
  const QString line = QStringLiteral(R"("FILE","","/\u00fc","","NO","\","NO")");
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // There is no line end after the second line, and CR LF must not leave a CR at the end of the
  // first. The UTF-16 case below uses a bare LF, so both kinds of line end are covered.
  const QByteArray utf8 = line.toUtf8() + "\r\n" + line.toUtf8();
  QByteArray be("\xFE\xFF", 2);
  // Big-endian order puts the high byte first: the letter F, U+0046, becomes the bytes 00 46.
  for (QChar c : line + QStringLiteral("\n") + line) {
    be += char(c.unicode() >> 8);
    be += char(c.unicode() & 0xFF);
  }
  const Case cases[] = {{"utf8_bom", QByteArray("\xEF\xBB\xBF") + utf8}, {"utf16be", be}, {"no_bom", utf8}};
  for (const Case& c : cases) {
    tree.Add(QString::fromUtf8(c.name), c.bytes);
    EXPECT_EQ(ReadSelectionFile(tree.Path(QString::fromUtf8(c.name))), (QStringList{line, line})) << c.name;
  }
}

// Bytes that do not decode are an error naming the file and the offset,
// never a replacement character or a dropped byte in a path.
TEST(SelectionFile, UndecodableBytesRaiseWithFileAndOffset) {
  TOrvTempTree tree;
  // This line is 30 bytes long, and the expected offsets build on that, counted from 0 and
  // including any BOM. In the first case CR, LF and the slash take 30 to 32, so the bad byte is at
  // 33. In the second the BOM takes 3 bytes, so the bad one is again at 33. In the third the BOM
  // and one whole unit fill 0 to 3, leaving a lone byte at 4. Changing the line means
  // recalculating the first two.
  const QByteArray line = R"("FILE","","/a","","NO","","NO")";
  const struct {
    const char* name;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"bad_utf8", line + "\r\n/\xFF", "is not valid UTF-8 text at byte offset 33"},
      {"bad_utf8_after_bom", "\xEF\xBB\xBF" + line + "\xC3(", "is not valid UTF-8 text at byte offset 33"},
      {"odd_utf16",
       QByteArray("\xFF\xFE"
                  "a\0b",
                  5),
       "is not valid UTF-16LE text at byte offset 4"},
  };
  for (const auto& c : cases) {
    tree.Add(QString::fromUtf8(c.name), c.bytes);
    const QString path = tree.Path(QString::fromUtf8(c.name));
    try {
      ReadSelectionFile(path);
      ADD_FAILURE() << c.name << " was read";
    } catch (const EFileSelectionError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("The file \"%1\" ").arg(path) + QString::fromUtf8(c.reason)) << c.name;
    }
  }
}

// A selection file is read as any text file: what is not a regular file is refused at once.
TEST(SelectionFile, FifoAndDeviceAreRefusedAtOnce) {
  TOrvTempTree tree;
  const QString fifo = tree.Path("sel.fifo");
  // A fatal check is fine here because the thread has not started. Between its start and the join,
  // an early return would destroy a joinable thread and end the program.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // Should the open block, a writer comes so the test fails instead of hanging.
  std::thread guard([&] {
    // Waits up to 200 times 50 ms, about 10 seconds, before stepping in. On a normal run it sees
    // the flag within one sleep, so the join costs at most about 50 ms.
    for (int i = 0; i < 200 && !done; ++i) QThread::msleep(50);
    if (done) return;
    rescued = true;
    // A reader blocked in open is released once a writer opens the FIFO. The non-blocking flag
    // keeps this thread from hanging itself: with no reader there, the open fails at once.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  for (const QString& file : {fifo, QStringLiteral("/dev/zero")}) {
    try {
      TFileSelectionList list(file);
      ADD_FAILURE() << qPrintable(file) << " was read";
    } catch (const EFileSelectionError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Unable to read file \"%1\": a ").arg(file)))
          << qPrintable(e.Message());
    }
  }
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
}

TEST(SelectionFile, MissingFileRaises) {
  EXPECT_THROW(TFileSelectionList(QStringLiteral("/nonexistent/sel.txt")), EFileSelectionError);
}

// Each test gets its own tree with plain files at the top, two nested folders, a hidden file, a
// hidden folder and a name without a dot. Adding a file here changes the exact lists expected
// below.
class ProcessFolderTest : public testing::Test {
protected:
  void SetUp() override {
    for (const char* path :
         {"a1.txt", "b.txt", "c.log", ".hidden.txt", "sub/a2.txt", "sub/deep/a3.txt", ".hid/a4.txt", "noext"})
      tree.Add(QString::fromUtf8(path), "x");
  }
  QStringList Run(const QString& pattern, bool recurse, bool regex, bool hidden) {
    QStringList list;
    TFileSelection::ProcessFolder(list, tree.Path(), pattern, recurse, regex, hidden);
    // Cuts the root and its slash so that results compare as relative paths: with the root /tmp/t,
    // the path /tmp/t/sub/a2.txt is cut at 7 and gives sub/a2.txt.
    for (QString& f : list) f = f.mid(tree.Path().size() + (tree.Path().endsWith(QLatin1Char('/')) ? 0 : 1));
    return list;
  }
  TOrvTempTree tree;
};

// The mask *.* also takes noext, and ? stands for exactly one character, so ?.txt finds b.txt but
// not a1.txt. The anchored expression still finds sub/a2.txt because it is matched against the
// file name alone.
TEST_F(ProcessFolderTest, MasksRecursionAndHidden) {
  struct Case {
    const char* name;
    const char* pattern;
    bool recurse, regex, hidden;
    QStringList expected;
  } cases[] = {
      {"star_dot_star_takes_names_without_dot", "*.*", false, false, false, {"a1.txt", "b.txt", "c.log", "noext"}},
      {"suffix_mask", "*.txt", false, false, false, {"a1.txt", "b.txt"}},
      {"question_mark", "?.txt", false, false, false, {"b.txt"}},
      {"recursion_skips_hidden", "a*.txt", true, false, false, {"a1.txt", "sub/a2.txt", "sub/deep/a3.txt"}},
      {"hidden_files_and_folders",
       "*.txt",
       true,
       false,
       true,
       {".hid/a4.txt", ".hidden.txt", "a1.txt", "b.txt", "sub/a2.txt", "sub/deep/a3.txt"}},
      {"regex_sees_the_name_only", "^a.*\\.txt$", true, true, false, {"a1.txt", "sub/a2.txt", "sub/deep/a3.txt"}},
      {"regex_ignores_case", "^A1\\.TXT$", false, true, false, {"a1.txt"}},
  };
  for (const Case& c : cases) {
    QStringList got = Run(QString::fromUtf8(c.pattern), c.recurse, c.regex, c.hidden);
    // Order is not the subject here, so both sides are sorted; the next test deals with order.
    got.sort();
    QStringList expected = c.expected;
    expected.sort();
    EXPECT_EQ(got, expected) << c.name;
  }
}

TEST_F(ProcessFolderTest, OwnFilesComeBeforeSubfolders) {
  const QStringList got = Run(QStringLiteral("a*.txt"), true, false, false);
  EXPECT_EQ(got.value(0), QStringLiteral("a1.txt"));
  EXPECT_LT(got.indexOf(QStringLiteral("sub/a2.txt")), got.indexOf(QStringLiteral("sub/deep/a3.txt")));
}

TEST_F(ProcessFolderTest, BrokenRegexGivesItsErrorText) {
  try {
    Run(QStringLiteral("a("), false, true, false);
    ADD_FAILURE();
  } catch (const EFileSelectionError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("missing closing parenthesis"))) << qPrintable(e.Message());
  }
}

// A name pattern that runs into PCRE2's match limit is an error, not a name left out.
TEST_F(ProcessFolderTest, RegexThatHitsTheMatchLimitRaises) {
  // The final b keeps $ from matching after the run of a's. The nested repeats can split 40
  // letters in 2^39 ways, so the matcher reaches its limit long before it has tried them.
  tree.Add(QString(40, u'a') + QStringLiteral("b"), "x");
  try {
    Run(QStringLiteral("(a+)+$"), false, true, false);
    ADD_FAILURE() << "read as no match";
  } catch (const EFailAction& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("The regular expression \"(a+)+$\" could not be matched: match limit exceeded"));
  }
}

// A name that is not UTF-8 is listed under the path of that file, and patterns still see it.
TEST_F(ProcessFolderTest, NameThatIsNotUtf8KeepsItsBytes) {
  // The byte FF cannot occur in UTF-8, so the file is created through the system call with raw
  // bytes instead of a QString path.
  const QByteArray native = QFile::encodeName(tree.Path()) + "/z\xFF.txt";
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "text", 4), 4);
  ::close(fd);
  // In the expression a single dot has to cover the undecodable byte, so it must count as exactly
  // one character.
  for (const auto& [pattern, regex] : {std::pair{"z*.txt", false}, std::pair{"^z.\\.txt$", true}}) {
    QStringList list;
    TFileSelection::ProcessFolder(list, tree.Path(), QString::fromUtf8(pattern), false, regex, false);
    ASSERT_EQ(list.size(), 1) << pattern;
    EXPECT_EQ(OrvEncodeFileName(list[0]), native) << pattern;
    EXPECT_EQ(TFileReader::LoadFromFile(list[0]), "text") << pattern;
  }
}

// The results are appended: what the list already held stays, and a folder that does not exist
// raises nothing.
TEST_F(ProcessFolderTest, MissingFolderAddsNothing) {
  QStringList list{QStringLiteral("kept")};
  TFileSelection::ProcessFolder(list, tree.Path(QStringLiteral("none")), QStringLiteral("*.*"), true, false, true);
  EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
}

// A path to a missing file is skipped silently. The folder entry has no pattern set, so it reads
// as *.* and takes everything below sub.
TEST_F(ProcessFolderTest, ProcessSelectionOfFileAndFolder) {
  TFileSelection file;
  file.SetPath(tree.Path(QStringLiteral("b.txt")));
  TFileSelection missing;
  missing.SetPath(tree.Path(QStringLiteral("gone.txt")));
  TFileSelection folder;
  folder.SetIsFolder(true);
  folder.SetPath(tree.Path(QStringLiteral("sub")));
  folder.SetRecurse(true);
  QStringList list;
  file.ProcessSelection(list);
  missing.ProcessSelection(list);
  folder.ProcessSelection(list);
  EXPECT_EQ(list, (QStringList{tree.Path(QStringLiteral("b.txt")), tree.Path(QStringLiteral("sub/a2.txt")),
                               tree.Path(QStringLiteral("sub/deep/a3.txt"))}));
}

}  // namespace
