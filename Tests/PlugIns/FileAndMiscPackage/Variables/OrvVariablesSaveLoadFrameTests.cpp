// The pages of Save Variables to INI and Load Variables from INI, and their registration.
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesLoadOptionsFrame.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveOptionsFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

// Declared by hand with C linkage so that it links to the package's registration function, which
// the last test hands to the host.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Drives the page as a user would: edit the controls, then compare the action's properties after
// WriteActionData. The host's variables supply the rows, so they are defined before any test reads
// an action.
class SaveLoadFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* v : {"Gamma", "alpha", "Beta"}) host.SetVar(QLatin1String(v), QString());
    // Attached before any test clicks the browse button, so that the request goes to the fake and
    // its canned choice.
    ui.Attach(&form);
  }
  // Controls are found by object name, so renaming one in the form breaks the tests that use it.
  template <class T>
  T* Find(const char* name) {
    return OrvFindControl<T>(form, name);
  }
  QTableWidget* Grid() { return Find<QTableWidget>("grdVariables"); }
  // Returns -1 for an unknown name. Check() and Type() use the result without testing it, so call
  // them only for names that have a row.
  int Row(const QString& name) {
    for (int r = 0; r < Grid()->rowCount(); ++r)
      if (Grid()->item(r, TVariablesSaveLoadForm::colVariable)->text() == name) return r;
    return -1;
  }
  void Check(const QString& name, bool on) {
    Grid()->item(Row(name), TVariablesSaveLoadForm::colChecked)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // The type chooser is a widget placed in the cell and not a table item, hence cellWidget()
  // instead of item().
  QComboBox* Type(const QString& name) {
    return qobject_cast<QComboBox*>(Grid()->cellWidget(Row(name), TVariablesSaveLoadForm::colType));
  }

  TOrvTestHost host;
  TOrvFakeUIServices ui;
  TVariablesSaveLoadForm form;
};

// The action lists Gamma before alpha, but after the edits the page writes alpha, Beta, which is
// the order of the rows. The stored types "INTEGER" and "boolean" come back in the chooser's
// spelling, and Beta, which is not listed, starts as String.
TEST_F(SaveLoadFormTest, LoadGridChecksListedRowsWithTheirTypesAndWritesThemInGridOrder) {
  auto load = host.Create<TOrvVariablesLoadAction>();
  load->setProperty("Variables", QStringList{"Gamma", "alpha"});
  load->setProperty("VariableTypes", QStringList{"INTEGER", "boolean"});
  form.ReadActionData(load.get());
  EXPECT_EQ(Grid()->rowCount(), 3);
  EXPECT_FALSE(Grid()->isColumnHidden(TVariablesSaveLoadForm::colType));
  // isHidden() is used because the form itself is not shown; isVisible() would be false for every
  // control.
  EXPECT_TRUE(Find<QCheckBox>("chkSaveAll")->isHidden());
  EXPECT_EQ(Find<QLabel>("lblSelected")->text(), QStringLiteral("2 variables selected"));
  EXPECT_EQ(Type("Gamma")->currentText(), QStringLiteral("Integer"));
  EXPECT_EQ(Type("alpha")->currentText(), QStringLiteral("Boolean"));
  EXPECT_EQ(Type("Beta")->currentText(), QStringLiteral("String"));

  Check("Beta", true);
  EXPECT_EQ(Find<QLabel>("lblSelected")->text(), QStringLiteral("3 variables selected")) << "counted on each edit";
  Check("Gamma", false);
  Type("Beta")->setCurrentText(QStringLiteral("Integer"));
  // Edits stay in the controls until WriteActionData, so an abandoned page leaves the action as it
  // was.
  EXPECT_EQ(load->property("Variables").toStringList(), (QStringList{"Gamma", "alpha"})) << "nothing before write";
  form.WriteActionData(load.get());
  EXPECT_EQ(load->property("Variables").toStringList(), (QStringList{"alpha", "Beta"}));
  EXPECT_EQ(load->property("VariableTypes").toStringList(), (QStringList{"Boolean", "Integer"}));
}

TEST_F(SaveLoadFormTest, SaveGridHidesTypesAndSaveAllDisablesIt) {
  auto save = host.Create<TOrvVariablesSaveAction>();
  save->setProperty("Variables", QStringList{"Beta"});
  form.ReadActionData(save.get());
  EXPECT_TRUE(Grid()->isColumnHidden(TVariablesSaveLoadForm::colType));
  EXPECT_FALSE(Find<QCheckBox>("chkSaveAll")->isHidden());
  EXPECT_TRUE(Grid()->isEnabled());
  // Saving everything disables the grid but does not clear it: Beta is still written, so the
  // selection is there again when the box is unticked.
  Find<QCheckBox>("chkSaveAll")->click();
  EXPECT_FALSE(Grid()->isEnabled());
  form.WriteActionData(save.get());
  EXPECT_TRUE(save->property("SaveAll").toBool());
  EXPECT_EQ(save->property("Variables").toStringList(), QStringList{"Beta"});
  // Setting an undeclared name on a QObject creates a dynamic property. A null value here shows
  // that the page did not write types to an action that has none.
  EXPECT_TRUE(save->property("VariableTypes").isNull()) << "a save has no types";
}

// A listed name that the host does not define still gets a checked row. Otherwise opening the page
// and writing it back would silently drop it from the action.
TEST_F(SaveLoadFormTest, AListedNameTheProjectLacksKeepsItsRow) {
  auto save = host.Create<TOrvVariablesSaveAction>();
  save->setProperty("Variables", QStringList{"Gone", "alpha"});
  form.ReadActionData(save.get());
  EXPECT_GE(Row("Gone"), 0);
  form.WriteActionData(save.get());
  EXPECT_EQ(save->property("Variables").toStringList(), (QStringList{"alpha", "Gone"}));
}

