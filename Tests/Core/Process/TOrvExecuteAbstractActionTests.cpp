/*
 * Drives a probe action through a test host against a fake command line tool and checks what the
 * execute base class does around a launch. The probe notes the hooks it overrides in one ordered
 * list and passes several of them on to the base. A test first sets the probe's fields or
 * properties, then calls host.Run, and then compares the list, the returned result or the recorded
 * log with what it expects. The later tests look at secrets, output logging and runs that are cut
 * short or not waited for.
 */
#include "Core/Sdk/TOrvExecuteAbstractAction.h"

#include "OrvProcessTestSupport.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }
std::string Join(const QStringList& list) { return Str(list.join(QStringLiteral("|"))); }

// Records the hooks in the order the base calls them.
class TProbeAction : public TOrvExecuteAbstractAction {
public:
  // Hooks with a value to show put it after a colon, such as "InterpretResult:2". The tests join
  // the entries with "|" before comparing.
  QStringList calls;
  QString executable = FakeTool();
  QString startDir;
  // May stay empty: GetCommandLine tests it before the call, and the program then gets no
  // arguments from the probe.
  std::function<void(ICommandLineBuilder&)> build;
  bool commandLineOk = true;

  bool BeforeGetCommandLine() override {
    Note("BeforeGetCommandLine");
    return true;
  }
  bool GetCommandLine(ICommandLineBuilder& builder) override {
    Note("GetCommandLine");
    if (build) build(builder);
    return commandLineOk;
  }
  bool AfterGetCommandLine() override {
    Note("AfterGetCommandLine");
    return true;
  }
  void BeforeExecute(ICommandLineBuilder&) override { Note("BeforeExecute"); }
  QString GetExecutable() override {
    Note("GetExecutable");
    return executable;
  }
  QString GetStartingDir(const QString&) override {
    Note("GetStartingDir");
    return startDir;
  }
  // Still goes on to the base, so that the probe does not change how a missing program is
  // reported. MissingProgramTest looks at the log as well as at this entry.
  void OnExeNotFound(const QString& exe) override {
    Note("OnExeNotFound:" + exe);
    TOrvExecuteAbstractAction::OnExeNotFound(exe);
  }
  void OnStdOutData(IProcess& process, const QString& line) override {
    Note("OnStdOutData:" + line);
    TOrvExecuteAbstractAction::OnStdOutData(process, line);
  }
  // The lines are joined with commas because "|" already separates the calls: lines a and b give
  // "OnProcessOutput:a,b".
  void OnProcessOutput(const QStringList& lines) override {
    Note("OnProcessOutput:" + lines.join(u','));
    TOrvExecuteAbstractAction::OnProcessOutput(lines);
  }
  // Returns the base's verdict unchanged, so the order table also shows that 0 leads to OnSuccess
  // and 2 to OnFailure.
  bool InterpretResult(quint32 exitCode) override {
    Note(QStringLiteral("InterpretResult:%1").arg(exitCode));
    return TOrvExecuteAbstractAction::InterpretResult(exitCode);
  }
  void OnSuccess(quint32) override { Note("OnSuccess"); }
  void OnFailure(quint32 exitCode) override {
    Note("OnFailure");
    TOrvExecuteAbstractAction::OnFailure(exitCode);
  }

  void Parameters(const QString& text) {
    // The text is captured by value because the lambda runs later, inside host.Run, when the
    // caller's string may be gone. The order table relies on "--out a --out b" reaching the tool
    // as separate arguments.
    build = [text](ICommandLineBuilder& b) { b.AddArgument(text, QString(), 0); };
  }

private:
  void Note(const QString& call) { calls << call; }
};

const char* const kPrepared =
    "BeforeGetCommandLine|GetCommandLine|AfterGetCommandLine|BeforeExecute|GetExecutable|GetStartingDir";

struct OrderCase {
  const char* name;
  bool live;
  const char* parameters;
  const char* after;  // the calls after the preparing hooks
  bool ok;
};

