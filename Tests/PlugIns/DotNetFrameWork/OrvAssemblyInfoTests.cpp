/*
 * Feeds TPelmarkAssemblyInfo with entries and checks how it rewrites attribute lines in each
 * supported language. ProcessFile works on a file on disk and TestFile on a list of lines in
 * memory; in both, an entry replaces the value of a matching line or, if there is none, is added
 * in a marked region. TRecorder is the callback: it notes what is reported and can change a value
 * on its way through. Most checks compare whole files, so quotes, line breaks and untouched text
 * count too. The last test needs the Mono compiler and runtime.
 */
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <functional>

namespace {

using OrvTest::PrintTo;

// Keeps what the reader reports; an optional hook plays the script that changes values.
class TRecorder : public IPelmarkAssemblyInfoCallBack {
public:
  void OnProcessFile(const QString& fileName, IPelmarkAssemblyInfoUpdater&) override { files << fileName; }
  void AssemblyInfoProcessEntry(const QString&, const QString& name, QString& value) override {
    // The value is noted before the hook runs, so entries holds what the reader handed over and
    // not what the hook made of it.
    entries << name + u'=' + value;
    // The hook writes through the reference, and that is how a changed value gets back to the
    // reader.
    if (change) change(name, value);
  }
  void AssemblyInfoProcessMessage(const QString& text) override { messages << text; }
  QStringList files, entries, messages;
  std::function<void(const QString&, QString&)> change;
};

struct LanguageCase {
  const char* name;
  // The extension decides which attribute syntax, quote character and region marks are used.
  const char* file;
  // Compared as bytes: the C# case has CR LF breaks, and the lines added to it must have them too.
  QByteArray before;
  QByteArray after;
};

// AssemblyVersion=2.1.0.0 (quoted) and AssemblyTrademark=Orv (quoted) over each language's file:
// the version line is rewritten where it stands, the trademark added in the region.
const LanguageCase kLanguages[] = {
    {"csharp", "AssemblyInfo.cs",
     "using System.Reflection;\r\n  [assembly: AssemblyVersion(\"1.0.0.0\")] // keep me\r\n",
     "using System.Reflection;\r\n  [assembly: AssemblyVersion(\"2.1.0.0\")] // keep me\r\n"
     "#region Assembly Information Added By Orvanto\r\n[assembly: AssemblyTrademark(\"Orv\")]\r\n#endregion\r\n\r\n"},
    {"vb", "AssemblyInfo.vb", "<Assembly: AssemblyVersion(\"1.0.0.0\")> ' note\n",
     "<Assembly: AssemblyVersion(\"2.1.0.0\")> ' note\n#region \"Assembly Information Added By Orvanto\"\n"
     "<assembly: AssemblyTrademark(\"Orv\")>\n#end region\n\n"},
    {"cpp", "AssemblyInfo.cpp", "[assembly:AssemblyVersionAttribute(\"1.0.*\")];\n",
     "[assembly:AssemblyVersionAttribute(\"2.1.0.0\")];\n// Assembly Information Added By Orvanto\n"
     "[assembly:AssemblyTrademark(\"Orv\")];\n// End Assembly Information Added By Orvanto\n\n"},
    {"jsharp", "AssemblyInfo.jsl", "/** @assembly AssemblyVersion(\"1.0.0.0\") */\n",
     "/** @assembly AssemblyVersion(\"2.1.0.0\") */\n// Assembly Information Added By Orvanto\n"
     "/** @assembly AssemblyTrademark(\"Orv\") */\n// End Assembly Information Added By Orvanto\n\n"},
    {"fsharp", "AssemblyInfo.fs", "[<assembly: AssemblyVersion(\"1.0.0.0\")>]\ndo ()\n",
     "[<assembly: AssemblyVersion(\"2.1.0.0\")>]\ndo ()\n// Assembly Information Added By Orvanto\n"
     "[<assembly: AssemblyTrademark(\"Orv\")>]\n// End Assembly Information Added By Orvanto\n\n"},
    {"pascal_unit_before_implementation", "AssemblyInfo.pas",
     "unit AssemblyInfo;\ninterface\n[assembly: AssemblyVersion('1.0.0.0')]\nimplementation\nend.\n",
     "unit AssemblyInfo;\ninterface\n[assembly: AssemblyVersion('2.1.0.0')]\n"
     "{$REGION 'Program/Assembly Information Added By Orvanto'}\n[assembly: AssemblyTrademark('Orv')]\n"
     "{$ENDREGION}\n\nimplementation\nend.\n"},
    {"pascal_program_before_the_first_attribute", "Project.dpr",
     "program P;\n{$R *.res}\n[assembly: AssemblyVersion('1.0.0.0')]\nbegin\nend.\n",
     "program P;\n{$R *.res}\n{$REGION 'Program/Assembly Information Added By Orvanto'}\n"
     "[assembly: AssemblyTrademark('Orv')]\n{$ENDREGION}\n\n[assembly: AssemblyVersion('2.1.0.0')]\nbegin\nend.\n"},
};

class OrvAssemblyInfoLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(OrvAssemblyInfoLanguage, RewritesInPlaceAndAddsTheRestInItsRegion) {
  const LanguageCase& c = GetParam();
  TOrvTempTree tree;
  tree.Add(QLatin1String(c.file), c.before);
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  // The value is passed without quotes; the flag asks for them, and the language supplies the
  // character: double quotes in most, single ones in Pascal.
  info.AddEntry(QStringLiteral("AssemblyVersion"), QStringLiteral("2.1.0.0"), true);
  info.AddEntry(QStringLiteral("AssemblyTrademark"), QStringLiteral("Orv"), true);
  // The second argument asks for a backup and the third for a scan without writing. Indentation,
  // trailing notes and an Attribute suffix must survive the rewrite. Pascal needs its own place
  // for the region: before implementation in a unit, before the first attribute in a program.
  ASSERT_TRUE(info.ProcessFile(tree.Path(QLatin1String(c.file)), true, false, false));
  EXPECT_EQ(tree.Read(QLatin1String(c.file)), c.after);
  EXPECT_EQ(tree.Read(QLatin1String(c.file) + QStringLiteral(".bak")), c.before);
  // Entries are used up, those that replaced a line as well as those that were added. Another file
  // needs them added again.
  EXPECT_TRUE(info.Entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvAssemblyInfoLanguage, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
  const char* name;
  const char* file;
  QStringList lines;
  QStringList entries;  // name=value, a leading ! for not quoted
  QStringList expect;
};

// The quoting follows the line in the file more than the entry: a verbatim @ stays, but doesn't
// spread to the next line, and an unquoted 2.0 over "1.0" still comes out quoted. Only over a bare
// value such as true does it stay bare. A commented-out attribute counts as absent, so the entry
// goes into the region.
const LineCase kLines[] = {
    {"commented_out_line_is_not_matched",
     "a.cs",
     {"// [assembly: AssemblyVersion(\"1.0\")]"},
     {"AssemblyVersion=2.0"},
     {"// [assembly: AssemblyVersion(\"1.0\")]", "#region Assembly Information Added By Orvanto",
      "[assembly: AssemblyVersion(\"2.0\")]", "#endregion", ""}},
    {"verbatim_value_keeps_its_form",
     "a.cs",
     {"[assembly: AssemblyKeyFile(@\"c:\\k.snk\")]"},
     {"AssemblyKeyFile=d:\\k.snk"},
     {"[assembly: AssemblyKeyFile(@\"d:\\k.snk\")]"}},
    {"plain_quotes_after_a_verbatim_line",
     "a.cs",
     {"[assembly: AssemblyKeyFile(@\"c:\\k.snk\")]", "[assembly: AssemblyTitle(\"x\")]"},
     {"AssemblyKeyFile=d:\\k.snk", "AssemblyTitle=y"},
     {"[assembly: AssemblyKeyFile(@\"d:\\k.snk\")]", "[assembly: AssemblyTitle(\"y\")]"}},
    {"unquoted_entry_over_a_quoted_value_keeps_quotes",
     "a.cs",
     {"[assembly: AssemblyVersion(\"1.0\")]"},
     {"!AssemblyVersion=2.0"},
     {"[assembly: AssemblyVersion(\"2.0\")]"}},
    {"unquoted_entry_over_a_bare_value_stays_bare",
     "a.cs",
     {"[assembly: ComVisible(true)]"},
     {"!ComVisible=false"},
     {"[assembly: ComVisible(false)]"}},
    {"attribute_suffix_finds_the_entry",
     "a.vb",
     {"<Assembly: AssemblyTitleAttribute(\"a\")>"},
     {"AssemblyTitle=b"},
     {"<Assembly: AssemblyTitleAttribute(\"b\")>"}},
};

class OrvAssemblyInfoLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OrvAssemblyInfoLine, Rewrites) {
  const LineCase& c = GetParam();
  TPelmarkAssemblyInfo info;
  // Taken by value because the leading ! is cut off below.
  for (QString e : c.entries) {
    const bool quoted = !e.startsWith(u'!');
    if (!quoted) e.remove(0, 1);
    // The name is the part before the first =, the value everything after it, further = signs
    // included. "!ComVisible=false" gives ComVisible, false and not quoted.
    info.AddEntry(e.section(u'=', 0, 0), e.section(u'=', 1), quoted);
  }
  QStringList lines = c.lines;
  // No file a.cs exists; the name only selects the language. The lines are changed in place.
  EXPECT_TRUE(info.TestFile(lines, QLatin1String(c.file), false));
  EXPECT_EQ(lines, c.expect);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvAssemblyInfoLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvAssemblyInfo, KeepsEncodingMarkAndLineBreaks) {
  TOrvTempTree tree;
  // UTF-16 LE with its mark and LF breaks, a title that needs more than ASCII.
  const QString text = QStringLiteral("[assembly: AssemblyTitle(\"Grüße\")]\n[assembly: AssemblyVersion(\"1.0\")]\n");
  QByteArray bytes("\xFF\xFE");
  // Two bytes for each UTF-16 unit, in the machine's own order, which matches the FF FE mark on a
  // little-endian machine.
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  tree.Add(QStringLiteral("AssemblyInfo.cs"), bytes);
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  info.AddEntry(QStringLiteral("AssemblyVersion"), QStringLiteral("3.0"), true);
  ASSERT_TRUE(info.ProcessFile(tree.Path(QStringLiteral("AssemblyInfo.cs")), false, false, true));
  const QString expected =
      QStringLiteral("[assembly: AssemblyTitle(\"Grüße\")]\n[assembly: AssemblyVersion(\"3.0\")]\n");
  QByteArray want("\xFF\xFE");
  want.append(reinterpret_cast<const char*>(expected.utf16()), expected.size() * 2);
  // Comparing bytes catches a lost mark, a changed encoding of the title and LF turned into CR LF
  // in one check.
  EXPECT_EQ(tree.Read(QStringLiteral("AssemblyInfo.cs")), want);
  EXPECT_FALSE(tree.Exists(QStringLiteral("AssemblyInfo.cs.bak")));
  EXPECT_TRUE(recorder.messages.contains(QStringLiteral("Setting Attribute : [assembly: AssemblyVersion(\"3.0\")]")));
}

TEST(OrvAssemblyInfo, ScanOnlyReportsEveryAttributeAndWritesNothing) {
  TOrvTempTree tree;
  const QByteArray text = "[assembly: AssemblyTitle(\"T\")]\r\n[assembly: AssemblyVersionAttribute(\"1.2.3.4\")]\r\n";
  tree.Add(QStringLiteral("AssemblyInfo.cs"), text);
  TRecorder recorder;
  // The hook changes every value and an entry is waiting as well, so there would be two reasons to
  // write. The scan must ignore both.
  recorder.change = [](const QString&, QString& value) { value = QStringLiteral("\"changed\""); };
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  info.AddEntry(QStringLiteral("AssemblyCompany"), QStringLiteral("C"), true);
  ASSERT_TRUE(info.ProcessFile(tree.Path(QStringLiteral("AssemblyInfo.cs")), true, true, false));
  // Names are reported without the Attribute suffix, values with their quotes.
  EXPECT_EQ(recorder.entries, (QStringList{"AssemblyTitle=\"T\"", "AssemblyVersion=\"1.2.3.4\""}));
  EXPECT_EQ(tree.Read(QStringLiteral("AssemblyInfo.cs")), text);
  // The backup was asked for, but a scan makes none.
  EXPECT_FALSE(tree.Exists(QStringLiteral("AssemblyInfo.cs.bak")));
}

TEST(OrvAssemblyInfo, ACallbackChangesALineWithoutAnEntryAndAnUnchangedOneIsNotSaved) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("AssemblyInfo.cs"), "[assembly: AssemblyTitle(\"T\")]\n");
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  ASSERT_TRUE(info.ProcessFile(tree.Path(QStringLiteral("AssemblyInfo.cs")), false, false, false));
  // Without a hook or an entry the value comes back as it was, so no setting may be reported.
  EXPECT_FALSE(recorder.messages.join(u'\n').contains(QLatin1String("Setting")));
  // The hook returns New without quotes. The line had a quoted value, so it is written as "New".
  recorder.change = [](const QString&, QString& value) { value = QStringLiteral("New"); };
  ASSERT_TRUE(info.ProcessFile(tree.Path(QStringLiteral("AssemblyInfo.cs")), false, false, false));
  EXPECT_EQ(tree.Read(QStringLiteral("AssemblyInfo.cs")), QByteArray("[assembly: AssemblyTitle(\"New\")]\n"));
}

