/*
 * Exercises the property dialog from page creation to OK, along with hint lookup, the host's text
 * editor and the service's choice of pages. The action and pages defined here stand in for a
 * package's own: they are registered by meta-object, and the dialog builds its tabs from that
 * registration. Each page that writes adds its name to the action's list, so a test can tell both
 * whether and in what order pages wrote. Tests reach a page by its index and cast it, so the casts
 * depend on the order of registration.
 */
#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class TNoteAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.test.note")
  Q_PROPERTY(QString Note MEMBER note)
public:
  // Q_INVOKABLE lets the constructor be called through the meta-object, which is how a class
  // registered only by its staticMetaObject can be created.
  Q_INVOKABLE explicit TNoteAction(QObject* parent = nullptr) : TOrvAction(parent) {}
  QString note;
  QStringList writes;  // the pages' write order
};

// A page editing Note; refuses OK when the text says "bad".
class TNotePage : public QWidget, public IPropertyPage, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TNotePage(QWidget* parent = nullptr) : QWidget(parent), edit(new QLineEdit(this)) {}
  // The cast is unchecked, so a dialog may show this page only for a TNoteAction or a class
  // derived from it.
  void ReadActionData(TOrvAction* action) override { edit->setText(static_cast<TNoteAction*>(action)->note); }
  void WriteActionData(TOrvAction* action) override {
    auto* a = static_cast<TNoteAction*>(action);
    a->note = edit->text();
    a->writes << PageName();
  }
  QString PageName() const override { return QStringLiteral("Note"); }
  bool ValidatePage(QString& message) override {
    // The message is filled in even when the text passes; only the return value tells a refusal.
    message = QStringLiteral("Note is bad");
    return edit->text() != QLatin1String("bad");
  }
  QLineEdit* edit;
};

// Has no validation interface, so the dialog must accept it without asking. It changes no property
// and only leaves its name in the write order.
class TOtherPage : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TOtherPage(QWidget* parent = nullptr) : QWidget(parent) {}
  void ReadActionData(TOrvAction*) override {}
  void WriteActionData(TOrvAction* action) override { static_cast<TNoteAction*>(action)->writes << PageName(); }
  QString PageName() const override { return QStringLiteral("Other"); }
};

class PropertyDialogTest : public testing::Test {
protected:
  void SetUp() override {
    service.RegisterAction("Test", &TNoteAction::staticMetaObject, "X");
    // The page without validation comes first on purpose: a dialog that validated and wrote page
    // by page would already have written "Other" when "Note" refuses.
    service.RegisterPropertyPages(&TNoteAction::staticMetaObject,
                                  {&TOtherPage::staticMetaObject, &TNotePage::staticMetaObject});
    // Must be set before a test builds its dialog, which reads the action into the pages.
    action.note = "first";
  }
  TOrvFakeUIServices ui;
  TOrvActionService service;
  TNoteAction action;
};

TEST_F(PropertyDialogTest, ShowsATabPerPageInTabOrderAndReadsTheAction) {
  // The fake services are handed in so that messages end up in ui.messages, where a test can read
  // them.
  TOrvPropertyDialog dialog(service, &action, nullptr, &ui.Services());
  ASSERT_EQ(dialog.Tabs()->count(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), "Other");
  EXPECT_EQ(dialog.Tabs()->tabText(1), "Note");
  EXPECT_EQ(static_cast<TNotePage*>(dialog.Pages()[1])->edit->text(), "first");
}

TEST_F(PropertyDialogTest, OkValidatesFirstAndNothingIsWrittenOnRefusal) {
  TOrvPropertyDialog dialog(service, &action, nullptr, &ui.Services());
  auto* page = static_cast<TNotePage*>(dialog.Pages()[1]);
  page->edit->setText("bad");
  EXPECT_FALSE(dialog.Apply());
  EXPECT_EQ(action.note, "first");
  // An empty list shows that the page ahead of the refusing one did not write either.
  EXPECT_TRUE(action.writes.isEmpty());
  EXPECT_EQ(ui.messages, QStringList{"Note is bad"});
  EXPECT_EQ(dialog.Tabs()->currentIndex(), 1) << "the refusing page is shown";

  // The same dialog is used again, so a refusal must leave it able to apply. Nothing was written
  // before, hence the list below holds the names of one pass only.
  page->edit->setText("second");
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(action.note, "second");
  EXPECT_EQ(action.writes, (QStringList{"Other", "Note"}));
}