// With live capture OnProcessOutput is not called. Without it, the same two OnStdOutData calls are
// followed by one OnProcessOutput that holds both lines. The exit row prints nothing, so
// InterpretResult:2 comes straight after the preparing hooks.
const OrderCase kOrderCases[] = {
    {"live_lines_then_result", true, "--out a --out b", "OnStdOutData:a|OnStdOutData:b|InterpretResult:0|OnSuccess",
     true},
    {"captured_lines_after_the_run", false, "--out a --out b",
     "OnStdOutData:a|OnStdOutData:b|OnProcessOutput:a,b|InterpretResult:0|OnSuccess", true},
    {"non_zero_exit_fails", true, "--exit 2", "InterpretResult:2|OnFailure", false},
};

class OrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderTest, CallsTheHooksInRunOrder) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->SetLiveCapture(GetParam().live);
  action->Parameters(QString::fromUtf8(GetParam().parameters));
  EXPECT_EQ(host.Run(*action), GetParam().ok) << Str(host.Log().Dump());
  // Compares the whole list, so an extra, missing or swapped hook fails the test too.
  EXPECT_EQ(Join(action->calls), std::string(kPrepared) + "|" + GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, OrderTest, testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExecuteAbstractAction, FailedCommandLineRunsNothing) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->commandLineOk = false;
  EXPECT_FALSE(host.Run(*action));
  // A false from GetCommandLine ends the run there: not even AfterGetCommandLine or OnFailure is
  // called.
  EXPECT_EQ(Join(action->calls), "BeforeGetCommandLine|GetCommandLine");
}

struct MissingCase {
  const char* name;
  const char* executable;
  const char* message;
};

// A bare name, a path and an empty name each have a message of their own, so the log tells a
// failed PATH search from a file that does not exist.
const MissingCase kMissingCases[] = {
    {"not_on_path", "orv-no-such-tool",
     R"(Unable to execute "orv-no-such-tool": the program was not found on the PATH)"},
    {"missing_file", "/nonexistent/tool", R"(Unable to execute "/nonexistent/tool": the file does not exist)"},
    {"empty", "", "Unable to execute: no program was given"},
};

class MissingProgramTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingProgramTest, ReportsThroughOnExeNotFound) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->executable = QString::fromUtf8(GetParam().executable);
  EXPECT_FALSE(host.Run(*action));
  // Being the last entry, it also shows that neither InterpretResult nor OnFailure follows when
  // nothing could be started.
  EXPECT_EQ(action->calls.last(), QStringLiteral("OnExeNotFound:") + action->executable);
  EXPECT_TRUE(host.Log().Has(QString::fromUtf8(GetParam().message), stError)) << Str(host.Log().Dump());
}

INSTANTIATE_TEST_SUITE_P(Table, MissingProgramTest, testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExecuteAbstractAction, MissingStartingFolderFailsBeforeTheRun) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->startDir = QStringLiteral("/nonexistent/start");
  EXPECT_FALSE(host.Run(*action));
  // The folder is checked after the hook has returned it and before a launch, so no
  // InterpretResult entry follows.
  EXPECT_EQ(action->calls.last(), QStringLiteral("GetStartingDir"));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("Error: The specified starting directory does not exist: /nonexistent/start"), stError));
}

TEST(ExecuteAbstractAction, SecretReachesTheProgramButNeverTheLog) {
  TOrvTestHost host;
  TOrvTempTree tree;
  const QString dump = tree.Path(QStringLiteral("argv.txt"));
  auto action = host.Create<TProbeAction>();
  action->SetLogProcessParameters(true);
  action->startDir = tree.Path();
  action->build = [&](ICommandLineBuilder& b) {
    b.AddArgument(QStringLiteral("--dump"), dump, 4);
    b.AddArgument(QStringLiteral("--"), QString(), 2);
    b.AddSecretArgument(QStringLiteral("--password"), QStringLiteral("s3cret word"), 2);
  };
  ASSERT_TRUE(host.Run(*action)) << Str(host.Log().Dump());
  // mid(3) skips the lines before "--". The password stays on one line despite its blank, so it
  // reached the program as a single argument.
  EXPECT_EQ(Join(ReadLines(dump).mid(3)), "--|--password|s3cret word");
  // Searches for the first word alone, which would also catch a secret that was cut short or
  // quoted differently.
  EXPECT_FALSE(host.Log().Dump().contains(QStringLiteral("s3cret"))) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Starting Directory: ") + tree.Path(), stInformation));
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("Parameters: --dump \"%1\" -- --password [suppressed]").arg(dump), stInformation))
      << Str(host.Log().Dump());
  // LastCommandLine gives the masked text as well, not the one the program received.
  EXPECT_EQ(Str(action->LastCommandLine()), Str(QStringLiteral("--dump \"%1\" -- --password [suppressed]").arg(dump)));
}

