/*
 * Saves host variables to an INI file and loads them back, checking the file, the variables and
 * the log after each run. The save and load actions of the fixture share one path, so a test can
 * write with one and read with the other, usually overwriting the variables in between to prove
 * that the load restored them. A parameterised table covers the load rules for bad values, bad
 * types and absent entries. The remaining tests need no INI file and cover validation,
 * descriptions, renaming and how the encryption key is streamed.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"

#include "Core/Host/OrvPersistence.h"
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <pugixml.hpp>

#include <sstream>

namespace {

class VariablesSaveLoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    save = host.Create<TOrvVariablesSaveAction>();
    load = host.Create<TOrvVariablesLoadAction>();
    // The two pointers have different types, so both are cast to the common base to be looped over
    // together.
    for (TOrvVariablesSaveLoadAction* a :
         {static_cast<TOrvVariablesSaveLoadAction*>(save.get()), static_cast<TOrvVariablesSaveLoadAction*>(load.get())})
      a->setProperty("INIFile", tree.Path("vars.ini"));
  }
  // Returns the raw text of the file. Checks for injected lines need it, because a parsed lookup
  // would show such a line only under its own section and key.
  QString Ini() const { return QString::fromUtf8(tree.Read("vars.ini")); }
  // Parses the file anew on each call, so the answer reflects what the last run put on disk. An
  // entry that is not there gives nullopt, which is distinct from an empty value.
  std::optional<QString> Value(const QString& key, const QString& section = QStringLiteral("OrvVariables")) {
    TPelmarkIniFile ini(tree.Path("vars.ini"));
    ini.Load();
    return ini.Value(section, key);
  }
  // Sets up the load action without running it. The two lists are paired by position: types[0]
  // belongs to names[0].
  void Load(const QStringList& names, const QStringList& types) {
    load->setProperty("Variables", names);
    load->setProperty("VariableTypes", types);
  }
  // The method is const, which makes the host const here as well; the cast lifts that for the call
  // to Log().
  bool HasError(const QString& text) const { return const_cast<TOrvTestHost&>(host).Log().Has(text, stError); }

  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TOrvVariablesSaveAction> save;
  std::unique_ptr<TOrvVariablesLoadAction> load;
};

// The type names are given in three different casings, "string", "Integer" and "BOOLEAN", and all
// are accepted. In the file each value is plain text, so 42 is stored as "42" and true as "True",
// and it is the type list that turns them back.
TEST_F(VariablesSaveLoadTest, SavesTheListedVariablesAndLoadsThemBackTyped) {
  host.SetVar("Name", QStringLiteral("Ada"));
  host.SetVar("Count", 42);
  host.SetVar("Flag", true);
  save->setProperty("Variables", QStringList{"Name", "Count", "Flag"});
  ASSERT_TRUE(host.Run(*save)) << host.Log().Dump().toStdString();
  EXPECT_EQ(Value("Name"), QStringLiteral("Ada"));
  EXPECT_EQ(Value("Count"), QStringLiteral("42"));
  EXPECT_EQ(Value("Flag"), QStringLiteral("True"));
  EXPECT_TRUE(host.Log().Has("Variable \"Count\" value saved", stInformation));
  EXPECT_TRUE(host.Log().Has("Variables successfully saved", stInformation));

  // The variables are overwritten with other values but keep their types. Without this the checks
  // after the load would pass even if the load did nothing.
  host.SetVar("Name", QString());
  host.SetVar("Count", 0);
  host.SetVar("Flag", false);
  Load({"Name", "Count", "Flag"}, {"string", "Integer", "BOOLEAN"});
  ASSERT_TRUE(host.Run(*load)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var("Name"), QVariant(QStringLiteral("Ada")));
  EXPECT_EQ(host.Var("Count"), QVariant(42));
  EXPECT_EQ(host.Var("Flag"), QVariant(true));
  EXPECT_TRUE(host.Log().Has("Set string variable \"Name\" to: \"Ada\"", stInformation));
  EXPECT_TRUE(host.Log().Has("Set integer variable \"Count\" to: 42", stInformation));
  EXPECT_TRUE(host.Log().Has("Set boolean variable \"Flag\" to: True", stInformation));
  EXPECT_TRUE(host.Log().Has("Variables successfully loaded", stSuccess));
}

// Erasing is on by default, as the first run does not set it: Old disappears from the section
// while the neighbouring section Other is untouched. With erasing off, the second run lists just
// More, and New survives from the run before.
TEST_F(VariablesSaveLoadTest, EraseSectionDropsEntriesNoLongerListed) {
  tree.Add("vars.ini", "[OrvVariables]\r\nOld=1\r\n[Other]\r\nKeep=2\r\n");
  host.SetVar("New", QStringLiteral("n"));
  save->setProperty("Variables", QStringList{"New"});
  ASSERT_TRUE(host.Run(*save));
  EXPECT_EQ(Value("Old"), std::nullopt);
  EXPECT_EQ(Value("New"), QStringLiteral("n"));
  EXPECT_EQ(Value("Keep", "Other"), QStringLiteral("2"));
  save->setProperty("EraseSection", false);
  host.SetVar("More", QStringLiteral("m"));
  save->setProperty("Variables", QStringList{"More"});
  ASSERT_TRUE(host.Run(*save));
  EXPECT_EQ(Value("New"), QStringLiteral("n"));
}

// The variable b is defined before A, so their order in the file has to come from sorting and not
// from the order of definition.
TEST_F(VariablesSaveLoadTest, SaveAllWritesEveryVariableSorted) {
  host.SetVar("b", QStringLiteral("2"));
  host.SetVar("A", QStringLiteral("1"));
  save->setProperty("SaveAll", true);
  ASSERT_TRUE(host.Run(*save));
  EXPECT_LT(Ini().indexOf("A=1"), Ini().indexOf("b=2")) << Ini().toStdString();
}

// Variables are written in list order up to the first undefined one. First is on disk although the
// run failed, and Never, which is defined nowhere either, is not reached. A failed save can
// therefore leave a partly filled section behind.
TEST_F(VariablesSaveLoadTest, AnUndefinedVariableStopsTheSaveKeepingWhatWasWritten) {
  host.SetVar("First", QStringLiteral("1"));
  save->setProperty("Variables", QStringList{"First", "Missing", "Never"});
  EXPECT_FALSE(host.Run(*save));
  EXPECT_TRUE(HasError("Error expanding variable: Missing")) << host.Log().Dump().toStdString();
  EXPECT_EQ(Value("First"), QStringLiteral("1"));
  EXPECT_EQ(Value("Never"), std::nullopt);
}

TEST_F(VariablesSaveLoadTest, AValueWithALineBreakIsRefusedRatherThanWritingLinesOfItsOwn) {
  host.SetVar("Text", QStringLiteral("a\r\n[Injected]\r\nx=1"));
  save->setProperty("Variables", QStringList{"Text"});
  EXPECT_FALSE(host.Run(*save));
  // Stored as it is, the value would end the line early and open a section of its own. The raw
  // text is searched because that shows the intruding line wherever it landed.
  EXPECT_FALSE(Ini().contains("Injected"));
  // Encrypted, the same value is safe to store and comes back whole.
  save->setProperty("EncryptionKey", QStringLiteral("k"));
  ASSERT_TRUE(host.Run(*save)) << host.Log().Dump().toStdString();
  EXPECT_FALSE(Ini().contains("Injected"));
  host.SetVar("Text", QString());
  Load({"Text"}, {"String"});
  load->setProperty("EncryptionKey", QStringLiteral("k"));
  ASSERT_TRUE(host.Run(*load)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var("Text").toString(), QStringLiteral("a\r\n[Injected]\r\nx=1"));
}

// Encryption applies to string variables only. The integer stays readable as 7 and the date is
// written unencrypted as well, even though the key is set for the whole action.
TEST_F(VariablesSaveLoadTest, WithAKeyOnlyTextIsEncryptedAndTheLogNeverShowsIt) {
  host.SetVar("Password", QStringLiteral("hunter2"));
  host.SetVar("Count", 7);
  host.SetVar("When", QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
  save->setProperty("Variables", QStringList{"Password", "Count", "When"});
  save->setProperty("EncryptionKey", QStringLiteral("top"));
  ASSERT_TRUE(host.Run(*save)) << host.Log().Dump().toStdString();
  EXPECT_FALSE(Ini().contains("hunter2"));
  EXPECT_TRUE(TOrvKeyCipher::IsEncryptedForm(*Value("Password")));
  EXPECT_EQ(Value("Count"), QStringLiteral("7"));
  EXPECT_FALSE(TOrvKeyCipher::IsEncryptedForm(*Value("When"))) << "a date is no text variable";

  host.SetVar("Password", QString());
  Load({"Password", "Count"}, {"String", "Integer"});
  load->setProperty("EncryptionKey", QStringLiteral("top"));
  ASSERT_TRUE(host.Run(*load)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var("Password").toString(), QStringLiteral("hunter2"));
  EXPECT_EQ(host.Var("Count").toInt(), 7);
  // The dump covers the save and the load together, as both ran on the same host.
  EXPECT_FALSE(host.Log().Dump().contains("hunter2"));
  // The mask has five asterisks for a seven-character value, so it does not give away the length.
  EXPECT_TRUE(host.Log().Has("Set string variable \"Password\" to: \"*****\"", stInformation));
}

TEST_F(VariablesSaveLoadTest, AWrongKeyOrAlteredValueFailsAndLeavesTheVariable) {
  host.SetVar("Password", QStringLiteral("hunter2"));
  save->setProperty("Variables", QStringList{"Password"});
  save->setProperty("EncryptionKey", QStringLiteral("right"));
  ASSERT_TRUE(host.Run(*save));
  // The variable gets a third value before the load. Left at the saved text, it could not show
  // whether the failing load had written to it.
  host.SetVar("Password", QStringLiteral("unchanged"));
  Load({"Password"}, {"String"});
  load->setProperty("EncryptionKey", QStringLiteral("wrong"));
  EXPECT_FALSE(host.Run(*load));
  EXPECT_EQ(host.Var("Password").toString(), QStringLiteral("unchanged"));
  bool named = false;
  // Just the start of the message is compared, since the reason that follows is not pinned here.
  // The blank at the end of the prefix keeps a longer variable name from matching.
  for (const QString& m : host.Log().Messages(stError))
    named = named || m.startsWith("Error setting variable Password ");
  EXPECT_TRUE(named) << host.Log().Dump().toStdString();
  EXPECT_FALSE(host.Log().Dump().contains("hunter2"));
}

// One load of the variable X: the file content, the types given for it, extra settings, and the
// outcome expected.
struct TLoadRow {
  const char* name;
  // A null array means that no file is created at all, which differs from an empty file.
  QByteArray ini;
  QStringList types;
  std::function<void(TOrvVariablesLoadAction&)> setup;
  bool ok;
  // Must not be nullptr, because the test reads its first character. An empty string means that no
  // message is checked.
  const char* message;  // with its tag below
  TStatusTag tag;
  QVariant after;  // X after the run
};

// Adds the row parameter to the plain fixture, so the rows reuse its host, temporary tree and
// actions.
class VariablesLoadTest : public VariablesSaveLoadTest, public ::testing::WithParamInterface<TLoadRow> {};

TEST_P(VariablesLoadTest, Rules) {
  const TLoadRow& row = GetParam();
  if (!row.ini.isNull()) tree.Add("vars.ini", row.ini);
  // X starts as "old", so a row whose expected value is "old" proves that the load left it alone.
  host.SetVar("X", QStringLiteral("old"));
  Load({"X"}, row.types);
  // Runs after the common settings, so a row can override what Load() and SetUp() have set.
  if (row.setup) row.setup(*load);
  EXPECT_EQ(host.Run(*load), row.ok) << host.Log().Dump().toStdString();
  if (*row.message) {
    EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.message), row.tag)) << host.Log().Dump().toStdString();
  }
  EXPECT_EQ(host.Var("X"), row.after);
}

// Fills the setup column of rows that run with the action's defaults.
const auto noop = [](TOrvVariablesLoadAction&) {};

// An unconvertible value, an unknown type and a type list that is too short each fail and leave X
// unchanged. The short list is reported as entry 1, so positions in messages count from one
// although X has index 0. OtherSection asks for "mine" and finds [Mine], so section names are
// matched without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Table, VariablesLoadTest,
    ::testing::Values(
        TLoadRow{"IntegerThatIsNotOne",
                 "[OrvVariables]\nX=abc\n",
                 {"Integer"},
                 noop,
                 false,
                 "Error setting variable X value \"abc\" is not a valid Integer",
                 stError,
                 QStringLiteral("old")},
        TLoadRow{"BooleanThatIsNotOne",
                 "[OrvVariables]\nX=yes\n",
                 {"Boolean"},
                 noop,
                 false,
                 "Error setting variable X value \"yes\" is not a valid Boolean",
                 stError,
                 QStringLiteral("old")},
        TLoadRow{"UnknownType",
                 "[OrvVariables]\nX=1\n",
                 {"Variant"},
                 noop,
                 false,
                 "Invalid value for variable type: Variant",
                 stError,
                 QStringLiteral("old")},
        TLoadRow{"TypesShorterThanVariables",
                 "[OrvVariables]\nX=1\n",
                 {},
                 noop,
                 false,
                 "Error setting variable X no type is given for it in VariableTypes (entry 1)",
                 stError,
                 QStringLiteral("old")},
        TLoadRow{"MissingFileFails", QByteArray(), {"String"}, noop, false, "", stError, QStringLiteral("old")},
        TLoadRow{"MissingFileIgnoredTreatsAllAsMissing",
                 QByteArray(),
                 {"String"},
                 [](TOrvVariablesLoadAction& a) {
                   // Ignoring the absent file is not enough for success: X then counts as not
                   // found in the INI, and that fails by default. The second setting lowers it to
                   // a warning.
                   a.setProperty("IgnoreFileNotFound", true);
                   a.setProperty("FailIfVariableNotInIniFile", false);
                 },
                 true,
                 "Variable not found in INI: X",
                 stWarning,
                 QStringLiteral("old")},
        TLoadRow{"NotInIniFails",
                 "[OrvVariables]\nY=1\n",
                 {"String"},
                 noop,
                 false,
                 "Variable not found in INI: X",
                 stError,
                 QStringLiteral("old")},
        TLoadRow{"NotInIniCreated",
                 "[OrvVariables]\nY=1\n",
                 {"String"},
                 [](TOrvVariablesLoadAction& a) {
                   // Failing on an absent entry is the default and has to be turned off for the
                   // entry to be created. Creation copies from the variable to the file, so X
                   // keeps "old".
                   a.setProperty("FailIfVariableNotInIniFile", false);
                   a.setProperty("CreateVarInINIifNotExists", true);
                 },
                 true,
                 "Variable not found in INI, created: X",
                 stInformation,
                 QStringLiteral("old")},
        TLoadRow{"OtherSection",
                 "[Mine]\nX=new\n",
                 {"String"},
                 [](TOrvVariablesLoadAction& a) { a.setProperty("SectionName", "mine"); },
                 true,
                 "Set string variable \"X\" to: \"new\"",
                 stInformation,
                 QStringLiteral("new")}),
    [](const auto& info) { return std::string(info.param.name); });

// The matching table row leaves its message empty because the temporary path is known only at run
// time; the full text is checked here.
TEST_F(VariablesSaveLoadTest, MissingFileMessageNamesTheFile) {
  Load({"X"}, {"String"});
  EXPECT_FALSE(host.Run(*load));
  EXPECT_TRUE(HasError(QStringLiteral("File %1 does not exist.").arg(tree.Path("vars.ini"))));
}

// The new entry takes the variable's current value, and reading the file again shows that the load
// action wrote it to disk.
TEST_F(VariablesSaveLoadTest, CreatedEntriesReachTheFile) {
  tree.Add("vars.ini", "[OrvVariables]\r\n");
  host.SetVar("X", QStringLiteral("current"));
  Load({"X"}, {"String"});
  load->setProperty("FailIfVariableNotInIniFile", false);
  load->setProperty("CreateVarInINIifNotExists", true);
  ASSERT_TRUE(host.Run(*load));
  EXPECT_EQ(Value("X"), QStringLiteral("current"));
}

// Ghost is in the file but not defined on the host. With the failure turned off the load still
// warns, yet it also sets the variable, so Ghost then reads "1".
TEST_F(VariablesSaveLoadTest, UndefinedVariableFailsOrWarns) {
  tree.Add("vars.ini", "[OrvVariables]\r\nGhost=1\r\n");
  Load({"Ghost"}, {"String"});
  EXPECT_FALSE(host.Run(*load));
  EXPECT_TRUE(HasError("Variable not defined: Ghost"));
  load->setProperty("FailIfVariableNotDefined", false);
  EXPECT_TRUE(host.Run(*load)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(host.Log().Has("Variable not defined: Ghost", stWarning));
  EXPECT_EQ(host.Var("Ghost").toString(), QStringLiteral("1"));
}

TEST(VariablesSaveLoadPropertiesTest, ValidateDescriptionRenameAndUnused) {
  TOrvTestHost host;
  auto save = host.Create<TOrvVariablesSaveAction>();
  // The section name has a default, so it must be cleared before validation can complain about it.
  save->setProperty("SectionName", QString());
  EXPECT_EQ(host.Validate(*save),
            (QStringList{"IniFile: IniFile has not been set", "SectionName: SectionName has not been set"}));
  save->setProperty("INIFile", QStringLiteral("/a/b/v.ini"));
  save->setProperty("Variables", QStringList{"One", "Two"});
  EXPECT_EQ(save->GetFormattedDescription(), QStringLiteral("Save Variables to INI [/a/b/v.ini, Variables: One,Two]"));
  // With a short path the description shows it whole; with this long one it drops the folder and
  // keeps the file name, while the variable list stays complete.
  const QString folder = QStringLiteral("/a/very/long/folder/name/that/goes/on/and/on/");
  save->setProperty("INIFile", folder + "v.ini");
  save->setProperty("Variables", QStringList{"Alpha", "Beta", "Gamma", "Delta"});
  EXPECT_EQ(save->GetFormattedDescription(),
            QStringLiteral("Save Variables to INI [v.ini, Variables: Alpha,Beta,Gamma,Delta]"));
  // "beta" matches Beta regardless of case, and the replacement takes the same place in the list.
  // A pair whose old name is not listed changes nothing.
  save->RenameVariableReference({"beta=B2", "nothing=x"});
  EXPECT_EQ(save->property("Variables").toStringList(), (QStringList{"Alpha", "B2", "Gamma", "Delta"}));
  QStringList unused{"alpha", "Other", "DELTA"};
  // The list is passed in as candidates, and the action strikes out the names it uses, ignoring
  // case. alpha and DELTA go, Other remains.
  save->SearchForUnusedVariables(unused);
  EXPECT_EQ(unused, QStringList{"Other"});
}

TEST(VariablesSaveLoadPropertiesTest, TheKeyIsStoredOnlyAsAnEncryptedCookie) {
  TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray(64, 'a'));
  TOrvVariablesLoadAction action;
  action.setProperty("EncryptionKey", QStringLiteral("my-key-text"));
  // EncryptionKey and Cookie give access to the same value. Only Cookie is streamed, with its
  // encrypted mark, so neither the key text nor the name EncryptionKey may show up in the XML.
  EXPECT_EQ(action.property("Cookie").toString(), QStringLiteral("my-key-text"));
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("action");
  TOrvPropertyStreamer::Save(action, node);
  std::ostringstream xml;
  doc.save(xml);
  EXPECT_EQ(xml.str().find("my-key-text"), std::string::npos) << xml.str();
  EXPECT_EQ(xml.str().find("EncryptionKey"), std::string::npos) << xml.str();
  EXPECT_NE(xml.str().find("name=\"Cookie\" encrypted=\"true\""), std::string::npos) << xml.str();

  TOrvVariablesLoadAction loaded;
  // The callback turns any message reported during loading into a test failure. The key must then
  // come back as plain text through EncryptionKey, which proves the round trip through the
  // encrypted form.
  ASSERT_TRUE(TOrvPropertyStreamer::Load(
      loaded, node, [](const pugi::xml_node&, const QString& m, bool) { ADD_FAILURE() << qPrintable(m); }));
  EXPECT_EQ(loaded.property("EncryptionKey").toString(), QStringLiteral("my-key-text"));
}

}  // namespace
