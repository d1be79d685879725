/*
 * Checks the binder that copies settings between an action's Qt properties and the controls of a
 * page. Each Bind call pairs a property name with a control; Read fills the controls from the
 * action and Write sends them back through the setters in the order bound. The fixture binds one
 * control of each supported kind, and TBoundAction logs its setter calls to make that order
 * visible. A rule can be attached as well, which runs after a read and whenever a bound or watched
 * control changes.
 */
#include "Core/Designer/OrvPageBinder.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "OrvRowName.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using OrvTest::PrintTo;

// A setting of each kind; every setter records its name, so the order of
// writes can be seen.
class TBoundAction : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
  Q_PROPERTY(int Count READ Count WRITE SetCount)
  Q_PROPERTY(uint Code READ Code WRITE SetCode)
  Q_PROPERTY(TMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(QString Verb READ Verb WRITE SetVerb)
  Q_PROPERTY(int Level READ Level WRITE SetLevel)
  Q_PROPERTY(bool Fail READ Fail WRITE SetFail)
  Q_PROPERTY(bool Replace READ Replace WRITE SetReplace)
  Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
  Q_PROPERTY(QString Notes READ Notes WRITE SetNotes)
  Q_PROPERTY(QString Secret READ Secret WRITE SetSecret)
  Q_PROPERTY(QString Variable READ Variable WRITE SetVariable)
public:
  // The values 0, 1 and 2 match the rows of the mode combo, which BindIndex relies on.
  enum TMode : int { mdFirst, mdSecond, mdThird };
  Q_ENUM(TMode)

  QStringList written;

  QString Name() const { return m_name; }
  void SetName(const QString& v) { Record("Name", m_name, v); }
  bool Flag() const { return m_flag; }
  void SetFlag(bool v) { Record("Flag", m_flag, v); }
  int Count() const { return m_count; }
  void SetCount(int v) { Record("Count", m_count, v); }
  uint Code() const { return m_code; }
  void SetCode(uint v) { Record("Code", m_code, v); }
  TMode Mode() const { return m_mode; }
  void SetMode(TMode v) { Record("Mode", m_mode, v); }
  QString Verb() const { return m_verb; }
  void SetVerb(const QString& v) { Record("Verb", m_verb, v); }
  int Level() const { return m_level; }
  void SetLevel(int v) { Record("Level", m_level, v); }
  bool Fail() const { return m_fail; }
  void SetFail(bool v) { Record("Fail", m_fail, v); }
  bool Replace() const { return m_replace; }
  void SetReplace(bool v) { Record("Replace", m_replace, v); }
  QStringList Lines() const { return m_lines; }
  void SetLines(const QStringList& v) { Record("Lines", m_lines, v); }
  QString Notes() const { return m_notes; }
  void SetNotes(const QString& v) { Record("Notes", m_notes, v); }
  QString Secret() const { return m_secret; }
  void SetSecret(const QString& v) { Record("Secret", m_secret, v); }
  QString Variable() const { return m_variable; }
  void SetVariable(const QString& v) { Record("Variable", m_variable, v); }

private:
  // Logs before storing and does not compare with the old value, so written holds every setter
  // call, including those that change nothing.
  template <class T>
  void Record(const char* name, T& field, const T& value) {
    written << QLatin1String(name);
    field = value;
  }

  QString m_name;
  bool m_flag = false;
  int m_count = 0;
  uint m_code = 0;
  TMode m_mode = mdFirst;
  QString m_verb;
  int m_level = 0;
  bool m_fail = false;
  bool m_replace = false;
  QStringList m_lines;
  QString m_notes;
  QString m_secret;
  QString m_variable;
};

// Publishes only the name: everything else is unknown to it.
class TNameOnlyAction : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name MEMBER name)
public:
  QString name = QStringLiteral("kept");
};

