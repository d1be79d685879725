/*
 * Runs the COM class condition against a registry kept in a temporary folder, then drives its
 * settings page. The fixture points the user and machine stores into that folder through
 * environment variables, fills in one class whose server file exists and one whose file is gone,
 * and builds actions with Make. Tests run an action through the host, then look at its result, its
 * log and whether it lets its children run. The page test works on widgets alone and needs none of
 * that registry.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegistered.h"

#include "Core/Platform/OrvRegistryStore.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegisteredFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using S = TOrvRegistryStore;
const QString kClass = QStringLiteral("{12345678-9ABC-DEF0-1234-56789ABCDEF0}");
const QString kGone = QStringLiteral("{00000000-0000-0000-0000-00000000000A}");

class ComClass : public testing::Test {
protected:
  // Declaration order matters here: dir comes first because both environment values are built from
  // its path, and the variables are set before host and store are constructed. Destruction runs in
  // reverse, so the folder outlives everything that uses it.
  QTemporaryDir dir;
  TOrvScopedEnv user{"XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8()};
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", (dir.path() + "/machine").toUtf8()};
  TOrvTestHost host;
  S store;

  void SetUp() override {
    const QString server = dir.path() + "/server.so";
    // The server file stays empty, since its presence alone is enough for the class to count as
    // registered.
    QFile f(server);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    store.WriteValue(S::HKCR, S::vw32, "CLSID\\" + kClass + "\\InprocServer32", "", TOrvRegValue::String(server), true);
    // Together with the next entry this forms a two-step chain: Orv.Thing names Orv.Thing.1 as its
    // current version, and only Orv.Thing.1 leads to the class ID.
    store.WriteValue(S::HKCR, S::vw32, "Orv.Thing.1\\CLSID", "", TOrvRegValue::String(kClass), true);
    store.WriteValue(S::HKCR, S::vw32, "Orv.Thing\\CurVer", "", TOrvRegValue::String("Orv.Thing.1"), true);
    // Registered, but its server file is gone.
    store.WriteValue(S::HKCR, S::vw32, "CLSID\\" + kGone + "\\InprocServer32", "",
                     TOrvRegValue::String(dir.path() + "/missing.so"), true);
    store.WriteValue(S::HKCR, S::vw32, "Orv.Gone\\CLSID", "", TOrvRegValue::String(kGone), true);
  }

  // Sets only the ID property that matches useProgId; the other keeps its default.
  std::unique_ptr<TOrvIfCOMClassRegistered> Make(bool useProgId, const QString& id) {
    auto a = host.Create<TOrvIfCOMClassRegistered>();
    a->setProperty("UseProgID", useProgId);
    a->setProperty(useProgId ? "ProgID" : "CLSID", id);
    return a;
  }
};

struct Case {
  const char* name;
  bool useProgId;
  const char* id;
  bool invert;
  bool fail;
  bool ok;
  bool childrenRun;
  const char* logged;
};

class ComCases : public ComClass, public testing::WithParamInterface<Case> {};

TEST_P(ComCases, DecidesAndLogs) {
  const Case& c = GetParam();
  // Needed by the row that gives its ID as %PROGID%; its expected log text holds the expanded
  // name, Orv.Thing.
  host.SetVar("PROGID", QStringLiteral("Orv.Thing"));
  auto a = Make(c.useProgId, QString::fromLatin1(c.id));
  a->setProperty("Invert", c.invert);
  a->setProperty("FailIfNotRegistered", c.fail);
  EXPECT_EQ(host.Run(*a), c.ok) << host.Log().Dump().toStdString();
  EXPECT_TRUE(host.Log().Has(QString::fromLatin1(c.logged), stInformation)) << host.Log().Dump().toStdString();
  // Starts as naRunChildren, so a row that expects skipping passes only if the action changes it.
  TOrvNextAction next = naRunChildren;
  a->GetNextActionSource(nssAfterExecute, next);
  EXPECT_EQ(next, c.childrenRun ? naRunChildren : naSkipChildren);
  // Status 9 marks a run that succeeded but skips its children. MissingServerFile has fail and
  // childrenRun both false, which gives 9; UnknownProgId has fail set, so the run itself fails and
  // the status stays 0.
  EXPECT_EQ(a->ActionStatus(), (!c.fail && !c.childrenRun) ? 9 : 0);
  EXPECT_EQ(a->GetActionType(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ComCases,
    testing::Values(
        Case{"ProgIdThroughCurVer", true, "%PROGID%", false, false, true, true, "COM Class Orv.Thing is registered."},
        Case{"ClassIdGetsBraces", false, "12345678-9ABC-DEF0-1234-56789ABCDEF0", false, false, true, true,
             "COM Class {12345678-9ABC-DEF0-1234-56789ABCDEF0} is registered."},
        Case{"MissingServerFile", true, "Orv.Gone", false, false, true, false, "COM Class Orv.Gone is not registered."},
        Case{"UnknownProgId", true, "No.Such", false, true, false, false, "COM Class No.Such is not registered."},
        Case{"InvertedUnregisteredRunsChildren", true, "No.Such", true, true, true, true,
             "COM Class No.Such is not registered."},
        Case{"InvertedRegisteredFails", true, "Orv.Thing.1", true, true, false, false,
             "COM Class Orv.Thing.1 is registered."}),
    [](const auto& info) { return std::string(info.param.name); });

// The action looks in the 32-bit view here. An in-process server found only in the 64-bit view is
// not counted, while a local server in that same view is.
TEST_F(ComClass, TheOtherViewsInprocServerDoesNotCount) {
  store.DeleteKey(S::HKCR, S::vw32, "CLSID\\" + kClass);
  store.WriteValue(S::HKCR, S::vw64, "CLSID\\" + kClass + "\\InprocServer32", "",
                   TOrvRegValue::String(dir.path() + "/server.so"), true);
  auto a = Make(false, kClass);
  ASSERT_TRUE(host.Run(*a));
  EXPECT_FALSE(a->Registered());
  // The command line is quoted and carries an argument, so the path has to be separated from the
  // rest before the file can be found.
  store.WriteValue(S::HKCR, S::vw64, "CLSID\\" + kClass + "\\LocalServer32", "",
                   TOrvRegValue::String("\"" + dir.path() + "/server.so\" /automation"), true);
  ASSERT_TRUE(host.Run(*a));
  EXPECT_TRUE(a->Registered());
}

TEST_F(ComClass, MalformedIdsFail) {
  // The closing brace is missing. Unlike an ID with no braces at all, which gets them added, this
  // one is refused.
  auto a = Make(false, "{12345678-9ABC-DEF0-1234-56789ABCDEF0");
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Class ID {12345678-9ABC-DEF0-1234-56789ABCDEF0 is not a valid GUID.", stError));
  // An undefined variable gives a different message from a malformed GUID, and the two kinds of ID
  // each have their own.
  a = Make(false, "%UNDEFINED%");
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Class ID (GUID) is invalid.", stError));
  a = Make(true, "%UNDEFINED%");
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Programmatic ID is invalid.", stError));
}

TEST(ComClassFrame, TypingPicksTheRadioAndAnInvalidGuidWarnsLater) {
  TOrvIfCOMClassRegFrame frame;
  EXPECT_EQ(frame.PageName(), "COM Class");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbClassId")->isChecked());
  OrvFindControl<QLineEdit>(frame, "edtProgId")->setText("Word.Document");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbProgId")->isChecked());
  auto* classId = OrvFindControl<QLineEdit>(frame, "edtClassId");
  auto* warning = OrvFindControl<QLabel>(frame, "lblWarning");
  classId->setText("not-a-guid");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbClassId")->isChecked());
  EXPECT_TRUE(frame.WarningTimer().isActive());
  EXPECT_TRUE(warning->isHidden());
  // The warning is delayed by a timer. No event loop runs in the test, so after the sleep
  // processEvents has to deliver the timeout.
  QThread::msleep(550);
  QCoreApplication::processEvents();
  EXPECT_FALSE(warning->isHidden());
  // Text with a variable reference is not judged as a GUID, and the warning goes at once, without
  // waiting for the timer.
  classId->setText("%GUID%");
  EXPECT_TRUE(warning->isHidden());
  // Cuts off the first and last characters, the braces, to show that the page accepts the bare
  // form too.
  classId->setText(kClass.mid(1, kClass.size() - 2));
  EXPECT_TRUE(warning->isHidden());
  EXPECT_FALSE(frame.WarningTimer().isActive());

  auto* invert = OrvFindControl<QCheckBox>(frame, "chkInvert");
  invert->setChecked(true);
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkFail")->text(), "Action fails if COM class registered");
  TOrvIfCOMClassRegistered action;
  frame.WriteActionData(&action);
  // The class ID was typed last, so its radio button is the chosen one; the program ID text is
  // still written along with it.
  EXPECT_FALSE(action.property("UseProgID").toBool());
  EXPECT_EQ(action.property("ProgID").toString(), "Word.Document");
  EXPECT_TRUE(action.property("Invert").toBool());
  action.setProperty("Invert", false);
  action.setProperty("UseProgID", true);
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbProgId")->isChecked());
  EXPECT_EQ(OrvFindControl<QCheckBox>(frame, "chkFail")->text(), "Action fails if COM class not registered");
}

}  // namespace
