/*
 * Runs the NDoc action against a fake console tool and checks what reaches it: the arguments, the
 * working folder and the exit code it hands back. Other tests cover settings that stop a run
 * before the launch, the messages of validation, and the lists of known settings kept per
 * documenter. The run tests share TNDocFixture, which prepares the tool, the options and a small
 * folder tree, so that a test supplies just the settings that differ.
 */
#include "Core/Host/OrvPersistence.h"
#include "OrvAnalysisFixture.h"
#include "OrvRowName.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

using OrvTest::PrintTo;
using A = TOrvNDocAction;

// The 1.3 location names a file that is not created here, so a test can tell from the path alone
// which version's option the action picked. The exit code is the one the fake tool returns.
struct TNDocFixture : TOrvToolFixture<TOrvNDocOptions> {
  QString exe;
  explicit TNDocFixture(int exitCode = 0) {
    exe = Tool(QStringLiteral("NDocConsole.exe"), {}, exitCode);
    Options().SetNDocLocation(exe);
    Options().SetNDoc13Location(Path(QStringLiteral("nowhere/NDocConsole.exe")));
    fake.Tree().Add(QStringLiteral("doc dir/app.ndoc"), "<project/>");
    // The search cases start the tool in this folder or in its parent, so both have to exist.
    fake.Tree().Add(QStringLiteral("bin/sub/"));
  }
  std::unique_ptr<A> Create(const QVariantMap& settings) { return TOrvToolFixture::Create<A>(settings); }
};

// One run of the action: the settings it gets, and the exact arguments and folder the tool must
// see. The order of args matters because the lists are compared whole.
struct LineCase {
  const char* name;
  QVariantMap settings;
  QStringList args;  // "$P/" the fixture's folder
  const char* workingFolder;  // relative to the fixture's folder
};

// Project mode passes neither the MSDN properties nor the summary file, though both are set. In
// assemblies mode "a.dll=a.xml" becomes "a.dll,a.xml", "b c.dll=" loses its empty half, and
// "$(Empty)=skipped.xml" vanishes because its assembly expands to nothing. A property with no
// value, such as "Title=", is dropped as well. A search directory written "bin/sub/" is passed
// without its slash and is itself the working folder, while "bin/sub" starts the tool in "bin".
const LineCase kLineCases[] = {
    {"project_with_documenter_and_verbose",
     {{"ProjectFile", "$(P)/doc dir/app.ndoc"}, {"Documenter", QVariant::fromValue(A::docMSDN)}, {"Verbose", true},
      {"MSDNProps", QStringList{"Title=Not passed in this mode"}}, {"NamespaceSummFile", "ns.xml"}},
     {"-documenter=MSDN", "-project=$P/doc dir/app.ndoc", "-verbose"},
     "doc dir"},
    {"assemblies_with_latex_settings",
     {{"NDocMode", QVariant::fromValue(A::ndocAssemblies)},
      {"Assemblies", QStringList{"a.dll=a.xml", "$(Empty)=skipped.xml", "b c.dll="}},
      {"Documenter", QVariant::fromValue(A::docLaTeX)}, {"LaTeXProps", QStringList{"Title=My Docs"}},
      {"NamespaceSummFile", "ns.xml"}},
     {"a.dll,a.xml", "b c.dll", "-documenter=LaTeX", "-Title=My Docs", "-namespacesummaries=ns.xml"},
     "Tool Folder"},
    {"search_strips_the_final_delimiter",
     {{"NDocMode", QVariant::fromValue(A::ndocFindAssemblies)}, {"FindDirectory", "$(P)/bin/sub/"},
      {"MaximumDepth", "2"}, {"Documenter", QVariant::fromValue(A::docVSDotNet2003)},
      {"VSDotNet2003Props", QStringList{"Version=$(Ver)", "Title="}}},
     {"-recurse=$P/bin/sub,2", "-documenter=VS.NET_2003", "-Version=1.5"},
     "bin/sub"},
    {"search_without_depth_starts_in_the_parent",
     {{"NDocMode", QVariant::fromValue(A::ndocFindAssemblies)}, {"FindDirectory", "$(P)/bin/sub"}},
     {"-recurse=$P/bin/sub"},
     "bin"},
};

