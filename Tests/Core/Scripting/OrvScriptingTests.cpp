/*
 * Runs short JavaScript texts as events of a test action and checks what goes in, what comes back
 * and what a failure logs. A fixture builds a host and an action for each of its tests and
 * publishes the host's scripting service while the test runs. A typical test sets parameter
 * values, runs a text through the action and then reads the out parameters, the project variables
 * or the log. Later tests cover stop signals, a change of thread, the engine that actions share,
 * and script texts in the project file.
 */
#include "Core/Sdk/OrvScripting.h"

#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// An action with what scripts reach: a property, methods, an enumeration and one event.
class TScriptedAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.scripted")
  Q_PROPERTY(int Count READ Count WRITE SetCount)
public:
  // The gap between 0 and 7 shows that scripts get the real enumeration values and not their
  // positions.
  enum TKind : int { kdFirst = 0, kdSecond = 7 };
  Q_ENUM(TKind)

  Q_INVOKABLE explicit TScriptedAction(QObject* parent = nullptr) : TOrvAction(parent) {
    InitialiseScriptParams(AddScript(QStringLiteral("OnTest")));
  }

  void InitialiseScriptParams(TOrvScript& script) override {
    TOrvAction::InitialiseScriptParams(script);
    // Scripts of other names keep just what the base declares, so events a test adds later do not
    // pick up these parameters.
    if (script.Name() != QLatin1String("OnTest")) return;
    // The direction decides what comes back after a successful run: spdOut and spdInOut values are
    // read back, spdIn values are not. The type guides the conversion, so "Flag = 0" is read as
    // false. ProjectFileKeepsEachScriptWithItsAction counts these six parameters and must change
    // along with them.
    script.AddParam(QStringLiteral("Action"))
        .AddParam(QStringLiteral("Flag"), spdOut, sptBoolean)
        .AddParam(QStringLiteral("Number"), spdOut, sptInteger)
        .AddParam(QStringLiteral("Text"), spdInOut, sptString)
        .AddParam(QStringLiteral("Lines"), spdOut, sptStringList)
        .AddParam(QStringLiteral("Input"), spdIn, sptInteger);
  }

  int Count() const { return m_count; }
  void SetCount(int count) { m_count = count; }
  Q_INVOKABLE void Reset() { m_count = 0; }
  Q_INVOKABLE int Info(int index) const { return index * 10; }

  // Runs text as the OnTest script.
  bool Run(const QString& text) {
    GetScriptByName(QStringLiteral("OnTest"))->SetText(text);
    return ExecuteScript(QStringLiteral("OnTest"));
  }
  TOrvScript& Script() { return *GetScriptByName(QStringLiteral("OnTest")); }

private:
  // Tests rely on this start value: one computes 50 from it, another expects 5 after a refused
  // destroy.
  int m_count = 5;
};

// A base that declares its event in its constructor, and a class that adds a
// parameter to it: the addition must reach the script although the base's
// constructor ran before the override existed.
class TDeclaringBase : public TOrvAction {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDeclaringBase(QObject* parent = nullptr) : TOrvAction(parent) {
    InitialiseScriptParams(AddScript(QStringLiteral("OnBase")));
  }
  void InitialiseScriptParams(TOrvScript& script) override {
    // Leaving out the call to the base would drop whatever the base class declares for the event.
    TOrvAction::InitialiseScriptParams(script);
    if (script.Name() == QLatin1String("OnBase")) script.AddParam(QStringLiteral("Result"), spdOut, sptInteger);
  }
};

class TExtendingAction : public TDeclaringBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TExtendingAction(QObject* parent = nullptr) : TDeclaringBase(parent) {}
  void InitialiseScriptParams(TOrvScript& script) override {
    // Declares Result first. Without this call the script could not hand its result back.
    TDeclaringBase::InitialiseScriptParams(script);
    if (script.Name() == QLatin1String("OnBase")) script.AddParam(QStringLiteral("Extra"), spdIn, sptInteger);
  }
};

// Options objects as scripts reach them: by the display name, or by names of their own.
class TNamedOptions : public TOrvOptionsObject {
  Q_OBJECT
  Q_PROPERTY(QString Location MEMBER m_location)
public:
  Q_INVOKABLE explicit TNamedOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Tool Kit"); }
  QString m_location = QStringLiteral("/opt/kit");
};

