// The result script of the process runner decides the final success.
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/TOrvExecuteAbstractAction.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

// Runs "sh -c 'exit N'" and judges the code as Execute Program does: the check, then the script.
class TExitCodeAction : public TOrvExecuteAbstractAction {
public:
  int code = 0;

  QString GetExecutable() override { return QStringLiteral("/bin/sh"); }
  bool GetCommandLine(ICommandLineBuilder& builder) override {
    builder.AddArgument(QStringLiteral("-c"), QString(), akAsIs);
    // "exit 3" must stay one argument, because sh takes just the word after -c as its script.
    // Split in two, it would run a plain "exit" and return 0.
    builder.AddArgument(QString(), QStringLiteral("exit %1").arg(code), akArgument);
    return true;
  }
  // The check gives the script its starting result, which the script may overrule: code 3 starts
  // as false, and "ActionResult = ExitCode == 3;" turns it into true.
  bool InterpretResult(quint32 exitCode) override { return OnInterpretResultScript(exitCode == 0, exitCode); }
};

struct ResultRow {
  const char* name;
  int exitCode;
  const char* script;
  bool success;
};

using OrvTest::PrintTo;

class ResultScript : public testing::TestWithParam<ResultRow> {};

TEST_P(ResultScript, DecidesTheSuccess) {
  const ResultRow& row = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TExitCodeAction>();
  action->code = row.exitCode;
  // Asserted first because the next line uses the pointer.
  ASSERT_NE(action->GetScriptByName(QStringLiteral("OnInterpretResult")), nullptr);
  action->GetScriptByName(QStringLiteral("OnInterpretResult"))->SetText(QLatin1String(row.script));
  EXPECT_EQ(host.Run(*action), row.success) << host.Log().Dump().toStdString();
}

// Without text the check stands, so 0 succeeds and 3 fails. The same holds for a script that does
// not assign ActionResult, while a thrown value fails the run even though the check passed.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ResultScript,
    testing::Values(ResultRow{"NoScriptKeepsTheCheck", 0, "", true}, ResultRow{"NoScriptFailedCheck", 3, "", false},
                    ResultRow{"ScriptAcceptsACode", 3, "ActionResult = ExitCode == 3;", true},
                    ResultRow{"ScriptRejectsASuccess", 0, "ActionResult = false;", false},
                    ResultRow{"ScriptLeavingItAloneKeepsTheCheck", 0, "var seen = ExitCode;", true},
                    ResultRow{"ScriptSeesTheAction", 0, "ActionResult = Action.EnableTimeout;", false},
                    ResultRow{"ThrowingScriptFails", 0, "throw 'not today';", false}),
    [](const testing::TestParamInfo<ResultRow>& info) { return std::string(info.param.name); });

TEST(ResultScriptDeclaration, ShowsInTheProjectFileOnlyWithText) {
  TExitCodeAction action;
  // The event is declared from the start, as the next line finds it, but ScriptNames leaves it out
  // until it has text.
  EXPECT_TRUE(action.Scripts().ScriptNames().isEmpty());
  action.GetScriptByName(QStringLiteral("OnInterpretResult"))->SetText(QStringLiteral("ActionResult = true;"));
  EXPECT_EQ(action.Scripts().ScriptNames(), QStringList{QStringLiteral("OnInterpretResult")});
}

}  // namespace
