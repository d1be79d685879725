/*
 * Covers the XenoCode action from its settings to the tool's command line, its log, its stored
 * form and its validation. The fixture makes a project file and a fake executable, and its Create
 * fills in the settings a test leaves out. Tests that run the action read the arguments from the
 * fake and the messages from the host's log. A table lists the settings that must stop the action
 * before the tool starts, each with its error line. The remaining tests save and load the pass
 * phrase, check the default generation and compare validation messages.
 */
#include "Core/Host/OrvPersistence.h"
#include "OrvAnalysisFixture.h"
#include "OrvRowName.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"

#include <gtest/gtest.h>

#include <QDir>

#include <pugixml.hpp>

#include <sstream>

namespace {

using OrvTest::PrintTo;
using A = TOrvXenoCodeAction;
using E = TOrvDotNetEnums;

// An action fixture in which a run can succeed with no further settings: the configuration file
// exists and an executable is set for each generation.
struct TXenoFixture : TOrvToolFixture<TOrvXenoCodeOptions> {
  QString config;
  QString exe;
  explicit TXenoFixture(int exitCode = 0) {
    exe = Tool(QStringLiteral("xcc.exe"), {}, exitCode);
    // Builds the property names XenoCode2004Exe to XenoCode2008Exe and gives them the same fake,
    // so whichever version an action selects is recorded in one place.
    for (const char* v : {"2004", "2005", "2006", "2007", "2008"})
      Options().setProperty((QStringLiteral("XenoCode") + QLatin1String(v) + QStringLiteral("Exe")).toLatin1(), exe);
    fake.Tree().Add(QStringLiteral("proj dir/app.xcproj"), "<x/>");
    config = Path(QStringLiteral("proj dir/app.xcproj"));
  }
  // Adds defaults only for keys that are absent. A key given as an empty string is kept, which is
  // how a test runs the action without an output folder.
  std::unique_ptr<A> Create(QVariantMap settings) {
    if (!settings.contains(QStringLiteral("ConfigFile"))) settings[QStringLiteral("ConfigFile")] = config;
    if (!settings.contains(QStringLiteral("OutputFolder")))
      settings[QStringLiteral("OutputFolder")] = Path(QStringLiteral("out"));
    // The qualification is needed: this Create hides the template of the same name in the base.
    return TOrvToolFixture::Create<A>(settings);
  }
};

TEST(OrvXenoCodeAction, EveryOptionReachesTheToolInOrder) {
  TXenoFixture f;
  auto action = f.Create({{"XenoCodeVersion", QVariant::fromValue(E::XenoCode2007)},
                          {"MapFile", "app.xcmap"},
                          {"Watermarks", QStringList{"one", "two words"}},
                          {"Preset", QVariant::fromValue(A::xcpAgressive)},
                          {"EncryptStrings", true},
                          {"SuppressMarker", true},
                          {"MSIPath", "setup.msi"},
                          {"PathPrefix", "C:\\src\\"},
                          {"PathReplacement", "D:\\x"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The path prefix ends in a backslash. It must arrive whole and apart from the replacement, not
  // run into it through a backslash read as escaping a quote.
  EXPECT_EQ(f.fake.Args(), (QStringList{f.config, "/o", f.Path(QStringLiteral("out")), "/m", "app.xcmap", "/w", "one",
                                        "/w", "two words", "/p", "aggr", "/allstrings", "/suppressmarker", "/msi",
                                        "setup.msi", "/pathmap", "C:\\src\\", "D:\\x"}))
      << f.ArgsText();
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("proj dir")));
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Done"), stSuccess));
  EXPECT_TRUE(f.host.Log().Messages().first().startsWith(QStringLiteral("Using command-line: \"") + f.config));
}

TEST(OrvXenoCodeAction, Generation2004WritesBesideTheToolWithoutTheOutputSwitch) {
  TXenoFixture f;
  auto action = f.Create({{"XenoCodeVersion", QVariant::fromValue(E::XenoCode2004)}, {"OutputFolder", ""},
                          {"Preset", QVariant::fromValue(A::xcpConservative)}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // For 2004 the folder follows the configuration file as a bare argument, with no /o.
  // OutputFolder is empty, so a XenoCode folder beside the tool is used instead.
  EXPECT_EQ(f.fake.Args(), (QStringList{f.config, f.Path(QStringLiteral("Tool Folder/XenoCode")), "/p", "cons"}));
  // The run has to create this folder itself, as the test does not.
  EXPECT_TRUE(QDir(f.Path(QStringLiteral("Tool Folder/XenoCode"))).exists());
}

TEST(OrvXenoCodeAction, ThePassPhraseReachesTheToolAndNeverTheLog) {
  TXenoFixture f;
  auto action = f.Create({{"PassPhrase", "s3cret phrase"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{f.config, "/o", f.Path(QStringLiteral("out")), "/passphrase", "s3cret phrase"}));
  // Looking for the first word alone also catches a phrase that was logged in part or with other
  // quoting.
  EXPECT_FALSE(f.host.Log().Dump().contains(QStringLiteral("s3cret")));
  // With a pass phrase the command line is left out of the log altogether, whereas the run with
  // all options above starts its log with it.
  for (const QString& line : f.host.Log().Messages()) EXPECT_FALSE(line.startsWith(QStringLiteral("Using command-line")));
}

TEST(OrvXenoCodeAction, ThePassPhraseIsStoredEncryptedAndPlainTextStillLoads) {
  // The key has to stay the same for the save and the load, so it is set for the whole test.
  TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
  A action;
  action.setProperty("PassPhrase", QStringLiteral("s3cret"));
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("action");
  TOrvPropertyStreamer::Save(action, node);
  std::ostringstream text;
  doc.save(text);
  EXPECT_EQ(text.str().find("s3cret"), std::string::npos) << text.str();
  // The loader reports problems through this callback; a report fails the test even if Load
  // returns true.
  auto noError = [](const pugi::xml_node&, const QString& m, bool) { ADD_FAILURE() << m.toStdString(); };
  A loaded;
  ASSERT_TRUE(TOrvPropertyStreamer::Load(loaded, node, noError));
  EXPECT_EQ(loaded.property("PassPhrase").toString(), QStringLiteral("s3cret"));

  pugi::xml_document plain;
  // This property has no mark of encryption, so its text must be taken as it stands.
  ASSERT_TRUE(plain.load_string("<action><property name=\"PassPhrase\">old plain</property></action>"));
  A old;
  ASSERT_TRUE(TOrvPropertyStreamer::Load(old, plain.child("action"), noError));
  EXPECT_EQ(old.property("PassPhrase").toString(), QStringLiteral("old plain"));
}

// Settings that must stop the action and the one error line they must produce.
struct StopCase {
  const char* name;
  QVariantMap settings;
  const char* error;
};

// The settings not named in a row come from Create, so each row differs from a working action only
// in what it lists. The two preset rows pair a preset with the 2004 generation, and the path map
// row gives a replacement without its prefix.
const StopCase kStopCases[] = {
    {"missing_configuration", {{"ConfigFile", "/no/such.xcproj"}},
     "Project/Configuration File not specified or not found. Unable to continue"},
    {"size_preset_on_2004",
     {{"XenoCodeVersion", QVariant::fromValue(E::XenoCode2004)}, {"Preset", QVariant::fromValue(A::xpcSize)}},
     "Size preset not applicable for XenoCode 2004"},
    {"meta_preset_on_2004",
     {{"XenoCodeVersion", QVariant::fromValue(E::XenoCode2004)}, {"Preset", QVariant::fromValue(A::xpcMeta)}},
     "Meta preset not applicable for XenoCode 2004"},
    {"half_a_path_map", {{"PathReplacement", "D:\\x"}},
     "You must specify both a path prefix pattern and a path replacement pattern (or neither)"},
    {"output_folder_under_a_file", {{"OutputFolder", "$BLOCKER/out"}}, "Could not create output folder. Unable to continue."},
};

class OrvXenoCodeStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(OrvXenoCodeStops, BeforeTheToolStartsWithItsLine) {
  TXenoFixture f;
  // A plain file under this name makes it impossible to create a folder below it.
  f.fake.Tree().Add(QStringLiteral("blocker"), "a file");
  QVariantMap settings = GetParam().settings;
  // The real path is known only once the fixture has its tree, so the table holds a marker
  // starting with $ and it is replaced here.
  if (settings.value(QStringLiteral("OutputFolder")).toString().startsWith(u'$'))
    settings[QStringLiteral("OutputFolder")] = f.Path(QStringLiteral("blocker/out"));
  auto action = f.Create(settings);
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_FALSE(f.fake.Ran());
  // The whole list is compared, so a second error line would fail the test too.
  EXPECT_EQ(f.host.Log().Messages(stError), QStringList{QLatin1String(GetParam().error)});
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvXenoCodeStops, ::testing::ValuesIn(kStopCases));

TEST(OrvXenoCodeAction, AFailingCodeIsLoggedInHex) {
  TXenoFixture f(1);
  auto action = f.Create({});
  EXPECT_FALSE(f.host.Run(*action));
  // The exit code 1 is logged as eight hexadecimal digits after a $.
  EXPECT_TRUE(f.host.Log().Has(QStringLiteral("Return value is: $00000001"), stError)) << f.Dump();
}

TEST(OrvXenoCodeAction, ANewActionTakesTheDefaultGenerationOnce) {
  // The base fixture is enough here, as the action is created but not run.
  TOrvToolFixture<TOrvXenoCodeOptions> f;
  f.Options().SetXenoCodeVersion(E::XenoCode2005);
  auto action = f.Create<A>({});
  EXPECT_EQ(action->property("XenoCodeVersion").value<E::TXenoCodeVersion>(), E::XenoCode2005);
  f.Options().SetXenoCodeVersion(E::XenoCode2008);
  // The default is copied into the action on creation. A later change of the option must not alter
  // actions that already exist.
  EXPECT_EQ(action->property("XenoCodeVersion").value<E::TXenoCodeVersion>(), E::XenoCode2005);
}

TEST(OrvXenoCodeAction, ValidationListsTheProblems) {
  TOrvToolFixture<TOrvXenoCodeOptions> f;
  // Both settings locations are pointed into the fixture's tree, so an executable path configured
  // on the machine running the test cannot remove the first expected problem.
  TOrvScopedEnv user("XDG_CONFIG_HOME", f.Path(QStringLiteral("config")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", f.Path(QStringLiteral("machine")).toUtf8());
  auto action = f.Create<A>({{"PathPrefix", "C:\\src"}});
  EXPECT_EQ(f.host.Validate(*action),
            (QStringList{"XenoCode Option: XenoCode Executable path not set",
                         "Configuration File: Configuration file is not set",
                         "Path Replacement: You must specify a path replacement pattern if you specify a path prefix "
                         "pattern"}));
  auto other = f.Create<A>({{"ConfigFile", "a.xcproj"}, {"PathReplacement", "D:\\x"}});
  // Only the last entry is compared, because the missing executable is still reported before it.
  EXPECT_EQ(f.host.Validate(*other).last(),
            QStringLiteral("Path Prefix: You must specify a path prefix pattern if you specify a path replacement pattern"));
}

}  // namespace