class PageBinderTest : public ::testing::Test {
protected:
  // The controls get their choices and ranges before any test reads into them, since a value
  // outside them could not be shown.
  PageBinderTest() {
    verb->addItems({QStringLiteral("open"), QStringLiteral("print")});
    mode->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    variable->SetVariableNames({QStringLiteral("Alpha"), QStringLiteral("Beta")});
    // A QSpinBox holds an int and ends at 2147483647, too small for the largest uint, 4294967295.
    // A double holds that number exactly, and zero decimals keep the entry whole.
    code->setDecimals(0);
    code->setRange(0, 4294967295.0);
    // The default range of a spin box is 0 to 99, which would turn the -7 used below into 0.
    count->setRange(-100, 100);
    // All the radio buttons share one parent, and Qt would treat them as a single exclusive set.
    // The two groups let one level button and one existing-file button be checked together.
    for (QRadioButton* b : {low, high}) levels.addButton(b);
    for (QRadioButton* b : {fail, skip, replace}) existing.addButton(b);
    // The order of the action's declarations is deliberately not the order bound.
    binder.Bind("Secret", secret);
    binder.Bind("Name", name);
    binder.Bind("Flag", flag);
    // Each button stands for the set of flags that are true when it is checked. The skip button
    // has the empty set, so it means that both are false.
    binder.BindFlags({"Fail", "Replace"}, {{fail, {"Fail"}}, {skip, {}}, {replace, {"Replace"}}});
    binder.Bind("Count", count);
    binder.Bind("Code", code);
    // Three ways to store a choice: BindIndex keeps the row number, BindText the text of the row,
    // and BindChoice the number given for the button, here 1 or 5.
    binder.BindIndex("Mode", mode);
    binder.BindText("Verb", verb);
    binder.BindChoice("Level", {{low, 1}, {high, 5}});
    binder.Bind("Lines", lines);
    binder.Bind("Notes", notes);
    binder.Bind("Variable", variable);
  }

  // Parent and owner of the controls below, which is why they are not deleted one by one. As the
  // first member it is destroyed last, after the groups and the binder that refer to those
  // controls.
  QWidget page;
  QLineEdit* name = new QLineEdit(&page);
  QCheckBox* flag = new QCheckBox(&page);
  QSpinBox* count = new QSpinBox(&page);
  QDoubleSpinBox* code = new QDoubleSpinBox(&page);
  QComboBox* mode = new QComboBox(&page);
  QComboBox* verb = new QComboBox(&page);
  QRadioButton* low = new QRadioButton(&page);
  QRadioButton* high = new QRadioButton(&page);
  QButtonGroup levels;
  QRadioButton* fail = new QRadioButton(&page);
  QRadioButton* skip = new QRadioButton(&page);
  QRadioButton* replace = new QRadioButton(&page);
  QButtonGroup existing;
  QPlainTextEdit* lines = new QPlainTextEdit(&page);
  QPlainTextEdit* notes = new QPlainTextEdit(&page);
  TPasswordEdit* secret = new TPasswordEdit(&page);
  TVariableCombo* variable = new TVariableCombo(&page);
  TOrvPageBinder binder;
};

TEST_F(PageBinderTest, ReadFillsEveryKindOfControl) {
  TBoundAction a;
  a.SetName(QStringLiteral("build"));
  a.SetFlag(true);
  a.SetCount(-7);
  a.SetCode(4294967295u);
  a.SetMode(TBoundAction::mdThird);
  a.SetVerb(QStringLiteral("PRINT"));
  a.SetLevel(5);
  a.SetReplace(true);
  a.SetLines({QStringLiteral("one"), QStringLiteral("two")});
  a.SetNotes(QStringLiteral("a\nb"));
  a.SetSecret(QStringLiteral("s3cret"));
  a.SetVariable(QStringLiteral("beta"));
  // The setters above have filled the log, and it has to be empty to show that Read calls none of
  // them.
  a.written.clear();
  binder.Read(&a);
  EXPECT_TRUE(a.written.isEmpty()) << "reading sets nothing";
  EXPECT_EQ(name->text(), "build");
  EXPECT_TRUE(flag->isChecked());
  EXPECT_EQ(count->value(), -7);
  EXPECT_EQ(code->value(), 4294967295.0);
  EXPECT_EQ(mode->currentIndex(), 2);
  EXPECT_EQ(verb->currentText(), "print") << "matched without regard to case";
  EXPECT_TRUE(high->isChecked());
  EXPECT_TRUE(replace->isChecked());
  // A list is shown with one entry per line, whereas Notes is a single string whose line break is
  // kept as it is.
  EXPECT_EQ(lines->toPlainText(), "one\ntwo");
  EXPECT_EQ(notes->toPlainText(), "a\nb");
  EXPECT_EQ(secret->Password(), "s3cret");
  EXPECT_EQ(variable->VariableName(), "Beta");
}

