/*
 * Checks how an action finds a variable and expands it inside text, and how packages reach the
 * host through its load context and service registry. A name is looked up in the action's locals,
 * then the project, then the system variables, then the process environment, and the first place
 * that has it wins. An action may also put its own namespace in front of the project and rewrite
 * text before it is expanded.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using OrvTest::PrintTo;

// An action with a namespace of its own: CONFIG is answered by the action,
// and "$(CONFIG)" is rewritten before expansion.
class TNamespaceAction : public TOrvAction, public IOwnsVariableNamespace {
public:
  // CONFIG is matched in any letter case and answered here; other names go to the base class, so
  // ordinary local variables keep working.
  bool GetLocalVariableValue(const QString& name, QVariant& value) const override {
    if (name.compare(QStringLiteral("CONFIG"), Qt::CaseInsensitive) != 0)
      return TOrvAction::GetLocalVariableValue(name, value);
    value = QStringLiteral("Release");
    return true;
  }
  void ActionExpandExpression(QString& text) override {
    ++prepared;
    text.replace(QStringLiteral("$(PLATFORM)"), QStringLiteral("Linux64"), Qt::CaseInsensitive);
  }
  void GetReadOnlyProperties(QStringList& list) override { list << QStringLiteral("Note"); }
  void UpdateNamespaceParent() override { ++parentUpdates; }

  int prepared = 0;
  int parentUpdates = 0;
};

struct LookupCase {
  const char* name;
  bool local, project, system, environment;
  const char* expected;  // "" when undefined
};

class VariableLookupOrderTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(VariableLookupOrderTest, FirstLinkThatDefinesTheNameWins) {
  const LookupCase& c = GetParam();
  // Declared first, so the environment setting outlives the host and the action, which are
  // destroyed before it.
  const TOrvScopedEnv env("ORV_CHAIN_V", c.environment ? std::optional<QByteArray>("env") : std::nullopt);
  TOrvTestHost host;
  if (c.project) host.SetVar(QStringLiteral("ORV_CHAIN_V"), QStringLiteral("project"));
  if (c.system) host.Host().AddSystemVariable(QStringLiteral("ORV_CHAIN_V"), QStringLiteral("system"));
  auto action = host.Create<TOrvAction>();
  if (c.local) action->LocalVariables().Set(QStringLiteral("ORV_CHAIN_V"), QStringLiteral("local"));

  const QString expected = QString::fromLatin1(c.expected);
  // With false as the second argument an undefined name is no error and its placeholder stays in
  // the text, so the "none" row expects %ORV_CHAIN_V% back.
  EXPECT_EQ(action->ExpandExpression(QStringLiteral("%ORV_CHAIN_V%"), false),
            expected.isEmpty() ? QStringLiteral("%ORV_CHAIN_V%") : expected);
  // An undefined name reads as empty text, just like a variable set to ""; IsVariableDefined is
  // what tells the two apart.
  EXPECT_EQ(action->GetVariableValue(QStringLiteral("ORV_CHAIN_V")).toString(), expected);
  EXPECT_EQ(action->IsVariableDefined(QStringLiteral("ORV_CHAIN_V")), !expected.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, VariableLookupOrderTest,
                         ::testing::Values(LookupCase{"all", true, true, true, true, "local"},
                                           LookupCase{"no_local", false, true, true, true, "project"},
                                           LookupCase{"system_env", false, false, true, true, "system"},
                                           LookupCase{"env_only", false, false, false, true, "env"},
                                           LookupCase{"local_env", true, false, false, true, "local"},
                                           LookupCase{"none", false, false, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariableHooksTest, AnActionsOwnNamespaceComesBeforeTheProject) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("CONFIG"), QStringLiteral("Debug"));
  auto action = host.Create<TNamespaceAction>();
  // The project holds Debug, yet $(config) gives Release: the action's answer is taken before the
  // project's.
  EXPECT_EQ(action->ExpandExpression(QStringLiteral("bin/$(config)"), true), QStringLiteral("bin/Release"));
  EXPECT_EQ(action->GetVariableValue(QStringLiteral("Config")).toString(), QStringLiteral("Release"));
  EXPECT_TRUE(action->IsVariableDefined(QStringLiteral("CONFIG")));
  // Other actions of the run still see the project's value.
  EXPECT_EQ(host.Create<TOrvAction>()->ExpandExpression(QStringLiteral("$(CONFIG)"), true), QStringLiteral("Debug"));
}

TEST(VariableHooksTest, ExpandHookRunsBeforeEveryExpansion) {
  TOrvTestHost host;
  auto action = host.Create<TNamespaceAction>();
  // Strict: without the hook $(PLATFORM) would be undefined and fail.
  EXPECT_EQ(action->ExpandExpression(QStringLiteral("out/$(platform)"), true), QStringLiteral("out/Linux64"));
  QString result;
  EXPECT_TRUE(
      action->TryExpandExpression(QStringLiteral("Output"), QStringLiteral("$(PLATFORM)/$(CONFIG)"), true, result));
  EXPECT_EQ(result, QStringLiteral("Linux64/Release"));
  // One call comes from ExpandExpression and one from TryExpandExpression; both paths have to run
  // the hook.
  EXPECT_EQ(action->prepared, 2);
}

TEST(VariableHooksTest, NamespaceOwnerHearsWhenPlacedInTheTreeOrARun) {
  TOrvTestHost host;
  auto* child = new TNamespaceAction;
  auto parent = host.Create<TOrvAction>();
  parent->AddChildAction(child);
  // Being added to a parent is the first call. Setting the context on the parent is the second, so
  // that change has to travel down to the children.
  EXPECT_EQ(child->parentUpdates, 1);
  parent->SetContext(&host.Context());
  EXPECT_EQ(child->parentUpdates, 2);
  EXPECT_EQ(child->Services(), &host.Services());
}

TEST(SystemVariablesTest, PackagesAddReadOnlyVariablesThatEveryRunSees) {
  TOrvTestHost host;
  IPackageLoadContext& load = host.Host();
  load.AddSystemVariable(QStringLiteral("ToolRoot"), QStringLiteral("/opt/tool"), QStringLiteral("Where the tool is"));
  EXPECT_EQ(host.Host().SystemVariableDescription(QStringLiteral("TOOLROOT")), QStringLiteral("Where the tool is"));
  auto action = host.Create<TOrvAction>();
  EXPECT_EQ(action->ExpandExpression(QStringLiteral("%ToolRoot%/bin"), true), QStringLiteral("/opt/tool/bin"));
  // Names ignore case, so toolroot is the same read-only variable. The write returns false instead
  // of throwing, and the value read next is unchanged.
  EXPECT_FALSE(action->SetVariable(QStringLiteral("toolroot"), QStringLiteral("/elsewhere")));
  EXPECT_EQ(action->GetVariableValue(QStringLiteral("ToolRoot")).toString(), QStringLiteral("/opt/tool"));
  // The host's own variables live in the same store.
  EXPECT_TRUE(host.Host().SystemVariables().IsReadOnly(QStringLiteral("DOSCMD")));
  // A name made of blanks is refused just like the empty one that RegisterFailing passes.
  EXPECT_THROW(load.AddSystemVariable(QStringLiteral(" "), 1), std::invalid_argument);
}

void RegisterFailing(IPackageLoadContext* context) { context->AddSystemVariable(QString(), 1); }

TEST(SystemVariablesTest, AFailureInAddSystemVariableFailsTheRegistration) {
  TOrvHost host;
  EXPECT_THROW(host.RegisterPackage(&RegisterFailing), std::invalid_argument);
}

class IFirst {
public:
  virtual ~IFirst() = default;
};
class ISecond {
public:
  virtual ~ISecond() = default;
};
// With two polymorphic bases, the ISecond part lies at another address than the IFirst part. A
// registry that kept one plain address for both interfaces would hand back a wrong pointer.
class TBoth : public IFirst, public ISecond {};

TEST(ServiceRegistryTest, FindsByInterfaceAndUnregistersOnlyItsOwnEntry) {
  TOrvServiceRegistry registry;
  TBoth both;
  EXPECT_EQ(registry.Find<IFirst>(), nullptr);
  registry.Register<IFirst>(&both);
  registry.Register<ISecond>(&both);
  // Each interface keeps its own adjusted pointer.
  EXPECT_EQ(registry.Find<IFirst>(), static_cast<IFirst*>(&both));
  EXPECT_EQ(registry.Find<ISecond>(), static_cast<ISecond*>(&both));
  TBoth later;
  registry.Register<IFirst>(&later);
  // The entry now points to later, so removing with &both must leave it alone. Without that
  // comparison, an owner that goes away after its successor has registered would take the
  // successor's service with it.
  registry.Unregister<IFirst>(&both);  // a stale owner's cleanup
  EXPECT_EQ(registry.Find<IFirst>(), static_cast<IFirst*>(&later));
  registry.Unregister<IFirst>(&later);
  EXPECT_EQ(registry.Find<IFirst>(), nullptr);
  // Registering null over an existing entry leaves nothing to be found.
  registry.Register<ISecond>(nullptr);
  EXPECT_EQ(registry.Find<ISecond>(), nullptr);
}

TEST(ServiceRegistryTest, TheHostOffersItsCipherToPackagesAndRuns) {
  TOrvTestHost host;
  IPackageLoadContext& load = host.Host();
  EXPECT_NE(load.Services().Find<IOrvSecretCipher>(), nullptr);
  // Addresses are compared: packages and runs share one registry, not two with the same contents.
  EXPECT_EQ(&host.Context().Services(), &load.Services());
}

}  // namespace
