/*
 * Runs real child processes through TProcess and checks what comes back: lines, decoded text, exit
 * codes, start errors and stop reports. Most tests start a fake tool whose parameters act as a
 * small script, carried out in order, for writing, sleeping, spawning a child or exiting. Output
 * reaches a callback line by line, while arguments and process ids come back through files the
 * tool writes. Timing checks leave wide gaps between the expected duration and the limit, and
 * process checks rely on /proc and signals.
 */
#include "Core/Sdk/OrvProcess.h"

#include "Core/Sdk/OrvCommandLine.h"
#include "OrvProcessTestSupport.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using OrvTest::PrintTo;

using Clock = std::chrono::steady_clock;

std::string Str(const QString& s) { return s.toStdString(); }
std::string Join(const QStringList& list) { return Str(list.join(QStringLiteral("|"))); }

qint64 ElapsedMs(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The process gets a plain pointer to the callback, so callers declare the callback first and it
// outlives the process. Null is allowed for runs whose output does not matter.
std::unique_ptr<IProcess> FakeProcess(const QString& parameters, IStdIOCallback* callback) {
  auto process = TProcess::NewProcess();
  process->SetExecutable(FakeTool());
  process->SetParameters(parameters);
  process->SetOutputCallback(callback);
  return process;
}

// --- lines ---------------------------------------------------------------------------

struct LineCase {
  const char* name;
  const char* parameters;
  const char* expected;  // standard output lines joined with "|"
};

// A CR followed by LF is one break, even when the LF arrives 100 ms later; treating the halves
// apart would give a||b. In a\r\r\n the first CR ends "a" and the CR LF pair ends an empty line,
// hence "a|". Text without a break is held until the break or the end of the output comes.
const LineCase kLineCases[] = {
    {"lf", R"(--raw a\nb\n)", "a|b"},
    {"cr_lf", R"(--raw a\r\nb\r\n)", "a|b"},
    {"cr", R"(--raw a\rb\r)", "a|b"},
    {"empty_lines_kept", R"(--raw a\n\nb\n)", "a||b"},
    {"cr_then_cr_lf", R"(--raw a\r\r\n)", "a|"},
    {"last_line_without_break", R"(--raw a\nb)", "a|b"},
    {"cr_lf_split_between_writes", R"(--raw a\r --sleep 100 --raw \nb)", "a|b"},
    {"line_split_between_writes", R"(--raw par --sleep 100 --raw tial\n)", "partial"},
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, OneCallPerLineWithoutItsBreak) {
  TRecordingCallback output;
  auto process = FakeProcess(QString::fromUtf8(GetParam().parameters), &output);
  EXPECT_EQ(process->ExecuteProcess(), 0u);
  EXPECT_EQ(Join(output.out), GetParam().expected);
  EXPECT_TRUE(output.err.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, LineTest, testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- decoding --------------------------------------------------------------------------

struct DecodeCase {
  const char* name;
  int codePage;
  const char* parameters;
  const char16_t* expected;
};

// The bytes end without a line break, so each row also relies on the last open line being
// delivered. In the split row c3 arrives alone and a9 follows 100 ms later; decoding each read by
// itself would give two bad characters instead of one é. A byte that is invalid in UTF-8 becomes
// U+FFFD and its neighbours survive.
const DecodeCase kDecodeCases[] = {
    {"utf8", kOrvCodePageUtf8, "--bytes c3a9", u"\u00e9"},
    {"oem_is_ibm437", kOrvCodePageOem, "--bytes 82", u"\u00e9"},
    {"ansi_is_windows1252", kOrvCodePageAnsi, "--bytes e9809f", u"\u00e9\u20ac\u0178"},
    {"other_code_page", 1251, "--bytes e0", u"\u0430"},
    {"utf16", 1200, "--bytes 41004200", u"AB"},
    {"character_split_between_writes", kOrvCodePageUtf8, "--bytes c3 --sleep 100 --bytes a9", u"\u00e9"},
    {"invalid_utf8_replaced", kOrvCodePageUtf8, "--bytes 61ff62", u"a\ufffdb"},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {
protected:
  // The oem and ansi rows expect the built-in mapping, so settings from the environment the tests
  // run in must not reach them.
  const TOrvScopedEnv oem{"ORV_OEM_CODEPAGE", std::nullopt};
  const TOrvScopedEnv ansi{"ORV_ANSI_CODEPAGE", std::nullopt};
};

TEST_P(DecodeTest, DecodesByCodePage) {
  TRecordingCallback output;
  auto process = FakeProcess(QString::fromUtf8(GetParam().parameters), &output);
  process->SetOutputCodePage(GetParam().codePage);
  process->ExecuteProcess();
  ASSERT_EQ(output.out.size(), 1);
  EXPECT_EQ(output.out.first(), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageEncoding, SettingsReplaceTheAnsiAndOemMapping) {
  {
    const TOrvScopedEnv oem("ORV_OEM_CODEPAGE", QByteArray("65001"));
    const TOrvScopedEnv ansi("ORV_ANSI_CODEPAGE", QByteArray("ISO-8859-15"));
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageOem), "UTF-8");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageAnsi), "ISO-8859-15");
    // Changing the variable between two calls also shows that it is read on each call and not
    // remembered. A name no decoder knows falls back to the built-in IBM437 instead of failing.
    qputenv("ORV_OEM_CODEPAGE", "no-such-encoding");
    EXPECT_EQ(OrvCodePageEncoding(kOrvCodePageOem), "IBM437");
  }
  EXPECT_TRUE(OrvCodePageEncoding(123456).isEmpty());
}

// --- arguments, folders and streams ----------------------------------------------------

TEST(Process, ArgumentsAddedWholeArriveAsTheProgramsOwn) {
  TOrvTempTree tree;
  // No value may hold a line break, since the dump has one argument per line. The last value would
  // change if a shell stood in between; it must arrive unexpanded.
  const QStringList values = {QStringLiteral("plain"),
                              QStringLiteral("with blank"),
                              QStringLiteral(R"(say "hi")"),
                              QStringLiteral(R"(trailing\)"),
                              QStringLiteral(R"(\\server\share dir\)"),
                              QStringLiteral("$HOME `id` ;|&")};
  TCommandLine builder;
  builder.AddArgument(QStringLiteral("--dump"), tree.Path(QStringLiteral("argv.txt")), 4);
  builder.AddArgument(QStringLiteral("--"), QString(), 2);
  for (const QString& v : values) builder.AddArgument(QString(), v, 2);
  builder.AddArgument(QString(), QString(), 4);  // an empty argument still arrives
  auto process = FakeProcess(builder.GetCommandLineText(), nullptr);
  ASSERT_EQ(process->ExecuteProcess(), 0u);
  const QStringList dump = ReadLines(tree.Path(QStringLiteral("argv.txt")));
  // One line for the working folder, three for --dump, its path and --, then the six values and
  // the empty argument: 11 in all. The values thus begin at index 4.
  ASSERT_EQ(dump.size(), 1 + 3 + values.size() + 1);
  EXPECT_EQ(Join(dump.mid(4)), Join(values + QStringList{QString()}));
}

TEST(Process, RunsInTheWorkingFolderAndFindsRelativeProgramsThere) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("work/"));
  QFile::copy(FakeTool(), tree.Path(QStringLiteral("work/tool")));
  QFile::setPermissions(tree.Path(QStringLiteral("work/tool")), QFile::ReadOwner | QFile::ExeOwner);
  auto process = TProcess::NewProcess();
  // The relative path must be resolved against the working folder set below, not against the
  // folder of the test program. The same holds for here.txt, which the tool itself opens.
  process->SetExecutable(QStringLiteral("./tool"));
  process->SetWorkingDirectory(tree.Path(QStringLiteral("work")));
  process->SetParameters(QStringLiteral("--dump here.txt"));
  ASSERT_EQ(process->ExecuteProcess(), 0u);
  const QStringList dump = ReadLines(tree.Path(QStringLiteral("work/here.txt")));
  ASSERT_FALSE(dump.isEmpty());
  // Canonical paths are compared because the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(Str(QDir(dump.first()).canonicalPath()), Str(QDir(tree.Path(QStringLiteral("work"))).canonicalPath()));
}