TEST(ExecuteAbstractAction, OutputIsLoggedInAGroupWithStandardErrorAsErrors) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->SetLiveCapture(true);
  action->Parameters(QStringLiteral("--out o --err e"));
  ASSERT_TRUE(host.Run(*action));
  std::vector<TOrvRecordingLog::Line> lines = host.Log().Lines();
  // Returns the address of an element of lines, so that vector must stay unchanged while the
  // pointers are in use. The cast gives both returns the same type, which the lambda needs.
  const auto find = [&](const char* text) {
    for (const auto& l : lines)
      if (l.kind == TOrvRecordingLog::kMessage && l.text == QLatin1String(text)) return &l;
    return static_cast<const TOrvRecordingLog::Line*>(nullptr);
  };
  ASSERT_TRUE(find("o") && find("e")) << Str(host.Log().Dump());
  EXPECT_EQ(find("o")->tag, stInformation);
  EXPECT_EQ(find("e")->tag, stError);
  // Depth 1 puts the line inside a group, and the final depth of 0 shows that the group was closed
  // again.
  EXPECT_EQ(find("o")->depth, 1);
  EXPECT_EQ(host.Log().Depth(), 0);
}

TEST(ExecuteAbstractAction, WithoutCaptureNothingIsLoggedButLinesStillArrive) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->SetCaptureOutput(false);
  action->Parameters(QStringLiteral("--out quiet"));
  ASSERT_TRUE(host.Run(*action));
  // Switching capture off silences the log but not the hook, so a derived action can still read
  // the output.
  EXPECT_TRUE(action->calls.contains(QStringLiteral("OnStdOutData:quiet")));
  EXPECT_FALSE(host.Log().Messages().contains(QStringLiteral("quiet")));
}

// The action's own result says what happened; how the process group ended stays out of the build log.
TEST(ExecuteAbstractAction, TimeOutStopsTheRunQuietly) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  // Set by name through Qt: a misspelt name would just create a dynamic property, and the program
  // would sleep to its end.
  action->setProperty("EnableTimeout", true);
  action->setProperty("TimeoutLength", 1);
  action->Parameters(QStringLiteral("--sleep 30000"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(action->GetTimedOut());
  // A run ended by the stop signal reports 999 too, so GetTimedOut is what tells the two cases
  // apart.
  EXPECT_TRUE(action->calls.contains(QStringLiteral("InterpretResult:999")));
  EXPECT_TRUE(host.Log().Messages().filter(QStringLiteral("Time-out after")).isEmpty()) << Str(host.Log().Dump());
  EXPECT_TRUE(host.Log().Messages(stWarning).isEmpty()) << Str(host.Log().Dump());
}

TEST(ExecuteAbstractAction, StopSignalEndsTheRun) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->Parameters(QStringLiteral("--sleep 30000"));
  // host.Run blocks until the program ends, so the signal has to come from a second thread. The
  // delay gives the program time to start.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    host.Context().Stop().Signal();
  });
  // EXPECT rather than ASSERT, because leaving the test before join would destroy a joinable
  // thread, and that terminates the process.
  EXPECT_FALSE(host.Run(*action));
  stopper.join();
  EXPECT_FALSE(action->GetTimedOut());
  EXPECT_TRUE(action->calls.contains(QStringLiteral("InterpretResult:999")));
}

TEST(ExecuteAbstractAction, NotWaitingSucceedsWith259) {
  TOrvTestHost host;
  auto action = host.Create<TProbeAction>();
  action->SetWaitForCompletion(false);
  action->Parameters(QStringLiteral("--sleep 2000"));
  EXPECT_TRUE(host.Run(*action));
  // The program is still sleeping at this point, so 259 stands in for an exit code and counts as
  // success.
  EXPECT_TRUE(action->calls.contains(QStringLiteral("InterpretResult:259")));
  // Nobody waits for the sleeping program, so the test ends it here instead of leaving it behind.
  KillGroup(action->LastProcessId());
}

}  // namespace
