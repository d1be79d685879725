/*
 * Checks the property inspector, which shows an action's declared Qt properties as rows in a tree
 * and edits them. The action itself says which properties are hidden or locked and supplies
 * captions, groups and help texts; the service supplies editors registered for single properties.
 * An edit goes from the row, or from SetValueText, through the setter, and the rows are then read
 * again. The tests find a row's widgets by object name, "value_" or "edit_" followed by the
 * property name.
 */
#include "Core/Designer/OrvPropertyInspector.h"

#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Has one property for each treatment: with setters, with a plain member, with no way to write
// (Counter), hidden (Internal) and with an editor of its own (Source and Level).
class TSampleAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString Source READ Source WRITE SetSource)
  Q_PROPERTY(bool Recurse READ Recurse WRITE SetRecurse)
  Q_PROPERTY(bool IncludePath READ IncludePath WRITE SetIncludePath)
  Q_PROPERTY(TMode Mode MEMBER mode)
  Q_PROPERTY(int Retries MEMBER retries)
  Q_PROPERTY(int Counter READ Counter)
  Q_PROPERTY(QString Internal MEMBER internal)
  Q_PROPERTY(QString Level MEMBER level)
public:
  enum TMode : int { mdFast, mdSafe };
  Q_ENUM(TMode)
  Q_INVOKABLE explicit TSampleAction(QObject* parent = nullptr) : TOrvAction(parent) {}

  QString Source() const { return source; }
  void SetSource(const QString& v) { source = v; }
  bool Recurse() const { return recurse; }
  // Setters with side effects, as actions have them.
  void SetRecurse(bool v) {
    // Recurse switches IncludePath on, and switching IncludePath off takes Recurse with it. Both
    // setters assign the other field directly, so they do not call each other. One edit can
    // therefore change a second row.
    recurse = v;
    if (v) includePath = true;
  }
  bool IncludePath() const { return includePath; }
  void SetIncludePath(bool v) {
    includePath = v;
    if (!v) recurse = false;
  }
  int Counter() const { return 42; }

  void GetHiddenProperties(QStringList& list) override {
    // The base class goes first so that the names it hides stay on the list.
    TOrvAction::GetHiddenProperties(list);
    list << QStringLiteral("Internal");
  }
  void GetPropertyAlias(QStringList& list) override {
    TOrvAction::GetPropertyAlias(list);
    // An entry in brackets opens a group that lasts until the next one. Recurse and Mode fall
    // under Options and Retries under Limits, while Source stands before the first bracket and has
    // no group.
    list << QStringLiteral("Source=Source File") << QStringLiteral("[Options]")
         << QStringLiteral("Recurse=Recurse Folders") << QStringLiteral("Mode=Copy Mode") << QStringLiteral("[Limits]")
         << QStringLiteral("Retries=Retry Count");
  }
  void GetPropertyHelp(QStringList& list) override {
    TOrvAction::GetPropertyHelp(list);
    // The help for Source contains an equals sign itself, so only the first one may part the name
    // from the text.
    list << QStringLiteral("Source=The file to read (eg. c:\\a=b.txt)") << QStringLiteral("Recurse=Look in subfolders");
  }

  QString source;
  bool recurse = false;
  bool includePath = true;
  // The tests for refused input expect this value and the 3 below to be still there afterwards.
  TMode mode = mdSafe;
  int retries = 3;
  QString internal;
  QString level = QStringLiteral("1");
};

// Maps numbers to words, as ordinal editors do.
class TLevelEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TLevelEditor(QObject* parent = nullptr) : TOrvValueListPropertyEditor(parent) {}
  void GetValues(TOrvAction*, const QString&, QStringList& values) override {
    values << QStringLiteral("Low") << QStringLiteral("High");
  }
  // The stored text "2" shows as High; anything else, the initial "1" included, shows as Low.
  QString GetValueText(TOrvAction* action, const QString& name) override {
    return Value(action, name) == QLatin1String("2") ? QStringLiteral("High") : QStringLiteral("Low");
  }
  // Ignores case when looking for "high" and stores "1" for any other text, so an unknown word
  // becomes Low and is not refused.
  void SetValueText(TOrvAction* action, const QString& name, const QString& text) override {
    SetValue(action, name,
             text.compare(QLatin1String("high"), Qt::CaseInsensitive) == 0 ? QStringLiteral("2") : QStringLiteral("1"));
  }
};

class PropertyInspectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // An editor is registered for a type, a class and a property name together, so Internal, a
    // QString of the same class, does not get the file editor.
    service.RegisterPropertyEditor(QStringLiteral("QString"), &TSampleAction::staticMetaObject,
                                   QStringLiteral("Source"), &TFileNameEdit::staticMetaObject);
    service.RegisterPropertyEditor(QStringLiteral("QString"), &TSampleAction::staticMetaObject, QStringLiteral("Level"),
                                   &TLevelEditor::staticMetaObject);
    ui.Attach(&inspector);
    // Comes last, so the editors are registered and the dialogs answered by ui before rows exist.
    inspector.SetAction(&action);
  }

  // The inspector is declared after the service and the action it points to, so it is destroyed
  // before them.
  TOrvActionService service;
  TOrvFakeUIServices ui;
  TSampleAction action;
  TOrvPropertyInspector inspector{&service};
};

TEST_F(PropertyInspectorTest, ShowsPublishedPropertiesWithoutHiddenOnesUngroupedFirst) {
  // Ungrouped properties keep the order of their declaration and the groups follow. Recurse is
  // declared second but listed fifth because it belongs to Options.
  EXPECT_EQ(inspector.PropertyNames(),
            (QStringList{QStringLiteral("Source"), QStringLiteral("IncludePath"), QStringLiteral("Counter"),
                         QStringLiteral("Level"), QStringLiteral("Recurse"), QStringLiteral("Mode"),
                         QStringLiteral("Retries")}));
  EXPECT_EQ(inspector.Groups(), (QStringList{QStringLiteral("Options"), QStringLiteral("Limits")}));
  EXPECT_EQ(inspector.Group(QStringLiteral("Mode")), QStringLiteral("Options"));
  EXPECT_EQ(inspector.Group(QStringLiteral("Source")), QString());
  EXPECT_EQ(inspector.Caption(QStringLiteral("Retries")), QStringLiteral("Retry Count"));
  EXPECT_EQ(inspector.Caption(QStringLiteral("IncludePath")), QStringLiteral("IncludePath"));
  // Group rows hold their properties in the tree.
  ASSERT_EQ(inspector.Tree()->topLevelItemCount(), 6);
  // The four ungrouped rows take 0 to 3, so Options is row 4 and Limits row 5, six in all. Options
  // holds Recurse and Mode.
  EXPECT_EQ(inspector.Tree()->topLevelItem(4)->text(0), QStringLiteral("Options"));
  EXPECT_EQ(inspector.Tree()->topLevelItem(4)->childCount(), 2);
}

TEST_F(PropertyInspectorTest, HelpTextKeepsEverythingAfterTheFirstEquals) {
  EXPECT_EQ(inspector.Help(QStringLiteral("Source")), QStringLiteral("The file to read (eg. c:\\a=b.txt)"));
  inspector.SelectProperty(QStringLiteral("Recurse"));
  EXPECT_EQ(inspector.ShownHelp(), QStringLiteral("Look in subfolders"));
  // Retries has no help entry, so the text shown for Recurse has to disappear rather than stay.
  inspector.SelectProperty(QStringLiteral("Retries"));
  EXPECT_EQ(inspector.ShownHelp(), QString());
}

