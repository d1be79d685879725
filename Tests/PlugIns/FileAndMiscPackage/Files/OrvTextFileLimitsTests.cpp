/*
 * Runs several actions that read text files, plus the reader under them, against input that could
 * hang or flood a run. Each small function builds one action with just enough properties to make
 * it read a given path, and a table turns these functions into test parameters, so one fixture and
 * two test bodies serve them all. The bodies look at the run's result and the error log. The last
 * test leaves the actions out and drives the reader directly under nested stop scopes.
 */
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvIniFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvTextFind.h"
#include "PlugIns/FileAndMiscPackage/RegistryIni/OrvIniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using OrvTest::PrintTo;

// Runs the action that reads `path`; the result and the log tell the rest.
using TRunReader = std::function<bool(TOrvTestHost&, const QString& path)>;

// A row with a null stopMessage is held to the common "was stopped" text with the path in it.
struct TReaderRow {
  const char* name;
  TRunReader run;
  const char* stopMessage = nullptr;  // when the action reports a stop in words of its own
};

bool RunReadTextFile(TOrvTestHost& host, const QString& path) {
  auto action = host.Create<TOrvReadTextFileAction>();
  action->setProperty("FileName", path);
  action->setProperty("OrvVariable", "Out");
  action->setProperty("PutContentsInVar", true);
  return host.Run(*action);
}

// Section S and key k are the ones the stop test writes to small.txt, so that file is valid input
// for this action and only the stop can fail it.
bool RunReadIniFile(TOrvTestHost& host, const QString& path) {
  auto action = host.Create<TReadIniFileAction>();
  action->setProperty("IniFile", path);
  action->setProperty("Section", "S");
  action->setProperty("ValueName", "k");
  action->setProperty("VariableName", "Out");
  return host.Run(*action);
}

bool RunIniIterator(TOrvTestHost& host, const QString& path) {
  auto iterator = host.Create<TIniFileIterator>();
  iterator->setProperty("IniFilename", path);
  iterator->setProperty("SectionsVar", "Out");
  return host.Run(*iterator);
}

bool RunContentsIterator(TOrvTestHost& host, const QString& path) {
  auto iterator = host.Create<TReadTextFileIterator>();
  iterator->setProperty("TextFileName", path);
  iterator->setProperty("VariableName", "Out");
  return host.Run(*iterator);
}

bool RunTextFind(TOrvTestHost& host, const QString& path) {
  auto action = host.Create<TOrvTextFindAction>();
  action->setProperty("SourcePath", path);
  action->setProperty("SearchString", "x");
  return host.Run(*action);
}

// The fixture is built anew for each test and row, so no reader sees files another one has
// touched.
class TextFileLimits : public ::testing::TestWithParam<TReaderRow> {
protected:
  void SetUp() override {
    fifo = tree.Path("fifo.txt");
    // A failed assertion here keeps the test body from running, so no reader is tried on a missing
    // FIFO.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    tree.Add("huge.txt");
    // One byte past the limit is the smallest size that must be refused. The file has to exist
    // before it can be resized, hence the Add above.
    ASSERT_TRUE(QFile::resize(tree.Path("huge.txt"), kOrvMaxTextFileSize + 1));  // sparse
    tree.Add("folder.txt/");
  }
  TOrvTempTree tree;
  QString fifo;
};

// Files no action may read without end or wait on: each is refused at once, naming it.
TEST_P(TextFileLimits, FilesThatAreNoRegularTextOrTooLargeAreRefusedAtOnce) {
  const struct {
    QString file;
    QString reason;
  } cases[] = {
      {fifo, "a FIFO, not a regular file"},
      {"/dev/zero", "a character device, not a regular file"},
      {tree.Path("folder.txt"), "a folder, not a regular file"},
      {tree.Path("huge.txt"), "larger than 2 GiB, the most a text file read whole may hold"},
  };
  // Both flags are shared by the test thread and the guard thread, so they must be atomic.
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // Should an open block on the FIFO, a writer comes so the test fails instead of hanging.
  std::thread guard([&] {
    // 200 waits of 50 ms give the readers about 10 seconds in all before the guard steps in.
    for (int i = 0; i < 200 && !done; ++i) QThread::msleep(50);
    if (done) return;
    rescued = true;
    // Opening the write end releases a reader blocked in open. With O_NONBLOCK this open fails at
    // once if no reader is there, so the guard cannot hang itself.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  // A fresh host for each file keeps one case's errors out of the next case's log. The checks in
  // the loop are EXPECTs: an ASSERT would return with the guard still joinable, and destroying
  // such a thread ends the program.
  for (const auto& c : cases) {
    TOrvTestHost host;
    EXPECT_FALSE(GetParam().run(host, c.file)) << qPrintable(c.file);
    const QString expected = QStringLiteral("Unable to read file \"%1\": %2").arg(c.file, c.reason);
    EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(expected)) << qPrintable(expected) << "\n"
                                                                            << qPrintable(host.Log().Dump());
  }
  // Must come before the join, or the guard would wait out its full time and report a rescue that
  // was not needed.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
}

// The run's stop ends a read that is under way, whichever action reads.
TEST_P(TextFileLimits, AStopEndsTheRead) {
  tree.Add("small.txt", "[S]\nk=x\n");
  TOrvTestHost host;
  // Signalled before the run starts, so the outcome does not depend on timing: the read meets a
  // stop that is already set.
  host.Context().Stop().Signal();
  EXPECT_FALSE(GetParam().run(host, tree.Path("small.txt")));
  const QString expected = GetParam().stopMessage
                               ? QString::fromUtf8(GetParam().stopMessage)
                               : QStringLiteral("Reading file \"%1\" was stopped").arg(tree.Path("small.txt"));
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(expected)) << qPrintable(host.Log().Dump());
}

INSTANTIATE_TEST_SUITE_P(Readers, TextFileLimits,
                         ::testing::Values(TReaderRow{"ReadTextFile", RunReadTextFile},
                                           TReaderRow{"ReadIniFile", RunReadIniFile},
                                           TReaderRow{"IniFileIterator", RunIniIterator},
                                           TReaderRow{"FileContentsIterator", RunContentsIterator},
                                           TReaderRow{"TextFindReplace", RunTextFind, "Terminated."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A nested scope's flag counts while it lives; the outer one comes back after.
TEST(TextFileReader, ReadsWithinAStopScopeOnlyAndRestoresTheOuterOne) {
  TOrvTempTree tree;
  tree.Add("a.txt", "text");
  std::atomic<bool> outer{false};
  std::atomic<bool> inner{true};
  {
    const TOrvReadStopScope outerScope(&outer);
    {
      const TOrvReadStopScope innerScope(&inner);
      // The call takes no flag; the innermost scope supplies it. Inner is true and outer false, so
      // the throw shows which one was used.
      EXPECT_THROW(TFileReader::LoadFromFile(tree.Path("a.txt")), EOrvTextFileError);
    }
    // The inner scope has ended, so outer, still false, counts again and the same file loads in
    // full.
    EXPECT_EQ(TFileReader::LoadFromFile(tree.Path("a.txt")), "text");
  }
  EXPECT_EQ(TOrvReadStopScope::Current(), nullptr);
}

}  // namespace
