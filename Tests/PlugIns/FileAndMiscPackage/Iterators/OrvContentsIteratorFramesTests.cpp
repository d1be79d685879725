// The pages of the File Contents Iterator and the Ini File Iterator, and their registration.
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvScripting.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorFrame.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorFrame.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

// The tests pass this function's address to RegisterPackage, so the signature and the C linkage
// must match the package's definition.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Shortens the lookup of a control by its object name, so renaming a control on a page breaks the
// tests that name it.
template <class T>
T* Find(const QWidget& page, const char* name) {
  return OrvFindControl<T>(page, name);
}

// Follows one value through the page: from the action into the controls, changed there, and back
// into the action only on write.
TEST(ReadTextFileIteratorFrameTest, ReadsWritesAndBrowsesForTextFiles) {
  TOrvTestHost host;
  // The variables must exist before the page reads the action, because the combo can only show
  // names from its list.
  host.SetVar("Line", QString());
  host.SetVar("Other", QString());
  auto action = host.Create<TReadTextFileIterator>();
  action->setProperty("VariableName", QStringLiteral("Line"));
  action->setProperty("TextFileName", QStringLiteral("/a.txt"));
  TOrvFakeUIServices ui;
  TReadTextFileIteratorFrame frame;
  // Attached before any click, so the browse button gets its answer from the fake services and no
  // real dialog opens.
  ui.Attach(&frame);
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
  frame.ReadActionData(action.get());
  EXPECT_EQ(Find<TVariableCombo>(frame, "cbVariable")->VariableName(), QStringLiteral("Line"));
  EXPECT_EQ(Find<QLineEdit>(frame, "edtFile")->text(), QStringLiteral("/a.txt"));
  // The path the fake dialog will return for the next browse click.
  ui.choice = QStringLiteral("/b.txt");
  Find<QToolButton>(frame, "btnFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Text files (*.txt)|*.txt|All Files|*.*"));
  Find<TVariableCombo>(frame, "cbVariable")->SetVariableName(QStringLiteral("Other"));
  // By now both controls hold new values, but the action must still have its old file name.
  EXPECT_EQ(action->property("TextFileName").toString(), QStringLiteral("/a.txt")) << "nothing before write";
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("TextFileName").toString(), QStringLiteral("/b.txt"));
  EXPECT_EQ(action->OrvVariable(), QStringLiteral("Other"));
}

// A new action starts in sections mode; the test switches the page to values mode and checks that
// the new mode and its fields are stored.
TEST(IniFileIteratorFrameTest, ModeEnablesItsOwnControlsAndRoundTrips) {
  TOrvTestHost host;
  for (const char* v : {"S", "N", "V"}) host.SetVar(QLatin1String(v), QString());
  auto action = host.Create<TIniFileIterator>();
  action->setProperty("IniFilename", QStringLiteral("/x.ini"));
  action->setProperty("SectionsVar", QStringLiteral("S"));
  TOrvFakeUIServices ui;
  TIniFileIteratorFrame frame;
  ui.Attach(&frame);
  frame.ReadActionData(action.get());
  EXPECT_TRUE(Find<QRadioButton>(frame, "rbSections")->isChecked());
  EXPECT_TRUE(Find<TVariableCombo>(frame, "cbSectVar")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(frame, "edtSection")->isEnabled());

  // A real click, so the page's own handling of the mode change has to run and swap the enabled
  // controls.
  Find<QRadioButton>(frame, "rbValues")->click();
  EXPECT_FALSE(Find<TVariableCombo>(frame, "cbSectVar")->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(frame, "edtSection")->isEnabled());
  Find<QLineEdit>(frame, "edtSection")->setText(QStringLiteral("Main"));
  Find<TVariableCombo>(frame, "cbVarForName")->SetVariableName(QStringLiteral("N"));
  Find<TVariableCombo>(frame, "cbVarForValue")->SetVariableName(QStringLiteral("V"));
  ui.choice = QStringLiteral("/y.ini");
  Find<QToolButton>(frame, "btnIni")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Ini File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Configuration Files(*.ini)|*.ini|All Files|*.*"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral("*.ini"));
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("IteratorMode").toInt(), TIniFileIterator::iiValues);
  EXPECT_EQ(action->property("SectionName").toString(), QStringLiteral("Main"));
  EXPECT_EQ(action->property("NameVariable").toString(), QStringLiteral("N"));
  EXPECT_EQ(action->property("ValueVariable").toString(), QStringLiteral("V"));
  EXPECT_EQ(action->property("IniFilename").toString(), QStringLiteral("/y.ini"));
}