// A page that puts a folder in for a placeholder in its hints.
class THintPage : public QWidget, public IPropertyPage, public IPropertyPageGetHint {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageGetHint)
public:
  Q_INVOKABLE explicit THintPage(QWidget* parent = nullptr) : QWidget(parent), edit(new QLineEdit(this)) {
    edit->setToolTip(QStringLiteral("$(Dir)/x"));
  }
  void ReadActionData(TOrvAction*) override {}
  void WriteActionData(TOrvAction*) override {}
  QString PageName() const override { return QStringLiteral("Hint"); }
  // Edits the hint in place, so "$(Dir)/x" comes back to the dialog as "/opt/x".
  void OnShowHint(QString& hintText) override { hintText.replace(QLatin1String("$(Dir)"), QLatin1String("/opt")); }
  QLineEdit* edit;
};

TEST(PropertyDialogHints, APageThatAnswersRewritesItsControlsHints) {
  TOrvActionService service;
  // No action is registered here; the pages are found by the action's class alone.
  service.RegisterPropertyPages(&TNoteAction::staticMetaObject,
                                {&THintPage::staticMetaObject, &TNotePage::staticMetaObject});
  TNoteAction action;
  TOrvPropertyDialog dialog(service, &action);
  auto* hinting = static_cast<THintPage*>(dialog.Pages()[0]);
  EXPECT_EQ(dialog.HintAt(hinting->edit, QPoint(1, 1)), QStringLiteral("/opt/x"));
  // A page without the interface shows its hints as they are.
  auto* plain = static_cast<TNotePage*>(dialog.Pages()[1]);
  // Uses the same placeholder as the other page, to show that a page's rewriting stays with its
  // own controls.
  plain->edit->setToolTip(QStringLiteral("$(Dir)/y"));
  EXPECT_EQ(dialog.HintAt(plain->edit, QPoint(1, 1)), QStringLiteral("$(Dir)/y"));
  plain->edit->setToolTip(QString());
  EXPECT_EQ(dialog.HintAt(plain->edit, QPoint(1, 1)), QString());
}

// The host's own text zoom editor: the text, and the variables to put in.
TEST(UIServicesTextEditor, EditsTheTextAndInsertsAVariable) {
  // Runs the editor once for each way of closing it, since the text may change only on accept.
  for (const bool ok : {true, false}) {
    // EditText does not return until its dialog closes, so the steps are queued beforehand and run
    // from the dialog's own event loop.
    QTimer::singleShot(0, [ok] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Value"));
      auto* edit = dialog->findChild<QPlainTextEdit*>();
      auto* names = dialog->findChild<QComboBox*>();
      ASSERT_TRUE(edit && names);
      EXPECT_EQ(edit->toPlainText(), QStringLiteral("1.0"));
      // Index 1 is "VER", the second of the names passed to EditText below.
      names->setCurrentIndex(1);
      // The variable goes in at the cursor; moving it to the end makes "1.0" into "1.0%VER%".
      edit->moveCursor(QTextCursor::End);
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Insert Variable")) button->click();
      ok ? dialog->accept() : dialog->reject();
    });
    QString text = QStringLiteral("1.0");
    EXPECT_EQ(OrvUIServices().EditText(nullptr, QStringLiteral("Value"), text, {"BUILD", "VER"}), ok);
    // On reject the caller's text must still be "1.0", although the variable was already inserted
    // in the editor.
    EXPECT_EQ(text, ok ? QStringLiteral("1.0%VER%") : QStringLiteral("1.0"));
  }
}

// Both the base class and TNoteAction have pages registered. The result must be the derived
// class's list alone, not the two joined.
TEST(ActionServicePages, DerivedClassUsesTheNearestRegisteredPages) {
  TOrvActionService service;
  service.RegisterPropertyPages(&TOrvAction::staticMetaObject, {&TOtherPage::staticMetaObject});
  service.RegisterPropertyPages(&TNoteAction::staticMetaObject, {&TNotePage::staticMetaObject});
  EXPECT_EQ(service.PropertyPages(&TNoteAction::staticMetaObject), QList<TOrvClass>{&TNotePage::staticMetaObject});
}

}  // namespace

#include "OrvPropertyDialogTests.moc"
