/*
 * Checks how NUnit 2.6 and 3.0 result files become arrays of unit test results, and what is built
 * from those arrays: counts, metrics and the Quenwick import line. Most loading tests write XML
 * bytes to a temporary tree, load them by path and compare the fields; one passes the bytes
 * straight to two readers and compares what they give. Two sample documents are shared by several
 * tests, and the expected counts, start times and durations are worked out from them, so a change
 * to a sample moves numbers in more than one test.
 */
#include "Core/Sdk/OrvNUnitUtils.h"
#include "Core/Sdk/OrvQuenwickContext.h"
#include "Core/Sdk/OrvUnitTestResults.h"
#include "Core/Sdk/OrvXmlDocument.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// 2.6 as nunit-console writes it: suites around the cases, an ignored case in the middle.
const QByteArray kV26 =
    "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n"
    "<test-results name=\"t.dll\" total=\"4\" errors=\"0\" failures=\"1\" not-run=\"1\" date=\"2026-12-28\" "
    "time=\"03:50:07\">\n"
    " <test-suite type=\"Assembly\" name=\"t.dll\" executed=\"True\" result=\"Failure\" success=\"False\" time=\"3.2\">\n"
    "  <results>\n"
    "   <test-case name=\"A.One\" executed=\"True\" result=\"Success\" success=\"True\" time=\"1.000\" asserts=\"1\" />\n"
    "   <test-case name=\"A.Ignored\" executed=\"False\" result=\"Ignored\"><reason><message><![CDATA[later]]></message>"
    "</reason></test-case>\n"
    "   <test-case name=\"A.Two\" executed=\"True\" result=\"Failure\" success=\"False\" time=\"1\">\n"
    "    <failure><message><![CDATA[  Expected: 2\n  But was: 3 ]]></message>"
    "<stack-trace><![CDATA[ at A.Two() in a.cs:line 9\n]]></stack-trace></failure></test-case>\n"
    "   <test-case name=\"A.Three\" executed=\"True\" result=\"Error\" success=\"False\" time=\"1.0\" />\n"
    "  </results>\n"
    " </test-suite>\n"
    "</test-results>\n";

// The root's start-time is the same moment as the date and time in kV26, so both formats can be
// held to one expected value. B.NotRunnable says Passed on purpose: only the lower-case runstate
// can then make it count as not run. B.Skipped is Runnable with a duration that is not a number,
// so it tests both the mapping of Skipped and the fallback to 0.
const QByteArray kV30 =
    "<test-run id=\"2\" start-time=\"2026-12-28 03:50:07Z\" result=\"Failed\">\n"
    " <test-suite type=\"Assembly\"><test-case name=\"B.Pass\" runstate=\"Runnable\" result=\"Passed\" duration=\"0.125\"/>\n"
    "  <test-case name=\"B.Ignored\" runstate=\"Ignored\" result=\"Skipped\" duration=\"0\"/>\n"
    "  <test-case name=\"B.Skipped\" runstate=\"Runnable\" result=\"Skipped\" duration=\"zero\"/>\n"
    "  <test-case name=\"B.Fail\" runstate=\"Runnable\" result=\"Failed\" duration=\"0.5\">"
    "<failure><message>boom</message></failure></test-case>\n"
    "  <test-case name=\"B.NotRunnable\" runstate=\"runnable\" result=\"Passed\" duration=\"1\"/>\n"
    " </test-suite>\n"
    "</test-run>\n";

// Puts content into the temporary tree and gives back the full path, which is what the loaders
// take. Tests that load several files in one tree give them different names.
struct TFiles {
  TOrvTempTree tree;
  QString Write(const QString& name, const QByteArray& content) {
    tree.Add(name, content);
    return tree.Path(name);
  }
};

// Differs from the date in both samples, so a test that passes it also shows that a start time
// given by the caller wins over the one on the root.
const QDateTime kStart(QDate(2026, 1, 2), QTime(10, 0, 0));

