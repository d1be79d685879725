/*
 * Checks the action that asks a process to close, from reading the id text to forcing an end after
 * a timeout. Parsing is tested on its own through StrToIntDef. The other tests share a fixture
 * holding the host, the action and a real shell process, whose traps either report the signal
 * received or ignore it. StartTarget has to come before Run, because it waits until the traps are
 * set and stores the process id in the variable that the action expands.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"

#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <climits>

namespace {

struct ParseRow {
  const char* name;
  const char* text;
  qint32 value;
};

using OrvTest::PrintTo;

class CloseProcessParse : public testing::TestWithParam<ParseRow> {};

TEST_P(CloseProcessParse, ReadsTheIdAsTheHostsIntegerParser) {
  // The fallback 99999999 lies outside the other expected values, so a result equal to it means
  // that the text was refused.
  EXPECT_EQ(TOrvCloseProcessAction::StrToIntDef(QLatin1String(GetParam().text), 99999999), GetParam().value);
}

// Leading blanks are accepted, trailing ones are not. Decimal text must fit a signed 32-bit
// integer, so 2147483648 falls back while -2147483648 is read. Hex may fill all 32 bits, which
// makes $FFFFFFFF come out as -1; $1FFFFFFFF needs 33 bits and falls back.
INSTANTIATE_TEST_SUITE_P(Texts, CloseProcessParse,
                         testing::Values(ParseRow{"Decimal", "1234", 1234}, ParseRow{"LeadingBlanks", "  42", 42},
                                         ParseRow{"TrailingBlank", "42 ", 99999999}, ParseRow{"DollarHex", "$1F", 31},
                                         ParseRow{"ZeroXHex", "0x10", 16}, ParseRow{"Negative", "-5", -5},
                                         ParseRow{"Word", "abc", 99999999}, ParseRow{"Empty", "", 99999999},
                                         ParseRow{"BeyondInteger", "2147483648", 99999999},
                                         ParseRow{"AllBitsHex", "$FFFFFFFF", -1},
                                         ParseRow{"MostNegative", "-2147483648", INT_MIN},
                                         ParseRow{"BlankAfterTheSign", "- 5", 99999999},
                                         ParseRow{"LeadingZeros", "0000000000000000000042", 42},
                                         ParseRow{"BeyondSixtyFourBits", "123456789012345678901234", 99999999},
                                         ParseRow{"HexBeyondThirtyTwoBits", "$1FFFFFFFF", 99999999}),
                         [](const testing::TestParamInfo<ParseRow>& info) { return std::string(info.param.name); });

// A shell that says which request reached it, or ignores them all.
const char* const kReportSignals =
    "trap 'echo HUP; exit 0' HUP; trap 'echo TERM; exit 0' TERM; echo ready; while :; do sleep 0.02; done";
// An empty trap makes the shell ignore both signals, so only a forced kill ends it.
const char* const kIgnoreSignals = "trap '' HUP TERM; echo ready; while :; do sleep 0.02; done";

class CloseProcessTest : public testing::Test {
protected:
  void SetUp() override { action = host.Create<TOrvCloseProcessAction>(); }
  // Runs after a failed assertion too, so a shell that loops forever does not outlive its test.
  void TearDown() override {
    if (target.state() != QProcess::NotRunning) {
      target.kill();
      target.waitForFinished(5000);
    }
  }

  // Starts the target and points the action at it through a variable.
  void StartTarget(const char* script) {
    target.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QLatin1String(script)});
    ASSERT_TRUE(target.waitForStarted(5000));
    // The script prints ready only after its traps are set. Sending a signal earlier could hit the
    // default handling and end the shell without a report.
    ASSERT_TRUE(target.waitForReadyRead(5000));
    // Drops the ready line so that a later read returns only the reported signal.
    target.readAll();
    host.SetVar(QStringLiteral("PID"), QString::number(target.processId()));
    action->setProperty("ProcessID", QStringLiteral("%PID%"));
  }
  QStringList Messages() const { return const_cast<TOrvTestHost&>(host).Log().Messages(); }
  std::string Dump() { return host.Log().Dump().toStdString(); }

  // Members are destroyed in reverse order, so the action goes before the host that created it.
  TOrvTestHost host;
  std::unique_ptr<TOrvCloseProcessAction> action;
  QProcess target;
};

TEST_F(CloseProcessTest, DefaultsAndLists) {
  EXPECT_EQ(action->property("TimeoutLimit").toInt(), 3);
  EXPECT_FALSE(action->property("Timeout").toBool());
  EXPECT_FALSE(action->property("SendWMClose").toBool());
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Quit Process [ PID:0 ]"));
  action->setProperty("SendWMClose", true);
  action->setProperty("ProcessIDInt", 1234);
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Close Process [ PID:1234 ]"));
  QStringList hidden;
  action->GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("ProcessIDInt")));
  QStringList alias;
  action->GetPropertyAlias(alias);
  // Cutting the list at the section header leaves out inherited entries, so this compares the
  // action's own part only.
  EXPECT_EQ(alias.mid(alias.indexOf(QStringLiteral("[Close Process]"))),
            (QStringList{"[Close Process]", "ProcessID=Process ID", "Timeout=Timeout", "TimeoutLimit=Timeout Limit",
                         "SendWMClose=Send Close"}));
  QStringList help;
  action->GetPropertyHelp(help);
  EXPECT_TRUE(
      help.contains(QStringLiteral("SendWMClose=Set this to send a WM_Close message, otherwise a WM_Quit will "
                                   "be sent")));
  EXPECT_EQ(action->GetActionKeywords(), QStringLiteral("Window"));
}

TEST_F(CloseProcessTest, NotANumberFails) {
  action->setProperty("ProcessID", QStringLiteral("notepad"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Invalid Process ID : 99999999"), stError)) << Dump();
  // The word could not be parsed, so the fallback number is what ends up in the property and in
  // the error. The run stops there, before the closing line is logged.
  EXPECT_EQ(action->property("ProcessIDInt").toUInt(), 99999999u);
  EXPECT_FALSE(host.Log().Has(QStringLiteral("Closing Process with ID 99999999"), stInformation));
}

struct NotFoundRow {
  const char* name;
  const char* id;
  const char* closing;
};

class CloseProcessNotFound : public CloseProcessTest, public testing::WithParamInterface<NotFoundRow> {};

// The full log has no sending line, so the run ended before any request. For 0 and negative ids
// this matters, since POSIX kill takes them as process groups and not as single processes.
TEST_P(CloseProcessNotFound, FailsWithoutTouchingAnything) {
  action->setProperty("ProcessID", QLatin1String(GetParam().id));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_EQ(Messages(), (QStringList{QLatin1String(GetParam().closing),
                                     "A window handle for the desired process ID could not be found."}))
      << Dump();
}

// The id is shown unsigned, so -5 becomes 4294967296 - 5 = 4294967291.
INSTANTIATE_TEST_SUITE_P(Ids, CloseProcessNotFound,
                         testing::Values(NotFoundRow{"Init", "1", "Closing Process with ID 1"},
                                         NotFoundRow{"Zero", "0", "Closing Process with ID 0"},
                                         NotFoundRow{"NegativeWrapsAround", "-5", "Closing Process with ID 4294967291"},
                                         NotFoundRow{"NoSuchProcess", "4194303", "Closing Process with ID 4194303"}),
                         [](const testing::TestParamInfo<NotFoundRow>& info) { return std::string(info.param.name); });

TEST_F(CloseProcessTest, RefusesToCloseTheBuildItself) {
  // The test's own id belongs to a live process, yet it has to be answered like one that was not
  // found; a signal sent here would hit the test run itself.
  action->setProperty("ProcessID", QString::number(QCoreApplication::applicationPid()));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("A window handle for the desired process ID could not be found."), stError));
}

struct RequestRow {
  const char* name;
  bool sendWMClose;
  const char* sending;
  const char* heard;
};

class CloseProcessRequest : public CloseProcessTest, public testing::WithParamInterface<RequestRow> {};

TEST_P(CloseProcessRequest, SendsTheRequestAndSucceedsWithoutWaiting) {
  StartTarget(kReportSignals);
  action->setProperty("SendWMClose", GetParam().sendWMClose);
  ASSERT_TRUE(host.Run(*action)) << Dump();
  EXPECT_EQ(Messages(), (QStringList{QStringLiteral("Closing Process with ID %1").arg(target.processId()),
                                     QLatin1String(GetParam().sending), "Success"}))
      << Dump();
  // Messages carries no tags, so the tag of the last line is checked separately.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Success"), stSuccess));
  EXPECT_EQ(action->property("ProcessIDInt").toUInt(), uint(target.processId()));
  // The action returns right after sending, so the test does the waiting before it reads what the
  // shell reported.
  ASSERT_TRUE(target.waitForFinished(5000));
  EXPECT_EQ(target.readAll().trimmed(), QByteArray(GetParam().heard));
}

// The log speaks of window messages while the shell receives signals: the quit request arrives as
// TERM and the close request as HUP.
INSTANTIATE_TEST_SUITE_P(Messages, CloseProcessRequest,
                         testing::Values(RequestRow{"Quit", false, "Sending main window a WM_QUIT message", "TERM"},
                                         RequestRow{"Close", true, "Sending main window a WM_CLOSE message", "HUP"}),
                         [](const testing::TestParamInfo<RequestRow>& info) { return std::string(info.param.name); });

TEST_F(CloseProcessTest, TimeoutZeroPollsOnceThenTerminates) {
  StartTarget(kIgnoreSignals);
  action->setProperty("Timeout", true);
  action->setProperty("TimeoutLimit", 0);
  QElapsedTimer timer;
  timer.start();
  ASSERT_TRUE(host.Run(*action)) << Dump();
  EXPECT_GE(timer.elapsed(), 100) << "one poll is waited for before terminating";
  // The first two messages, closing and sending, are skipped. Having to terminate the process
  // still counts as success.
  EXPECT_EQ(Messages().mid(2), (QStringList{"Timed out waiting for process to close. Terminating process.", "Success"}))
      << Dump();
  ASSERT_TRUE(target.waitForFinished(5000));
  // QProcess reports a death by signal as CrashExit, which proves that the shell was killed and
  // did not leave by itself.
  EXPECT_EQ(target.exitStatus(), QProcess::CrashExit);
}

TEST_F(CloseProcessTest, ProcessThatEndsInTimeIsNotTerminated) {
  StartTarget(kReportSignals);
  action->setProperty("Timeout", true);
  // The shell runs its trap only after the current short sleep ends, so the limit has to leave
  // some room for that.
  action->setProperty("TimeoutLimit", 5);
  ASSERT_TRUE(host.Run(*action)) << Dump();
  EXPECT_FALSE(Messages().contains(QStringLiteral("Timed out waiting for process to close. Terminating process.")))
      << Dump();
  ASSERT_TRUE(target.waitForFinished(5000));
  // The trap leaves through exit 0, so a normal exit shows that the request was enough and no kill
  // followed.
  EXPECT_EQ(target.exitStatus(), QProcess::NormalExit);
}

}  // namespace
