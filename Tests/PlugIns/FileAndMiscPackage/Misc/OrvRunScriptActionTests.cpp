/*
 * Runs a script as a build step and checks that the script decides whether the step succeeds. The
 * table rows run the action alone through the test host. The project tests load XML, copy the
 * project's variables into the host's context and hand the actions to the runner, so they also
 * show whether a later step is reached. The scripting service must be set before a project runs
 * and is cleared again after each test.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvRunScriptAction.h"

#include "Core/Host/OrvProject.h"
#include "Core/Host/OrvProjectRunner.h"
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

// Declared by hand so that SetUp can pass its address to RegisterPackage.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

struct RunScriptRow {
  // Also becomes the test's name, so it may hold only letters, digits and underscores and must be
  // unique among the rows.
  const char* name;
  const char* script;
  bool success;
  const char* error;  // the error line logged, or null
};

using OrvTest::PrintTo;

class RunScript : public testing::TestWithParam<RunScriptRow> {};

// A null error is a check too: the log must then hold no error line at all. That is how a script
// that sets its result to false fails when run alone, without any error text.
TEST_P(RunScript, TakesItsResultFromTheScript) {
  const RunScriptRow& row = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TOrvScriptAction>();
  action->GetScriptByName(QStringLiteral("OnExecute"))->SetText(QString::fromUtf8(row.script));
  EXPECT_EQ(host.Run(*action), row.success) << host.Log().Dump().toStdString();
  if (row.error) {
    EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.error), stError)) << host.Log().Dump().toStdString();
  } else {
    EXPECT_TRUE(host.Log().Messages(stError).isEmpty()) << host.Log().Dump().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, RunScript,
    testing::Values(RunScriptRow{"LeavingTheResultAloneSucceeds", "var checked = true;", true, nullptr},
                    RunScriptRow{"EmptyScriptSucceeds", "", true, nullptr},
                    RunScriptRow{"ResultSetFalseFails", "ActionResult = false;", false, nullptr},
                    RunScriptRow{"ResultFromAnExpression", "ActionResult = Action.objectName.length > 100;", false,
                                 nullptr},
                    RunScriptRow{"SyntaxErrorFailsWithItsLine", "var a = 1;\nActionResult = (;", false,
                                 "Script \"OnExecute\" failed at line 2: SyntaxError: Expected token `)'"},
                    RunScriptRow{"ThrowFailsWithTheMessage", "throw 'not ready';", false,
                                 "Script \"OnExecute\" failed at line 1: not ready"}),
    [](const testing::TestParamInfo<RunScriptRow>& info) { return std::string(info.param.name); });

TEST(RunScriptAction, DeclaresItsEventWithTheTwoParameters) {
  TOrvScriptAction action;
  const TOrvScript* script = action.GetScriptByName(QStringLiteral("OnExecute"));
  ASSERT_NE(script, nullptr);
  ASSERT_EQ(script->Params().size(), 2);
  EXPECT_EQ(script->Params()[0].name, QStringLiteral("Action"));
  EXPECT_EQ(script->Params()[0].direction, spdIn);
  EXPECT_EQ(script->Params()[1].name, QStringLiteral("ActionResult"));
  EXPECT_EQ(script->Params()[1].direction, spdOut);
  EXPECT_EQ(script->Params()[1].type, sptBoolean);
  EXPECT_EQ(action.TypeId(), QStringLiteral("action.script.run"));
  EXPECT_EQ(action.GetFormattedDescription(), QStringLiteral("Run Script"));
}

// A project as the runner reads it: the script sets a variable and decides the run.
class RunScriptProject : public testing::Test {
protected:
  // Registering the package makes the action type known before any project text is loaded.
  void SetUp() override {
    host.Host().RegisterPackage(&OrvRegister);
    SetOrvScriptingService(&host.Host().CoreScriptingService());
  }
  // The service belongs to the host, which is destroyed after TearDown, so the global pointer is
  // cleared while it is still valid.
  void TearDown() override { SetOrvScriptingService(nullptr); }

  // The decide text is pasted unescaped into the XML, so it must not contain < or &. It runs after
  // the line that sets Stamp, and the second action sets After to show that the run got that far.
  bool RunProject(const char* decide) {
    const QByteArray text = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <variables><variable name="Wanted">yes</variable></variables>
  <actions>
    <action type="action.script.run" enabled="true">
      <script event="OnExecute">SetVariable('Stamp', 'built-' + GetVariable('Wanted'));
)") + decide + R"(</script>
    </action>
    <action type="action.script.run" enabled="true">
      <script event="OnExecute">SetVariable('After', true);</script>
    </action>
  </actions>
</project>)";
    QString error;
    if (!project.LoadFromText(text, QStringLiteral("p.orvproj"), host.Host().ActionService(), &error)) {
      // A bare false would look like a rejected build and let the rejecting test pass, so a load
      // error is reported as a failure of its own.
      ADD_FAILURE() << error.toStdString();
      return false;
    }
    // The runner gets only the context and the actions, so the project's variables must be defined
    // in the context first or GetVariable would not find Wanted.
    for (const TOrvVariableStore::Entry& e : project.Variables().Entries())
      host.Context().Variables().Define(e.name, e.value, e.readOnly);
    TOrvProjectRunner runner(host.Context());
    return runner.Run(project.Actions());
  }

  TOrvTestHost host;
  TOrvProject project;
};

TEST_F(RunScriptProject, ScriptThatAcceptsLetsTheBuildGoOn) {
  EXPECT_TRUE(RunProject("ActionResult = GetVariable('Wanted') == 'yes';")) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("Stamp")), QVariant(QStringLiteral("built-yes")));
  EXPECT_EQ(host.Var(QStringLiteral("After")), QVariant(true));
}

TEST_F(RunScriptProject, ScriptThatRejectsStopsTheBuild) {
  EXPECT_FALSE(RunProject("ActionResult = GetVariable('Wanted') == 'no';")) << host.Log().Dump().toStdString();
  // The rejecting script still ran to its end, so Stamp keeps its value. Only the following action
  // is skipped, which leaves After undefined.
  EXPECT_EQ(host.Var(QStringLiteral("Stamp")), QVariant(QStringLiteral("built-yes")));
  EXPECT_FALSE(host.Var(QStringLiteral("After")).isValid());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Action failed: Run Script"), stError)) << host.Log().Dump().toStdString();
}

TEST_F(RunScriptProject, SavedScriptComesBackWithTheAction) {
  ASSERT_TRUE(RunProject("ActionResult = true;"));
  const QByteArray saved = project.SaveToText();
  TOrvProject again;
  QString error;
  ASSERT_TRUE(again.LoadFromText(saved, QStringLiteral("p.orvproj"), host.Host().ActionService(), &error))
      << error.toStdString();
  // The second action is compared because its script is fixed, while the first one's depends on
  // the decide text. Its quotes must survive the trip through the XML.
  ASSERT_EQ(again.Actions().size(), 2);
  EXPECT_EQ(again.Actions()[1]->Scripts().ScriptText(QStringLiteral("OnExecute")),
            QStringLiteral("SetVariable('After', true);"));
}

}  // namespace