TEST_F(SaveLoadFormTest, BrowsesForIniFiles) {
  auto save = host.Create<TOrvVariablesSaveAction>();
  form.ReadActionData(save.get());
  // The fake answers the file dialog with this path. It must reach the edit field first and the
  // action only on write.
  ui.choice = QStringLiteral("/v.ini");
  Find<QToolButton>("btnIniFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Ini Files (*.ini)|*.INI"));
  form.WriteActionData(save.get());
  EXPECT_EQ(save->property("INIFile").toString(), QStringLiteral("/v.ini"));
}

TEST(SaveOptionsFrameTest, RoundTripsSectionEraseAndKey) {
  TOrvVariablesSaveAction action;
  TVariablesSaveOptionsFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Save Options"));
  frame.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QLineEdit>(frame, "edtSection")->text(), QStringLiteral("OrvVariables"));
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkEraseSection")->isChecked());
  auto* key = OrvFindControl<TPasswordEdit>(frame, "edtKey");
  EXPECT_EQ(key->echoMode(), QLineEdit::Password);
  key->SetPassword(QStringLiteral("k"));
  // The box starts ticked from the action's default, so one click turns erasing off.
  OrvFindControl<QCheckBox>(frame, "chkEraseSection")->click();
  frame.WriteActionData(&action);
  EXPECT_EQ(action.property("EncryptionKey").toString(), QStringLiteral("k"));
  EXPECT_FALSE(action.property("EraseSection").toBool());
}

// The two flags of the action and the one radio button that must stand for them.
struct TMissingRow {
  const char* name;
  bool fail;
  bool create;
  const char* checked;
};

class LoadOptionsFrameTest : public ::testing::TestWithParam<TMissingRow> {};

TEST_P(LoadOptionsFrameTest, NotInIniChoiceFollowsTheFlags) {
  TOrvVariablesLoadAction action;
  action.setProperty("FailIfVariableNotInIniFile", GetParam().fail);
  action.setProperty("CreateVarInINIifNotExists", GetParam().create);
  TVariablesLoadOptionsFrame frame;
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, GetParam().checked)->isChecked());
}

// Two flags allow four combinations but the page has three choices. When both are set, failing
// wins over creating.
INSTANTIATE_TEST_SUITE_P(Flags, LoadOptionsFrameTest,
                         ::testing::Values(TMissingRow{"Neither", false, false, "rbIgnore"},
                                           TMissingRow{"Fail", true, false, "rbFail"},
                                           TMissingRow{"Create", false, true, "rbWrite"},
                                           TMissingRow{"BothMeansFail", true, true, "rbFail"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadOptionsFrameTest2, WritesTheChoiceAndTheInverseOfIgnoreFileNotFound) {
  TOrvVariablesLoadAction action;
  TVariablesLoadOptionsFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Load Options"));
  frame.ReadActionData(&action);
  // The box is worded as failing while the property is worded as ignoring, so the page inverts it
  // both ways: the default false shows as ticked, and unticking it writes true.
  auto* failFile = OrvFindControl<QCheckBox>(frame, "chkFailFileNotFound");
  EXPECT_TRUE(failFile->isChecked());
  failFile->click();
  OrvFindControl<QRadioButton>(frame, "rbWrite")->click();
  OrvFindControl<QLineEdit>(frame, "edtSection")->setText(QStringLiteral("S"));
  frame.WriteActionData(&action);
  EXPECT_TRUE(action.property("IgnoreFileNotFound").toBool());
  EXPECT_FALSE(action.property("FailIfVariableNotInIniFile").toBool());
  EXPECT_TRUE(action.property("CreateVarInINIifNotExists").toBool());
  EXPECT_EQ(action.property("SectionName").toString(), QStringLiteral("S"));
}

TEST(VariablesSaveLoadRegistrationTest, BothActionsWithTheirPagesAndIcons) {
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  const TOrvRegisteredAction* save = designer.ActionService().Find(&TOrvVariablesSaveAction::staticMetaObject);
  const TOrvRegisteredAction* load = designer.ActionService().Find(&TOrvVariablesLoadAction::staticMetaObject);
  // These are assertions that stop the test, because the lines below dereference both pointers.
  ASSERT_NE(save, nullptr);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(save->category, QStringLiteral("Variables"));
  EXPECT_EQ(load->image, QStringLiteral("LOADVARFROMINI"));
  EXPECT_EQ(designer.ActionService().FindByTypeId(QStringLiteral("action.variables.savetoini")),
            &TOrvVariablesSaveAction::staticMetaObject);
  // The order of the pages counts: the form shared by both actions comes first, then the options
  // page of the action itself.
  EXPECT_EQ(
      designer.ActionService().PropertyPages(&TOrvVariablesSaveAction::staticMetaObject),
      (QList<TOrvClass>{&TVariablesSaveLoadForm::staticMetaObject, &TVariablesSaveOptionsFrame::staticMetaObject}));
  EXPECT_EQ(
      designer.ActionService().PropertyPages(&TOrvVariablesLoadAction::staticMetaObject),
      (QList<TOrvClass>{&TVariablesSaveLoadForm::staticMetaObject, &TVariablesLoadOptionsFrame::staticMetaObject}));
  // An image that is not in the resources loads as a null QImage of size 0 x 0, so the size check
  // also proves that it exists.
  for (const char* image : {"SAVEVARTOINI", "LOADVARFROMINI"})
    EXPECT_EQ(QImage(QStringLiteral(":/OrvCommonActions/%1.png").arg(QLatin1String(image))).size(), QSize(16, 16));
}

}  // namespace