TEST_F(PageBinderTest, WriteGoesThroughTheSettersInTheOrderBound) {
  TBoundAction a;
  // Starts the controls from the action's defaults; what is set after this counts as the user's
  // input.
  binder.Read(&a);
  name->setText(QStringLiteral("deploy"));
  flag->setChecked(true);
  count->setValue(42);
  code->setValue(4294967295.0);
  mode->setCurrentIndex(1);
  verb->setCurrentIndex(0);
  low->setChecked(true);
  fail->setChecked(true);
  lines->setPlainText(QStringLiteral("x\ny\nz"));
  notes->setPlainText(QStringLiteral("free\ntext"));
  secret->SetPassword(QStringLiteral("pw"));
  variable->SetVariableName(QStringLiteral("Alpha"));
  a.written.clear();
  binder.Write(&a);
  // Replace is listed although it was false before and stays false, so Write does not skip values
  // that are unchanged.
  EXPECT_EQ(a.written, QStringList({"Secret", "Name", "Flag", "Fail", "Replace", "Count", "Code", "Mode", "Verb",
                                    "Level", "Lines", "Notes", "Variable"}));
  EXPECT_EQ(a.Name(), "deploy");
  EXPECT_TRUE(a.Flag());
  EXPECT_TRUE(a.Fail());
  EXPECT_FALSE(a.Replace());
  EXPECT_EQ(a.Count(), 42);
  EXPECT_EQ(a.Code(), 4294967295u) << "the largest unsigned value survives the double spin box";
  EXPECT_EQ(a.Mode(), TBoundAction::mdSecond);
  EXPECT_EQ(a.Verb(), "open");
  EXPECT_EQ(a.Level(), 1);
  EXPECT_EQ(a.Lines(), QStringList({"x", "y", "z"}));
  EXPECT_EQ(a.Notes(), "free\ntext");
  EXPECT_EQ(a.Secret(), "pw");
  EXPECT_EQ(a.Variable(), "Alpha");
}

TEST_F(PageBinderTest, AnEmptyListEditWritesAnEmptyList) {
  TBoundAction a;
  a.SetLines({QStringLiteral("old")});
  binder.Read(&a);
  // Splitting an empty text at line breaks gives a list with one empty string, so the binder has
  // to treat the empty edit as a case of its own.
  lines->clear();
  binder.Write(&a);
  EXPECT_TRUE(a.Lines().isEmpty());
}

// The two stored flags and the label of the button that should be checked for them.
struct TFlagsRow {
  const char* name;
  bool fail, replace;
  const char* checked;
};

// PageBinderTest is already a test class, so the parameter is added through WithParamInterface
// instead of TestWithParam.
class PageBinderFlagsTest : public PageBinderTest, public ::testing::WithParamInterface<TFlagsRow> {};

TEST_P(PageBinderFlagsTest, RadioGroupMapsToASetOfBooleans) {
  const TFlagsRow& row = GetParam();
  TBoundAction a;
  a.SetFail(row.fail);
  a.SetReplace(row.replace);
  binder.Read(&a);
  const std::map<std::string, QRadioButton*> buttons = {{"fail", fail}, {"skip", skip}, {"replace", replace}};
  for (const auto& [label, button] : buttons) EXPECT_EQ(button->isChecked(), label == row.checked) << label;
  // Writing goes to a second action whose Fail starts as the opposite of the row's. For the skip
  // row it starts true and has to end false, so writing must clear flags as well as set them.
  TBoundAction b;
  b.SetFail(!row.fail);
  binder.Write(&b);
  EXPECT_EQ(b.Fail(), std::string(row.checked) == "fail");
  EXPECT_EQ(b.Replace(), std::string(row.checked) == "replace");
}