TEST(Process, StandardErrorApartOrJoined) {
  const QString parameters = QStringLiteral("--out o1 --err e1 --out o2 --err e2");
  TRecordingCallback apart;
  FakeProcess(parameters, &apart)->ExecuteProcess();
  EXPECT_EQ(Join(apart.out), "o1|o2");
  EXPECT_EQ(Join(apart.err), "e1|e2");

  TRecordingCallback joined;
  auto process = FakeProcess(parameters, &joined);
  // Joined, the order across both streams is checked too; apart, only the order within each stream
  // is.
  process->SetRedirectStdErr(true);
  process->ExecuteProcess();
  EXPECT_EQ(Join(joined.out), "o1|e1|o2|e2");
  EXPECT_TRUE(joined.err.isEmpty());
}

TEST(Process, ReturnsTheExitCode) {
  // An exit status holds eight bits here, so 255 is the largest code a program can return.
  for (int code : {0, 1, 3, 255})
    EXPECT_EQ(FakeProcess(QStringLiteral("--exit %1").arg(code), nullptr)->ExecuteProcess(),
              static_cast<quint32>(code));
}

TEST(Process, CaptureCollectsBothStreams) {
  QStringList lines;
  auto process = FakeProcess(QStringLiteral("--out a --err b --raw c"), nullptr);
  process->SetRedirectStdErr(true);
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  EXPECT_EQ(Join(lines), "a|b|c");
}