class TAliasedOptions : public TOrvOptionsObject {
  Q_OBJECT
  Q_PROPERTY(int Level MEMBER m_level)
public:
  Q_INVOKABLE explicit TAliasedOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetName() const override { return QStringLiteral("Other"); }
  // The bars separate names that each work alone. They take the place of GetName for scripts, so
  // GetOptions('Other') finds nothing.
  QString GetScriptOptionsName() const override { return QStringLiteral("|Alias|Second Name|"); }
  Q_INVOKABLE int Twice(int value) const { return 2 * value; }
  int m_level = 3;
};

class ScriptingTest : public testing::Test {
protected:
  void SetUp() override {
    action = host.Create<TScriptedAction>();
    SetOrvScriptingService(&host.Host().CoreScriptingService());
  }
  // The service belongs to the host, which is destroyed after TearDown. Without the reset, the
  // global pointer would outlive it.
  void TearDown() override { SetOrvScriptingService(nullptr); }

  TOrvScriptingService& Items() { return host.Host().CoreScriptingService(); }
  QString Dump() { return host.Log().Dump(); }

  TOrvTestHost host;
  // Declared after host and so destroyed before it, which keeps the host alive for as long as the
  // action exists.
  std::unique_ptr<TScriptedAction> action;
};

struct ReadBackRow {
  const char* name;
  const char* param;
  QVariant initial;  // invalid: not set by the caller
  const char* script;
  QVariant expected;
};

using OrvTest::PrintTo;

class ScriptReadBack : public ScriptingTest, public testing::WithParamInterface<ReadBackRow> {};

TEST_P(ScriptReadBack, GivesTheOutParameterItsDeclaredType) {
  const ReadBackRow& row = GetParam();
  // An invalid initial value means that the parameter is not touched, which is how the rows test
  // an out parameter that no caller has set.
  if (row.initial.isValid()) action->Script().SetParamValue(QLatin1String(row.param), row.initial);
  ASSERT_TRUE(action->Run(QLatin1String(row.script))) << Dump().toStdString();
  const QVariant value = action->Script().ParamValue(QLatin1String(row.param));
  EXPECT_EQ(value, row.expected) << value.toString().toStdString();
  // QVariant can call numbers of different types equal, so 42 as a double would pass the line
  // above. The type needs its own check.
  EXPECT_EQ(value.metaType(), row.expected.metaType()) << value.typeName();
}

// A few rows are easy to misread. Text that is no integer, such as '1.2.3', stays text instead of
// becoming 0. The line end after b adds no empty third entry. The script raises its own Input to
// 4, yet the caller still reads 3. An Error object that is merely the last value, and not thrown,
// is no failure.
INSTANTIATE_TEST_SUITE_P(
    Types, ScriptReadBack,
    testing::Values(ReadBackRow{"BooleanFromFalsyNumber", "Flag", true, "Flag = 0", false},
                    ReadBackRow{"BooleanLeftAloneKeepsCallersValue", "Flag", true, "var x = 1;", true},
                    ReadBackRow{"BooleanNotSetStartsFalse", "Flag", {}, "var seen = Flag;", false},
                    ReadBackRow{"Integer", "Number", {}, "Number = 40 + 2", 42},
                    ReadBackRow{"IntegerGivenTextStaysText", "Number", 1, "Number = '1.2.3'", QStringLiteral("1.2.3")},
                    ReadBackRow{"InOutStringSeesCallersValue", "Text", QStringLiteral("abc"),
                                "Text = Text.toUpperCase()", QStringLiteral("ABC")},
                    ReadBackRow{"StringFromNullIsEmpty", "Text", QStringLiteral("abc"), "Text = null", QString()},
                    ReadBackRow{"StringListFromArray", "Lines", {}, "Lines = ['x', 'y']", QStringList{"x", "y"}},
                    ReadBackRow{"StringListFromText", "Lines", {}, "Lines = 'a\\r\\nb\\n'", QStringList{"a", "b"}},
                    ReadBackRow{"InputIsNotReadBack", "Input", 3, "Input = Input + 1", 3},
                    ReadBackRow{"ErrorObjectAsLastValueIsNoFailure",
                                "Text",
                                {},
                                "Text = 'kept'; var e = new Error('x'); e",
                                QStringLiteral("kept")}),
    [](const testing::TestParamInfo<ReadBackRow>& info) { return std::string(info.param.name); });