TEST(OrvAssemblyInfo, MissingAndReadOnlyFilesStayAsTheyWere) {
  TOrvTempTree tree;
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  EXPECT_FALSE(info.ProcessFile(tree.Path(QStringLiteral("none.cs")), true, false, false));
  // The whole message has to match, with no space before the hyphen.
  EXPECT_TRUE(recorder.messages.contains(QStringLiteral("File : ") + tree.Path(QStringLiteral("none.cs")) +
                                         QStringLiteral("- does not exist!")));

  tree.Add(QStringLiteral("ro.cs"), "[assembly: AssemblyVersion(\"1.0\")]\n");
  QFile::setPermissions(tree.Path(QStringLiteral("ro.cs")), QFile::ReadOwner);
  // The entry gives the run something to write; otherwise the file could stay the same simply
  // because nothing had changed.
  info.AddEntry(QStringLiteral("AssemblyVersion"), QStringLiteral("2.0"), true);
  EXPECT_FALSE(info.ProcessFile(tree.Path(QStringLiteral("ro.cs")), true, false, false));
  EXPECT_EQ(tree.Read(QStringLiteral("ro.cs")), QByteArray("[assembly: AssemblyVersion(\"1.0\")]\n"));
  EXPECT_TRUE(recorder.messages.contains(QStringLiteral("File : ") + tree.Path(QStringLiteral("ro.cs")) +
                                         QStringLiteral("- is read only!")));
}