// The format has no start time per case, so the reader lays the executed cases one after another
// from kStart. With times 1.000, ignored, 1 and 1.0, they start at 0, 1 and 2 seconds, and
// A.Ignored takes no slot.
TEST(OrvNUnitResults, Version26ReadsEachCaseAndLaysExecutedOnesEndToEnd) {
  TFiles f;
  TOrvArrayOfNUnitTestResult r;
  TNUnitUtils::LoadNUnitResultFile_Version26(f.Write("r.xml", kV26), kStart, r);
  // An assertion that stops the test, because the lines below index the array.
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0].Name, "A.One");
  EXPECT_TRUE(r[0].Executed && r[0].Success);
  EXPECT_EQ(r[0].StartTime, kStart);
  EXPECT_EQ(r[0].EndTime, kStart.addSecs(1));
  // The ignored case keeps zero times and does not move the clock.
  EXPECT_FALSE(r[1].Executed || r[1].Success);
  EXPECT_FALSE(r[1].StartTime.isValid());
  EXPECT_EQ(r[1].DurationMs, 0);
  EXPECT_EQ(r[2].StartTime, kStart.addSecs(1));
  EXPECT_EQ(r[3].StartTime, kStart.addSecs(2));
  // The CDATA has two blanks before "Expected" and one after "3". Only the ends are trimmed: the
  // line break and the two blanks before "But" stay.
  EXPECT_EQ(r[2].FailureMessage, "Expected: 2\n  But was: 3");
  EXPECT_EQ(r[2].StackTrace, "at A.Two() in a.cs:line 9");
  // A failure without a "failure" child.
  EXPECT_FALSE(r[3].Success);
  EXPECT_TRUE(r[3].FailureMessage.isEmpty() && r[3].StackTrace.isEmpty());
}

// Run state decides whether a case was executed, and the result decides success. Both are compared
// exactly, case included.
TEST(OrvNUnitResults, Version30ReadsRunStateAndResultExactly) {
  TFiles f;
  TOrvArrayOfNUnitTestResult r;
  TNUnitUtils::LoadNUnitResultFile_Version30(f.Write("r.xml", kV30), kStart, r);
  ASSERT_EQ(r.size(), 5);
  EXPECT_TRUE(r[0].Success);
  // Durations are in seconds in the file and in milliseconds in the result: 0.125 becomes 125.
  EXPECT_EQ(r[0].DurationMs, 125);
  EXPECT_FALSE(r[1].Executed);                     // Ignored: not run
  EXPECT_TRUE(r[2].Executed && !r[2].Success);     // Runnable but Skipped: failed
  EXPECT_EQ(r[2].DurationMs, 0);                   // unreadable duration
  EXPECT_EQ(r[3].StartTime, kStart.addMSecs(125)); // the skipped one took no time
  EXPECT_EQ(r[3].FailureMessage, "boom");
  EXPECT_FALSE(r[4].Executed);                     // "runnable" is not "Runnable"
  // B.Pass passed, B.Skipped and B.Fail failed, B.Ignored and B.NotRunnable were not run. The
  // total is 125 + 0 + 500 = 625 ms; the one second written on B.NotRunnable stays out because
  // that case was not executed.
  const TOrvUnitTestCounts c = OrvCountUnitTests(r);
  EXPECT_EQ(c.passed, 1);
  EXPECT_EQ(c.failed, 2);
  EXPECT_EQ(c.notRun, 2);
  EXPECT_EQ(c.totalMs, 625);
}

// Uses the overload with neither version nor start time, so both have to come from the root
// element.
TEST(OrvNUnitResults, StartTimeComesFromTheFileWhenNoneIsGiven) {
  TFiles f;
  TOrvArrayOfNUnitTestResult r;
  TNUnitUtils::LoadNUnitResultsFile(f.Write("a.xml", kV26), r);
  ASSERT_EQ(r.size(), 4);
  // The 2.6 root splits the moment into a date and a time attribute; the reader joins them.
  EXPECT_EQ(r[0].StartTime, QDateTime(QDate(2026, 12, 28), QTime(3, 50, 7)));
  // The array still holds the four cases of the first file. Getting five, not nine, shows that a
  // load replaces the content and does not append.
  TNUnitUtils::LoadNUnitResultsFile(f.Write("b.xml", kV30), r);
  ASSERT_EQ(r.size(), 5);  // the root chose 3.0
  // The expected value is built as local time, so the trailing Z in the file must not shift the
  // hour.
  EXPECT_EQ(r[0].StartTime, QDateTime(QDate(2026, 12, 28), QTime(3, 50, 7)));
  // No date on the root: now.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  TNUnitUtils::LoadNUnitResultsFile(
      f.Write("c.xml", "<test-results><test-case name=\"x\" executed=\"True\" success=\"True\" time=\"1\"/></test-results>"), r);
  ASSERT_EQ(r.size(), 1);
  // The lower bound was taken one second early, so a start time cut to whole seconds still passes.
  EXPECT_GE(r[0].StartTime, before);
}