struct FailureRow {
  const char* name;
  const char* script;
  const char* message;
};

class ScriptFailure : public ScriptingTest, public testing::WithParamInterface<FailureRow> {};

TEST_P(ScriptFailure, FailsWithLineAndTextLogged) {
  const FailureRow& row = GetParam();
  // Starts as true because each script contains "Flag = false" ahead of its error. A value handed
  // back from a failed run would show up as false.
  action->Script().SetParamValue(QStringLiteral("Flag"), true);
  EXPECT_FALSE(action->Run(QString::fromUtf8(row.script)));
  EXPECT_TRUE(host.Log().Has(QString::fromUtf8(row.message), stError)) << Dump().toStdString();
  // A failed script hands nothing back.
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Flag")), QVariant(true));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptFailure,
    testing::Values(FailureRow{"SyntaxError", "Flag = false;\nif (Flag {\n}",
                               "Script \"OnTest\" failed at line 2: SyntaxError: Expected token `)'"},
                    FailureRow{"UnknownName", "Flag = false;\n\nnoSuchFunction();",
                               "Script \"OnTest\" failed at line 3: ReferenceError: noSuchFunction is not defined"},
                    FailureRow{"ThrownText", "Flag = false; throw 'the build is not ready';",
                               "Script \"OnTest\" failed at line 1: the build is not ready"},
                    FailureRow{"ErrorThrownInAFunction",
                               "function check() {\n  throw new Error('boom');\n}\nFlag = false;\ncheck();",
                               "Script \"OnTest\" failed at line 2: Error: boom"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

TEST_F(ScriptingTest, BlankScriptSucceedsWithoutRunning) {
  action->Script().SetParamValue(QStringLiteral("Flag"), true);
  // Blanks and line ends alone count as no script: the run succeeds, the values stay and nothing
  // is logged.
  EXPECT_TRUE(action->Run(QStringLiteral("  \r\n ")));
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Flag")), QVariant(true));
  EXPECT_TRUE(host.Log().Messages().isEmpty()) << Dump().toStdString();
}

TEST_F(ScriptingTest, UndeclaredScriptFails) {
  // A wrong event name is an error with a message, unlike a declared event without text, which
  // succeeds.
  EXPECT_FALSE(action->ExecuteScript(QStringLiteral("OnMissing")));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("The action has no script \"OnMissing\""), stError))
      << Dump().toStdString();
}

TEST_F(ScriptingTest, ActionIsTheWrappedActionEvenWithoutAParameter) {
  // Declares no parameter at all, so Action has to come from the scripting itself.
  TOrvScript& bare = action->AddScript(QStringLiteral("OnBare"));
  bare.SetText(QStringLiteral("Action.Count = Action.Count * 2 + Action.Info(4);"));
  ASSERT_TRUE(action->ExecuteScript(QStringLiteral("OnBare"))) << Dump().toStdString();
  // Count starts at 5 and Info(4) gives 40, so 5 * 2 + 40 = 50.
  EXPECT_EQ(action->Count(), 50);
}

TEST_F(ScriptingTest, EngineNeverOwnsOrDeletesAWrappedObject) {
  auto other = std::make_unique<TScriptedAction>();
  // QPointer turns null when its object is destroyed, so a deletion can be seen without touching
  // the object.
  QPointer<TScriptedAction> watch(other.get());
  action->Script().SetParamValue(QStringLiteral("Action"), TOrvAction::WrapObject(other.get()));
  // The assignment to Count acts on the object at once and is not undone when deleteLater then
  // fails. This differs from out parameters, which a failed script does not hand back.
  EXPECT_FALSE(action->Run(QStringLiteral("Action.Count = 1; Action.deleteLater();")));
  EXPECT_TRUE(host.Log().Messages(stError).value(0).contains(QLatin1String("TypeError"))) << Dump().toStdString();
  // Throwing the engine away (and its garbage) leaves the object alone.
  action.reset();
  // deleteLater just posts an event, and no event loop runs here. Sending such events by hand
  // brings out a deletion that would otherwise stay pending.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(watch.isNull());
  EXPECT_EQ(other->Count(), 1);
}

TEST_F(ScriptingTest, ScriptCannotDestroyAWrappedObject) {
  auto other = std::make_unique<TScriptedAction>();
  QPointer<TScriptedAction> watch(other.get());
  action->Script().SetParamValue(QStringLiteral("Action"), TOrvAction::WrapObject(other.get()));
  EXPECT_FALSE(action->Run(QStringLiteral("Action.destroy();")));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(watch.isNull());
  // The running action itself is no more destructible.
  action->Script().SetParamValue(QStringLiteral("Action"), QVariant());
  EXPECT_FALSE(action->Run(QStringLiteral("Action.destroy();")));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(action->Count(), 5);
}

TEST_F(ScriptingTest, ObjectDeletedAfterARunLeavesADeadReference) {
  auto other = std::make_unique<TScriptedAction>();
  action->Script().SetParamValue(QStringLiteral("Action"), TOrvAction::WrapObject(other.get()));
  // A top-level variable lives on between runs, so the next script can still reach the object
  // through kept.
  ASSERT_TRUE(action->Run(QStringLiteral("var kept = Action;"))) << Dump().toStdString();
  other.reset();
  // The parameter still refers to the object just deleted, so it is cleared before the next run.
  action->Script().SetParamValue(QStringLiteral("Action"), QVariant());
  // Reading a property of the dead object gives undefined instead of raising an error, so the run
  // succeeds.
  EXPECT_TRUE(action->Run(QStringLiteral("Flag = kept.Count === undefined;"))) << Dump().toStdString();
  EXPECT_TRUE(action->Script().ParamValue(QStringLiteral("Flag")).toBool());
}

TEST_F(ScriptingTest, WrappedStringListIsEditedInPlace) {
  QStringList settings{QStringLiteral("Title=Old"), QStringLiteral("drop me")};
  TOrvScript& script = action->AddScript(QStringLiteral("OnSettings"));
  script.AddParam(QStringLiteral("Settings"), spdIn, sptStringList);
  // The wrapper refers to the local list itself and does not copy it, so settings must outlive the
  // runs below.
  script.SetParamValue(QStringLiteral("Settings"), TOrvAction::WrapObject(&settings));
  script.SetText(
      QStringLiteral("Settings.Delete(1); Settings.SetValue('title', 'New'); Settings.Add('Count=' + Settings.Count);"
                     "Settings.Insert(0, Settings.Values('Title'));"));
  ASSERT_TRUE(action->ExecuteScript(QStringLiteral("OnSettings"))) << Dump().toStdString();
  // Delete(1) leaves "Title=Old". SetValue finds it regardless of case and writes "title=New".
  // Count is 1 at that moment, which adds "Count=1". Values('Title') gives "New", which goes to
  // the front.
  EXPECT_EQ(settings, (QStringList{"New", "title=New", "Count=1"}));

  // The list now holds three entries, so index 3 is one past the end.
  script.SetText(QStringLiteral("Settings.Strings(3);"));
  EXPECT_FALSE(action->ExecuteScript(QStringLiteral("OnSettings")));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Script \"OnSettings\" failed at line 1: RangeError: List index out of "
                                            "bounds (3)"),
                             stError))
      << Dump().toStdString();
}

