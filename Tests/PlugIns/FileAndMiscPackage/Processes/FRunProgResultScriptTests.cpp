// Execute Program with a result script, and the package's script items seen from scripts.
#include "Core/Sdk/OrvScripting.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"
#include "PlugIns/FileAndMiscPackage/Processes/FRunProg.h"

#include <gtest/gtest.h>

// Declared by hand so that the iterator test can pass the entry point to RegisterPackage; the
// signature has to stay equal to the one the linker finds.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

struct ResultRow {
  const char* name;
  int exitCode;
  const char* script;
  bool success;
  const char* returned;  // the "Program returned code" line as an error, or null for none
};

using OrvTest::PrintTo;

class RunProgramResultScript : public testing::TestWithParam<ResultRow> {};

TEST_P(RunProgramResultScript, ChangesTheSuccess) {
  const ResultRow& row = GetParam();
  TOrvTestHost host;
  auto action = host.Create<TRunProgramAction>();
  action->setProperty("ProgramName", QStringLiteral("/bin/sh"));
  // The shell ends with the row's code and does nothing else: 3 gives -c "exit 3".
  action->SetParams(QStringLiteral("-c \"exit %1\"").arg(row.exitCode));
  action->GetScriptByName(QStringLiteral("OnInterpretResult"))->SetText(QLatin1String(row.script));
  EXPECT_EQ(host.Run(*action), row.success) << host.Log().Dump().toStdString();
  if (row.returned) {
    EXPECT_TRUE(host.Log().Has(QLatin1String(row.returned), stError)) << host.Log().Dump().toStdString();
  }
}

// The script outranks the return code check in both directions: it accepts 3 and rejects 0. An
// empty script leaves 3 to the check, which fails it. Reading a member of the undefined name
// missing throws, so that run fails even with code 0.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RunProgramResultScript,
    testing::Values(ResultRow{"AcceptsAWarningCode", 3, "ActionResult = ExitCode == 3;", true, nullptr},
                    ResultRow{"WithoutAScriptTheCheckDecides", 3, "", false, "Program returned code  : 3"},
                    ResultRow{"RejectsAZeroCode", 0, "ActionResult = false;", false, "Program returned code  : 0"},
                    ResultRow{"FailingScriptFailsTheRun", 0, "ActionResult = missing.value;", false,
                              "Program returned code  : 0"}),
    [](const testing::TestParamInfo<ResultRow>& info) { return std::string(info.param.name); });

TEST(PackageScriptItems, IteratorResetIsCallableFromScripts) {
  TOrvTestHost host;
  host.Host().RegisterPackage(&OrvRegister);
  SetOrvScriptingService(&host.Host().CoreScriptingService());
  auto iterator = host.Create<TFileIterator>();
  TOrvScript& script = iterator->AddScript(QStringLiteral("OnProbe"));
  script.AddParam(QStringLiteral("Callable"), spdOut, sptBoolean);
  // Callable is assigned before Reset is called, so the output parameter records the type test on
  // its own, apart from the outcome of the call.
  script.SetText(QStringLiteral("Callable = typeof Action.Reset == 'function'; Action.Reset();"));
  const bool ok = iterator->ExecuteScript(QStringLiteral("OnProbe"));
  // The service pointer is global and refers into the local host. It is cleared before the ASSERT
  // below, because a failing ASSERT returns at once and would leave the pointer dangling.
  SetOrvScriptingService(nullptr);
  ASSERT_TRUE(ok) << host.Log().Dump().toStdString();
  EXPECT_TRUE(script.ParamValue(QStringLiteral("Callable")).toBool());
  EXPECT_FALSE(iterator->IsLooping());
}

}  // namespace