// The test compares this pointer, not its text, to know which rows need the check for the file
// name. A row has to use the constant itself; a literal with the same words would not reliably
// count as equal.
const char kRefused[] = "The NUnit results file ";

// One unusable input with the way to load it. A negative version goes through the overload that
// looks at the root; any other value is passed on as the version together with kStart.
struct BadRow {
  const char* name;
  QByteArray content;
  int version;  // -1: choose by the root
  // Compared as the beginning of the message, so a row may leave out the part that varies, such as
  // the file path.
  const char* error;  // empty: no error and no results
};

// The nesting limit is 1024 levels and the root counts as one, so 1024 nested elements inside
// test-results make 1025 and are refused. An absent executed attribute reads as empty text, hence
// the '' in its message. In the invalid UTF-8 row, C3 opens a two-byte sequence that 28 cannot
// continue.
const BadRow kBadRows[] = {
    {"executed_not_a_boolean", "<test-results><test-case name=\"x\" executed=\"Yes\"/></test-results>", 0,
     "'Yes' is not a valid boolean value"},
    {"success_not_a_boolean",
     "<test-results><test-case name=\"x\" executed=\"True\" success=\"maybe\" time=\"1\"/></test-results>", 0,
     "'maybe' is not a valid boolean value"},
    {"executed_missing", "<test-results><test-case name=\"x\"/></test-results>", -1,
     "'' is not a valid boolean value"},
    {"another_root", "<testsuites><testcase/></testsuites>", -1,
     "The root node in the NUnit file is not either \"test-result\" or \"test-run\" for NUnit version 2.6 or 3.0 "
     "respectively."},
    {"unknown_version", "<test-results/>", 7, "Invalid NUnit version was passed to LoadNUnitResultsFile."},
    // Not well formed: refused by either reader, naming the file (the DOM's reason follows).
    {"not_xml", "this is <not xml", 0, kRefused},
    {"deeper_than_the_xml_limit",
     "<test-results>" + QByteArray("<a>").repeated(1100) + "<test-case name=\"x\" executed=\"False\"/>" +
         QByteArray("</a>").repeated(1100) + "</test-results>",
     0, kRefused},
    {"just_deeper_than_the_limit",
     "<test-results>" + QByteArray("<a>").repeated(1024) + "x" + QByteArray("</a>").repeated(1024) + "</test-results>",
     0, kRefused},
    {"empty_file", "", -1, kRefused},
    {"duplicate_attribute", "<test-results><test-case name=\"x\" name=\"y\" executed=\"False\"/></test-results>", 0,
     kRefused},
    {"invalid_utf8", "<test-results><test-case name=\"\xC3\x28\" executed=\"False\"/></test-results>", 0, kRefused},
    {"control_character", "<test-results><test-case name=\"a\x01\" executed=\"False\"/></test-results>", 0,
     kRefused},
    {"undefined_entity", "<test-results><test-case name=\"&nope;\" executed=\"False\"/></test-results>", 0,
     kRefused},
    {"less_than_in_an_attribute", "<test-results><test-case name=\"a<b\" executed=\"False\"/></test-results>", 0,
     kRefused},
    {"two_roots", "<test-results><test-case name=\"x\" executed=\"False\"/></test-results><test-results/>", 0,
     kRefused},
    {"two_roots_behind_a_document_type",
     "<!DOCTYPE test-results><test-results><test-case name=\"x\" executed=\"False\"/></test-results><test-results/>",
     0, kRefused},
    {"declared_latin1_and_truncated", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><test-results><test-case", -1,
     kRefused},
};

class OrvNUnitBadInput : public ::testing::TestWithParam<BadRow> {};