TEST_F(ScriptingTest, StringListOutParameterAssignedAnArrayReplacesTheCallersLines) {
  QStringList lines{QStringLiteral("old")};
  action->Script().SetParamValue(QStringLiteral("Lines"), TOrvAction::WrapObject(&lines));
  // The script puts an array in place of the wrapped list. The new lines still have to land in the
  // caller's own list, where "old" disappears.
  ASSERT_TRUE(action->Run(QStringLiteral("Lines = ['one', 'two'];"))) << Dump().toStdString();
  EXPECT_EQ(lines, (QStringList{"one", "two"}));
}

TEST_F(ScriptingTest, RegisteredItemsAreGlobals) {
  Items().RegisterConstant(QStringLiteral("rtDWord"), 2);
  // 0x80000002 is 2147483650 unsigned but would be -2147483646 as a signed 32-bit number, hence
  // the explicit quint32.
  Items().RegisterConstant(QStringLiteral("HKEY_LOCAL_MACHINE"), QVariant::fromValue(quint32(0x80000002)));
  Items().RegisterEnumType(QMetaEnum::fromType<TScriptedAction::TKind>());
  Items().RegisterScriptMethod(&TScriptedAction::staticMetaObject, QStringLiteral("Reset"), QString());
  // The last argument publishes Info under another name, which the script calls as
  // Action.InfoAt(3) to get 30.
  Items().RegisterScriptMethod(&TScriptedAction::staticMetaObject, QStringLiteral("Info"), QStringLiteral("InfoAt"));
  ASSERT_TRUE(
      action->Run(QStringLiteral("Text = [rtDWord, HKEY_LOCAL_MACHINE, kdFirst, kdSecond, Action.InfoAt(3)].join(',');"
                                 "Action.Reset();")))
      << Dump().toStdString();
  // The unsigned value keeps its sign bit as a positive number.
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Text")).toString(), QStringLiteral("2,2147483650,0,7,30"));
  EXPECT_EQ(action->Count(), 0);
}