TEST(Process, ReadsStandardInputFromTheInputFile) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("in.txt"), "first\nsecond\n");
  TRecordingCallback output;
  auto process = FakeProcess(QStringLiteral("--cat"), &output);
  process->SetInputFile(tree.Path(QStringLiteral("in.txt")));
  process->ExecuteProcess();
  EXPECT_EQ(Join(output.out), "first|second");
}

struct StartFailureCase {
  const char* name;
  const char* executable;
  const char* workingDir;
  const char* inputFile;
  const char* message;  // part of the error
};

// Each row breaks one thing only: the folder and input file rows name a program that does exist.
// Empty strings still go through the setters and must count as not set. /etc/passwd exists but has
// no execute permission, so there the message carries the system's reason instead of the path.
const StartFailureCase kStartFailures[] = {
    {"program_not_on_path", "orv-no-such-program", "", "", "orv-no-such-program"},
    {"program_path_missing", "/nonexistent/tool", "", "", "/nonexistent/tool"},
    {"working_folder_missing", ORV_FAKE_TOOL, "/nonexistent/folder", "", "/nonexistent/folder"},
    {"input_file_missing", ORV_FAKE_TOOL, "", "/nonexistent/in.txt", "/nonexistent/in.txt"},
    {"not_executable", "/etc/passwd", "", "", "Permission denied"},
};

class StartFailureTest : public testing::TestWithParam<StartFailureCase> {};