class OrvNDocCommandLine : public ::testing::TestWithParam<LineCase> {};

// Two kinds of placeholder meet here: "$(P)" in the settings is a host variable that the action
// expands, while "$P/" in the expected values is replaced by the test itself. The variables must
// be set before the run.
TEST_P(OrvNDocCommandLine, ReachesTheToolAndStartsInItsFolder) {
  TNDocFixture f;
  f.host.SetVar(QStringLiteral("P"), f.Path(QString()));
  f.host.SetVar(QStringLiteral("Empty"), QString());
  f.host.SetVar(QStringLiteral("Ver"), QStringLiteral("1.5"));
  auto action = f.Create(GetParam().settings);
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  QStringList args;
  // The loop takes a copy since replace() edits in place and the row is const.
  for (QString a : GetParam().args) args << a.replace(QStringLiteral("$P/"), f.Path(QString()) + u'/');
  EXPECT_EQ(f.fake.Args(), args) << f.ArgsText();
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QLatin1String(GetParam().workingFolder)));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvNDocCommandLine, ::testing::ValuesIn(kLineCases));

TEST(OrvNDocAction, LogsTheCommandLineAndRunsTheChosenVersion) {
  TNDocFixture f;
  auto action = f.Create({{"ProjectFile", f.Path(QStringLiteral("doc dir/app.ndoc"))}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The logged line puts quotes round the path with a blank, whereas the argument that reaches the
  // tool has none. Using first() also requires that nothing is logged ahead of it.
  EXPECT_EQ(f.host.Log().Messages().first(),
            QStringLiteral("-project=\"") + f.Path(QStringLiteral("doc dir/app.ndoc")) + u'"');
  // Only the path is asked for, with no run, as there is no tool at the 1.3 location.
  auto v13 = f.Create({{"ProjectFile", "x.ndoc"}, {"NDocVersion", QVariant::fromValue(TOrvDotNetEnums::NDoc13)}});
  EXPECT_EQ(v13->GetExecutable(), f.Path(QStringLiteral("nowhere/NDocConsole.exe")));
}

// The four cases are an empty assembly list, a variable that refers to itself in an assembly, the
// same variable in a documenter property, and an undefined variable in the project file.
TEST(OrvNDocAction, FailuresEndTheRunBeforeTheToolStarts) {
  TNDocFixture f;
  f.host.SetVar(QStringLiteral("Loop"), QStringLiteral("$(Loop)"));
  const QList<QVariantMap> cases = {
      {{"NDocMode", QVariant::fromValue(A::ndocAssemblies)}},
      {{"NDocMode", QVariant::fromValue(A::ndocAssemblies)}, {"Assemblies", QStringList{"a.dll=$(Loop)"}}},
      {{"NDocMode", QVariant::fromValue(A::ndocAssemblies)}, {"Assemblies", QStringList{"a.dll"}},
       {"Documenter", QVariant::fromValue(A::docXML)}, {"XMLProps", QStringList{"OutputFile=$(Loop)"}}},
      {{"ProjectFile", "$(Undefined)"}},
  };
  for (const QVariantMap& settings : cases) {
    auto action = f.Create(settings);
    EXPECT_FALSE(f.host.Run(*action)) << f.Dump();
    EXPECT_FALSE(f.fake.Ran());
  }
  // Of the assemblies cases, only the first leaves the list empty, so this message belongs to it.
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("No assemblies found"), stError));
}