TEST_F(ScriptingTest, OptionsAreFoundByTheirScriptNames) {
  TOrvOptionsService& service = host.Host().OptionsService();
  service.RegisterOptionsClass(&TNamedOptions::staticMetaObject, QString());
  service.RegisterOptionsClass(&TAliasedOptions::staticMetaObject, QString());
  // The lookup for scripts ignores case and gives the same object as the ordinary one.
  EXPECT_EQ(service.FindScriptOptions(QStringLiteral("tool KIT")), service.FindOptions("General", "Tool Kit"));
  ASSERT_TRUE(action->Run(QStringLiteral(
      "Text = [GetOptions('tool kit').Location, GetOptions('ALIAS').Level, GetOptions('Second Name').Twice(4),"
      "  GetOptions('Other'), GetOptions('Alias|Second Name'), GetOptions(''), GetOptions('Nothing')].join(';');"
      "GetOptions('Alias').Level = 9;")))
      << Dump().toStdString();
  // Names other than the object's own, joined names and unknown ones find nothing.
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Text")).toString(), QStringLiteral("/opt/kit;3;8;;;;"));
  // The script wrote to the registered object itself and not to a copy.
  EXPECT_EQ(qobject_cast<TAliasedOptions*>(service.FindScriptOptions(QStringLiteral("alias")))->m_level, 9);
}

TEST_F(ScriptingTest, ItemsRegisteredAfterTheFirstRunAreSeen) {
  // typeof on an unknown name gives 'undefined' instead of raising an error, so this run succeeds
  // and has used the engine before lsTab is registered.
  ASSERT_TRUE(action->Run(QStringLiteral("Flag = typeof lsTab == 'undefined';")));
  EXPECT_TRUE(action->Script().ParamValue(QStringLiteral("Flag")).toBool());
  Items().RegisterConstant(QStringLiteral("lsTab"), 1);
  ASSERT_TRUE(action->Run(QStringLiteral("Number = lsTab;"))) << Dump().toStdString();
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Number")), QVariant(1));
}

TEST_F(ScriptingTest, ScriptsReadAndSetProjectVariables) {
  host.SetVar(QStringLiteral("Version"), QStringLiteral("1.2"));
  // Defined so that scripts cannot change it: SetVariable returns false, the script goes on and
  // the value stays "x".
  host.Context().Variables().Define(QStringLiteral("Locked"), QStringLiteral("x"), true);
  ASSERT_TRUE(
      action->Run(QStringLiteral("SetVariable('Build', 41 + 1);"
                                 "SetVariable('Label', GetVariable('version') + '-' + ExpandExpression('%Build%'));"
                                 "Flag = IsVariableDefined('Label') && !IsVariableDefined('Nothing');"
                                 "Text = String(SetVariable('Locked', 'y'));"
                                 "SendMessage('from the script', stWarning);")))
      << Dump().toStdString();
  EXPECT_EQ(host.Var(QStringLiteral("Build")), QVariant(42));
  // 'version' finds Version regardless of case, and %Build% expands to the 42 set by the statement
  // before, which gives "1.2-42".
  EXPECT_EQ(host.Var(QStringLiteral("Label")), QVariant(QStringLiteral("1.2-42")));
  EXPECT_TRUE(action->Script().ParamValue(QStringLiteral("Flag")).toBool());
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Text")).toString(), QStringLiteral("false"));
  EXPECT_EQ(host.Var(QStringLiteral("Locked")), QVariant(QStringLiteral("x")));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("from the script"), stWarning)) << Dump().toStdString();
}