TEST_P(StartFailureTest, RaisesNamingTheCause) {
  const StartFailureCase& c = GetParam();
  auto process = TProcess::NewProcess();
  process->SetExecutable(QString::fromUtf8(c.executable));
  process->SetWorkingDirectory(QString::fromUtf8(c.workingDir));
  process->SetInputFile(QString::fromUtf8(c.inputFile));
  try {
    process->ExecuteProcess();
    // Without this, a start that raises nothing would pass unnoticed.
    FAIL() << "started";
  } catch (const EProcessError& e) {
    EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << Str(e.Message());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, StartFailureTest, testing::ValuesIn(kStartFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// --- ending ------------------------------------------------------------------------------

TEST(Process, TimeOutEndsTheWholeGroup) {
  TOrvTempTree tree;
  const QString pidFile = tree.Path(QStringLiteral("sleeper.pid"));
  auto process = FakeProcess(QStringLiteral("--spawn-sleeper 30000 %1 --sleep 30000").arg(pidFile), nullptr);
  process->SetTimeout(300);
  process->SetTimeoutEnabled(true);
  const auto start = Clock::now();
  EXPECT_EQ(process->ExecuteProcess(), kOrvExitStopped);
  EXPECT_LT(ElapsedMs(start), 5000);
  EXPECT_TRUE(process->ProcessTimedOut());
  EXPECT_FALSE(process->ProcessStopped());
  EXPECT_TRUE(process->StopReport().contains(QStringLiteral("ended after SIGTERM"))) << Str(process->StopReport());
  const qint64 sleeper = ReadPid(pidFile);
  // ReadPid returns 0 when the file is missing, and /proc has no process 0, so the check below
  // would pass without a sleeper ever having run.
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(WaitUntilGone(sleeper)) << "a child of the program outlived the stop";
}

TEST(Process, DisabledTimeOutDoesNotStop) {
  auto process = FakeProcess(QStringLiteral("--sleep 300 --exit 4"), nullptr);
  process->SetTimeout(50);
  process->SetTimeoutEnabled(false);
  // Exit code 4 comes after 300 ms of sleep, far past the 50 ms limit, so it proves the program
  // reached its own end.
  EXPECT_EQ(process->ExecuteProcess(), 4u);
  EXPECT_FALSE(process->ProcessTimedOut());
}

TEST(Process, AbortEventStopsTheRun) {
  std::atomic<bool> abort{false};
  auto process = FakeProcess(QStringLiteral("--sleep 30000"), nullptr);
  process->SetAbortEvent(&abort);
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    abort = true;
  });
  const auto start = Clock::now();
  EXPECT_EQ(process->ExecuteProcess(), kOrvExitStopped);
  // Must be reached on every path after the thread starts: a std::thread destroyed unjoined ends
  // the whole test program. That is why the check before it is an EXPECT and not an ASSERT, which
  // would return early.
  stopper.join();
  EXPECT_LT(ElapsedMs(start), 5000);
  EXPECT_TRUE(process->ProcessStopped());
  EXPECT_FALSE(process->ProcessTimedOut());
  EXPECT_TRUE(process->StopReport().startsWith(QStringLiteral("Stopped by the user"))) << Str(process->StopReport());
}

TEST(Process, ProgramIgnoringSigtermIsKilled) {
  auto process = FakeProcess(QStringLiteral("--ignore-term --sleep 30000"), nullptr);
  process->SetTimeout(200);
  process->SetTimeoutEnabled(true);
  // The stop first sends SIGTERM, which the tool ignores, and turns to SIGKILL when this period is
  // over: about 200 + 300 ms in all, well below the limit of 5000.
  process->SetStopGracePeriod(300);
  const auto start = Clock::now();
  EXPECT_EQ(process->ExecuteProcess(), kOrvExitStopped);
  EXPECT_LT(ElapsedMs(start), 5000);
  EXPECT_TRUE(process->StopReport().contains(QStringLiteral("SIGKILL"))) << Str(process->StopReport());
}

// Output written while the runner is busy with the other stream, just before
// the program ends, is still read after the end is seen.
class TSlowErrCallback : public TRecordingCallback {
public:
  void OnStdErrData(IProcess& process, const QString& line) override {
    TRecordingCallback::OnStdErrData(process, line);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
};

TEST(Process, OutputWrittenJustBeforeTheEndIsNotLost) {
  TSlowErrCallback output;
  // The callback for "e" blocks for 400 ms, while the tool writes "last" and exits after about
  // 100. When the runner reads on, the program has already ended and its last line still waits in
  // the pipe.
  auto process = FakeProcess(QStringLiteral("--err e --sleep 100 --out last --exit 0"), &output);
  EXPECT_EQ(process->ExecuteProcess(), 0u);
  EXPECT_EQ(Join(output.err), "e");
  EXPECT_EQ(Join(output.out), "last");
}

TEST(Process, ChildHoldingTheOutputOpenDoesNotKeepTheRunWaiting) {
  TOrvTempTree tree;
  const QString pidFile = tree.Path(QStringLiteral("sleeper.pid"));
  TRecordingCallback output;
  // The sleeper inherits the output pipe, which reports its end only once the last holder closes
  // it, here after 20 seconds. The run must therefore finish on the end of the program itself, yet
  // still deliver "done".
  auto process = FakeProcess(QStringLiteral("--spawn-sleeper 20000 %1 --out done --exit 2").arg(pidFile), &output);
  const auto start = Clock::now();
  EXPECT_EQ(process->ExecuteProcess(), 2u);
  EXPECT_LT(ElapsedMs(start), 3000);
  EXPECT_EQ(Join(output.out), "done");
  // The program is gone, but its id still names the process group the sleeper belongs to.
  KillGroup(process->ProcessId());
}

TEST(Process, NotWaitingReturns259AndLeavesTheProgramRunning) {
  auto process = FakeProcess(QStringLiteral("--sleep 3000"), nullptr);
  process->SetWaitForCompletion(false);
  const auto start = Clock::now();
  EXPECT_EQ(process->ExecuteProcess(), kOrvExitNotWaited);
  EXPECT_LT(ElapsedMs(start), 1000);
  ASSERT_GT(process->ProcessId(), 0);
  EXPECT_FALSE(ProcessIsGone(process->ProcessId()));
  // Nobody waited for the program, so the test must end it itself.
  KillGroup(process->ProcessId());
}

// --- volume ------------------------------------------------------------------------------

qint64 PeakMemoryKb() {
  // VmHWM is the highest resident memory so far, in kB: from "VmHWM:    5120 kB" the code cuts the
  // label and takes 5120. The figure never falls, so a difference of two readings shows only
  // growth beyond the earlier peak.
  for (const QString& line : ReadLines(QStringLiteral("/proc/self/status")))
    if (line.startsWith(QStringLiteral("VmHWM:"))) return line.mid(6).trimmed().split(u' ').first().toLongLong();
  return 0;
}

// Keeps a count and the last line only. TRecordingCallback would store every line and use up the
// memory bound by itself.
class TCountingCallback : public IStdIOCallback {
public:
  bool RequiresSync() override { return false; }
  void OnStdOutData(IProcess&, const QString& line) override {
    ++count;
    last = line;
  }
  void OnStdErrData(IProcess&, const QString&) override {}
  qint64 count = 0;
  QString last;
};

TEST(Process, MillionLinesStreamInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's own bookkeeping outgrows the bound";
#endif
  TCountingCallback output;
  auto process = FakeProcess(QStringLiteral("--lines 1000000"), &output);
  // Taken before the run so that only growth during it counts; the limit of 32 * 1024 is in kB
  // like the reading, thus 32 MB.
  const qint64 before = PeakMemoryKb();
  EXPECT_EQ(process->ExecuteProcess(), 0u);
  EXPECT_EQ(output.count, 1000000);
  EXPECT_EQ(Str(output.last), "line 1000000");
  // The whole output would take some 80 MB held as lines.
  EXPECT_LT(PeakMemoryKb() - before, 32 * 1024);
}

}  // namespace