TEST(OrvAssemblyInfo, PascalWithoutInsertionPointRaisesAndKeepsTheFile) {
  TOrvTempTree tree;
  const QByteArray text = "unit U;\ninterface\nend.\n";
  tree.Add(QStringLiteral("U.pas"), text);
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  info.AddEntry(QStringLiteral("AssemblyVersion"), QStringLiteral("2.0"), true);
  // Pascal takes new attributes before implementation or before an existing attribute. This unit
  // has neither, so the call throws instead of returning false, and it must do so before anything
  // is written.
  EXPECT_THROW(info.ProcessFile(tree.Path(QStringLiteral("U.pas")), false, false, false), EFailAction);
  EXPECT_EQ(tree.Read(QStringLiteral("U.pas")), text);
}

TEST(OrvAssemblyInfo, ARewrittenCSharpFileCompilesToItsNewVersion) {
  TOrvTempTree tree;
  // The source prints the version of its own assembly, so it can be compiled and run without
  // another file.
  tree.Add(QStringLiteral("AssemblyInfo.cs"),
           "using System.Reflection;\n[assembly: AssemblyVersion(\"1.0.0.0\")]\n"
           "class P { static void Main() { System.Console.WriteLine(typeof(P).Assembly.GetName().Version); } }\n");
  TRecorder recorder;
  TPelmarkAssemblyInfo info;
  info.SetCallBack(&recorder);
  // Four different numbers, so that parts in the wrong order would show in the output.
  info.AddEntry(QStringLiteral("AssemblyVersion"), QStringLiteral("4.3.2.1"), true);
  ASSERT_TRUE(info.ProcessFile(tree.Path(QStringLiteral("AssemblyInfo.cs")), true, false, false));
  QProcess mcs;
  // The compiler gets relative names, so p.exe lands in the temporary folder, where the next step
  // looks for it.
  mcs.setWorkingDirectory(tree.Path());
  mcs.start(QStringLiteral("mcs"),
            {QStringLiteral("-nologo"), QStringLiteral("-out:p.exe"), QStringLiteral("AssemblyInfo.cs")});
  // Waits up to a minute; the exit code means something only once the process has finished.
  ASSERT_TRUE(mcs.waitForFinished(60000));
  ASSERT_EQ(mcs.exitCode(), 0) << "mcs is needed (bash scripts/setup.sh installs Mono): "
                               << mcs.readAllStandardOutput().toStdString();
  QProcess mono;
  mono.start(QStringLiteral("mono"), {tree.Path(QStringLiteral("p.exe"))});
  ASSERT_TRUE(mono.waitForFinished(60000));
  // WriteLine ends the output with a line break, which is trimmed before comparing.
  EXPECT_EQ(mono.readAllStandardOutput().trimmed(), QByteArray("4.3.2.1"));
}

}  // namespace
