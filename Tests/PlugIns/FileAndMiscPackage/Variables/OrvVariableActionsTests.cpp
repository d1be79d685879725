/*
 * Runs the variable-logging and variable-replacing actions against a test host and checks what
 * they leave in the log, in files on disk and in host variables. Each test defines variables on
 * the host, lets the host create the action, sets its properties by name and then runs it. The
 * replace tests share a fixture with a temporary file tree, so a file's bytes can be compared
 * before and after a run.
 */
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"

#include <gtest/gtest.h>

namespace {

using TReplace = TOrvReplaceVariablesAction;

// Entries are expanded before they are looked up. %Which% becomes "Count", so the variable logged
// is Count with its value 3, while %Blank% becomes an empty name and produces no line and no
// failure.
TEST(LogVariableValues, LogsTheListedValuesSkippingEmptyEntries) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Version"), QStringLiteral("1.2"));
  host.SetVar(QStringLiteral("Count"), 3);
  host.SetVar(QStringLiteral("Which"), QStringLiteral("Count"));
  host.SetVar(QStringLiteral("Blank"), QString());
  auto action = host.Create<TOrvLogVariablesAction>();
  action->SetVariableStorageString(QStringLiteral("Version\r\n%Which%\r\n%Blank%"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Log().Messages(stInformation),
            (QStringList{"Current variable values : ", "Version = 1.2", "Count = 3"}));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Success"), stSuccess));
}

TEST(LogVariableValues, UndefinedNameFailsOrWarns) {
  // A new host per pass keeps the message of the first pass from satisfying the check of the
  // second.
  for (bool fail : {true, false}) {
    TOrvTestHost host;
    auto action = host.Create<TOrvLogVariablesAction>();
    action->VariablesToLog() << QStringLiteral("Missing");
    action->setProperty("FailIfNotDefined", fail);
    EXPECT_EQ(host.Run(*action), !fail);
    EXPECT_TRUE(host.Log().Has(QStringLiteral("Variable Missing not defined."), fail ? stError : stWarning));
  }
}

// The names are defined out of order, so Alpha, mid, zeta must come from sorting. A boolean is
// logged as "True" and a list as its items joined by CR LF.
TEST(LogVariableValues, AllVariablesSortedByName) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("zeta"), QStringLiteral("z"));
  host.SetVar(QStringLiteral("Alpha"), true);
  host.SetVar(QStringLiteral("mid"), QStringList{"a", "b"});
  auto action = host.Create<TOrvLogVariablesAction>();
  action->setProperty("LogAllVariables", true);
  ASSERT_TRUE(host.Run(*action));
  EXPECT_EQ(host.Log().Messages(stInformation),
            (QStringList{"All variable values : ", "Alpha = True", "mid = a\r\nb", "zeta = z"}));
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Log Variable Values [All Variables]"));
}

TEST(LogVariableValues, StorageTextRenameAndDescription) {
  TOrvLogVariablesAction action;
  action.setProperty("VariableStorageString", QStringLiteral("A\r\nb"));
  EXPECT_EQ(action.VariablesToLog(), (QStringList{"A", "b"}));
  // The rename pair "B=Beta" hits the stored "b", so old names are matched without regard to case.
  // "A" has no pair and stays.
  action.RenameVariableReference({QStringLiteral("B=Beta")});
  EXPECT_EQ(action.property("VariableStorageString").toString(), QStringLiteral("A\r\nBeta"));
  EXPECT_EQ(action.GetFormattedDescription(), QStringLiteral("Log Variable Values [Variables: A,Beta]"));
  QStringList hidden;
  action.GetHiddenProperties(hidden);
  EXPECT_TRUE(hidden.contains(QStringLiteral("VariableStorageString")));
}

class ReplaceVariablesTest : public ::testing::Test {
protected:
  void SetUp() override {
    host.SetVar(QStringLiteral("NAME"), QStringLiteral("World"));
    action = host.Create<TReplace>();
  }
  // The host is declared first and therefore destroyed last, after the action it created.
  TOrvTestHost host;
  TOrvTempTree tree;
  std::unique_ptr<TReplace> action;
};

// Both notations, %NAME% and $(NAME), are expanded, and the last line gains a break that the
// source did not have.
TEST_F(ReplaceVariablesTest, FileWrittenBackEndsWithALineBreak) {
  tree.Add("in.txt", "Hello %NAME%\nand $(NAME)");
  action->setProperty("SourceFile", tree.Path("in.txt"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(tree.Read("in.txt"), "Hello World\nand World\n");
}

TEST_F(ReplaceVariablesTest, ToAVariableWithoutTheFinalBreakIgnoringPercent) {
  tree.Add("in.txt", "%NAME% and $(NAME)\r\n");
  host.SetVar(QStringLiteral("OUT"), QString());
  action->setProperty("SourceFile", tree.Path("in.txt"));
  action->setProperty("WriteBackToSource", false);
  action->setProperty("DestType", int(TReplace::rfVariable));
  action->setProperty("DestVariable", QStringLiteral("OUT"));
  // With percent expressions ignored, %NAME% passes through as text while $(NAME) is still
  // expanded. The source's final CR LF is not carried into the variable.
  action->setProperty("IgnorePercentExpressions", true);
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("OUT")).toString(), QStringLiteral("%NAME% and World"));
  EXPECT_EQ(tree.Read("in.txt"), "%NAME% and $(NAME)\r\n") << "the source is left alone";
}

TEST_F(ReplaceVariablesTest, UndefinedSourceVariableFails) {
  action->setProperty("SourceType", int(TReplace::rfVariable));
  action->setProperty("SourceVariable", QStringLiteral("NOPE"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_EQ(host.Log().Messages(stError), (QStringList{"An error occurred:", "Variable not defined: NOPE"}));
}

TEST_F(ReplaceVariablesTest, FailedExpansionLeavesTheFileAsItWas) {
  tree.Add("in.txt", "keep %UNDEFINED%\n");
  action->setProperty("SourceFile", tree.Path("in.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_EQ(tree.Read("in.txt"), "keep %UNDEFINED%\n");
  EXPECT_TRUE(host.Log().Messages(stError).join('\n').contains(QStringLiteral("Could not expand variables: ")))
      << host.Log().Dump().toStdString();
  // The second run tolerates the undefined name and writes it back literally, so the bytes come
  // out the same although the run now succeeds.
  action->setProperty("FailOnVariableErrors", false);
  EXPECT_TRUE(host.Run(*action));
  EXPECT_EQ(tree.Read("in.txt"), "keep %UNDEFINED%\n");
}

TEST_F(ReplaceVariablesTest, MissingSourceFileAndDescription) {
  action->setProperty("SourceFile", tree.Path("none.txt"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Source file not found: ") + tree.Path("none.txt"), stError));
  // The description is built from the properties alone, so it can name a source that does not
  // exist.
  action->setProperty("WriteBackToSource", false);
  action->setProperty("DestFile", QStringLiteral("out.txt"));
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Replace Variables [ Source File: ") +
                                                   tree.Path("none.txt") + QStringLiteral(" => out.txt ]"));
}

}  // namespace
