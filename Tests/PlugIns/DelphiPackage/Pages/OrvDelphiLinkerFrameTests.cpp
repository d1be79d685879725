/*
 * Tests the linker page of the Delphi action's property dialog and DelphiStrToInt, which follows
 * the integer syntax the size fields use. Sizes appear as a dollar sign and eight hexadecimal
 * digits, and may be typed in decimal too. Apply first validates the three sizes and refuses with
 * one message for each bad one; only then does the page's content reach the action. Version and
 * settings changes arrive through Send and decide which controls are enabled.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLinkerFrame.h"

#include "OrvDelphiPageDialogFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Adds nothing to the shared dialog fixture; the separate class gives these tests a suite name of
// their own.
class DelphiLinkerFrame : public TDelphiPageDialog {};

TEST_F(DelphiLinkerFrame, SizesShowAsEightHexDigitsAndComeBackUnchanged) {
  Options().SetMinStackSize(16384);
  Options().SetMaxStackSize(1048576);
  Options().SetImageBase(0x00400000);
  Options().SetExeDescription("Tool");
  Options().SetMapfile(mfPublics);
  Options().SetConsoleApp(true);
  Options().SetExternalTD32(false);
  Open<TDelphiLinkerFrame>();
  // 16384 is 4000 in hexadecimal and is padded with zeros to eight digits.
  EXPECT_EQ(Control<QLineEdit>("edtMinStackSize")->text(), "$00004000");
  EXPECT_EQ(Control<QLineEdit>("edtMaxStackSize")->text(), "$00100000");
  EXPECT_EQ(Control<QLineEdit>("edtImageBase")->text(), "$00400000");
  EXPECT_EQ(Control<QLineEdit>("edtExeDescription")->text(), "Tool");
  EXPECT_TRUE(Control<QRadioButton>("rbMapPublics")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkConsoleApp")->isChecked());

  Control<QRadioButton>("rbMapDetailed")->setChecked(true);
  // Decimal input for the same field: 268435456 is 10000000 in hexadecimal, the value expected
  // after Apply.
  Control<QLineEdit>("edtImageBase")->setText("268435456");
  Control<QCheckBox>("chkIncludeTD32")->setChecked(true);
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Options().GetMinStackSize(), 16384u);
  EXPECT_EQ(Options().GetMaxStackSize(), 1048576u);
  EXPECT_EQ(Options().GetImageBase(), 0x10000000u);
  EXPECT_EQ(Options().GetMapfile(), mfDetailed);
  EXPECT_TRUE(Options().GetIncludeTD32());
  EXPECT_FALSE(Options().GetExternalTD32());
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(DelphiLinkerFrame, AMapValueOutsideTheButtonsSelectsNoneAndIsKept) {
  // No button stands for 7, so none is checked, and writing with none checked must not replace the
  // stored value.
  Options().SetMapfile(7);
  Open<TDelphiLinkerFrame>();
  for (const char* name : {"rbMapOff", "rbMapSegments", "rbMapPublics", "rbMapDetailed"})
    EXPECT_FALSE(Control<QRadioButton>(name)->isChecked()) << name;
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Options().GetMapfile(), 7);
}

TEST_F(DelphiLinkerFrame, EachSizeThatIsNoIntegerGetsItsOwnBoxAndKeepsTheStoredValue) {
  Open<TDelphiLinkerFrame>();
  Control<QLineEdit>("edtMinStackSize")->setText("abc");
  EXPECT_FALSE(dialog->Apply());
  EXPECT_EQ(ui.messages, QStringList{"Invalid integer value for Stack Size: abc"});

  ui.messages.clear();
  // An empty field is an error too and not a zero; its message simply ends after the colon. The
  // first field still holds "abc", so it is reported again, and the messages follow the order of
  // the fields.
  Control<QLineEdit>("edtMaxStackSize")->setText("");
  Control<QLineEdit>("edtImageBase")->setText("$4G");
  EXPECT_FALSE(dialog->Apply());
  EXPECT_EQ(ui.messages, (QStringList{"Invalid integer value for Stack Size: abc",
                                      "Invalid integer value for Max Stack Size: ",
                                      "Invalid integer value for Image Base: $4G"}));

  // Written anyway, the stored values stay.
  Page<TDelphiLinkerFrame>()->WriteActionData(&action);
  EXPECT_EQ(Options().GetMinStackSize(), 16384u);
  EXPECT_EQ(Options().GetMaxStackSize(), 1048576u);
  EXPECT_EQ(Options().GetImageBase(), 0x00400000u);
}

TEST(DelphiStrToInt, ReadsDecimalAndDollarOrZeroXHexadecimalIn32Bits) {
  struct Row {
    const char* text;
    // Empty when the text is not a complete integer or does not fit. Hexadecimal may fill all 32
    // bits, so $FFFFFFFF reads as -1, while decimal stops at the signed range: 2147483647 is
    // accepted and 2147483648 is not. Spaces around the number are ignored.
    std::optional<qint32> value;
  } rows[] = {{"16384", 16384},  {"$4000", 16384},       {"0x10", 16},         {"-12", -12},
              {"+7", 7},         {"$FFFFFFFF", -1},      {" 42 ", 42},          {"2147483647", 2147483647},
              {"-2147483648", std::numeric_limits<qint32>::min()},          {"2147483648", std::nullopt},
              {"$100000000", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt}, {"$", std::nullopt},
              {"12a", std::nullopt}, {"1.5", std::nullopt}, {"--1", std::nullopt}};
  for (const Row& row : rows) EXPECT_EQ(DelphiStrToInt(QString::fromLatin1(row.text)), row.value) << row.text;
}

TEST_F(DelphiLinkerFrame, SeparateDebugFileIsOfferedFromXEOnAndStaysOffWhileThePageIs) {
  action.SetDelphiVersion(Delphi2010);
  Open<TDelphiLinkerFrame>();
  // The changes sent below alter this control in place, so the pointer stays good for the whole
  // test.
  auto* external = Control<QCheckBox>("chkExternalTD32");
  EXPECT_FALSE(external->isEnabled());
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(DelphiXE, Win32, "Release", true); });
  EXPECT_TRUE(external->isEnabled());
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi2007, Win32, "Release", true); });
  EXPECT_FALSE(external->isEnabled());

  // With the linker settings taken from the project, a newer generation leaves the page off
  // and the rule applies once the page is back.
  Send([](IOrvDelphiEditFrame& f) { f.SettingsSourceChanged(1u << usLinker); });
  // The version arrives while the page is off, so the page has to remember it: the box comes on
  // only when the settings source changes back, and then by the rule for Delphi11 and not for
  // Delphi2007.
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi11, Win64, "Release", true); });
  EXPECT_FALSE(external->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>("edtImageBase")->isEnabled());
  Send([](IOrvDelphiEditFrame& f) { f.SettingsSourceChanged(0); });
  EXPECT_TRUE(external->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>("edtImageBase")->isEnabled());
}

TEST_F(DelphiLinkerFrame, ProjectSettingsFillThePageNotTheAction) {
  Open<TDelphiLinkerFrame>();
  TDelphiCompilerOptions loaded;
  // 0x8000 differs from the initial 16384, so the field and the action can be told apart until
  // Apply copies one into the other.
  loaded.SetMinStackSize(0x8000);
  loaded.SetMapfile(mfSegments);
  loaded.SetIncludeRemoteSymbols(true);
  Send([&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject("/p/a.dpr", loaded); });
  EXPECT_EQ(Control<QLineEdit>("edtMinStackSize")->text(), "$00008000");
  EXPECT_TRUE(Control<QRadioButton>("rbMapSegments")->isChecked());
  EXPECT_TRUE(Control<QCheckBox>("chkRemoteSymbols")->isChecked());
  EXPECT_EQ(Options().GetMinStackSize(), 16384u) << "nothing reaches the action before writing";
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Options().GetMinStackSize(), 0x8000u);
  EXPECT_TRUE(Options().GetIncludeRemoteSymbols());
}

}  // namespace
