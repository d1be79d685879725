/*
 * Checks that the registry settings of an action survive a trip through the editing frame, and
 * that the root editor translates between root names and numbers. The frame tests set properties
 * on an action by name, load it with ReadActionData and look up the controls by object name. Where
 * writing is tested, WriteActionData targets a second, fresh action, so a matching value must have
 * passed through the controls. The last test drives the property editor directly on an action,
 * without a frame.
 */
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegframe.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvFindControl.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvRegAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

TEST(RegistryFrame, ReadCopiesEverySettingBothWays) {
  TReadRegValueAction action;
  // The root is passed as an unsigned value because 0x80000005 is above the largest int,
  // 0x7FFFFFFF; the checks read it back with toUInt for the same reason.
  action.setProperty("RegRoot", QVariant::fromValue(0x80000005u));
  action.setProperty("RegKey", "Software\\K");
  action.setProperty("RegValueName", "V");
  action.setProperty("RegValType", int(TCustomRegAction::rtExpandString));
  action.setProperty("Read64BitKey", true);
  TReadRegistryFrame frame;
  EXPECT_EQ(frame.PageName(), "Registry");
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QComboBox>(frame, "cmbRoot")->currentText(), "HKEY_CURRENT_CONFIG");
  EXPECT_EQ(OrvFindControl<QComboBox>(frame, "cmbValueType")->currentText(), "ExpandString");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkCreateOrDelete")->isHidden());
  EXPECT_TRUE(OrvFindControl<QLineEdit>(frame, "edtValue")->isHidden());
  EXPECT_FALSE(OrvFindControl<TVariableCombo>(frame, "cboVariable")->isHidden());
  // Changing one control between load and write shows that the frame writes what the controls hold
  // now: index 0 gives 0x80000000, while the untouched settings keep their loaded values.
  OrvFindControl<QComboBox>(frame, "cmbRoot")->setCurrentIndex(0);
  TReadRegValueAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("RegRoot").toUInt(), 0x80000000u);
  EXPECT_EQ(copy.property("RegKey").toString(), "Software\\K");
  EXPECT_EQ(copy.property("RegValueName").toString(), "V");
  EXPECT_EQ(copy.property("RegValType").toInt(), int(TCustomRegAction::rtExpandString));
  EXPECT_TRUE(copy.property("Read64BitKey").toBool());
  EXPECT_EQ(copy.property("OrvVariable").toString(), "");
}

TEST(RegistryFrame, AnotherStoredRootLeavesTheListAsItIs) {
  TSetRegValueAction action;
  // 0x80000004 falls between HKEY_USERS (0x80000003) and HKEY_CURRENT_CONFIG (0x80000005) and has
  // no entry in the list, so the combo box stays on its first item.
  action.setProperty("RegRoot", QVariant::fromValue(0x80000004u));
  TReadRegistryFrame frame;
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QComboBox>(frame, "cmbRoot")->currentIndex(), 0);
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkCreateOrDelete")->text(), "Allow create key");
  EXPECT_FALSE(OrvFindControl<QLineEdit>(frame, "edtValue")->isHidden());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkRecursive")->isHidden());
}

TEST(RegistryFrame, DeleteKeyDisablesTheValueNameAndEnablesRecursive) {
  TDeleteRegValueAction action;
  TReadRegistryFrame frame;
  frame.ReadActionData(&action);
  // One check box serves both purposes: its text is "Allow create key" for a set action and
  // "Delete Key" here.
  auto* deleteKey = OrvFindControl<QCheckBox>(frame, "chkCreateOrDelete");
  EXPECT_EQ(deleteKey->text(), "Delete Key");
  EXPECT_TRUE(OrvFindControl<QComboBox>(frame, "cmbValueType")->isHidden());
  EXPECT_TRUE(OrvFindControl<QLineEdit>(frame, "edtValueName")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QCheckBox>(frame, "chkRecursive")->isEnabled());
  // Ticking the box must switch both controls at once, without another ReadActionData: a key
  // deletion needs no value name, and only then does Recursive apply.
  deleteKey->setChecked(true);
  EXPECT_FALSE(OrvFindControl<QLineEdit>(frame, "edtValueName")->isEnabled());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkRecursive")->isEnabled());
  OrvFindControl<QCheckBox>(frame, "chkRecursive")->setChecked(true);
  TDeleteRegValueAction copy;
  frame.WriteActionData(&copy);
  EXPECT_TRUE(copy.property("DeleteKey").toBool());
  EXPECT_TRUE(copy.property("Recursive").toBool());
}

TEST(RegRootEditor, NamesTheFiveRootsOnly) {
  TRegRootPropertyEditor editor;
  TSetRegValueAction action;
  QStringList values;
  editor.GetValues(&action, "RegRoot", values);
  EXPECT_EQ(values, QStringList({"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                 "HKEY_CURRENT_CONFIG"}));
  // No root has been set yet, so this also pins the default root of a new action.
  EXPECT_EQ(editor.GetValueText(&action, "RegRoot"), "HKEY_LOCAL_MACHINE");
  editor.SetValueText(&action, "RegRoot", "HKEY_USERS");
  EXPECT_EQ(action.property("RegRoot").toUInt(), 0x80000003u);
  // A text that merely starts like a root name is ignored, and the earlier 0x80000003 stays in
  // place.
  editor.SetValueText(&action, "RegRoot", "hkey_users_x");
  EXPECT_EQ(action.property("RegRoot").toUInt(), 0x80000003u);
  action.setProperty("RegRoot", QVariant::fromValue(0x80000004u));
  EXPECT_EQ(editor.GetValueText(&action, "RegRoot"), "");
}

}  // namespace
