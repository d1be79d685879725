/*
 * Runs the Help & Manual actions against a fake HelpMan.exe and checks the options file they
 * write, the arguments they pass, and how exit codes, console output and log files become a
 * result, messages and metrics. The fixture installs the fake, points the location options at it
 * and creates a project, so a test only picks a version and its settings. Tables drive the cases
 * that differ just in data. Refused input is checked from both ends: the message must name the
 * cause, and the tool must not have run. The last tests cover the options object, its registry
 * lookup and its store.
 */
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvHelpManFake.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Action.h"
#include "PlugIns/HelpAndManualPackage/OrvHM3Options.h"
#include "PlugIns/HelpAndManualPackage/OrvHM4Action.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <thread>

namespace {

using OrvTest::PrintTo;
using V = TCustomHMAction;

// Registration has to come first, because FindOptions looks the object up by its category and
// name. The cast yields null if those two texts stop matching what the options class reports, and
// the fixture uses the pointer without a check.
TOrvHM3Options* RegisterOptions(TOrvTestHost& host) {
  host.Host().OptionsService().RegisterOptionsClass(&TOrvHM3Options::staticMetaObject, QStringLiteral("HM3"));
  return qobject_cast<TOrvHM3Options*>(
      host.Host().OptionsService().FindOptions(QStringLiteral("Help Compilers"), QStringLiteral("Help and Manual")));
}

// A host whose options name the fake HelpMan.exe for every version, and a project beside it.
struct THMFixture {
  TOrvHelpManFake fake;
  TOrvTestHost host;
  // Initialised from host, so it must stay declared after it.
  TOrvHM3Options* options = RegisterOptions(host);
  QString project;