TEST_P(OrvNUnitBadInput, RaisesOrGivesNothing) {
  const BadRow& row = GetParam();
  TFiles f;
  const QString file = f.Write("r.xml", row.content);
  TOrvArrayOfNUnitTestResult r{TOrvUnitTestResult{}};  // emptied first
  QString error;
  // Stays empty unless the expected exception type is caught, so a load that raises nothing fails
  // the prefix check below. An exception of another type is not caught here and fails the test.
  try {
    if (row.version < 0)
      TNUnitUtils::LoadNUnitResultsFile(file, r);
    else
      TNUnitUtils::LoadNUnitResultsFile(row.version, file, kStart, r);
  } catch (const ENUnitResultsError& e) {
    error = e.Message();
  }
  if (*row.error == 0) {
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(r.isEmpty());
  } else {
    EXPECT_TRUE(error.startsWith(QLatin1String(row.error))) << error.toStdString();
    // Compares addresses, which is why the rows share kRefused. Together with the prefix check,
    // this pins the message down to the path and the words after it; the parser's own reason stays
    // open.
    if (row.error == kRefused) {
      EXPECT_TRUE(error.contains(file + QStringLiteral(" is not well formed: "))) << error.toStdString();
    }
  }
}

// A row added to kBadRows becomes a test of its own without a change here.
INSTANTIATE_TEST_SUITE_P(Rows, OrvNUnitBadInput, ::testing::ValuesIn(kBadRows));

