/*
 * Checks how a shell verb, a file and a parameter string become an argument vector, and how that
 * command is then run. The table-driven part calls only BuildCommand and starts nothing; the later
 * tests start small scripts in a temporary folder and read the files those scripts write.
 * ORV_SHELL_VERB_ variables choose the command and are set through scoped objects, which must stay
 * alive until BuildCommand or Start has been called. Output is read only after WaitForFinished has
 * returned true, since the script runs as a separate process.
 */
#include "Core/Platform/OrvShellExecutor.h"

#include "OrvRowName.h"
#include "OrvScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One call of BuildCommand and its outcome. A null env leaves the environment alone, while an env
// with an empty value sets the variable to nothing, which turns the verb off; the two must not be
// mixed up.
struct VerbRow {
  const char* name;
  const char* verb;
  const char* env;    // ORV_SHELL_VERB_<verb> for the row; null: not set
  const char* value;  // its value
  const char* params;
  QStringList expected;  // "@" stands for the file's absolute path; empty: no command
};

using OrvTest::PrintTo;

// A small shell script in dir, made executable; returns its path.
QString WriteScript(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // An empty path tells the caller that the script could not be written.
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write("#!/bin/sh\n" + body);
  // Closing flushes the body to disk, and Linux refuses to execute a file that is still open for
  // writing.
  file.close();
  file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
  return path;
}

class ShellVerbCommand : public testing::TestWithParam<VerbRow> {};

TEST_P(ShellVerbCommand, BuildsTheArgumentVectorWithoutAShell) {
  const VerbRow& row = GetParam();
  // Optional, so that only rows with a setting touch the environment. It lives to the end of the
  // test and so covers the call below.
  std::optional<TOrvScopedEnv> env;
  if (row.env) env.emplace(row.env, QByteArray(row.value));
  QTemporaryDir dir;
  // The blanks, the semicolon and the tilde would all mean something to a shell; here the whole
  // name has to arrive as one word. The file is never created, as building a command does not need
  // it.
  const QString file = dir.filePath(QStringLiteral("my doc; rm -rf ~.txt"));
  QStringList argv;
  QString error;
  const bool ok =
      TOrvShellExecutor::BuildCommand(QLatin1String(row.verb), file, QLatin1String(row.params), argv, &error);
  QStringList expected = row.expected;
  // The mark is replaced anywhere in a word, so "--file=@" becomes "--file=" followed by the
  // absolute path.
  for (QString& word : expected) word.replace(QLatin1String("@"), QFileInfo(file).absoluteFilePath());
  EXPECT_EQ(ok, !expected.isEmpty()) << error.toStdString();
  // For a refused verb this also requires the argument list to be left empty.
  EXPECT_EQ(argv, expected);
}

// The rows fix the template rules. Quotes group words, so -n 2 "-t my job" gives three arguments
// ahead of the file. A setting without %f gets the file appended as the last word, as with
// myeditor; one that has %f, even inside a word, does not get it twice. %p with no parameters
// vanishes without leaving an empty argument, and the default opener drops parameters altogether.
INSTANTIATE_TEST_SUITE_P(
    Verbs, ShellVerbCommand,
    testing::Values(
        VerbRow{"OpenUsesTheDesktopOpener", "open", nullptr, nullptr, "ignored", {"xdg-open", "@"}},
        VerbRow{"EmptyVerbIsOpen", "", nullptr, nullptr, "", {"xdg-open", "@"}},
        VerbRow{"PrintPassesParametersToTheSpooler",
                "Print",
                nullptr,
                nullptr,
                "-n 2 \"-t my job\"",
                {"lp", "-n", "2", "-t my job", "@"}},
        VerbRow{"EditAndExploreOpenToo", "explore", nullptr, nullptr, "", {"xdg-open", "@"}},
        VerbRow{"SettingReplacesTheDefault",
                "edit",
                "ORV_SHELL_VERB_EDIT",
                "myeditor --line 1",
                "",
                {"myeditor", "--line", "1", "@"}},
        VerbRow{"FileInsideAWord", "view", "ORV_SHELL_VERB_VIEW", "viewer --file=%f %p", "", {"viewer", "--file=@"}},
        VerbRow{"EmptySettingSwitchesTheVerbOff", "print", "ORV_SHELL_VERB_PRINT", "", "", {}},
        VerbRow{"FindHasNoDefault", "find", nullptr, nullptr, "", {}},
        VerbRow{"PropertiesHasNoDefault", "properties", nullptr, nullptr, "", {}},
        VerbRow{"VerbThatIsNoWord", "open;ls", nullptr, nullptr, "", {}}),
    [](const testing::TestParamInfo<VerbRow>& info) { return std::string(info.param.name); });

TEST(ShellExecutor, NamesTheVerbWhenNoCommandIsConfigured) {
  QStringList argv;
  QString error;
  EXPECT_FALSE(TOrvShellExecutor::BuildCommand(QStringLiteral("Find"), QStringLiteral("/tmp/x"), {}, argv, &error));
  // "Find" comes back in lower case as the verb and in upper case in the variable name, so the
  // message shows exactly what to set.
  EXPECT_EQ(error, QStringLiteral("No command is configured for the shell verb \"find\" (set ORV_SHELL_VERB_FIND)"));
}