TEST_F(PropertyInspectorTest, EditsGoThroughTheSettersAndOtherRowsFollow) {
  QStringList changed;
  QObject::connect(&inspector, &TOrvPropertyInspector::PropertyChanged, [&](const QString& name) { changed << name; });
  // This also leaves Recurse off. The next edit switches Recurse on, and its setter brings
  // IncludePath back to true without the inspector having been told.
  ASSERT_TRUE(inspector.SetValueText(QStringLiteral("IncludePath"), QStringLiteral("False")));
  ASSERT_TRUE(inspector.SetValueText(QStringLiteral("Recurse"), QStringLiteral("true")));
  EXPECT_TRUE(action.includePath);
  // The answer is "True" although "true" was typed: the text comes from the stored value, not from
  // the input.
  EXPECT_EQ(inspector.ValueText(QStringLiteral("IncludePath")), QStringLiteral("True"));
  auto* box = inspector.findChild<QCheckBox*>(QStringLiteral("value_IncludePath"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isChecked());
  // The signal names the property that was edited; IncludePath following Recurse is not reported.
  EXPECT_EQ(changed, (QStringList{QStringLiteral("IncludePath"), QStringLiteral("Recurse")}));

  box->setChecked(false);  // the row's own control
  EXPECT_FALSE(action.includePath);
  EXPECT_FALSE(action.recurse);
}

// One edit: the property, the text entered, whether it is accepted, and the text shown afterwards.
// For a refused edit that is the old value.
struct TValueRow {
  const char* name;
  const char* property;
  const char* text;
  bool accepted;
  const char* shown;
};

using OrvTest::PrintTo;

class PropertyInspectorValueTest : public PropertyInspectorTest, public ::testing::WithParamInterface<TValueRow> {};

TEST_P(PropertyInspectorValueTest, ParsesTheTextByType) {
  const TValueRow& row = GetParam();
  EXPECT_EQ(inspector.SetValueText(QString::fromUtf8(row.property), QString::fromUtf8(row.text)), row.accepted);
  EXPECT_EQ(inspector.ValueText(QString::fromUtf8(row.property)), QString::fromUtf8(row.shown));
}

// An enumeration key matches without regard to case and shows in its declared spelling, and blanks
// around a number are dropped. Counter is refused for lack of a setter, and a hidden property
// behaves like one that does not exist, with an empty text.
INSTANTIATE_TEST_SUITE_P(Types, PropertyInspectorValueTest,
                         ::testing::Values(TValueRow{"EnumByKey", "Mode", "mdfast", true, "mdFast"},
                                           TValueRow{"EnumUnknownKey", "Mode", "mdSlow", false, "mdSafe"},
                                           TValueRow{"Integer", "Retries", " 9 ", true, "9"},
                                           TValueRow{"IntegerNotANumber", "Retries", "nine", false, "3"},
                                           TValueRow{"BoolNotABool", "Recurse", "maybe", false, "False"},
                                           TValueRow{"ReadOnly", "Counter", "1", false, "42"},
                                           TValueRow{"Hidden", "Internal", "x", false, ""},
                                           TValueRow{"ValueListEditorMapsText", "Level", "High", true, "High"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyInspectorTest, ValueListsComeFromTheEditorOrTheEnumeration) {
  EXPECT_EQ(inspector.ValueList(QStringLiteral("Level")), (QStringList{QStringLiteral("Low"), QStringLiteral("High")}));
  // No editor is registered for Mode, so its list consists of the keys of the enumeration.
  EXPECT_EQ(inspector.ValueList(QStringLiteral("Mode")),
            (QStringList{QStringLiteral("mdFast"), QStringLiteral("mdSafe")}));
  auto* combo = inspector.findChild<QComboBox*>(QStringLiteral("value_Mode"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentText(), QStringLiteral("mdSafe"));
  EXPECT_TRUE(inspector.IsReadOnly(QStringLiteral("Counter")));
}

// An action may lock a property that has a setter; the inspector shows its value only.
class TLockedAction : public TSampleAction {
public:
  void GetReadOnlyProperties(QStringList& list) override {
    TSampleAction::GetReadOnlyProperties(list);
    // The blanks and the small first letter are there on purpose: the name has to match Retries
    // after trimming and without regard to case.
    list << QStringLiteral(" retries ");
  }
};

TEST(PropertyInspectorReadOnlyTest, PropertiesTheActionNamesAreShownButNotEdited) {
  TOrvActionService service;
  TLockedAction action;
  action.retries = 3;
  TOrvPropertyInspector inspector{&service};
  inspector.SetAction(&action);
  EXPECT_TRUE(inspector.IsReadOnly(QStringLiteral("Retries")));
  EXPECT_FALSE(inspector.IsReadOnly(QStringLiteral("Recurse")));
  // A locked row is built with a label, so there is no control to type in; SetValueText below is
  // refused as well.
  auto* label = inspector.findChild<QLabel*>(QStringLiteral("value_Retries"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("3"));
  EXPECT_FALSE(inspector.SetValueText(QStringLiteral("Retries"), QStringLiteral("9")));
  EXPECT_EQ(action.retries, 3);
}

TEST_F(PropertyInspectorTest, RegisteredDialogEditorOpensFromTheRow) {
  EXPECT_TRUE(inspector.HasDialog(QStringLiteral("Source")));
  // TLevelEditor offers a list of values and no dialog.
  EXPECT_FALSE(inspector.HasDialog(QStringLiteral("Level")));
  action.source = QStringLiteral("/old.txt");
  // The field was assigned behind the inspector's back, so the rows have to be told to read it
  // again.
  inspector.RefreshValues();
  // The path the file dialog will return when the button opens it.
  ui.choice = QStringLiteral("/new.txt");
  auto* button = inspector.findChild<QToolButton*>(QStringLiteral("edit_Source"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(action.source, QStringLiteral("/new.txt"));
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("file"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("All Files(*.*)|*.*"));
  // The dialog starts from the current value of the property, and its title and filter come from
  // the editor.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/old.txt"));
  EXPECT_EQ(inspector.findChild<QLineEdit*>(QStringLiteral("value_Source"))->text(), QStringLiteral("/new.txt"));

  // A cancelled dialog makes OpenEditor return false and leaves the property as it was. Retries
  // has no dialog editor, so it gives false too.
  ui.accept = false;
  EXPECT_FALSE(inspector.OpenEditor(QStringLiteral("Source")));
  EXPECT_EQ(action.source, QStringLiteral("/new.txt"));
  EXPECT_FALSE(inspector.OpenEditor(QStringLiteral("Retries")));
}

TEST_F(PropertyInspectorTest, WithoutAnActionShowsNothing) {
  inspector.SetAction(nullptr);
  EXPECT_TRUE(inspector.PropertyNames().isEmpty());
  EXPECT_EQ(inspector.Tree()->topLevelItemCount(), 0);
  EXPECT_FALSE(inspector.SetValueText(QStringLiteral("Source"), QStringLiteral("x")));
}

TEST_F(PropertyInspectorTest, AnActionDeletedWhileShownTakesItsRowsAlong) {
  // Created with new because the test deletes both actions while the inspector is still alive.
  auto* shown = new TSampleAction;
  auto* earlier = new TSampleAction;
  inspector.SetAction(earlier);
  inspector.SetAction(shown);
  delete earlier;  // no longer shown: the rows stay
  EXPECT_TRUE(inspector.PropertyNames().contains(QStringLiteral("Source")));

  delete shown;
  EXPECT_EQ(inspector.Action(), nullptr);
  EXPECT_TRUE(inspector.PropertyNames().isEmpty());
  EXPECT_EQ(inspector.Tree()->topLevelItemCount(), 0);
  // Nothing is left to read or edit, so each call from here on has to end with an empty text or
  // false instead of reaching for the deleted action.
  inspector.RefreshValues();
  EXPECT_EQ(inspector.ValueText(QStringLiteral("Source")), QString());
  EXPECT_FALSE(inspector.SetValueText(QStringLiteral("Source"), QStringLiteral("x")));
  EXPECT_FALSE(inspector.OpenEditor(QStringLiteral("Source")));
}

TEST(PropertyEditorsTest, VariablesListEditorOffersTheVariablesSorted) {
  TOrvTestHost host;
  // Defined in reverse order, so the sorted result cannot come from the order of definition.
  host.SetVar(QStringLiteral("b"), 1);
  host.SetVar(QStringLiteral("A"), 2);
  auto action = host.Create<TOrvAction>();
  TVariablesListPropertyEditor editor;
  QStringList values;
  // The editor is used without an inspector: the variables come from the host behind the action,
  // and names are added to the caller's list.
  editor.GetValues(action.get(), QStringLiteral("OrvVariable"), values);
  EXPECT_EQ(values, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
  EXPECT_EQ(editor.GetAttributes(), eaValueList);
  EXPECT_EQ(TSelectDirectoryEditor().GetAttributes(), eaDialog);
}

}  // namespace

#include "OrvPropertyInspectorTests.moc"