  // The defaults describe a tool that prints nothing and exits with 0. Tests pass just what they
  // need, up to a different project name for the blank-in-path case.
  explicit THMFixture(int exitCode = 0, const QStringList& output = {}, const QByteArray& logText = {},
                      const QString& projectName = QStringLiteral("proj/Manual.hmxz")) {
    const QString tool = fake.Install(exitCode, output, logText);
    // Every location names the same fake, so the version chosen affects what the action writes and
    // reads but not which program runs.
    for (const char* p : {"HM3Location", "HM4Location", "HM5Location", "HM6Location", "HM7Location", "HM8Location",
                          "HM9Location", "HM10Location"})
      options->setProperty(p, tool);
    fake.Tree().Add(projectName, "project");
    project = fake.Tree().Path(projectName);
  }
  // Sets the project and the version on the created action. A test that wants another project
  // overrides the property afterwards.
  template <class T>
  std::unique_ptr<T> Create(V::THelpAndManualVersion version) {
    auto action = host.Create<T>();
    action->setProperty("ProjectFile", project);
    action->SetHMVersion(version);
    return action;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// Ends each line with CR LF, the last one included, just as the options file does.
QByteArray CrLf(const QStringList& lines) {
  QByteArray out;
  for (const QString& l : lines) out += l.toUtf8() + "\r\n";
  return out;
}

// --- the options file ------------------------------------------------------------------

struct IniCase {
  // One action with its settings, and the lines its options file must hold.
  const char* name;
  bool hm3Action;
  V::THelpAndManualVersion version;
  // A QVariantMap is walked in key order, so the order in which a row lists its settings has no
  // influence. The order of the blocks in the file must come from the action.
  QVariantMap settings;
  // Leaves out the L= line, which the test appends because the log path is known only at run time.
  QStringList lines;
};

// The same settings are used for versions 6, 7, 8 and 10, so the differing results in the table
// come from the version alone.
const QVariantMap kFourOutputs = {{"CompileWinHelp", true},  {"CompileRTF", true},  {"CompileMobiHelp", true},
                                  {"CompileDocxHelp", true}, {"DontClose", true},   {"WinHelpFile", "/o/h.hlp"},
                                  {"DocxTemplateFile", "/t/w.docx"}};

// For version 3 the include options are a number: 2 + 512 + 65536 gives "I=66050", and a mask of 0
// drops the line. Later versions use names, and free spellings are normalised, so "print BUTTON"
// becomes OPT_PRINT and "Auto-TOC" becomes OPT_ATOC. An output switched on without a file gives a
// bare key such as "hlp". A list of two skins gives two quoted O= lines, while the single skin
// without a blank stays unquoted.
const IniCase kIniCases[] = {
    {"hm3_html_with_default_mask", true, V::hm3,
     {{"CompileHTMLHelp", true}, {"HTMLHelpFile", "C:\\Out\\Help.chm"}}, {"chm=C:\\Out\\Help.chm", "I=4"}},
    {"hm3_nothing_on_gives_switches_only", true, V::hm3, {{"KeepTemp", true}, {"DontClose", true}},
     {"/keeptemp", "/dontclose"}},
    {"hm3_mask_zero_and_empty_file_give_bare_key", true, V::hm3, {{"CompileWinHelp", true}, {"WinHelpOpt", 0}},
     {"hlp"}},
    {"hm3_pdf_template_and_variables", true, V::hm3,
     {{"CompilePDF", true}, {"PDFFile", "/o/m.pdf"}, {"PDFTemplateFile", "/t/a.mnl"}, {"VariablesFile", " /v.txt "},
      {"PDFOpt", 2 + 512 + 65536}},
     {"pdf=/o/m.pdf", "Template=/t/a.mnl", "I=66050", "V=/v.txt"}},
    {"hm3_blocks_in_table_order", true, V::hm3,
     {{"CompileMMH", true}, {"CompileWinHelp", true}, {"CompileBrowserhlp", true}, {"BrowserHelpFile", "%OUT%"}},
     {"hlp", "I=8", "htm=/web", "I=16", "mmh", "I=128"}},
    {"hm6_writes_winhelp_and_rtf_not_mobi_docx", false, V::hm6, kFourOutputs,
     {"HLP=/o/h.hlp", "I=HLP", "RTF", "I=RTF", "/dontclose"}},
    {"hm7_writes_mobi_docx_and_never_dontclose", false, V::hm7, kFourOutputs,
     {"MOBI", "I=EBOOK", "DOCX", "Template=/t/w.docx", "I=DOCX"}},
    {"hm8_writes_none_of_the_four", false, V::hm8, kFourOutputs, {"/dontclose"}},
    {"hm10_writes_none_of_the_four", false, V::hm10, kFourOutputs, {"/dontclose"}},
    {"hm4_skin_options_fixed_up_and_bare_skin", false, V::hm4,
     {{"CompileHTMLHelp", true}, {"HTMLHelpOpt", "CHM,print BUTTON,Auto-TOC"}, {"VariablesFile", "/v.txt"}},
     {"CHM", "I=CHM,OPT_PRINT,OPT_ATOC", "V=/v.txt", "O="}},
    {"hm5_two_browser_skins_quoted", false, V::hm5,
     {{"CompileBrowserhlp", true}, {"BrowserhlpOpt", ""}, {"WebSkinFileName", "/s/a b.hmskin;/s/c.hmskin"}},
     {"HTML", "O=\"/s/a b.hmskin\"", "O=\"/s/c.hmskin\""}},
    {"hm9_ebook_epub_pdf", false, V::hm9,
     {{"CompileMMH", true}, {"CompileEPub", true}, {"CompilePDF", true}, {"MMSkinFileName", "/s/e.hmskin"},
      {"KeepTemp", true}},
     {"PDF", "I=PDF", "EBOOK", "I=EBOOK", "O=/s/e.hmskin", "EPUB", "I=EPUB", "/keeptemp"}},
};

class OrvHMOptionsFile : public ::testing::TestWithParam<IniCase> {};

TEST_P(OrvHMOptionsFile, HoldsTheBlocksAndLinesInOrder) {
  const IniCase& c = GetParam();
  THMFixture f;
  // Needed by the row whose browser help file is %OUT%; its expected line "htm=/web" proves that
  // settings are expanded before they are written.
  f.host.SetVar(QStringLiteral("OUT"), QStringLiteral("/web"));
  // Held through the common base, since the row decides which of the two action classes is
  // created.
  std::unique_ptr<TCustomHMAction> action;
  if (c.hm3Action)
    action = f.Create<THM3Action>(c.version);
  else
    action = f.Create<TOrvHM4Action>(c.version);
  // setProperty returns false for a name the class does not declare, so a misspelt setting fails
  // the row instead of going unnoticed.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    ASSERT_TRUE(action->setProperty(it.key().toLatin1(), it.value())) << it.key().toStdString();
  const QString log = f.fake.Tree().Path(QStringLiteral("build.log"));
  // The blanks around the path must be trimmed, because the expected L= line has none. That line
  // follows all the others.
  action->setProperty("ErrorLogFile", QStringLiteral(" ") + log + QStringLiteral(" "));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(QString::fromUtf8(f.fake.OptionsFile()),
            QString::fromUtf8(CrLf(c.lines + QStringList{QStringLiteral("L=") + log})));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMOptionsFile, ::testing::ValuesIn(kIniCases), [](const auto& info) { return std::string(info.param.name); });

// The accented letter must be the single byte E9 and not a UTF-8 pair, so the raw bytes are
// compared. The file takes the project's base name plus "Orv.ini", and the tool receives the
// project first and this file second.
TEST(OrvHMOptionsFile, IsWrittenBesideTheProjectInTheAnsiCodePage) {
  THMFixture f;
  auto action = f.Create<TOrvHM4Action>(V::hm10);
  action->setProperty("CompileHTMLHelp", true);
  action->setProperty("HTMLHelpFile", QStringLiteral("/o/Caf\u00e9.chm"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QString ini = f.fake.Tree().Path(QStringLiteral("proj/ManualOrv.ini"));
  EXPECT_EQ(f.fake.Args(), (QStringList{f.project, ini}));
  EXPECT_EQ(f.fake.OptionsFile(), QByteArray("CHM=/o/Caf\xe9.chm\r\nI=CHM\r\nO=\r\n"));
}

// The two characters have no place in the code page. The run fails before the tool starts, and the
// message quotes the line with its number, counted from one, instead of replacing the characters
// silently.
TEST(OrvHMOptionsFile, ACharacterTheCodePageCannotHoldFailsNamingTheLine) {
  THMFixture f;
  f.fake.Tree().Add(QStringLiteral("proj/ManualOrv.ini"), "old");
  auto action = f.Create<TOrvHM4Action>(V::hm10);
  action->setProperty("CompileHTMLHelp", true);
  action->setProperty("HTMLHelpFile", QStringLiteral("/o/\u65e5\u672c.chm"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  EXPECT_TRUE(errors[0].contains(QStringLiteral("ManualOrv.ini: line 1 (CHM=/o/\u65e5\u672c.chm)"))) << f.Dump();
}

TEST(OrvHMOptionsFile, AnOptionsFileThatCannotBeReplacedFailsNamingIt) {
  THMFixture f;
  // A folder in its place cannot be deleted, whoever runs the test.
  f.fake.Tree().Add(QStringLiteral("proj/ManualOrv.ini/"));
  // No output is switched on and the run still fails, so the options file is replaced even when
  // there is nothing to put in it.
  auto action = f.Create<THM3Action>(V::hm3);
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_TRUE(f.host.Log().Messages(stError).join(u'\n').contains(f.fake.Tree().Path("proj/ManualOrv.ini")))
      << f.Dump();
}

// --- command line ---------------------------------------------------------------------

TEST(OrvHMCommandLine, QuotesTheProjectOnlyWithABlankAndTheOptionsFileAlways) {
  // The blank at the end belongs to the result, after the options file that is quoted in either
  // case.
  EXPECT_EQ(V::CommandLine(QStringLiteral("/a/M.hmxz"), QStringLiteral("/a/MOrv.ini")),
            QStringLiteral("/a/M.hmxz \"/a/MOrv.ini\" "));
  EXPECT_EQ(V::CommandLine(QStringLiteral("/a b/M.hmxz"), QStringLiteral("/a b/MOrv.ini")),
            QStringLiteral("\"/a b/M.hmxz\" \"/a b/MOrv.ini\" "));
  // The extension is sought in the file name only. In "/d.x/Manual" the one dot belongs to the
  // folder, and cutting there would lose the name.
  EXPECT_EQ(V::OptionsFileName(QStringLiteral("/d.x/Manual.hmxz")), QStringLiteral("/d.x/ManualOrv.ini"));
  EXPECT_EQ(V::OptionsFileName(QStringLiteral("/d.x/Manual")), QStringLiteral("/d.x/ManualOrv.ini"));
}

// Checks the quoting from the receiving side: the tool must see exactly two arguments although
// both paths contain blanks.
TEST(OrvHMCommandLine, AProjectWithABlankReachesTheToolAsOneArgument) {
  THMFixture f(0, {}, {}, QStringLiteral("my proj/User Guide.hmxp"));
  auto action = f.Create<TOrvHM4Action>(V::hm5);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(),
            (QStringList{f.project, f.fake.Tree().Path(QStringLiteral("my proj/User GuideOrv.ini"))}));
}

// --- exit codes -----------------------------------------------------------------------

struct ExitCase {
  const char* name;
  int exitCode;
  bool result;
  const char* text;  // nullptr: no message
  TStatusTag tag;
};

// Only 0 succeeds. Codes 2 and 3 are logged as warnings but still fail the action, and a code
// without a text of its own, such as 5, is reported as unknown together with its number.
const ExitCase kExitCases[] = {
    {"zero_succeeds", 0, true, nullptr, stInformation},
    {"one_is_an_error", 1, false, "An error occurred, compilation could not be finished.", stError},
    {"two_is_a_serious_warning", 2, false,
     "A serious warning occurred, compilation might be finished but the result is not ok (this concerns, for "
     "instance, dead links, missing images, etc.)",
     stWarning},
    {"three_is_a_warning_and_fails", 3, false,
     "An error occurred, compilation could be completed but the resulting help file might not work (missing child "
     "projects, failed image conversion, incomplete full-text index, etc.)",
     stWarning},
    {"five_is_unknown", 5, false, "An unknown error occured, compiled exit code : 5", stError},
};

class OrvHMExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(OrvHMExitCodes, DecideTheOutcome) {
  const ExitCase& c = GetParam();
  THMFixture f(c.exitCode);
  auto action = f.Create<TOrvHM4Action>(V::hm8);
  EXPECT_EQ(f.host.Run(*action), c.result) << f.Dump();
  // The code is published as a property on failure too, so later steps can read it.
  EXPECT_EQ(action->property("ExitCode").toInt(), c.exitCode);
  if (c.text) { EXPECT_TRUE(f.host.Log().Has(QString::fromLatin1(c.text), c.tag)) << f.Dump(); }
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMExitCodes, ::testing::ValuesIn(kExitCases), [](const auto& info) { return std::string(info.param.name); });

// --- output ---------------------------------------------------------------------------

QStringList Metrics(const TOrvRecordingLog& log) {
  // Keeps the metric lines in the order they were logged, so a comparison with a whole list also
  // shows surplus or repeated metrics.
  QStringList out;
  for (const auto& l : log.Lines())
    if (l.kind == TOrvRecordingLog::kMetric) out << l.text;
  return out;
}

// From 5.3 on the console is read. Of the three lines only the first counts, since the marker
// "[Warning]" is matched with its case, hence Warnings=1. The line on the error stream is logged
// as an error but does not fail the run by itself.
TEST(OrvHMOutput, ConsoleLinesAreLoggedCountedAndSentAsMetrics) {
  for (const bool failOnWarnings : {false, true}) {
    THMFixture f(0, {"--out", "[Warning] Topic 'a' has a dead link", "--err", "cannot read image x.png", "--out",
                     "[warning] lower case is no warning"});
    auto action = f.Create<TOrvHM4Action>(V::hm53);
    action->setProperty("FailOnWarnings", failOnWarnings);
    EXPECT_EQ(f.host.Run(*action), !failOnWarnings) << f.Dump();
    EXPECT_TRUE(f.host.Log().Has(QStringLiteral("[Warning] Topic 'a' has a dead link"), stInformation));
    EXPECT_TRUE(f.host.Log().Has(QStringLiteral("cannot read image x.png"), stError));
    EXPECT_EQ(Metrics(f.host.Log()), QStringList{QStringLiteral("Help_Compilers.Warnings=1")});
    // The closing message appears just when the count is turned into a failure, so a build that
    // tolerates warnings logs no extra error.
    EXPECT_EQ(f.host.Log().Has(QStringLiteral("Warnings found - failing"), stError), failOnWarnings);
  }
}

TEST(OrvHMOutput, BeforeFiveThreeTheLogFileIsReadOnceAfterTheRun) {
  for (const bool failOnWarnings : {false, true}) {
    // The console line carries a marker as well. Were it read along with the log file, the metric
    // below would be 2 instead of 1.
    THMFixture f(0, {"--out", "[Warning] console is not read"}, "Compiling\r\n[Warning] Missing image\r\nDone\r\n");
    auto action = f.Create<TOrvHM4Action>(V::hm5);
    action->setProperty("ErrorLogFile", f.fake.Tree().Path(QStringLiteral("out.log")));
    action->setProperty("FailOnWarnings", failOnWarnings);
    EXPECT_EQ(f.host.Run(*action), !failOnWarnings) << f.Dump();
    // The file is logged as a single message with its line breaks intact, and the status of that
    // message depends on whether the warnings fail the run.
    EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Compiling\r\n[Warning] Missing image\r\nDone\r\n"),
                                 failOnWarnings ? stError : stInformation))
        << f.Dump();
    EXPECT_FALSE(f.host.Log().Messages().join(u'\n').contains(QStringLiteral("console is not read")));
    EXPECT_EQ(Metrics(f.host.Log()), QStringList{QStringLiteral("Help_Compilers.Warnings=1")});
  }
}

// With no log file named there is nothing to read, so the warning goes unseen and the run succeeds
// even with FailOnWarnings set. No metric is sent either, not even a count of 0.
TEST(OrvHMOutput, WithoutALogFileNothingIsReadBeforeFiveThree) {
  THMFixture f(0, {}, "[Warning] x\r\n");
  auto action = f.Create<THM3Action>(V::hm3);
  action->setProperty("FailOnWarnings", true);
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(Metrics(f.host.Log()).isEmpty());
  EXPECT_FALSE(f.fake.OptionsFile().contains("L="));
}

TEST(OrvHMOutput, ALogFileThatCannotBeDecodedFailsNamingIt) {
  // FF FE is the UTF-16 little-endian byte order mark, and the single byte after it is half a
  // character, so decoding must fail. The literal is split in two because the "a" would otherwise
  // be read as part of the hex escape.
  THMFixture f(0, {}, QByteArray("\xff\xfe" "a", 3));
  auto action = f.Create<THM3Action>(V::hm3);
  const QString log = f.fake.Tree().Path(QStringLiteral("bad.log"));
  action->setProperty("ErrorLogFile", log);
  EXPECT_FALSE(f.host.Run(*action));
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  EXPECT_TRUE(errors[0].contains(log)) << f.Dump();
}

// One line of compiler output and the statistics expected from it as name=value, in order.
struct StatisticCase {
  const char* name;
  const char* line;
  QStringList metrics;
};

// Different compilers feed the same names: Jumps counts as Local_Links and Bitmaps as Graphics.
// Thousands separators are dropped, so 98,304 becomes 98304. For the HTML compiler File_Size is
// the number after "decreased file by", 2001003, and not the size of the created file. A
// recognised statistic without a number gives 0, while an unrecognised marker gives no statistics
// at all.
const StatisticCase kStatisticCases[] = {
    {"html_help_compiler",
     "Microsoft HTML Help Compiler 4.74.8702 Compiling c:\\h\\Help.chm  Compile time: 0 minutes, 2 seconds 212\tTopics "
     "1517\tLocal links 12\tInternet links 33\tGraphics  Created c:\\h\\Help.chm, 1,234,567 bytes Compression "
     "decreased file by 2,001,003 bytes.",
     {"Topics=212", "Local_Links=1517", "Internet_Links=12", "Graphics=33", "File_Size=2001003"}},
    {"winhelp_compiler",
     "Microsoft (R) Help Compiler HCRTF 4.03.0002 Topics 120 Jumps 48 Keywords 311 Bitmaps 7 Created "
     "c:\\h\\Help.hlp, 98,304 bytes 0 notes, 3 warnings",
     {"Topics=120", "Local_Links=48", "Keywords=311", "Graphics=7", "File_Size=98304", "Notes=0", "Warnings=3"}},
    {"indexer_summary",
     "[Compiler Results] Start indexing (offline mode) Indexing completed INDEX SUMMARY Files indexed: 1,024 Files "
     "skipped: 0 Files filtered: 2 Files downloaded: 0 Unique words found: 12,345 Total words found: 98,765 Avg. "
     "unique words per page: 55 Avg. words per page: 96 Errors: 0 Total bytes scanned/downloaded: 4,567,890 ",
     {"Files_Indexed=1024", "Files_Skipped=0", "Files_Filtered=2", "Files_Downloaded=0", "Unique_Words=12345",
      "Total_Words=98765", "Ave_Unique_Words_Per_Page=55", "Ave_Words_Per_Page=96", "Errors=0",
      "Total_Bytes=4567890"}},
    {"statistic_that_does_not_convert_is_zero", "Microsoft (R) Help Compiler HCRTF Topics many", {"Topics=0"}},
    {"case_of_the_marker_matters", "microsoft html help compiler 10\tTopics", {}},
};

class OrvHMStatistics : public ::testing::TestWithParam<StatisticCase> {};

TEST_P(OrvHMStatistics, AreTheGroupsNumbersByName) {
  const StatisticCase& c = GetParam();
  // The parser is called directly with one line, with no host or tool involved.
  const TOrvHMOutputSummary summary = OrvParseHMOutput({QString::fromLatin1(c.line)});
  QStringList got;
  for (const auto& [name, value] : summary.statistics) got << name + u'=' + QString::number(value);
  EXPECT_EQ(got, c.metrics);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMStatistics, ::testing::ValuesIn(kStatisticCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvHMOutput, StatisticsOfTheConsoleArriveAsMetrics) {
  // Reuses the WinHelp row of the table, this time printed by the fake tool.
  THMFixture f(0, {"--out", QString::fromLatin1(kStatisticCases[1].line)});
  auto action = f.Create<TOrvHM4Action>(V::hm6);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  const QStringList metrics = Metrics(f.host.Log());
  EXPECT_TRUE(metrics.contains(QStringLiteral("Help_Compilers.File_Size=98304"))) << metrics.join(u' ').toStdString();
  // The warning count comes last and is 0 although the line says "3 warnings", because it counts
  // lines with the "[Warning]" marker and there are none.
  EXPECT_EQ(metrics.last(), QStringLiteral("Help_Compilers.Warnings=0"));
}

// --- the script -----------------------------------------------------------------------

TEST(OrvHMScript, ChangesGoIntoTheFileBeforeTheLogLine) {
  THMFixture f;
  auto action = f.Create<THM3Action>(V::hm3);
  action->setProperty("CompileHTMLHelp", true);
  const QString log = f.fake.Tree().Path(QStringLiteral("b.log"));
  action->setProperty("ErrorLogFile", log);
  // Settings already holds "chm" and "I=4" when the script runs, so Count is 2 and the first
  // addition reads "X=2". The boolean arrives as the text "true". The L= line is added after the
  // script and so is not part of that count.
  action->Scripts().SetScriptText(QStringLiteral("OnGenerateParametersFile"),
                                  QStringLiteral("Settings.Add('X=' + Settings.Count); Settings.Add(Action.CompileHTMLHelp);"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.OptionsFile(), CrLf({"chm", "I=4", "X=2", "true", "L=" + log}));
}

// The script runs before the options file is created, so an exception there leaves neither a file
// nor a started tool behind.
TEST(OrvHMScript, AFailingScriptEndsTheRunBeforeAnythingIsWritten) {
  THMFixture f;
  auto action = f.Create<THM3Action>(V::hm3);
  action->Scripts().SetScriptText(QStringLiteral("OnGenerateParametersFile"), QStringLiteral("throw 'no settings';"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_FALSE(f.fake.Tree().Exists(QStringLiteral("proj/ManualOrv.ini")));
  // One line, the script's own reason in it.
  EXPECT_EQ(f.host.Log().Messages(stError),
            QStringList{QStringLiteral("Error during OnGenerateParametersFile event : Script \"OnGenerateParametersFile\" "
                                       "failed at line 1: no settings")})
      << f.Dump();
}

// --- bad input ------------------------------------------------------------------------

TEST(OrvHMBadInput, ALocationThatIsNoFileRunsNothing) {
  THMFixture f;
  // Only the location for version 7 is changed while the others still name the fake. The failure
  // therefore proves that the action looks up the location of its own version.
  f.options->SetHM7Location(f.fake.Tree().Path(QStringLiteral("tool")));
  auto action = f.Create<TOrvHM4Action>(V::hm7);
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("HM location not set, please check options."), stError));
  EXPECT_FALSE(f.fake.Tree().Exists(QStringLiteral("proj/ManualOrv.ini")));
}

TEST(OrvHMBadInput, AMissingProjectIsNamed) {
  THMFixture f;
  auto action = f.Create<THM3Action>(V::hm3);
  // Replaces the project that the fixture created; the tool location stays valid, so the project
  // is the only thing to complain about.
  action->setProperty("ProjectFile", QStringLiteral("/no/such.hm3"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Project File : /no/such.hm3 - does not exist!"), stError));
  EXPECT_FALSE(f.fake.Ran());
}

// A setting with a line break in it and the property that the refusal must name. The rows use LF,
// CR LF and a lone CR, as each of them can end a line, and the skin list has its break inside the
// second entry.
struct LineBreakCase {
  const char* name;
  bool hm3Action;
  V::THelpAndManualVersion version;
  QVariantMap settings;
  const char* setting;  // the one the message names
};

// Each would put "I=..." or a path of the value's second line into the options file as a line of its own.
const LineBreakCase kLineBreakCases[] = {
    {"output_file", false, V::hm6, {{"CompileHTMLHelp", true}, {"HTMLHelpFile", "/o/h.chm\nL=/etc/passwd"}},
     "HTMLHelpFile"},
    {"include_options", false, V::hm6, {{"CompilePDF", true}, {"PDFOpt", "PDF\r\n/keeptemp"}}, "PDFOpt"},
    {"template", false, V::hm7, {{"CompileDocxHelp", true}, {"DocxTemplateFile", "/t/w.docx\rV=/x"}},
     "DocxTemplateFile"},
    {"skin", false, V::hm8, {{"CompileBrowserhlp", true}, {"WebSkinFileName", "/s/a.hmskin\nO=/s/b.hmskin"}},
     "WebSkinFileName"},
    {"skin_list", false, V::hm8, {{"CompileMMH", true}, {"MMSkinFileName", "/s/a.hmskin;/s/b\n.hmskin"}},
     "MMSkinFileName"},
    {"variables_file", false, V::hm10, {{"CompileHTMLHelp", true}, {"VariablesFile", "/v/a.txt\n/dontclose"}},
     "VariablesFile"},
    {"log_file", false, V::hm10, {{"ErrorLogFile", "/l/a.log\nCHM=/x"}}, "ErrorLogFile"},
    {"hm3_output_file", true, V::hm3, {{"CompileWinHelp", true}, {"WinHelpFile", "/o/h.hlp\nI=1"}}, "WinHelpFile"},
};

class OrvHMLineBreaks : public ::testing::TestWithParam<LineBreakCase> {};

// All the settings are checked before anything is written, so a refusal leaves no options file and
// no started tool. It is reported as one error that begins with the name of the property.
TEST_P(OrvHMLineBreaks, ARefusedSettingIsNamedAndNothingIsWritten) {
  const LineBreakCase& c = GetParam();
  THMFixture f;
  std::unique_ptr<V> action;
  if (c.hm3Action)
    action = f.Create<THM3Action>(c.version);
  else
    action = f.Create<TOrvHM4Action>(c.version);
  for (auto it = c.settings.cbegin(); it != c.settings.cend(); ++it) action->setProperty(it.key().toLatin1(), it.value());
  EXPECT_FALSE(f.host.Run(*action));
  const QStringList errors = f.host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 1) << f.Dump();
  EXPECT_TRUE(errors[0].startsWith(QString::fromLatin1(c.setting) + QStringLiteral(" holds a line break and was refused : ")))
      << f.Dump();
  EXPECT_FALSE(f.fake.Ran());
  EXPECT_FALSE(f.fake.Tree().Exists(QStringLiteral("proj/ManualOrv.ini")));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvHMLineBreaks, ::testing::ValuesIn(kLineBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each half leaves out one thing, so exactly one error is expected. The path given for version 4
// is merely set and need not exist, as validation does not complain about it.
TEST(OrvHMBadInput, ValidateNamesTheLocationAndTheProject) {
  TOrvTestHost host;
  TOrvHM3Options* options = RegisterOptions(host);
  options->SetHM4Location(QStringLiteral("/x/HelpMan.exe"));
  auto hm4 = host.Create<TOrvHM4Action>();
  EXPECT_EQ(host.Validate(*hm4), QStringList{QStringLiteral("Project File: Project file has not been set")});
  auto hm3 = host.Create<THM3Action>();
  hm3->setProperty("ProjectFile", QStringLiteral("a.hm3"));
  EXPECT_EQ(host.Validate(*hm3),
            QStringList{QStringLiteral("Help & Manual Options: Path to HelpMan.exe not defined")});
}

TEST(OrvHMBadInput, AStopEndsTheTool) {
  // The fake sleeps for 30000 ms, and the limit of 10000 ms below can be met only if the stop at
  // about 300 ms really ends the tool.
  THMFixture f(0, {"--sleep", "30000"});
  auto action = f.Create<TOrvHM4Action>(V::hm10);
  QElapsedTimer timer;
  timer.start();
  // Run() blocks the test's own thread until the tool ends, so the stop has to come from a second
  // one.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.host.Context().SignalStop();
  });
  // Deliberately not an ASSERT: returning here would destroy a thread that has not been joined,
  // and that terminates the whole program.
  EXPECT_FALSE(f.host.Run(*action));
  stopper.join();
  EXPECT_LT(timer.elapsed(), 10000);
}

// --- descriptions and the inspector ---------------------------------------------------

TEST(OrvHMAction, DescribesItselfAndPublishesItsFacts) {
  TOrvTestHost host;
  auto hm3 = host.Create<THM3Action>();
  auto hm4 = host.Create<TOrvHM4Action>();
  hm4->setProperty("ProjectFile", QStringLiteral("%P%/a.hmxz"));
  // The project appears unexpanded, as the user entered it. An empty one still leaves both blanks
  // between the brackets.
  EXPECT_EQ(hm4->GetFormattedDescription(), QStringLiteral("Help and Manual 4+ [ %P%/a.hmxz ]"));
  EXPECT_EQ(hm3->GetFormattedDescription(), QStringLiteral("Help and Manual 3 [  ]"));
  EXPECT_EQ(hm3->HMVersion(), V::hm3);
  EXPECT_EQ(hm4->HMVersion(), V::hm4);
  EXPECT_EQ(hm3->GetHelpTopicID(), 1010);
  EXPECT_EQ(hm4->GetQuickHelpFilename(), QStringLiteral("Plugins\\HelpAndManual.html"));
  QStringList hidden;
  hm4->GetHiddenProperties(hidden);
  EXPECT_EQ(hidden.size(), 10);
  QStringList readOnly;
  hm3->GetReadOnlyProperties(readOnly);
  EXPECT_TRUE(readOnly.contains(QStringLiteral("ExitCode")));
  QStringList alias;
  hm3->GetPropertyAlias(alias);
  EXPECT_EQ(alias.mid(0, 3), (QStringList{"[Project]", "ProjectFile=Project File", "DontClose=Dont Close"}));
  // The defaults show the two styles of include options: names for version 4 and later, a numeric
  // mask for version 3.
  EXPECT_EQ(hm4->property("MobiHelpOpt").toString(), QStringLiteral("EBOOK"));
  EXPECT_EQ(hm3->property("BrowserhlpOpt").toInt(), 16);
}

// --- options --------------------------------------------------------------------------

class TMemoryStore : public IOrvOptionsStore {
public:
  // The key is ignored, so one store can serve only one options object.
  QMap<QString, QString> ReadKey(const QString&) override { return values; }
  // Replaces the whole map, so after a save it holds exactly what was written and nothing from
  // before.
  bool WriteKey(const QString&, const QMap<QString, QString>& v) override {
    values = v;
    return true;
  }
  QMap<QString, QString> values;
};

// The order of the members matters: the environment variable needs the path of the tree, and it
// must be set before the registry store is constructed. They are undone in reverse order.
struct TRegistryFixture {
  TOrvTempTree tree;
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path().toUtf8()};
  TOrvRegistryStore registry;
  // A failing ASSERT in here leaves only this method. The test goes on and then fails at the value
  // that was not stored.
  void Put(const char* key, const char* name, const QString& value) {
    ASSERT_EQ(registry.WriteValue(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, QString::fromLatin1(key),
                                  QString::fromLatin1(name), TOrvRegValue::String(value), true),
              TOrvRegistryStore::rsOk);
  }
};

// A stored location wins over the registry, as version 3 shows. Version 10 takes its registry
// value as it is. Version 6 has just the path of the image editor, so its folder is kept and the
// file name replaced: "C:\Tools\HM6\imged.exe" gives "C:\Tools\HM6\HelpMan.exe". With no entry at
// all, as for version 9, the location stays empty.
TEST(OrvHM3Options, AnEmptyLocationIsFoundInTheRegistry) {
  TRegistryFixture r;
  r.Put("Software\\ECSOFTWARE\\Help+Manual 10", "APP", QStringLiteral("C:\\HM10\\HelpMan.exe"));
  r.Put("Software\\ECSOFTWARE\\Help & Manual 6", "DefaultImageEditor", QStringLiteral("C:\\Tools\\HM6\\imged.exe"));
  r.Put("Software\\EC\\Help&Manual3", "AppPath", QStringLiteral("C:\\HM3\\HelpMan.exe"));
  TMemoryStore store;
  store.values = {{"HM3Location", "/stored/HelpMan.exe"}};
  TOrvHM3Options options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.GetHM10Location(), QStringLiteral("C:\\HM10\\HelpMan.exe"));
  EXPECT_EQ(options.GetHM9Location(), QString());
  EXPECT_EQ(options.GetHM6Location(), QStringLiteral("C:\\Tools\\HM6\\HelpMan.exe"));
  EXPECT_EQ(options.GetHM3Location(), QStringLiteral("/stored/HelpMan.exe"));
  ASSERT_TRUE(options.Save());
  // All eight locations are saved, the empty ones too. QMap sorts its keys as text, which puts
  // HM10 before HM3.
  EXPECT_EQ(store.values.keys(), (QStringList{"HM10Location", "HM3Location", "HM4Location", "HM5Location",
                                              "HM6Location", "HM7Location", "HM8Location", "HM9Location"}));
  // A location found in the registry is saved like one typed in, so later loads find it in the
  // store.
  EXPECT_EQ(store.values.value("HM6Location"), QStringLiteral("C:\\Tools\\HM6\\HelpMan.exe"));
}

TEST(OrvHM3Options, SettersMarkModifiedOnlyOnChange) {
  TOrvHM3Options options;
  // The location is already empty, so setting it to empty again must not mark the options as
  // modified.
  options.SetHM8Location(QString());
  EXPECT_FALSE(options.Modified());
  options.SetHM8Location(QStringLiteral("/a"));
  EXPECT_TRUE(options.Modified());
  // Location() takes the version number and must give the same value that the named setter stored.
  EXPECT_EQ(options.Location(8), QStringLiteral("/a"));
}

}  // namespace