TEST(ShellExecutor, FileThatLooksLikeAnOptionIsPassedAsAPath) {
  QStringList argv;
  ASSERT_TRUE(TOrvShellExecutor::BuildCommand(QStringLiteral("open"), QStringLiteral("-rf"), {}, argv, nullptr));
  // An absolute path starts with a slash, so the opener cannot take the name for an option. Index
  // 1 is the word after the opener.
  EXPECT_EQ(argv.value(1), QDir::current().absoluteFilePath(QStringLiteral("-rf")));
}

TEST(ShellExecutor, OpenRunsAnExecutableFileWithItsParameters) {
  QTemporaryDir dir;
  // Prints each argument on a line of its own, which shows where one ends and the next begins. The
  // output name is relative, so finding the file in dir also proves the working folder.
  const QString program = WriteScript(dir, QStringLiteral("tool.sh"), "printf '%s\\n' \"$@\" > args.txt\n");

  TOrvShellExecutor shell;
  QString error;
  ASSERT_TRUE(shell.Start(QStringLiteral("open"), program, QStringLiteral("one \"two words\""), dir.path(), &error))
      << error.toStdString();
  EXPECT_GT(shell.ProcessId(), 0);
  ASSERT_TRUE(shell.WaitForFinished(10000));
  QFile args(dir.filePath(QStringLiteral("args.txt")));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(args.readAll(), QByteArray("one\ntwo words\n"));
}

TEST(ShellExecutor, VerbCommandGetsTheFileAsOneArgumentInTheWorkingFolder) {
  QTemporaryDir dir;
  const QString dump = WriteScript(dir, QStringLiteral("dump.sh"), "printf '%s\\n' \"$@\" > out.txt\n");
  // The program path is quoted inside the setting so that a temporary folder with a blank in its
  // name still gives one word. %p stands before %f, hence -x comes first in the output.
  const TOrvScopedEnv env("ORV_SHELL_VERB_DUMP",
                          QFile::encodeName(QLatin1Char('"') + dump + QStringLiteral("\" %p %f")));
  // A shell would run the $(id) part; the name must come out unchanged.
  const QString document = dir.filePath(QStringLiteral("a doc $(id).txt"));
  TOrvShellExecutor shell;
  QString error;
  ASSERT_TRUE(shell.Start(QStringLiteral("dump"), document, QStringLiteral("-x"), dir.path(), &error))
      << error.toStdString();
  ASSERT_TRUE(shell.WaitForFinished(10000));
  QFile out(dir.filePath(QStringLiteral("out.txt")));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(out.readAll()), QStringLiteral("-x\n") + document + QLatin1Char('\n'));
}

TEST(ShellExecutor, StartFailureGivesTheSystemsText) {
  QTemporaryDir dir;
  const QString document = dir.filePath(QStringLiteral("doc.txt"));
  // Creates the document, so the missing file in the error can only be the opener. It is not
  // executable, so open goes to the configured command and does not run the document itself.
  QFile(document).open(QIODevice::WriteOnly);
  const TOrvScopedEnv env("ORV_SHELL_VERB_OPEN", QByteArray("no-such-opener-anywhere %f"));
  TOrvShellExecutor shell;
  QString error;
  EXPECT_FALSE(shell.Start(QStringLiteral("open"), document, {}, {}, &error));
  EXPECT_EQ(error, QStringLiteral("No such file or directory"));
  EXPECT_EQ(shell.ProcessId(), 0);

  // This program exists, so the same error text now comes from the working folder.
  const TOrvScopedEnv sh("ORV_SHELL_VERB_EDIT", QByteArray("/bin/true"));
  EXPECT_FALSE(shell.Start(QStringLiteral("edit"), document, {}, QStringLiteral("/no/such/folder"), &error));
  EXPECT_EQ(error, QStringLiteral("No such file or directory"));
}

TEST(ShellExecutor, WaitEndsAtTheTimeAndLeavesTheProcessRunning) {
  QTemporaryDir dir;
  const QString slow = WriteScript(dir, QStringLiteral("slow.sh"), "sleep 3; echo done > slow.txt\n");
  const TOrvScopedEnv env("ORV_SHELL_VERB_SLOW", QFile::encodeName(slow));
  TOrvShellExecutor shell;
  QString error;
  ASSERT_TRUE(shell.Start(QStringLiteral("slow"), dir.filePath(QStringLiteral("x")), {}, dir.path(), &error))
      << error.toStdString();
  // The wait gave up before the program had done its work: it ended at its own time.
  EXPECT_FALSE(shell.WaitForFinished(100));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("slow.txt"))));
  EXPECT_TRUE(shell.WaitForFinished(10000));
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("slow.txt"))));
}

TEST(ShellExecutor, NothingStartedCountsAsFinished) {
  TOrvShellExecutor shell;
  EXPECT_TRUE(shell.WaitForFinished(0));
}

}  // namespace
