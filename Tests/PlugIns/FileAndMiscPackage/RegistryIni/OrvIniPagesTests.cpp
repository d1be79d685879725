/*
 * Tests the settings pages of the INI file actions and the property editors that go with them.
 * Each page test loads an action with ReadActionData, works the controls and writes the page into
 * a fresh action, so that what arrives there must have come through the page. The same write page
 * serves both writing a value and erasing a section, and adapts to the kind of action it was
 * given. The last two tests cover the browse dialog's settings and the list of variables offered
 * by the editor.
 */
#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFileEditors.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvReadIniFileFrame.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvWriteIniFileFrame.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(ReadIniFrame, TypeSwitchCarriesTheDefaultAndGatesExpansion) {
  TOrvTestHost host;
  // Defines the variable that the action refers to below, so that it exists in the host's scope.
  host.SetVar(QStringLiteral("Out"), QString());
  auto action = host.Create<TReadIniFileAction>();
  action->setProperty("IniFile", QStringLiteral("/etc/a.ini"));
  // The surrounding spaces and capitals test the conversion: the text must still count as true
  // once the type changes to Boolean.
  action->setProperty("DefaultValue", QStringLiteral(" TRUE "));
  action->setProperty("ExpandVariablesInValue", true);
  action->setProperty("VariableName", QStringLiteral("Out"));
  TReadIniFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
  frame.ReadActionData(action.get());
  auto* expand = OrvFindControl<QCheckBox>(frame, "chkExpandVariables");
  EXPECT_TRUE(expand->isEnabled());
  EXPECT_TRUE(expand->isChecked());

  // String to Boolean: " TRUE " is checked; Boolean to Integer gives 1; back to String "1".
  OrvFindControl<QRadioButton>(frame, "rbBoolean")->click();
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkBoolValue")->isChecked());
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkBoolValue")->text(), QStringLiteral("True"));
  // Expansion applies only to strings, so the box is disabled as soon as another type is chosen.
  EXPECT_FALSE(expand->isEnabled());
  OrvFindControl<QRadioButton>(frame, "rbInteger")->click();
  EXPECT_EQ(OrvFindControl<QSpinBox>(frame, "spnIntValue")->value(), 1);

  // Written while the type is Integer, so the default arrives as the text "1" and the expansion
  // flag is dropped, although it was set on load.
  TReadIniFileAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("ValueType").toInt(), int(TCustomIniFileAction::vtInteger));
  EXPECT_EQ(copy.property("DefaultValue").toString(), QStringLiteral("1"));
  // Stored only for strings.
  EXPECT_FALSE(copy.property("ExpandVariablesInValue").toBool());
  EXPECT_EQ(copy.property("VariableName").toString(), QStringLiteral("Out"));

  // The conversion starts from the integer 1, not from the text first loaded, so " TRUE " does not
  // come back.
  OrvFindControl<QRadioButton>(frame, "rbString")->click();
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("DefaultValue").toString(), QStringLiteral("1"));
}

TEST(WriteIniFrame, EraseShowsOnlyFileAndSection) {
  TWriteIniFrame frame;
  TEraseIniFileSectionAction erase;
  erase.setProperty("IniFile", QStringLiteral("/a.ini"));
  erase.setProperty("Section", QStringLiteral("Old"));
  frame.ReadActionData(&erase);
  // isHidden reports whether the panel was hidden explicitly. The page is never shown in the test,
  // so isVisible would be false either way and prove nothing.
  EXPECT_TRUE(OrvFindControl<QWidget>(frame, "pnlValue")->isHidden());
  // Only the section is edited. The file name reaches the second action unchanged from the load,
  // which shows that the page carries both.
  OrvFindControl<QLineEdit>(frame, "txtSection")->setText(QStringLiteral("New"));
  TEraseIniFileSectionAction erased;
  frame.WriteActionData(&erased);
  EXPECT_EQ(erased.property("IniFile").toString(), QStringLiteral("/a.ini"));
  EXPECT_EQ(erased.property("Section").toString(), QStringLiteral("New"));

  TWriteIniFrame writeFrame;
  TWriteIniFileAction write;
  write.setProperty("NewValue", QStringLiteral("abc"));
  write.setProperty("DeleteIfBlank", true);
  writeFrame.ReadActionData(&write);
  EXPECT_FALSE(OrvFindControl<QWidget>(writeFrame, "pnlValue")->isHidden());
  // AllowCreate is set through the page, while DeleteIfBlank comes from the loaded action; both
  // have to be in the written one.
  OrvFindControl<QCheckBox>(writeFrame, "chkAllowCreate")->setChecked(true);
  OrvFindControl<QRadioButton>(writeFrame, "rbBoolean")->click();
  TWriteIniFileAction written;
  writeFrame.WriteActionData(&written);
  EXPECT_TRUE(written.property("AllowCreate").toBool());
  EXPECT_TRUE(written.property("DeleteIfBlank").toBool());
  EXPECT_EQ(written.property("ValueType").toInt(), int(TCustomIniFileAction::vtBool));
  // "abc" is not "true": the box is clear.
  EXPECT_EQ(written.property("NewValue").toString(), QStringLiteral("False"));
}

TEST(IniPages, BrowseUsesTheIniFilter) {
  TReadIniFrame frame;
  TOrvFakeUIServices ui;
  // Attached before the click, so that the browse button gets the fake dialog, which answers with
  // choice.
  ui.Attach(&frame);
  ui.choice = QStringLiteral("/x/b.ini");
  OrvFindControl<QToolButton>(frame, "btnBrowseIniFile")->click();
  // Ends the test if no dialog was asked for, since the next lines read calls[0].
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Ini File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Configuration Files(*.ini)|*.ini|All Files|*.*"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral("*.ini"));
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "txtIniFile")->text(), QStringLiteral("/x/b.ini"));
}

TEST(IniEditors, FileNameEditPresetsAndVariableListOffersTheScope) {
  TIniFileNameEdit edit;
  EXPECT_EQ(edit.DefaultExt(), QStringLiteral("*.ini"));
  // The editor's filter has a single entry, unlike the page's browse filter, which also offers all
  // files and spells its label differently.
  EXPECT_EQ(edit.Filter(), QStringLiteral("Configuration files(*.ini)|*.ini"));
  EXPECT_EQ(edit.Title(), QStringLiteral("Select Ini File"));

  TOrvTestHost host;
  host.SetVar(QStringLiteral("BuildDir"), QString());
  auto action = host.Create<TReadIniFileAction>();
  TIniVariableEditor variables;
  // GetAttributes returns a set of bits, so only the one that announces a value list is tested.
  EXPECT_TRUE(variables.GetAttributes() & eaValueList);
  QStringList values;
  // The variables come from the scope of the action passed in, which is why it is created by the
  // host that defines BuildDir.
  variables.GetValues(action.get(), QStringLiteral("VariableName"), values);
  EXPECT_TRUE(values.contains(QStringLiteral("BuildDir"))) << values.join(u',').toStdString();
}

}  // namespace