struct NumberRow {
  const char* name;
  const char* value;  // a script expression
  QVariant expected;
};

class ScriptNumberVariable : public ScriptingTest, public testing::WithParamInterface<NumberRow> {};

// Whole numbers become integers; anything an integer cannot hold stays a double.
TEST_P(ScriptNumberVariable, KeepsTheValueAndPicksTheType) {
  const NumberRow& row = GetParam();
  ASSERT_TRUE(action->Run(QStringLiteral("SetVariable('N', %1);").arg(QLatin1String(row.value))))
      << Dump().toStdString();
  const QVariant value = host.Var(QStringLiteral("N"));
  EXPECT_EQ(value.metaType(), row.expected.metaType()) << value.typeName();
  // NaN is the one value that differs from itself, so this finds the row that expects it. An
  // equality check would fail there even for a right result.
  if (row.expected.toDouble() != row.expected.toDouble()) {
    EXPECT_TRUE(qIsNaN(value.toDouble()));
  } else {
    EXPECT_EQ(value, row.expected);
  }
}

// 2 to the power of 40 is too large for an int but fits a qint64. 1e300 is a whole number as well,
// yet beyond 64 bits, so it stays a double.
INSTANTIATE_TEST_SUITE_P(Numbers, ScriptNumberVariable,
                         testing::Values(NumberRow{"Whole", "40 + 2", 42}, NumberRow{"Negative", "-7", -7},
                                         NumberRow{"BeyondInt", "Math.pow(2, 40)", qint64(1) << 40},
                                         NumberRow{"Fraction", "1.5", 1.5}, NumberRow{"Huge", "1e300", 1e300},
                                         NumberRow{"Infinite", "1 / 0", qInf()},
                                         NumberRow{"NotANumber", "0 / 0", qQNaN()}),
                         [](const testing::TestParamInfo<NumberRow>& info) { return std::string(info.param.name); });

TEST_F(ScriptingTest, FailedExpansionIsAScriptErrorNotACrash) {
  EXPECT_FALSE(action->Run(QStringLiteral("ExpandExpression('%NotDefinedAnywhere%');")));
  // Compares just the beginning, because the rest is the text of the expansion error.
  EXPECT_TRUE(host.Log().Messages(stError).value(0).startsWith(QLatin1String("Script \"OnTest\" failed at line 1: ")))
      << Dump().toStdString();
}

TEST_F(ScriptingTest, ParametersOfOneEventDoNotLeakIntoTheNext) {
  TOrvScript& other = action->AddScript(QStringLiteral("OnOther"));
  other.AddParam(QStringLiteral("Result"), spdOut, sptString);
  // Input is declared for OnTest alone. typeof reports a missing name as "undefined", where
  // reading it directly would fail the script.
  other.SetText(QStringLiteral("Result = typeof Input;"));
  action->Script().SetParamValue(QStringLiteral("Input"), 1);
  ASSERT_TRUE(action->Run(QStringLiteral("var x = Input;")));
  ASSERT_TRUE(action->ExecuteScript(QStringLiteral("OnOther"))) << Dump().toStdString();
  EXPECT_EQ(other.ParamValue(QStringLiteral("Result")).toString(), QStringLiteral("undefined"));
}

