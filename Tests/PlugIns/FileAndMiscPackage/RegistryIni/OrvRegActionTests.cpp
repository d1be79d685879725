/*
 * Runs the actions that read, set and delete registry values against a file-based registry in a
 * temporary folder. The Set and Read helpers each build a new action, fill in its properties and
 * run it, so a value passes from one action to the next only through the store. Reads put their
 * result into the variable OUT, which a test defines beforehand if the read is to succeed.
 * Failures are recognised by the false result and the logged message, and in some tests by asking
 * the store directly whether a key exists.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegAction.h"

#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using S = TOrvRegistryStore;
using OrvTest::PrintTo;

class RegActions : public testing::Test {
protected:
  // The folder must come first, as both environment values use its path, and the variables must be
  // set before host and store are constructed. In reverse order of destruction the folder goes
  // last.
  QTemporaryDir dir;
  TOrvScopedEnv user{"XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8()};
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", (dir.path() + "/machine").toUtf8()};
  TOrvTestHost host;
  S store;
  // Used by both helpers. Tests run under the user root unless they change it, as the test of the
  // two views does.
  quint32 root = S::HKCU;

  // Creates missing keys and uses the 32-bit view unless told otherwise. The value is passed as
  // text, whatever its type, and the action converts it when it runs.
  bool Set(const QString& key, const QString& name, TCustomRegAction::TRegValueType type, const QString& value,
           bool create = true, bool use64 = false) {
    auto a = host.Create<TSetRegValueAction>();
    a->setProperty("RegRoot", QVariant::fromValue(root));
    a->setProperty("RegKey", key);
    a->setProperty("RegValueName", name);
    a->setProperty("RegValType", int(type));
    a->setProperty("RegValue", value);
    a->setProperty("AllowCreateKey", create);
    a->setProperty("Read64BitKey", use64);
    return host.Run(*a);
  }
  // Returns only whether the run succeeded; the value itself has to be fetched from OUT.
  bool Read(const QString& key, const QString& name, TCustomRegAction::TRegValueType type, bool use64 = false) {
    auto a = host.Create<TReadRegValueAction>();
    a->setProperty("RegRoot", QVariant::fromValue(root));
    a->setProperty("RegKey", key);
    a->setProperty("RegValueName", name);
    a->setProperty("RegValType", int(type));
    a->setProperty("Read64BitKey", use64);
    a->setProperty("OrvVariable", "OUT");
    return host.Run(*a);
  }
};

TEST_F(RegActions, DefaultsAndDescriptions) {
  TReadRegValueAction read;
  EXPECT_EQ(read.property("RegRoot").toUInt(), 0x80000002u);
  EXPECT_EQ(read.property("RegValType").toInt(), int(TCustomRegAction::rtString));
  read.setProperty("RegKey", "Software\\X");
  read.setProperty("RegValueName", "V");
  read.setProperty("OrvVariable", "OUT");
  EXPECT_EQ(read.GetFormattedDescription(), "Read Registry Value [ HKLM\\Software\\X V into OUT ]");
  TSetRegValueAction set;
  set.setProperty("RegRoot", QVariant::fromValue(0x80000004u));
  set.setProperty("RegKey", "K");
  set.setProperty("RegValueName", "V");
  set.setProperty("RegValue", "1");
  EXPECT_EQ(set.GetFormattedDescription(), "Set Registry Value [ HKPD\\K V => 1 ]");
  TDeleteRegValueAction del;
  // 0x12 is not a known root, so the description has no root name before the backslash, where
  // 0x80000004 above gives HKPD.
  del.setProperty("RegRoot", QVariant::fromValue(0x12u));
  del.setProperty("RegKey", "K");
  del.setProperty("DeleteKey", true);
  EXPECT_EQ(del.GetFormattedDescription(), "Delete Registry Key/Value [ \\K ]");
  EXPECT_EQ(read.GetRegAccess(), 0x20019u);
  read.setProperty("Read64BitKey", true);
  // The 64-bit flag adds 0x100 to the access mask: 0x20019 becomes 0x20119 for reading, and
  // 0xF003F becomes 0xF013F for setting. The delete action has the flag unset and shows the plain
  // 0xF003F.
  EXPECT_EQ(read.GetRegAccess(), 0x20119u);
  set.setProperty("Read64BitKey", true);
  EXPECT_EQ(set.GetRegAccess(), 0xF013Fu);
  EXPECT_EQ(del.GetRegAccess(), 0xF003Fu);
}

TEST_F(RegActions, ValidateReportsEveryMissingSetting) {
  TDeleteRegValueAction del;
  // Both problems are reported in one pass, the key before the value name. Deleting the whole key
  // needs no value name, so the second message then disappears.
  EXPECT_EQ(host.Validate(del), QStringList({"Registry Key: Registry Key has not been set",
                                             "Registry Value: Registry Value name has not been set"}));
  del.setProperty("DeleteKey", true);
  EXPECT_EQ(host.Validate(del), QStringList({"Registry Key: Registry Key has not been set"}));
  TReadRegValueAction read;
  read.setProperty("RegKey", "K");
  // Reading demands only the key; neither a value name nor a variable is set here.
  EXPECT_TRUE(host.Validate(read).isEmpty());
}

struct RoundTrip {
  const char* name;
  // The types for writing and reading are separate, so a row can store a number under one type and
  // see how another interprets it.
  TCustomRegAction::TRegValueType writeAs;
  const char* text;
  TCustomRegAction::TRegValueType readAs;
  QVariant expected;
  const char* logged;
};

class RegRoundTrip : public RegActions, public testing::WithParamInterface<RoundTrip> {};

TEST_P(RegRoundTrip, WritesAndReadsTyped) {
  const RoundTrip& row = GetParam();
  // The variable must exist before the read, because the action refuses an undefined one.
  host.SetVar("OUT", QString());
  ASSERT_TRUE(Set("Software\\T", "V", row.writeAs, row.text)) << host.Log().Dump().toStdString();
  ASSERT_TRUE(Read("Software\\T", "V", row.readAs)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var("OUT"), row.expected);
  // The types are compared as well, since QVariant converts between numeric types when it compares
  // values and would let an int pass for an unsigned one.
  EXPECT_EQ(host.Var("OUT").metaType(), row.expected.metaType());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Read Value : ") + row.logged, stInformation));
}

// Integers are stored in 32 bits. 4294967295 has all of them set and reads as -1 when signed, and
// -1 reads back as 4294967295 when unsigned. 4294967296 is one more than fits, so its low 32 bits
// leave 0. A leading $ marks hexadecimal: $1F is 16 + 15 = 31. For a Boolean, 7 counts as True. In
// the last row the text is expanded on writing, which turns %%HOME%% into %HOME%; reading then
// leaves that as it is.
INSTANTIATE_TEST_SUITE_P(
    Types, RegRoundTrip,
    testing::Values(RoundTrip{"IntegerAllOnesIsMinusOne", TCustomRegAction::rtDWord, "4294967295",
                              TCustomRegAction::rtInteger, QVariant(qint32(-1)), "-1"},
                    RoundTrip{"DWordAllOnes", TCustomRegAction::rtInteger, "-1", TCustomRegAction::rtDWord,
                              QVariant(quint32(4294967295u)), "4294967295"},
                    RoundTrip{"DWordKeepsLow32Bits", TCustomRegAction::rtDWord, "4294967296", TCustomRegAction::rtDWord,
                              QVariant(quint32(0)), "0"},
                    RoundTrip{"HexInteger", TCustomRegAction::rtInteger, "$1F", TCustomRegAction::rtInteger,
                              QVariant(qint32(31)), "31"},
                    RoundTrip{"BooleanIsADWord", TCustomRegAction::rtBoolean, "true", TCustomRegAction::rtDWord,
                              QVariant(quint32(1)), "1"},
                    RoundTrip{"BooleanRead", TCustomRegAction::rtInteger, "7", TCustomRegAction::rtBoolean,
                              QVariant(true), "True"},
                    RoundTrip{"String", TCustomRegAction::rtString, "C:\\x", TCustomRegAction::rtString,
                              QVariant(QString("C:\\x")), "C:\\x"},
                    RoundTrip{"ExpandStringNotExpanded", TCustomRegAction::rtExpandString, "%%HOME%%/x",
                              TCustomRegAction::rtString, QVariant(QString("%HOME%/x")), "%HOME%/x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegActions, ReadFailures) {
  host.SetVar("OUT", QString());
  ASSERT_TRUE(Set("K", "S", TCustomRegAction::rtString, "text"));
  // The value holds a string, and reading it as a number is refused rather than converted.
  EXPECT_FALSE(Read("K", "S", TCustomRegAction::rtDWord));
  EXPECT_TRUE(host.Log().Has("Invalid data type for 'S'", stError)) << host.Log().Dump().toStdString();
  EXPECT_FALSE(Read("K", "Missing", TCustomRegAction::rtString));
  EXPECT_TRUE(host.Log().Has("Failed to get data for 'Missing'", stError));
  EXPECT_FALSE(Read("NoKey", "S", TCustomRegAction::rtString));
  EXPECT_TRUE(host.Log().Has("Key does not exist : [NoKey]", stError));
  // 9 is outside the known types. The key and value both exist, so the type is the only thing left
  // to fail on.
  EXPECT_FALSE(Read("K", "S", TCustomRegAction::TRegValueType(9)));
  EXPECT_TRUE(host.Log().Has("Invalid value type", stError));
}

TEST_F(RegActions, AnUndefinedVariableFailsOnlyOnceTheKeyIsOpen) {
  auto a = host.Create<TReadRegValueAction>();
  a->setProperty("RegRoot", QVariant::fromValue(quint32(S::HKCU)));
  a->setProperty("RegKey", "Missing");
  a->setProperty("OrvVariable", "NOPE");
  // Both the key and the variable are missing, and the key is reported because it is opened first.
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Key does not exist : [Missing]", stError));
  // Creates the key, so the second run of the same action gets as far as the variable and fails
  // there.
  ASSERT_TRUE(Set("Missing", "", TCustomRegAction::rtString, "x"));
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Variable : NOPE is not defined", stError));
}

TEST_F(RegActions, SetFailures) {
  EXPECT_FALSE(Set("K", "V", TCustomRegAction::rtDWord, "abc"));
  EXPECT_TRUE(host.Log().Has("Error expanding Value : 'abc' is not a valid integer value", stError));
  // The signed type refuses 4294967295, which the unsigned type accepts, because the largest
  // signed 32-bit number is 2147483647.
  EXPECT_FALSE(Set("K", "V", TCustomRegAction::rtInteger, "4294967295"));
  EXPECT_FALSE(Set("K", "V", TCustomRegAction::rtBoolean, "maybe"));
  EXPECT_TRUE(host.Log().Has("Error expanding Value : 'maybe' is not a valid boolean value", stError));
  // Creation is switched off in this call, so the missing key is an error; the store is then asked
  // directly to confirm that none was made.
  EXPECT_FALSE(Set("Absent", "V", TCustomRegAction::rtString, "x", false));
  EXPECT_TRUE(host.Log().Has("Key does not exist : [Absent]", stError));
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw32, "Absent"), S::rsNotFound);
  // In the source each backslash is doubled, so the key is A\\B with an empty part between two
  // separators. It is refused even though creation is allowed.
  EXPECT_FALSE(Set("A\\\\B", "V", TCustomRegAction::rtString, "x"));
  EXPECT_TRUE(host.Log().Has("Key does not exist : [A\\\\B]", stError));
  EXPECT_FALSE(Set("K", "V", TCustomRegAction::rtString, "%UNDEFINED%"));
  host.Log().Clear();
  ASSERT_TRUE(Set("K", "V", TCustomRegAction::rtString, "x"));
  EXPECT_TRUE(host.Log().Has("Set Value V to : x", stSuccess));
}

TEST_F(RegActions, ViewsFollowThe64BitFlag) {
  root = S::HKLM;
  host.SetVar("OUT", QString());
  // The same key and name are written twice, once for each view. Reading "32" after the second
  // write shows that it did not replace the first.
  ASSERT_TRUE(Set("Software\\App", "V", TCustomRegAction::rtString, "32"));
  ASSERT_TRUE(Set("Software\\App", "V", TCustomRegAction::rtString, "64", true, true));
  ASSERT_TRUE(Read("Software\\App", "V", TCustomRegAction::rtString));
  EXPECT_EQ(host.Var("OUT").toString(), "32");
  ASSERT_TRUE(Read("Software\\App", "V", TCustomRegAction::rtString, true));
  EXPECT_EQ(host.Var("OUT").toString(), "64");
}

TEST_F(RegActions, DeleteValueAndKey) {
  ASSERT_TRUE(Set("T\\Sub", "V", TCustomRegAction::rtString, "x"));
  // Gives T a value of its own besides its subkey, so the test can delete a value first and the
  // key afterwards.
  ASSERT_TRUE(Set("T", "", TCustomRegAction::rtString, "default"));
  auto del = host.Create<TDeleteRegValueAction>();
  del->setProperty("RegRoot", QVariant::fromValue(quint32(S::HKCU)));
  del->setProperty("RegKey", "T");
  del->setProperty("RegValueName", "Nope");
  EXPECT_FALSE(host.Run(*del));
  EXPECT_TRUE(host.Log().Has("Error Deleting Value Nope - Value does not exist", stError));
  del->setProperty("RegValueName", "");
  EXPECT_TRUE(host.Run(*del));
  EXPECT_TRUE(host.Log().Has("Deleted Value ", stSuccess));

  // The same action now deletes the key instead of a value. T still contains Sub, so without
  // recursion the run is refused and the subkey is left in place.
  del->setProperty("DeleteKey", true);
  EXPECT_FALSE(host.Run(*del));
  EXPECT_TRUE(host.Log().Has("Deleting key T...", stInformation));
  EXPECT_TRUE(
      host.Log().Has("The key cannot be deleted as it contains subkeys. Enable recursion to delete all child "
                     "keys and values.",
                     stError));
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw32, "T\\Sub"), S::rsOk);
  // With recursion the subkey no longer stands in the way, and T itself is gone afterwards.
  del->setProperty("Recursive", true);
  EXPECT_TRUE(host.Run(*del));
  EXPECT_TRUE(host.Log().Has("Key deleted", stSuccess));
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw32, "T"), S::rsNotFound);
}

TEST_F(RegActions, ADamagedStoreNamesTheFileAndLine) {
  ASSERT_TRUE(Set("K", "V", TCustomRegAction::rtString, "x"));
  // Damages the file behind the user root by appending a line that does not fit its format. The
  // value stored before is intact, yet reading it fails.
  QFile f(store.RootFile(S::HKCU));
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write("garbage line\r\n");
  // Closed before the read, so that the appended text has reached the file.
  f.close();
  EXPECT_FALSE(Read("K", "V", TCustomRegAction::rtString));
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains("line ")) << host.Log().Dump().toStdString();
}

}  // namespace