// Large files are read by a faster parser; whatever it would read differently goes to the DOM.
// Both must give the same cases.
TEST(OrvNUnitResults, EveryEncodingAndPrologReadsTheSameCases) {
  // Flattens the cases to strings, so that a mismatch prints readable values. The message and
  // stack trace go into one arg call, which fills both places at once; a "%7" inside a message
  // would not be taken for the place of the stack trace.
  const auto dump = [](const TOrvArrayOfNUnitTestResult& results) {
    QStringList out;
    for (const TOrvUnitTestResult& r : results)
      out << QStringLiteral("%1 %2 %3 %4 %5 [%6] [%7]")
                 .arg(r.Name)
                 .arg(r.Executed)
                 .arg(r.Success)
                 .arg(r.DurationMs)
                 .arg(r.StartTime.toMSecsSinceEpoch())
                 .arg(r.FailureMessage, r.StackTrace);
    return out;
  };
  TFiles f;
  TOrvArrayOfNUnitTestResult plain;
  TNUnitUtils::LoadNUnitResultFile_Version26(f.Write("plain.xml", kV26), kStart, plain);
  // Makes sure the reference is the full set of four; otherwise two empty lists would compare as
  // equal below.
  ASSERT_EQ(plain.size(), 4);
  QByteArray body = kV26;
  // Cuts through the first line break, which ends the XML declaration, so that rows can put their
  // own prolog before the same root.
  body.remove(0, body.indexOf('\n') + 1);  // without its declaration
  QString text = QString::fromUtf8(kV26);
  // The size is in bytes, two for each UTF-16 unit. The units are in the order of the host, which
  // matches the FF FE mark on a little-endian machine. The text still declares utf-8, so the mark
  // has to win over the declaration.
  QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  utf16.prepend("\xFF\xFE");
  // The sample is plain ASCII, so the windows-1252 row can relabel the same bytes without changing
  // a character.
  const struct {
    const char* name;
    QByteArray content;
  } rows[] = {
      {"utf16_with_a_mark", utf16},
      {"declared_windows_1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + body},
      {"document_type", "<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<!DOCTYPE test-results>\n" + body},
      {"namespace_declared", QByteArray(kV26).replace("<results>", "<results xmlns:x=\"urn:x\">")},
      {"no_declaration", body},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TOrvArrayOfNUnitTestResult r;
    // The start time must be the one used for the reference, since the dump contains it.
    TNUnitUtils::LoadNUnitResultFile_Version26(f.Write(QStringLiteral("%1.xml").arg(row.name), row.content), kStart, r);
    EXPECT_EQ(dump(r), dump(plain));
  }
}

// Content where a second reader could drift from the DOM: both give the same cases.
TEST(OrvNUnitResults, TheFastReaderReadsAsTheDomDoes) {
  const auto dump = [](const TOrvArrayOfNUnitTestResult& results) {
    QStringList out;
    for (const TOrvUnitTestResult& r : results)
      out << QStringLiteral("%1 %2 %3 %4 [%5] [%6]")
                 .arg(r.Name)
                 .arg(r.Executed)
                 .arg(r.Success)
                 .arg(r.DurationMs)
                 .arg(r.FailureMessage, r.StackTrace);
    return out;
  };
  // The rows give no expected values: the DOM reader is the reference, and a row only has to hit a
  // spot where another parser could read differently. New rows need at least one case, as the loop
  // refuses an empty result.
  const QByteArray rows[] = {
      // a blank text between two pieces of a message
      "<test-results><test-case name=\"a\" executed=\"True\" success=\"False\" time=\"1\"><failure><message>x<b/> "
      "<c/>y</message></failure></test-case></test-results>",
      // an instruction named like the element it stands before
      "<test-results><test-case name=\"a\" executed=\"True\" success=\"False\" time=\"1\"><?failure x?><failure>"
      "<message>real</message></failure></test-case></test-results>",
      // times the DOM reads its own way
      "<test-results><test-case name=\"a\" executed=\"True\" success=\"True\" time=\"+-1\"/><test-case name=\"b\" "
      "executed=\"True\" success=\"True\" time=\" 2\xC2\xA0\"/><test-case name=\"c\" executed=\"True\" "
      "success=\"True\" time=\"&#x20;3&#10;\"/><test-case name=\"d\" executed=\"True\" success=\"true\" "
      "time=\"1.\"/><test-case name=\"e\" executed=\"1\" success=\" False\" time=\".5\"/><test-case name=\"f\" "
      "executed=\"True\" success=\"True\" time=\"0.0125000000000000000001\"/></test-results>",
      // an undeclared prefix on a case and an attribute
      "<test-results><x:test-case name=\"a\" executed=\"False\"/><test-case x:name=\"b\" name=\"c\" "
      "executed=\"False\"/></test-results>",
      // line breaks in attributes and texts
      "<test-run><test-case name=\"a\r\nb\tc&#10;d\" runstate=\"Runnable\" result=\"Failed\" duration=\"1\">"
      "<failure><message><![CDATA[m\r\n]]>&amp;\r\n</message></failure></test-case></test-run>",
  };
  for (const QByteArray& row : rows) {
    SCOPED_TRACE(row.toStdString());
    TOrvArrayOfNUnitTestResult fast, dom;
    // Version -1 lets the root choose, because the rows mix test-results and test-run documents.
    TNUnitUtils::ReadNUnitResults(row, QStringLiteral("r.xml"), -1, kStart, fast);
    // The last argument makes the DOM read the same bytes, whatever the default choice would be.
    TNUnitUtils::ReadNUnitResults(row, QStringLiteral("r.xml"), -1, kStart, dom, true);
    // Without this check, two readers that both found nothing would agree and the row would prove
    // nothing.
    EXPECT_FALSE(dom.isEmpty());
    EXPECT_EQ(dump(fast), dump(dom));
  }
}

// A missing file is no error here, unlike an empty one, which is refused. The array starts with
// one default element to show that it is cleared even when there is nothing to read.
TEST(OrvNUnitResults, MissingFileGivesNoResults) {
  TOrvArrayOfNUnitTestResult r{TOrvUnitTestResult{}};
  TNUnitUtils::LoadNUnitResultsFile(TOrvNUnitEnums::Version30, QStringLiteral("/nonexistent/r.xml"), kStart, r);
  EXPECT_TRUE(r.isEmpty());
  EXPECT_EQ(TNUnitVersionDesc(TOrvNUnitEnums::Version30), "NUnit 3.0");
}

// The readers load without the byte map; such a document still reads and saves whole.
TEST(OrvNUnitResults, DocumentLoadedWithoutItsLayoutReadsAndSaves) {
  TOrvXmlDocument doc;
  // Has to come before the load, since it is the load that leaves the byte map out.
  doc.SetKeepLayout(false);
  ASSERT_TRUE(doc.LoadFromBytes(kV30));
  EXPECT_EQ(doc.SelectNodes("//test-case").size(), 5);
  ASSERT_TRUE(doc.SelectSingleNode("//test-case[@name='B.Pass']").SetAttribute("result", "Failed"));
  // The edited document is read back from its saved bytes, which shows that the change was written
  // and the other cases were kept.
  TOrvXmlDocument again;
  ASSERT_TRUE(again.LoadFromBytes(doc.SaveToBytes()));
  EXPECT_EQ(again.SelectSingleNode("//test-case[@name='B.Pass']").Attribute("result"), "Failed");
  EXPECT_EQ(again.SelectNodes("//test-case").size(), 5);
}

TEST(OrvUnitTestMetrics, SixMetricsInOrderNamedByTheExpandedDescription) {
  TFiles f;
  TOrvArrayOfNUnitTestResult r;
  TNUnitUtils::LoadNUnitResultFile_Version26(f.Write("r.xml", kV26), kStart, r);
  TOrvTestHost host;
  auto action = host.Create<TOrvAction>();
  ASSERT_TRUE(OrvSendUnitTestMetrics(*action, r));
  QStringList metrics;
  QString results;
  // The first metric carries the whole rendered XML, so only its name goes into the list and its
  // value is kept for the checks below. The value starts after the first "=", as the XML itself
  // contains more of them. Later metrics are kept as whole lines.
  for (const auto& l : host.Log().Lines())
    if (l.kind == TOrvRecordingLog::kMetric) {
      metrics << l.text.section(u'=', 0, 0);
      if (metrics.size() == 1) results = l.text.mid(l.text.indexOf(u'=') + 1);
      else metrics.last() = l.text;
    }
  const QString name = action->GetFormattedDescription();
  // A.Two and A.Three failed, although the root of the sample says failures="1": the numbers come
  // from the cases. The run time is 3 × 1000 ms, not the 3.2 seconds written on the suite.
  EXPECT_EQ(metrics, (QStringList{"Unit_Tests.Test_Results", "Unit_Tests.Test_Run_Name=" + name,
                                  "Unit_Tests.Tests_Successful=1", "Unit_Tests.Tests_Failed=2",
                                  "Unit_Tests.Tests_Not_Run=1", "Unit_Tests.Tests_Run_Time=3000"}));
  // The rendering is a document of its own that names every case.
  TOrvXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromText(results));
  // The total includes the ignored case.
  EXPECT_EQ(doc.DocumentElement().Attribute("total"), "4");
  EXPECT_EQ(doc.SelectNodes("//test-case").size(), 4);
  EXPECT_EQ(doc.SelectSingleNode("//test-case[@name='A.Two']/message").Text(), "Expected: 2\n  But was: 3");
}