// With both flags set, fail matches first and replace after it, and the later one stays checked.
// Writing that back leaves Replace alone set.
INSTANTIATE_TEST_SUITE_P(Rows, PageBinderFlagsTest,
                         ::testing::Values(TFlagsRow{"NoneSetChecksTheEmptySet", false, false, "skip"},
                                           TFlagsRow{"OneSetChecksItsButton", true, false, "fail"},
                                           TFlagsRow{"BothSetTheLastButtonWins", true, true, "replace"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageBinderTest, StoredValuesOutsideTheChoicesSelectNothingAndAreKept) {
  TBoundAction a;
  // Set by number because 9 is no member of TMode; it stands for a stored value the page has no
  // row for.
  a.setProperty("Mode", 9);
  a.SetLevel(3);
  a.SetVerb(QStringLiteral("explore"));
  // Valid choices are selected first, so finding none afterwards is the work of Read. Qt does not
  // let setChecked(false) clear the checked button of an exclusive group, so a plain uncheck would
  // leave high on.
  high->setChecked(true);
  mode->setCurrentIndex(0);
  binder.Read(&a);
  EXPECT_EQ(mode->currentIndex(), -1);
  EXPECT_FALSE(low->isChecked());
  EXPECT_FALSE(high->isChecked());
  EXPECT_EQ(verb->currentIndex(), -1);
  a.written.clear();
  // With no row or button chosen, Mode and Level are not written at all and keep 9 and 3. BindText
  // does write, so the verb "explore" becomes empty.
  binder.Write(&a);
  EXPECT_EQ(static_cast<int>(a.Mode()), 9);
  EXPECT_EQ(a.Level(), 3);
  EXPECT_FALSE(a.written.contains("Mode"));
  EXPECT_FALSE(a.written.contains("Level"));
  EXPECT_EQ(a.Verb(), QString()) << "a verb not in the list is written as the empty text";
}

TEST(PageBinder, IndexWithNothingSelectedWritesTheFallback) {
  QComboBox combo;
  combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
  TOrvPageBinder binder;
  // The third argument is written when no row is selected. mdThird is 2 and the combo has rows 0
  // and 1, so Read selects nothing and Write stores mdSecond; without a fallback the 2 would stay.
  binder.BindIndex("Mode", &combo, TBoundAction::mdSecond);
  TBoundAction a;
  a.SetMode(TBoundAction::mdThird);
  binder.Read(&a);
  EXPECT_EQ(combo.currentIndex(), -1);
  binder.Write(&a);
  EXPECT_EQ(a.Mode(), TBoundAction::mdSecond);
}

TEST(PageBinder, APropertyTheActionDoesNotPublishIsSkipped) {
  QLineEdit name, missing;
  QCheckBox flag;
  // Both controls get a state that differs from their default, so a Read that cleared them would
  // be noticed.
  missing.setText(QStringLiteral("as typed"));
  flag.setChecked(true);
  TOrvPageBinder binder;
  // Bound ahead of Name to show that an unknown property does not stop the bindings that follow
  // it.
  binder.Bind("Missing", &missing);
  binder.Bind("Name", &name);
  binder.Bind("Flag", &flag);
  TNameOnlyAction a;
  binder.Read(&a);
  EXPECT_EQ(missing.text(), "as typed");
  EXPECT_TRUE(flag.isChecked());
  EXPECT_EQ(name.text(), "kept");
  name.setText(QStringLiteral("new"));
  binder.Write(&a);
  EXPECT_EQ(a.name, "new");
  // QObject::setProperty creates a dynamic property when the name is not declared, so the binder
  // has to look the name up before it writes.
  EXPECT_FALSE(a.property("Missing").isValid()) << "no dynamic property was made";
  EXPECT_FALSE(a.property("Flag").isValid());
}

TEST(PageBinder, TheRuleRunsAfterReadingAndOnEachChangeButNeverWhileReading) {
  QLineEdit name;
  QCheckBox flag, watched;
  TOrvPageBinder binder;
  binder.Bind("Name", &name);
  binder.Bind("Flag", &flag);
  // This box has no property behind it; watching it just makes its changes run the rule.
  binder.Watch(&watched);
  int calls = 0;
  QStringList seen;
  binder.SetRule([&] {
    ++calls;
    EXPECT_FALSE(binder.Reading());
    seen << name.text() + QLatin1Char('/') + (flag.isChecked() ? "on" : "off");
    // A rule that changes a control is not run again by its own change.
    name.setEnabled(!flag.isChecked());
    watched.setChecked(flag.isChecked());
  });

  TBoundAction a;
  a.SetName(QStringLiteral("x"));
  a.SetFlag(true);
  // Filling the name and the flag changes two controls, yet the rule runs once, when both are in
  // place.
  binder.Read(&a);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, QStringList({"x/on"})) << "the rule sees the controls only when all are read";
  EXPECT_FALSE(name.isEnabled());

  // The rule answers by switching watched off and enabling the name. Those changes do not count,
  // so the total goes from 1 to 2 and no further.
  flag.setChecked(false);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(name.isEnabled());
  name.setText(QStringLiteral("y"));
  EXPECT_EQ(calls, 3);
  // The flag is off, so the rule sets this box back to unchecked at once, and that second change
  // is again not counted.
  watched.setChecked(true);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(a.Name(), "x") << "nothing reaches the action before writing";
  EXPECT_TRUE(a.Flag());
}

}  // namespace

#include "OrvPageBinderTests.moc"
