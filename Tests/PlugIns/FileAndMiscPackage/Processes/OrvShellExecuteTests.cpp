/*
 * Runs the shell-execute action against real commands. Verbs are mapped to commands through
 * ORV_SHELL_VERB_ environment variables, set for one test at a time, and files live in a temporary
 * tree whose path is the variable DIR. VerbScript writes small shell scripts that stand behind a
 * verb, so a test can see which arguments and folder reached the command, or make it slow. Results
 * are read from the return value of host.Run, the log and the messages collected by the fake UI
 * service.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"

#include "OrvFakeUIServices.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Waits only briefly, so that the minute's time-out can be seen in a test.
class TQuickShellExecute : public TOrvShellExecute {
protected:
  // At 200 ms the limit is far shorter than the two seconds that slow.sh sleeps, so the time-out
  // comes reliably and quickly.
  int WaitLimitMs() const override { return 200; }
};

class ShellExecuteTest : public testing::Test {
protected:
  void SetUp() override {
    // The UI service is registered before the action is created. It is also declared ahead of
    // host, so it outlives the host that refers to it.
    host.Services().Register<IOrvUIServices>(&ui);
    tree.Add(QStringLiteral("doc.txt"), "text");
    host.SetVar(QStringLiteral("DIR"), tree.Path());
    action = host.Create<TOrvShellExecute>();
  }

  // A verb whose command is a script in the tree, made executable.
  QString VerbScript(const char* name, const QByteArray& body) {
    const QString path = tree.Path(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    // Closing flushes the script and gives up the write handle; Linux refuses to execute a file
    // that is still open for writing.
    file.close();
    // Keeps the existing permissions and adds execution for the owner, without which the script
    // could not be started directly.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
  }
  std::string Dump() { return host.Log().Dump().toStdString(); }

  TOrvFakeUIServices ui;
  TOrvTempTree tree;
  TOrvTestHost host;
  std::unique_ptr<TOrvShellExecute> action;
};

TEST_F(ShellExecuteTest, DefaultsDescriptionAndValidation) {
  EXPECT_EQ(action->property("Action").toString(), QStringLiteral("print"));
  EXPECT_FALSE(action->property("WaitForCompletion").toBool());
  EXPECT_EQ(host.Validate(*action), QStringList{QStringLiteral("Filename: A filename has not been specified")});
  action->SetFileSpec(QStringLiteral("%DIR%/doc.txt"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
  // The description shows the file as stored, with its variable unexpanded.
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Shell Execute [ print %DIR%/doc.txt ]"));
  EXPECT_EQ(action->TypeId(), QStringLiteral("action.shell.execute"));
}

TEST_F(ShellExecuteTest, WildcardsAreRefusedWithAMessageAndTheOldValueStays) {
  action->SetFileSpec(QStringLiteral("/tmp/one.txt"));
  action->SetFileSpec(QStringLiteral("/tmp/*.txt"));
  action->SetFileSpec(QStringLiteral("/tmp/file?.txt"));
  EXPECT_EQ(action->FileSpec(), QStringLiteral("/tmp/one.txt"));
  // Two refusals, one for * and one for ?, give two messages; the plain name set first gives none.
  EXPECT_EQ(ui.messages, QStringList(2, TOrvShellExecute::WildcardMessage()));
  EXPECT_EQ(TOrvShellExecute::WildcardMessage(),
            QStringLiteral("Wildcards are not allowed.  Use with the FileIterator action to perform action on "
                           "multiple files."));
}

// A script on the run thread may set the property: no box may be made off the application's thread.
TEST_F(ShellExecuteTest, WildcardsSetOffTheApplicationThreadAreRefusedWithoutABox) {
  action->SetFileSpec(QStringLiteral("/tmp/one.txt"));
  std::thread runThread([this] { action->SetFileSpec(QStringLiteral("/tmp/*.txt")); });
  // The join makes the other thread's call finish before the value and messages are read here.
  runThread.join();
  EXPECT_EQ(action->FileSpec(), QStringLiteral("/tmp/one.txt"));
  EXPECT_TRUE(ui.messages.isEmpty());
}

// Anything that is not a file, a folder included, is reported as missing before the shell is asked.
TEST_F(ShellExecuteTest, WhatIsNotAFileFailsWithTheStoredName) {
  // The verb gets a command that would succeed, so a failure can come only from the check on the
  // file.
  const TOrvScopedEnv env("ORV_SHELL_VERB_EXPLORE", QByteArrayLiteral("/bin/true"));
  tree.Add(QStringLiteral("folder/"));
  action->setProperty("Action", QStringLiteral("explore"));
  for (const char* spec : {"%DIR%/missing.txt", "%DIR%/folder", "%DIR%"}) {
    SCOPED_TRACE(spec);
    // Cleared for each name, so an error from an earlier turn cannot satisfy the check.
    host.Log().Clear();
    action->SetFileSpec(QString::fromLatin1(spec));
    EXPECT_FALSE(host.Run(*action));
    EXPECT_TRUE(host.Log().Has(QStringLiteral("File does not exist: ") + QLatin1String(spec), stError)) << Dump();
  }
}

TEST_F(ShellExecuteTest, RunsTheVerbsCommandWithExpandedFileParametersAndFolder) {
  // The script writes its working folder first, then each argument on a line of its own. The
  // relative name args.txt puts the output into that working folder.
  const QString dump = VerbScript("dump.sh", "pwd > args.txt; printf '%s\\n' \"$@\" >> args.txt\n");
  // %p is replaced by the parameters and %f by the file, so here the parameters come first.
  const TOrvScopedEnv env("ORV_SHELL_VERB_DUMP", QFile::encodeName(dump + QStringLiteral(" %p %f")));
  tree.Add(QStringLiteral("work/"));
  host.SetVar(QStringLiteral("COPIES"), QStringLiteral("2"));
  // The capital letter is deliberate: the verb still finds ORV_SHELL_VERB_DUMP.
  action->setProperty("Action", QStringLiteral("Dump"));
  action->SetFileSpec(QStringLiteral("%DIR%/doc.txt"));
  action->setProperty("Parameters", QStringLiteral("-n %COPIES%"));
  action->setProperty("WorkingDir", QStringLiteral("%DIR%/work"));
  // Waiting is required, because args.txt is read right after the run and must be complete by
  // then.
  action->setProperty("WaitForCompletion", true);
  ASSERT_TRUE(host.Run(*action)) << Dump();
  EXPECT_TRUE(host.Log().Messages(stError).isEmpty()) << Dump();
  // "-n %COPIES%" expands to "-n 2" and reaches the script as two arguments. The file therefore
  // holds the work folder, -n, 2 and the full path of doc.txt, on four lines.
  EXPECT_EQ(QString::fromUtf8(tree.Read(QStringLiteral("work/args.txt"))),
            tree.Path(QStringLiteral("work")) + QStringLiteral("\n-n\n2\n") + tree.Path(QStringLiteral("doc.txt")) +
                QLatin1Char('\n'));
}

TEST_F(ShellExecuteTest, VerbIsUsedAsStoredNeverExpanded) {
  // If the verb were expanded to dump, this command would run and succeed. The failure, which
  // names %verb% in lower case, shows that the stored text was used.
  const TOrvScopedEnv env("ORV_SHELL_VERB_DUMP", QByteArrayLiteral("/bin/true"));
  host.SetVar(QStringLiteral("VERB"), QStringLiteral("dump"));
  action->setProperty("Action", QStringLiteral("%VERB%"));
  action->SetFileSpec(QStringLiteral("%DIR%/doc.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("ShellExecute Failed with error: No command is configured for the shell verb \"%verb%\""),
      stError))
      << Dump();
}

struct StartFailureRow {
  const char* name;
  const char* verb;
  // The variable that the test sets, which need not belong to the verb: the properties row sets an
  // unrelated one, and its message still names ORV_SHELL_VERB_PROPERTIES.
  const char* env;
  const char* command;
  const char* message;
};

using OrvTest::PrintTo;

class ShellExecuteStartFailure : public ShellExecuteTest, public testing::WithParamInterface<StartFailureRow> {};

// The file exists in every row, so the run gets past the file check and fails on the command
// instead.
TEST_P(ShellExecuteStartFailure, FailsWithTheReason) {
  const StartFailureRow& row = GetParam();
  const TOrvScopedEnv env(row.env, QByteArray(row.command));
  action->setProperty("Action", QLatin1String(row.verb));
  action->SetFileSpec(QStringLiteral("%DIR%/doc.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("ShellExecute Failed with error: ") + QLatin1String(row.message), stError))
      << Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ShellExecuteStartFailure,
    testing::Values(StartFailureRow{"CommandNotInstalled", "open", "ORV_SHELL_VERB_OPEN", "no-such-opener-here %f",
                                    "No such file or directory"},
                    StartFailureRow{"VerbSwitchedOff", "print", "ORV_SHELL_VERB_PRINT", "",
                                    "No command is configured for the shell verb \"print\" (set ORV_SHELL_VERB_PRINT)"},
                    StartFailureRow{"VerbWithoutDefault", "properties", "ORV_SHELL_VERB_UNUSED", "",
                                    "No command is configured for the shell verb \"properties\" (set "
                                    "ORV_SHELL_VERB_PROPERTIES)"}),
    [](const testing::TestParamInfo<StartFailureRow>& info) { return std::string(info.param.name); });

TEST_F(ShellExecuteTest, WaitingFailsOnlyWhenTheTimeRunsOut) {
  const QString slow = VerbScript("slow.sh", "sleep 2\n");
  const TOrvScopedEnv env("ORV_SHELL_VERB_SLOW", QFile::encodeName(slow));
  auto quick = host.Create<TQuickShellExecute>();
  quick->setProperty("Action", QStringLiteral("slow"));
  quick->SetFileSpec(QStringLiteral("%DIR%/doc.txt"));
  EXPECT_TRUE(host.Run(*quick)) << Dump();  // not waiting: started is enough

  // The same action and script now fail, since the wait ends after 200 ms. This message names the
  // expanded path, whereas the missing-file error quotes the stored text.
  quick->setProperty("WaitForCompletion", true);
  EXPECT_FALSE(host.Run(*quick));
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("Timed Out waiting to slow ") + tree.Path(QStringLiteral("doc.txt")), stError))
      << Dump();
}

TEST_F(ShellExecuteTest, FailedExpansionFailsTheAction) {
  // The variable is not defined, so the run fails while expanding the name; the exact wording is
  // left open here.
  action->SetFileSpec(QStringLiteral("%NOT_DEFINED_ANYWHERE%/doc.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_FALSE(host.Log().Messages(stError).isEmpty()) << Dump();
}

}  // namespace
