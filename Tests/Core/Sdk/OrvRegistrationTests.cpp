// Registration from a catalogue table and the facts an action class declares.
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvDesignCompanion.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvRegistration.h"
#include "Core/Sdk/TOrvAction.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Declares nothing but its serialized name, so the other facts must fall back to defaults: the
// class name, topic 0 and empty texts.
class TPlainAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.plain")
public:
  Q_INVOKABLE explicit TPlainAction(QObject* parent = nullptr) : TOrvAction(parent) {}
};

// Class infos are strings, so the help topic "-1" has to be turned into the number -1 when it is
// read.
class TDeclaredAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.declared")
  Q_CLASSINFO("DisplayName", "Declared Action")
  Q_CLASSINFO("HelpTopic", "-1")
  Q_CLASSINFO("QuickHelp", "Plugins\\Declared.html")
  Q_CLASSINFO("Keywords", "one two")
  Q_CLASSINFO("Icon", "DECLARED")
public:
  Q_INVOKABLE explicit TDeclaredAction(QObject* parent = nullptr) : TOrvAction(parent) {}
};

// Restates only the name; the rest comes from the base.
class TDerivedAction : public TDeclaredAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.derived")
  Q_CLASSINFO("DisplayName", "Derived Action")
public:
  Q_INVOKABLE explicit TDerivedAction(QObject* parent = nullptr) : TDeclaredAction(parent) {}
};

class TPageA : public QObject {
  Q_OBJECT
};
class TPageB : public QObject {
  Q_OBJECT
};
class TEditor : public QObject {
  Q_OBJECT
};

class TTestOptions : public TOrvOptionsObject {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTestOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
};

TEST(ActionFacts, ClassInfosFeedTheDefaultsAndAClassWithoutThemKeepsTheOldOnes) {
  TPlainAction plain;
  EXPECT_EQ(plain.GetActionName(), "TPlainAction");
  EXPECT_EQ(plain.GetHelpTopicID(), 0);
  EXPECT_EQ(plain.GetQuickHelpFilename(), "");
  EXPECT_EQ(plain.GetActionKeywords(), "");
  EXPECT_EQ(OrvActionIcon(&TPlainAction::staticMetaObject), "");

  TDeclaredAction declared;
  EXPECT_EQ(declared.GetActionName(), "Declared Action");
  EXPECT_EQ(declared.GetHelpTopicID(), -1);
  EXPECT_EQ(declared.GetQuickHelpFilename(), "Plugins\\Declared.html");
  EXPECT_EQ(declared.GetActionKeywords(), "one two");
  EXPECT_EQ(OrvActionIcon(&TDeclaredAction::staticMetaObject), "DECLARED");

  TDerivedAction derived;
  // Qt looks up a class info in the class itself before its bases. The restated DisplayName
  // therefore wins, while the topic and keywords come from TDeclaredAction.
  EXPECT_EQ(derived.GetActionName(), "Derived Action");
  EXPECT_EQ(derived.GetHelpTopicID(), -1);
  EXPECT_EQ(derived.GetActionKeywords(), "one two");
  EXPECT_EQ(derived.GetFormattedDescription(), "Derived Action");
}

// Holds the designTime value of the last RegisterUnit call. The catalogue tests share it, so a
// test must know its value beforehand to tell that the unit ran.
bool g_unitSawDesigner = false;
void RegisterUnit(IPackageLoadContext& context, bool designTime) {
  g_unitSawDesigner = designTime;
  context.CoreScriptingService().RegisterConstant(QStringLiteral("unitConstant"), 7);
}

// The catalogue both designer settings are tested with. Its five rows are an action, a unit
// callback, an action with script items, an options class with a page, and an action without
// pages; the last argument pairs two classes with two properties for one editor. The tests check
// results by position, so a moved row changes what they must expect.
void RegisterCatalogue(IPackageLoadContext* context) {
  const TOrvClass plain = &TPlainAction::staticMetaObject;
  const TOrvClass declared = &TDeclaredAction::staticMetaObject;
  const TOrvClass derived = &TDerivedAction::staticMetaObject;
  OrvRegisterCatalogue(
      *context,
      {
          {QStringLiteral("Misc"), declared, {&TPageA::staticMetaObject, &TPageB::staticMetaObject}},
          {.unit = &RegisterUnit},
          {QStringLiteral("Files"),
           plain,
           {&TPageA::staticMetaObject},
           {TOrvScriptItem::Method(plain, QStringLiteral("Reset")), TOrvScriptItem::Constant(QStringLiteral("k"), 2)}},
          {.optionsClass = &TTestOptions::staticMetaObject,
           .optionsImage = QStringLiteral("OPTIONS"),
           .optionPages = {&TPageB::staticMetaObject}},
          {QStringLiteral("Misc"), derived},
      },
      {{QStringLiteral("QString"),
        {declared, derived},
        {QStringLiteral("A"), QStringLiteral("B")},
        &TEditor::staticMetaObject}});
}