TEST_F(ScriptingTest, StopSignalEndsARunawayScript) {
  // The loop never ends by itself, so the stop has to come from another thread while Run is
  // blocking this one.
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    host.Context().Stop().Signal();
  });
  QElapsedTimer timer;
  timer.start();
  const bool ok = action->Run(QStringLiteral("while (true) { Number = 1; }"));
  stopper.join();
  EXPECT_FALSE(ok);
  // A wide limit: the signal comes after 150 ms, and the rest is room for slow machines.
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Script \"OnTest\" was stopped by the user"), stError))
      << Dump().toStdString();

  // Once the stop is over, the same engine runs again.
  host.Context().Stop().Reset();
  EXPECT_TRUE(action->Run(QStringLiteral("Number = 3;"))) << Dump().toStdString();
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Number")), QVariant(3));
}

TEST_F(ScriptingTest, ScriptIsNotStartedAfterAStop) {
  host.Context().Stop().Signal();
  EXPECT_FALSE(action->Run(QStringLiteral("Number = 3;")));
  // The wording differs from that for an interrupted script, so the log shows that this one did
  // not begin.
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Script \"OnTest\" was not run: the build was stopped"), stError))
      << Dump().toStdString();
}

TEST_F(ScriptingTest, RunsOnAnotherThreadAfterTheFirst) {
  // Uses the engine on this thread first, so that the second run meets an engine already in use.
  ASSERT_TRUE(action->Run(QStringLiteral("var deep = 1; Number = 1;")));
  bool ok = false;
  // The recursion goes 500 calls deep and ends with 7. It puts a real load on the stack, which is
  // a different one on the second thread.
  std::thread runner(
      [&] { ok = action->Run(QStringLiteral("function f(n) { return n ? f(n - 1) : 7; } Number = f(500);")); });
  // Run and join follow one another, so the two threads do not use the action at the same time.
  runner.join();
  EXPECT_TRUE(ok) << Dump().toStdString();
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Number")), QVariant(7));
}

TEST_F(ScriptingTest, ParametersAddedByADerivedClassReachTheScript) {
  auto extending = host.Create<TExtendingAction>();
  TOrvScript* script = extending->GetScriptByName(QStringLiteral("OnBase"));
  ASSERT_NE(script, nullptr);
  script->SetText(QStringLiteral("Result = Extra * 2;"));
  // A false here means that the parameter is not declared, so this fails before the script could
  // stumble over Extra.
  ASSERT_TRUE(script->SetParamValue(QStringLiteral("Extra"), 21)) << "the derived class declared it";
  ASSERT_TRUE(extending->ExecuteScript(QStringLiteral("OnBase"))) << qPrintable(Dump());
  EXPECT_EQ(script->ParamValue(QStringLiteral("Result")).toInt(), 42);
}

TEST_F(ScriptingTest, EachActionKeepsItsOwnTopLevelVariables) {
  auto other = host.Create<TScriptedAction>();
  // Overwrites the registered constant stError with 99 as well, to see whether the change stays
  // within this action.
  ASSERT_TRUE(action->Run(QStringLiteral("var secret = 41; stError = 99; function bump() { return ++secret; }")))
      << Dump().toStdString();
  // Another action sees neither the variable, the function, nor the changed constant.
  ASSERT_TRUE(
      other->Run(QStringLiteral("Flag = typeof secret == 'undefined' && typeof bump == 'undefined';"
                                "Number = stError; var secret = 'other';")))
      << Dump().toStdString();
  EXPECT_TRUE(other->Script().ParamValue(QStringLiteral("Flag")).toBool());
  EXPECT_EQ(other->Script().ParamValue(QStringLiteral("Number")), QVariant(int(stError)));
  // The first action finds its own state again, the second its own.
  ASSERT_TRUE(action->Run(QStringLiteral("Number = bump();"))) << Dump().toStdString();
  // secret was 41 and bump returns it after adding one. The variable of the same name in the other
  // action has not replaced it.
  EXPECT_EQ(action->Script().ParamValue(QStringLiteral("Number")), QVariant(42));
  ASSERT_TRUE(other->Run(QStringLiteral("Text = secret;"))) << Dump().toStdString();
  EXPECT_EQ(other->Script().ParamValue(QStringLiteral("Text")), QVariant(QStringLiteral("other")));
}

