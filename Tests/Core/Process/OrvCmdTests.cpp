/*
 * Runs command lines through the program at ORV_CMD, which takes DOS style /c text and hands it to
 * a shell. Each table row starts that program in a temporary folder holding three small scripts,
 * then compares the exit code and the standard output lines joined with "|". A separate test
 * checks that the DOSCMD variable is read-only and names the same program.
 */
#include "Core/Sdk/OrvProcess.h"

#include "Core/Base/OrvVariables.h"
#include "Core/Host/OrvSystemVariables.h"
#include "OrvProcessTestSupport.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using OrvTest::PrintTo;

std::string Str(const QString& s) { return s.toStdString(); }
std::string Join(const QStringList& list) { return Str(list.join(QStringLiteral("|"))); }

TEST(DosCmd, NamesOurInterpreterBesideTheLibraries) {
  TOrvVariableStore variables;
  OrvDefineSystemVariables(variables);
  ASSERT_TRUE(variables.IsDefined(QStringLiteral("DOSCMD")));
  EXPECT_TRUE(variables.IsReadOnly(QStringLiteral("DOSCMD")));
  EXPECT_EQ(Str(QFileInfo(variables.Value(QStringLiteral("DOSCMD")).toString()).canonicalFilePath()),
            Str(QFileInfo(QStringLiteral(ORV_CMD)).canonicalFilePath()));
}

struct CmdCase {
  const char* name;
  const char* parameters;
  bool whole;  // as the host starts it: the parameter text as one argument
  const char* expected;
  quint32 exitCode;
};

const CmdCase kCmdCases[] = {
    {"commands_chain", "/c echo a && echo b", true, "a|b", 0},
    {"quotes_reach_the_shell", R"(/c echo "x  y")", true, "x  y", 0},
    {"exit_code_is_the_commands", "/c echo out; exit 7", true, "out", 7},
    {"upper_case_switch", "/C echo up", true, "up", 0},
    {"batch_file_by_name", "/c build.bat one", true, "batch one", 4},
    {"quoted_batch_file", R"(/c "build.bat")", true, "batch", 4},
    {"upper_case_extension", "/c BUILD.CMD", true, "cmd file", 0},
    {"plain_script_without_x_bit", "/c script.sh", true, "script", 0},
    {"separate_arguments_joined", R"(/c echo "a  b" c)", false, "a  b c", 0},
    {"separate_arguments_chain", "/c echo a && echo b", false, "a|b", 0},
};

class CmdTest : public testing::TestWithParam<CmdCase> {};

TEST_P(CmdTest, RunsTheCommandWithTheShell) {
  TOrvTempTree tree;
  // The scripts hold shell text despite their DOS names. With the argument one this prints "batch
  // one"; without it $1 is empty and echo sees just one word, hence "batch".
  tree.Add(QStringLiteral("build.bat"), "echo batch $1\nexit 4\n");
  tree.Add(QStringLiteral("BUILD.CMD"), "echo cmd file\n");
  tree.Add(QStringLiteral("script.sh"), "echo script\n");
  TRecordingCallback output;
  auto process = TProcess::NewProcess();
  process->SetExecutable(QStringLiteral(ORV_CMD));
  process->SetWorkingDirectory(tree.Path());
  process->SetParameters(QString::fromUtf8(GetParam().parameters));
  // With the flag off the text is split into arguments first, so echo "a  b" c loses its quotes on
  // the way. The two blanks survive only if the interpreter keeps the bounds of each argument when
  // it joins them again.
  process->SetPassParametersWhole(GetParam().whole);
  process->SetOutputCallback(&output);
  EXPECT_EQ(process->ExecuteProcess(), GetParam().exitCode);
  EXPECT_EQ(Join(output.out), GetParam().expected) << Str(output.err.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Table, CmdTest, testing::ValuesIn(kCmdCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
