/*
 * Runs an action that holds a named mutex or a lock file, and checks its log lines, its refusals
 * and the moment the lock is let go. The fixture sends the mutex files to a temporary folder, and
 * a separate TOrvNamedLock plays the rival holder where a wait is needed. host.Run executes one
 * action alone, while TOrvProjectRunner also runs the child actions and ends the block, so release
 * is tested through the runner. The last test drives the dialog page, from action to controls and
 * back.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexAction.h"

#include "Core/Host/OrvProjectRunner.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexFrame.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

// A child that fails, or raises, while the lock is held.
class TFailingChild : public TOrvAction {
  Q_OBJECT
public:
  // Picks the way of failing: false makes Execute return false, true makes it throw before it can
  // return.
  bool raise = false;
  bool Execute() override {
    if (raise) throw EFailAction(QStringLiteral("child raised"));
    return false;
  }
};

class MutexAction : public testing::Test {
protected:
  // Must stay above mutexDir: members are initialised in declaration order, and mutexDir calls
  // dir.path(). The folder is likewise removed last.
  QTemporaryDir dir;
  TOrvScopedEnv mutexDir{"ORV_MUTEX_DIR", (dir.path() + "/mutexes").toUtf8()};
  TOrvTestHost host;

  // Mode has to be set here because a new action starts as a file lock.
  std::unique_ptr<TOrvMutexAction> Mutex(const QString& name) {
    auto a = host.Create<TOrvMutexAction>();
    a->setProperty("Mode", int(TOrvMutexAction::mmGlobalMutex));
    a->setProperty("MutexName", name);
    return a;
  }
  // Leaves Mode and CreateNewFile at their defaults, so the action locks a file and creates it
  // when absent.
  std::unique_ptr<TOrvMutexAction> FileLock(const QString& path) {
    auto a = host.Create<TOrvMutexAction>();
    a->setProperty("FileName", path);
    return a;
  }
};

TEST_F(MutexAction, DefaultsAndDescription) {
  TOrvMutexAction a;
  EXPECT_EQ(a.property("Mode").toInt(), int(TOrvMutexAction::mmFileLock));
  EXPECT_TRUE(a.property("CreateNewFile").toBool());
  EXPECT_TRUE(a.property("CreateNewMutex").toBool());
  EXPECT_TRUE(a.GetCanTimeout());
  EXPECT_TRUE(a.CanTerminate());
  EXPECT_EQ(a.GetFormattedDescription(), "Mutex/Lock File Action");
  a.setProperty("FileName", "/tmp/x.lock");
  EXPECT_EQ(a.GetFormattedDescription(), "Lock File [ /tmp/x.lock ]");
  // The description looks at the name belonging to the current mode. FileName is still set here,
  // yet the general text returns until MutexName is given.
  a.setProperty("Mode", int(TOrvMutexAction::mmGlobalMutex));
  EXPECT_EQ(a.GetFormattedDescription(), "Mutex/Lock File Action");
  a.setProperty("MutexName", "Build");
  EXPECT_EQ(a.GetFormattedDescription(), "Acquire Mutex [ Build ]");
}

TEST_F(MutexAction, WithoutChildrenTakesAndReleasesAtOnce) {
  auto a = Mutex("Solo");
  ASSERT_TRUE(host.Run(*a)) << host.Log().Dump().toStdString();
  EXPECT_FALSE(a->Holding());
  // The whole list is compared, so an added, dropped or reordered information line fails the test.
  EXPECT_EQ(host.Log().Messages(stInformation), QStringList({"Mutex action running...", "Accessing mutex Global\\Solo",
                                                             "Acquiring mutex lock...", "Mutex acquired..."}));
}

TEST_F(MutexAction, AHeldMutexTimesOutAtZeroMinutesAndAStopEndsTheWait) {
  TOrvNamedLock other;
  ASSERT_EQ(other.OpenMutex("Busy", true, nullptr), TOrvNamedLock::lrAcquired);
  ASSERT_EQ(other.TryAcquire(nullptr), TOrvNamedLock::lrAcquired);
  auto a = Mutex("Busy");
  a->setProperty("EnableTimeout", true);
  // With zero minutes the limit is reached at once, so the timeout path runs without a real wait.
  a->setProperty("TimeoutLength", 0u);
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Timed out after 0 minutes.", stError)) << host.Log().Dump().toStdString();

  // From here no timeout applies and the rival never lets go, so the stop signal is what ends the
  // wait.
  a->setProperty("EnableTimeout", false);
  QElapsedTimer clock;
  clock.start();
  // Run blocks this thread while it waits, so the stop has to come from another one.
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    host.Context().SignalStop();
  });
  EXPECT_FALSE(host.Run(*a));
  // The check before this is an EXPECT, not an ASSERT: leaving the test with the thread still
  // joinable would end the process.
  stopper.join();
  EXPECT_LT(clock.elapsed(), 3000);
  EXPECT_TRUE(host.Log().Has("Stopped.", stError));
  EXPECT_TRUE(host.Log().Has("Action Timed out.", stError));
  EXPECT_FALSE(a->Holding());
}

TEST_F(MutexAction, BadNamesAndMissingObjectsFailByName) {
  struct Row {
    const char* name;
    bool create;
    const char* message;
  };
  // The first two names are refused although creation is allowed. The third is well formed, but
  // the fresh folder holds no such mutex and creation is off.
  for (const Row& row : {Row{"a/b", true, "may not hold"}, Row{"..", true, "may not hold"},
                         Row{"Nobody", false, "Mutex object not found. Create new mutex option is disabled."}}) {
    auto a = Mutex(QString::fromLatin1(row.name));
    a->setProperty("CreateNewMutex", row.create);
    // Two rows expect the same message, so without clearing, the second could pass on the first
    // one's log line.
    host.Log().Clear();
    EXPECT_FALSE(host.Run(*a)) << row.name;
    EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(QLatin1String(row.message)))
        << host.Log().Dump().toStdString();
  }
  // The percent sign is escaped as well as the space, which keeps a name that already contains %20
  // apart from one with a space.
  EXPECT_EQ(TOrvNamedLock::MutexFile("a b%"), dir.path() + "/mutexes/a%20b%25.mutex");
}

TEST_F(MutexAction, LockFileRules) {
  auto a = FileLock(dir.path() + "/missing.lock");
  a->setProperty("CreateNewFile", false);
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("File not found and \"Create New File\" not enabled.", stError));
  // Creation is on by default here, but it covers the file only, not the folders above it.
  a = FileLock(dir.path() + "/no/such/folder/x.lock");
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains("does not exist"));

  TOrvNamedLock other;
  ASSERT_EQ(other.OpenFile(dir.path() + "/held.lock", true, nullptr), TOrvNamedLock::lrAcquired);
  ASSERT_EQ(other.TryAcquire(nullptr), TOrvNamedLock::lrAcquired);
  a = FileLock(dir.path() + "/held.lock");
  a->setProperty("EnableTimeout", true);
  EXPECT_FALSE(host.Run(*a));
  EXPECT_TRUE(host.Log().Has("Action Timed out.", stError));
  other.Release();

  a = FileLock(dir.path() + "/gone.lock");
  // There are no children, so the lock is released within the run and the file is gone when Run
  // returns.
  a->setProperty("DeleteOnUnlock", true);
  ASSERT_TRUE(host.Run(*a));
  EXPECT_FALSE(QFile::exists(dir.path() + "/gone.lock"));
}

// Leaving the block, a failing or raising child and the end of the run all let go.
TEST_F(MutexAction, TheRunReleasesHoweverTheBlockEnds) {
  for (int raise = 0; raise < 2; ++raise) {
    auto a = Mutex("Block");
    auto* child = new TFailingChild;
    child->raise = raise == 1;
    a->AddChildAction(child);
    TOrvProjectRunner runner(host.Context());
    EXPECT_FALSE(runner.Run({a.get()}));
    EXPECT_FALSE(a->Holding()) << raise;
  }
  auto ok = Mutex("Block");
  ok->AddChildAction(new TOrvAction);
  TOrvProjectRunner runner(host.Context());
  EXPECT_TRUE(runner.Run({ok.get()}));
  EXPECT_FALSE(ok->Holding());
  // A second holder in the same process is refused while the first holds.
  ASSERT_TRUE(host.Run(*ok));
  // Only the action itself was run. It has a child, so it keeps the lock for a block that nobody
  // ends here, until Reset.
  EXPECT_TRUE(ok->Holding());
  auto second = Mutex("Block");
  second->setProperty("EnableTimeout", true);
  EXPECT_FALSE(host.Run(*second));
  ok->Reset();
  EXPECT_FALSE(ok->Holding());
  EXPECT_TRUE(host.Run(*second));
}

TEST(MutexFrame, ModeRadiosEnableTheirControls) {
  TMutexActionFrame frame;
  EXPECT_EQ(frame.PageName(), "Lock/Mutex");
  // A fresh page starts on the mutex choice although a fresh action starts as a file lock, so
  // reading the action has to switch the radio.
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbMutex")->isChecked());
  TOrvMutexAction action;
  action.setProperty("FileName", "/tmp/a.lock");
  frame.ReadActionData(&action);
  EXPECT_TRUE(OrvFindControl<QRadioButton>(frame, "rbFile")->isChecked());
  EXPECT_TRUE(OrvFindControl<QLineEdit>(frame, "edtFile")->isEnabled());
  EXPECT_FALSE(OrvFindControl<QLineEdit>(frame, "edtMutex")->isEnabled());
  OrvFindControl<QRadioButton>(frame, "rbMutex")->setChecked(true);
  EXPECT_FALSE(OrvFindControl<QCheckBox>(frame, "chkDeleteFile")->isEnabled());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(frame, "chkCreateMutex")->isEnabled());
  OrvFindControl<QLineEdit>(frame, "edtMutex")->setText("M");
  TOrvMutexAction copy;
  frame.WriteActionData(&copy);
  EXPECT_EQ(copy.property("Mode").toInt(), int(TOrvMutexAction::mmGlobalMutex));
  EXPECT_EQ(copy.property("MutexName").toString(), "M");
  // The file name is written although the mutex is chosen, so switching modes does not lose the
  // other mode's settings.
  EXPECT_EQ(copy.property("FileName").toString(), "/tmp/a.lock");
}

}  // namespace

#include "OrvMutexActionTests.moc"