// The four flags are, in order, fail on failures, fail on errors, quiet and verbose. Backslashes
// in the path go out as they are, without escaping.
TEST(OrvQuenwick, ImportLineCarriesThePathUnchangedAndTheFourFlags) {
  EXPECT_EQ(OrvQuenwickImportLine("nunit", "C:\\out\\r.xml", {true, true, false, true}),
            "@@quenwick[importUnitTestResults type='nunit' filePatterns='C:\\out\\r.xml' failIfTestFails='true' "
            "failIfTestErrors='true' quiet='false' verbose='true']");
  EXPECT_TRUE(OrvQuenwickImportLine("junit", "r.xml", {false, false, true, false})
                  .startsWith("@@quenwick[importUnitTestResults type='junit' filePatterns='r.xml' failIfTestFails='false' "
                              "failIfTestErrors='false' quiet='true'"));
  // The path stands between single quotes on a single line, so an apostrophe would end the value
  // early and a line break would split the message. A blank does no harm.
  EXPECT_FALSE(OrvQuenwickCanCarryPath("/tmp/it's.xml"));
  EXPECT_FALSE(OrvQuenwickCanCarryPath("/tmp/a\nb.xml"));
  EXPECT_TRUE(OrvQuenwickCanCarryPath("/tmp/a b.xml"));
}

// Goes through set, set but empty, and not set. The blocks end one override before the next
// begins, and the context is asked again each time, so an answer remembered from the first block
// would fail the later ones.
TEST(OrvQuenwick, UnderTheAgentOnlyWhenTheVariableIsSetAndNotEmpty) {
  {
    TOrvScopedEnv env("ORV_QUENWICK_AGENT", QByteArray("1"));
    EXPECT_TRUE(QuenwickContext().IsRunningUnderAgent());
  }
  {
    TOrvScopedEnv env("ORV_QUENWICK_AGENT", QByteArray(""));
    EXPECT_FALSE(QuenwickContext().IsRunningUnderAgent());
  }
  TOrvScopedEnv env("ORV_QUENWICK_AGENT", std::nullopt);
  EXPECT_FALSE(QuenwickContext().IsRunningUnderAgent());
}

}  // namespace