// Registers the package in a designer host and checks both iterators against the same list of
// facts.
TEST(ContentsIteratorRegistrationTest, RegisteredWithPageResetAndIcon) {
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  struct Row {
    const QMetaObject* action;
    const QMetaObject* page;
    const char* typeId;
    const char* image;
  };
  for (const Row& row : {Row{&TReadTextFileIterator::staticMetaObject, &TReadTextFileIteratorFrame::staticMetaObject,
                             "action.textfile.iterator", "READTEXTFILEITERATOR"},
                         Row{&TIniFileIterator::staticMetaObject, &TIniFileIteratorFrame::staticMetaObject,
                             "action.inifile.iterator", "INIFILEITERATOR"}}) {
    const TOrvRegisteredAction* registered = designer.ActionService().Find(row.action);
    ASSERT_NE(registered, nullptr) << row.typeId;
    EXPECT_EQ(registered->category, QStringLiteral("Iterators"));
    EXPECT_EQ(registered->image, QLatin1String(row.image));
    EXPECT_EQ(designer.ActionService().FindByTypeId(QLatin1String(row.typeId)), row.action);
    EXPECT_EQ(designer.ActionService().PropertyPages(row.action), QList<TOrvClass>{row.page});
    // The service lists the methods of all actions together, so the entry has to match both the
    // class and the name.
    bool reset = false;
    for (const TOrvScriptMethod& m : designer.CoreScriptingService().Methods())
      reset = reset || (m.actionClass == row.action && m.method == QLatin1String("Reset"));
    EXPECT_TRUE(reset) << row.typeId;
    // A missing resource loads as a null image of size 0x0, so the size check also proves that the
    // icon is built in.
    EXPECT_EQ(QImage(QStringLiteral(":/OrvCommonActions/%1.png").arg(QLatin1String(row.image))).size(), QSize(16, 16));
  }
}

// Starts a real loop, then ends it from a script, which needs the package's registration and the
// scripting service together.
TEST(ContentsIteratorRegistrationTest, ResetIsCallableFromAScriptAndEndsTheLoop) {
  TOrvTestHost host;
  host.Host().RegisterPackage(&OrvRegister);
  // The service is reached through a global pointer, which is aimed at this host's service before
  // the script runs.
  SetOrvScriptingService(&host.Host().CoreScriptingService());
  TOrvTempTree tree;
  // Two lines, so after one run the loop still has a line to go and only the reset can have ended
  // it.
  tree.Add("in.txt", "1\n2\n");
  auto iterator = host.Create<TReadTextFileIterator>();
  iterator->setProperty("VariableName", QStringLiteral("L"));
  iterator->setProperty("TextFileName", tree.Path("in.txt"));
  ASSERT_TRUE(host.Run(*iterator));
  ASSERT_TRUE(iterator->IsLooping());
  TOrvScript& script = iterator->AddScript(QStringLiteral("OnProbe"));
  script.SetText(QStringLiteral("Action.Reset();"));
  const bool ok = iterator->ExecuteScript(QStringLiteral("OnProbe"));
  // Cleared before the assertion on ok, because a failed ASSERT returns at once and the service
  // goes away with this test's host.
  SetOrvScriptingService(nullptr);
  ASSERT_TRUE(ok) << host.Log().Dump().toStdString();
  EXPECT_FALSE(iterator->IsLooping());
  EXPECT_EQ(iterator->GetCurrentIteration(), 0);
}

}  // namespace