// Ran() shows that the failure comes from exit code 3 and not from the settings. The project
// "x.ndoc" is never created, so a missing project file does not prevent the launch.
TEST(OrvNDocAction, AFailingCodeFailsTheAction) {
  TNDocFixture f(3);
  auto action = f.Create({{"ProjectFile", "x.ndoc"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.fake.Ran());
}

// The names of a documenter can be reached through the property, DocumenterProps and
// KnownSettings, and the three must agree. Adding or removing a known name means changing its
// count here.
TEST(OrvNDocAction, EverySettingsListHoldsItsKnownNames) {
  struct Count {
    const char* property;
    A::TDocumenter documenter;
    int names;
  };
  const Count counts[] = {{"HtmlHelp2Props", A::docHtmlHelp2, 46}, {"LaTeXProps", A::docLaTeX, 44},
                          {"MSDNProps", A::docMSDN, 59},           {"MSDN2003Props", A::docMSDN2003, 51},
                          {"LinearHtmlProps", A::docLinearHtml, 45}, {"JavaDocProps", A::docJavaDoc, 52},
                          {"XMLProps", A::docXML, 39},             {"VSDotNet2003Props", A::docVSDotNet2003, 73}};
  A action;
  for (const Count& c : counts) {
    const QStringList lines = action.property(c.property).toStringList();
    EXPECT_EQ(lines.size(), c.names) << c.property;
    // A null result is compared as an empty list, so a missing documenter fails the check instead
    // of crashing the test.
    EXPECT_EQ(lines, action.DocumenterProps(c.documenter) ? *action.DocumenterProps(c.documenter) : QStringList());
    EXPECT_EQ(A::KnownSettings(c.documenter).size(), c.names) << c.property;
    for (const QString& line : lines) EXPECT_TRUE(line.endsWith(u'=') && line.count(u'=') == 1) << line.toStdString();
  }
  // The first and last names pin the order of the list, which the counts above cannot do.
  EXPECT_EQ(action.property("XMLProps").toStringList().first(), QStringLiteral("OutputFile="));
  EXPECT_EQ(action.property("XMLProps").toStringList().last(), QStringLiteral("CleanIntermediates="));
}

// Two of the three loaded lines carry known LaTeX names and "Custom" is unknown. The 44 known
// names therefore add 42 lines, and 3 + 42 gives 45. Loaded lines stay in front in their own
// order, and a known name already present is not added again.
TEST(OrvNDocAction, ALoadedListKeepsItsLinesAndGainsTheMissingNames) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<action><property name=\"LaTeXProps\"><item>Title=Docs</item><item>Custom=1</item>"
                              "<item>OutputDirectory=out</item></property></action>"));
  A action;
  // A complaint from the streamer fails the test through this callback, even if Load itself
  // returns true.
  ASSERT_TRUE(TOrvPropertyStreamer::Load(action, doc.child("action"),
                                         [](const pugi::xml_node&, const QString& m, bool) { ADD_FAILURE() << m.toStdString(); }));
  action.Loaded();
  const QStringList lines = action.property("LaTeXProps").toStringList();
  ASSERT_EQ(lines.size(), 45);
  EXPECT_EQ(lines.mid(0, 4), (QStringList{"Title=Docs", "Custom=1", "OutputDirectory=out", "ShowMissingSummaries="}));
  EXPECT_EQ(lines.filter(QStringLiteral("Title=")).size(), 1);
}

TEST(OrvNDocAction, ValidationListsTheProblemsOfTheMode) {
  // The plain fixture is used because TNDocFixture would fill in the tool's location and hide the
  // first message.
  TOrvToolFixture<TOrvNDocOptions> f;
  auto project = f.Create<A>({});
  EXPECT_EQ(f.host.Validate(*project), (QStringList{"NDoc Options: Path to NDocConsole.exe not defined",
                                                    "Project File: Project file has not been set"}));
  // Once a location is set, only the problem of the chosen mode remains to be reported.
  f.Options().SetNDocLocation(QStringLiteral("/x/NDocConsole.exe"));
  auto assemblies = f.Create<A>({{"NDocMode", QVariant::fromValue(A::ndocAssemblies)}});
  EXPECT_EQ(f.host.Validate(*assemblies), QStringList{"Assemblies: Please specify at least one assembly"});
  auto search = f.Create<A>({{"NDocMode", QVariant::fromValue(A::ndocFindAssemblies)}});
  EXPECT_EQ(f.host.Validate(*search), QStringList{"Directory: Search directory has not been set"});
  // The two blanks before the bracket are the empty directory's place in the text.
  EXPECT_EQ(search->GetFormattedDescription(), QStringLiteral("NDoc [ Search Dir:  ]"));
}

}  // namespace