TEST(Catalogue, WithoutTheDesignerRowsRegisterInOrderAndNoPageOrEditor) {
  TOrvHost host(false);
  // Starts as the opposite of what is expected, so the false checked below can only come from a
  // RegisterUnit call made in this test.
  g_unitSawDesigner = true;
  host.RegisterPackage(&RegisterCatalogue);
  const auto& actions = host.ActionService().Actions();
  // Only three of the five rows name an action; the unit and the options row add none to this
  // list.
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0].actionClass, &TDeclaredAction::staticMetaObject);
  EXPECT_EQ(actions[0].category, "Misc");
  EXPECT_EQ(actions[0].image, "DECLARED");
  EXPECT_EQ(actions[1].actionClass, &TPlainAction::staticMetaObject);
  EXPECT_EQ(actions[1].image, "") << "a class without an icon registers none";
  // TDerivedAction declares no icon of its own, so this one is found in its base class.
  EXPECT_EQ(actions[2].image, "DECLARED") << "the icon is inherited like the other facts";

  const auto& constants = host.CoreScriptingService().Constants();
  // The unit is the second row and "k" belongs to the third. Were units run before or after all
  // other rows, constants could end up in a different order from the table.
  ASSERT_EQ(constants.size(), 2u);
  EXPECT_EQ(constants[0].name, "unitConstant") << "a unit registers at its place in the order";
  EXPECT_EQ(constants[1].name, "k");
  EXPECT_EQ(constants[1].value.toInt(), 2);
  ASSERT_EQ(host.CoreScriptingService().Methods().size(), 1u);
  EXPECT_EQ(host.CoreScriptingService().Methods()[0].method, "Reset");
  EXPECT_FALSE(g_unitSawDesigner);

  ASSERT_EQ(host.OptionsService().Options().size(), 1u);
  // The options class itself is registered without the designer, but its page is left out, as are
  // property pages and editors.
  EXPECT_TRUE(host.OptionsService().OptionPages(&TTestOptions::staticMetaObject).isEmpty());
  EXPECT_TRUE(host.ActionService().PropertyEditors().empty());
  for (const TOrvRegisteredAction& a : actions)
    EXPECT_TRUE(host.ActionService().PropertyPages(a.actionClass).isEmpty());
}

TEST(Catalogue, WithTheDesignerPagesEditorsAndOptionPagesFollow) {
  TOrvHost host(true);
  host.RegisterPackage(&RegisterCatalogue);
  TOrvActionService& service = host.ActionService();
  EXPECT_TRUE(g_unitSawDesigner);
  EXPECT_EQ(service.PropertyPages(&TDeclaredAction::staticMetaObject),
            (QList<TOrvClass>{&TPageA::staticMetaObject, &TPageB::staticMetaObject}));
  // Pages belong to the class of their row, so TPageB, listed only for TDeclaredAction, must not
  // show up here.
  EXPECT_EQ(service.PropertyPages(&TPlainAction::staticMetaObject), QList<TOrvClass>{&TPageA::staticMetaObject});
  const auto& editors = service.PropertyEditors();
  // Two classes times two properties make four entries, with the classes as the outer loop:
  // declared A, declared B, derived A, derived B. Index 3 is therefore the derived class with B.
  ASSERT_EQ(editors.size(), 4u) << "every class listed with every property listed";
  EXPECT_EQ(editors[0].actionClass, &TDeclaredAction::staticMetaObject);
  EXPECT_EQ(editors[0].propertyName, "A");
  EXPECT_EQ(editors[1].propertyName, "B");
  EXPECT_EQ(editors[3].actionClass, &TDerivedAction::staticMetaObject);
  EXPECT_EQ(editors[3].propertyName, "B");
  EXPECT_EQ(editors[3].editorClass, &TEditor::staticMetaObject);
  EXPECT_EQ(host.OptionsService().OptionPages(&TTestOptions::staticMetaObject),
            QList<TOrvClass>{&TPageB::staticMetaObject});
}

// A package keeps its designer classes behind weak references; one moved out of it by
// mistake comes out null, and the package must fail to load rather than lose the row.
struct UnresolvedRow {
  const char* name;
  // A row with one class pointer left null. The category, image or method name beside it is what
  // tells a lost class from a row that has no such class by design, and it is also what the error
  // can name.
  TOrvCatalogueRow row;
  const char* reason;
};

class UnresolvedRowTest : public testing::TestWithParam<UnresolvedRow> {};

TEST_P(UnresolvedRowTest, StopsTheRegistrationNamingIt) {
  TOrvHost host(false);
  try {
    // The host has no designer, so the companion library isn't looked for and the exception has to
    // come from the row itself.
    OrvRegisterWithCompanion(host, {GetParam().row}, &g_unitSawDesigner, QStringLiteral("design/none.so"));
    FAIL() << "registered";
  } catch (const std::runtime_error& e) {
    // Only part of the message is compared, so its wording around the named row may change freely.
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
  // The check comes before the registration: a null action class must not leave an entry behind.
  EXPECT_TRUE(host.ActionService().Actions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnresolvedRowTest,
    testing::Values(
        UnresolvedRow{"action", {QStringLiteral("Misc"), nullptr}, "an action of category \"Misc\""},
        UnresolvedRow{"options", {.optionsImage = QStringLiteral("OPTS")}, "the options class with image \"OPTS\""},
        UnresolvedRow{"method",
                      {.scriptItems = {TOrvScriptItem::Method(nullptr, QStringLiteral("Reset"))}},
                      "the script method \"Reset\""}),
    [](const testing::TestParamInfo<UnresolvedRow>& info) { return std::string(info.param.name); });

TEST(Catalogue, ACompanionIsLookedForOnlyWithTheDesigner) {
  TOrvHost runTime(false);
  // The companion path leads to no library, yet this must succeed and register the action, because
  // a host without the designer never looks for it.
  OrvRegisterWithCompanion(runTime, {{QStringLiteral("Misc"), &TPlainAction::staticMetaObject}}, &g_unitSawDesigner,
                           QStringLiteral("design/none.so"));
  EXPECT_EQ(runTime.ActionService().Actions().size(), 1u);
  TOrvHost designer(true);
  // The table is empty here, so no row can be at fault and the exception can only come from the
  // companion that was not found.
  EXPECT_THROW(OrvRegisterWithCompanion(designer, {}, &g_unitSawDesigner, QStringLiteral("design/none.so")),
               std::runtime_error);
}

}  // namespace

#include "OrvRegistrationTests.moc"