TEST_F(ScriptingTest, ManyScriptedActionsShareABoundedNumberOfEngines) {
  // The count may include engines from outside this test, so the checks below compare with this
  // start value.
  const int before = TOrvActionScripts::LiveEngineCount();
  std::vector<std::unique_ptr<TScriptedAction>> actions;
  for (int i = 0; i < 2000; ++i) {
    actions.push_back(host.Create<TScriptedAction>());
    actions.back()->Script().SetParamValue(QStringLiteral("Input"), i);
    // Every action declares the same variable name. If they shared one scope, later runs would
    // overwrite the values of earlier ones.
    ASSERT_TRUE(actions.back()->Run(QStringLiteral("var mine = Input; Number = mine * 2;"))) << Dump().toStdString();
    ASSERT_EQ(actions.back()->Script().ParamValue(QStringLiteral("Number")), QVariant(i * 2));
  }
  // 2000 actions may add one engine at most. An engine for each action would show up here as 2000.
  EXPECT_LE(TOrvActionScripts::LiveEngineCount() - before, 1);
  // Each still has its own value after all the others ran.
  ASSERT_TRUE(actions[7]->Run(QStringLiteral("Number = mine;")));
  EXPECT_EQ(actions[7]->Script().ParamValue(QStringLiteral("Number")), QVariant(7));
  actions.clear();
  EXPECT_EQ(TOrvActionScripts::LiveEngineCount(), before) << "the last action to go takes the engine with it";
}

TEST(ActionScripts, KeepDeclarationOrderAndUndeclaredEvents) {
  TOrvActionScripts scripts;
  // Sets a text before the event is declared. The entry is made here and keeps its first place in
  // the order.
  scripts.SetScriptText(QStringLiteral("OnLoadedFirst"), QStringLiteral("a"));
  scripts.AddScript(QStringLiteral("OnB")).AddParam(QStringLiteral("X"));
  // The name differs in case alone, so this declares the entry above and does not add a second
  // one. Its text "a" survives, and it now has parameters.
  scripts.AddScript(QStringLiteral("onloadedfirst")).AddParam(QStringLiteral("Y"));
  scripts.AddScript(QStringLiteral("OnDeclaredOnly"));
  scripts.SetScriptText(QStringLiteral("OnB"), QStringLiteral("b"));
  // Only scripts with text go into the project file.
  EXPECT_EQ(scripts.ScriptNames(), (QStringList{"OnLoadedFirst", "OnB"}));
  EXPECT_EQ(scripts.ScriptText(QStringLiteral("ONB")), QStringLiteral("b"));
  EXPECT_EQ(scripts.GetScriptByName(QStringLiteral("OnLoadedFirst"))->Text(), QStringLiteral("a"));
  EXPECT_TRUE(scripts.GetScriptByName(QStringLiteral("OnLoadedFirst"))->HasParams());
  EXPECT_EQ(scripts.GetScriptByName(QStringLiteral("OnNone")), nullptr);
}

TEST(ActionScripts, ProjectFileKeepsEachScriptWithItsAction) {
  TOrvActionService actions;
  // Loading has to create the action again from the file, which it can do just for classes
  // registered here.
  actions.RegisterAction(QStringLiteral("Test"), &TScriptedAction::staticMetaObject, QString());
  TOrvProject project;
  auto* action = new TScriptedAction;
  // The characters < and && and the line break have a meaning of their own in markup, so the text
  // comes back unchanged only if saving and loading treat them properly.
  action->Script().SetText(QStringLiteral("if (Action.Count < 3 && true)\n  Flag = false;"));
  project.AddAction(action);
  const QByteArray text = project.SaveToText();
  EXPECT_TRUE(text.contains("<script event=\"OnTest\">")) << text.toStdString();

  TOrvProject loaded;
  QString error;
  ASSERT_TRUE(loaded.LoadFromText(text, QStringLiteral("test.orv"), actions, &error)) << error.toStdString();
  ASSERT_EQ(loaded.Actions().size(), 1);
  TOrvScript* script = loaded.Actions().first()->GetScriptByName(QStringLiteral("OnTest"));
  ASSERT_NE(script, nullptr);
  // Compares with the first action, which is still in use after being handed to the project.
  EXPECT_EQ(script->Text(), action->Script().Text());
  // The declaration comes from the action, not from the file.
  EXPECT_EQ(script->Params().size(), 6);
}

}  // namespace

#include "OrvScriptingTests.moc"
