/*
 * Tests a dialog that edits a search path as a list of items and joins them again with a given
 * separator. The modal entry point is run through the driver and changes the caller's string only
 * on OK; the other tests build the dialog themselves and call its actions directly. New text goes
 * through the entry box first: browsing only fills the box, and adding or replacing moves its text
 * into the list. The fake services must be attached before an action that shows a message or a
 * chooser.
 */
#include "Forms/OrvPathEditor.h"

#include "OrvDialogDriver.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"

#include "Core/Sdk/TOrvAction.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QStringList Items(const QDialog& dialog) {
  QStringList items;
  auto* list = OrvFindControl<QListWidget>(dialog, "lstSPath");
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

TEST(EditPath, OkWithoutChangesKeepsTheList) {
  TOrvDialogDriver driver;
  QString caption;
  driver.edit = [&](QDialog& d) {
    caption = d.windowTitle();
    // Checked inside the callback because the dialog exists only while the call runs.
    EXPECT_EQ(Items(d), (QStringList{QStringLiteral("C:\\A"), QStringLiteral("C:\\B")}));
  };
  QString path = QStringLiteral("C:\\A;C:\\B");
  EXPECT_TRUE(EditPath(nullptr, path, QStringLiteral("Paths"), QStringLiteral("List"), {}, 0, QLatin1Char(';'),
                       poSelectDir, false));
  EXPECT_EQ(path, QStringLiteral("C:\\A;C:\\B"));
  EXPECT_EQ(caption, QStringLiteral("Paths"));
}

TEST(EditPath, OkNormalisesEmptyItems) {
  TOrvDialogDriver driver;
  // A leading or trailing empty item is dropped, but one in the middle is kept, so C:\A;;C:\B
  // survives with both separators.
  for (auto [in, out] : {std::pair{";C:\\A", "C:\\A"}, {"C:\\A;;C:\\B", "C:\\A;;C:\\B"}, {"C:\\A;", "C:\\A"}}) {
    QString path = QString::fromUtf8(in);
    EXPECT_TRUE(EditPath(nullptr, path, {}, {}, {}, 0, QLatin1Char(';'), poSelectDir, false));
    EXPECT_EQ(path, QString::fromUtf8(out)) << in;
  }
}

TEST(EditPath, CancelLeavesThePathAfterEdits) {
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  driver.edit = [](QDialog& d) {
    auto& edit = static_cast<TOrvPathEdit&>(d);
    OrvFindControl<QLineEdit>(d, "txtEditPath")->setText(QStringLiteral("/new"));
    // At this point the dialog's list has three items, so the unchanged string below shows that
    // edits stay in the dialog until OK.
    edit.Add();
  };
  QString path = QStringLiteral("/a,/b");
  EXPECT_FALSE(EditPath(nullptr, path, {}, {}, {}, 0, QLatin1Char(','), poSelectDir, false));
  EXPECT_EQ(path, QStringLiteral("/a,/b"));
}

TEST(PathEdit, AddRefusesCaseInsensitiveDuplicates) {
  TOrvFakeUIServices ui;
  TOrvPathEdit edit(nullptr, QStringLiteral("C:\\A"), QLatin1Char(';'));
  ui.Attach(&edit);
  auto* entry = OrvFindControl<QLineEdit>(edit, "txtEditPath");
  entry->setText(QStringLiteral("c:\\a"));
  edit.Add();
  // The comparison ignores case, so c:\a counts as C:\A. The refusal is a message to the user, and
  // the list stays as it was.
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("You can't add duplicate items")});
  EXPECT_EQ(edit.SearchPath(), QStringLiteral("C:\\A"));
  entry->setText(QStringLiteral("C:\\B"));
  edit.Add();
  EXPECT_EQ(edit.SearchPath(), QStringLiteral("C:\\A;C:\\B"));
  // A successful add empties the box, ready for the next item.
  EXPECT_TRUE(entry->text().isEmpty());
}

TEST(PathEdit, ReplaceDeleteAndMove) {
  TOrvPathEdit edit(nullptr, QStringLiteral("a;b;c"), QLatin1Char(';'));
  auto* list = OrvFindControl<QListWidget>(edit, "lstSPath");
  auto* entry = OrvFindControl<QLineEdit>(edit, "txtEditPath");
  list->setCurrentRow(1);
  entry->setText(QStringLiteral("a"));
  edit.Replace();  // no duplicate test on replace
  EXPECT_EQ(edit.SearchPath(), QStringLiteral("a;a;c"));
  // The moved item stays current: from row 1 it goes to row 2, the last, which disables moving
  // down. Two moves up then bring it to row 0, which disables moving up.
  edit.MoveDown();
  EXPECT_EQ(edit.SearchPath(), QStringLiteral("a;c;a"));
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_FALSE(edit.findChild<QAction*>(QStringLiteral("actMovedown"))->isEnabled());
  edit.MoveUp();
  edit.MoveUp();
  EXPECT_EQ(edit.SearchPath(), QStringLiteral("a;a;c"));
  EXPECT_FALSE(edit.findChild<QAction*>(QStringLiteral("actMoveUp"))->isEnabled());
  list->setCurrentRow(2);
  edit.Delete();  // the last one: the new last item is selected
  // Deleting the last row of three leaves rows 0 and 1 and selects 1, so repeated deletes work
  // without a new selection, until the list is empty and the current row is -1.
  EXPECT_EQ(list->currentRow(), 1);
  edit.Delete();
  edit.Delete();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_FALSE(edit.findChild<QAction*>(QStringLiteral("actDelete"))->isEnabled());
}

TEST(PathEdit, BrowseFillsTheEntryBox) {
  TOrvFakeUIServices ui;
  ui.choice = QStringLiteral("/chosen");
  TOrvPathEdit edit(nullptr, {}, QLatin1Char(';'));
  ui.Attach(&edit);
  // No options have been set yet, and the dialog asks for a directory; the file chooser comes only
  // after the option is changed below.
  edit.Browse();
  edit.SetOptions(poSelectFile);
  edit.SetFileSpec(QStringLiteral("*.java;*.jar"));
  edit.Browse();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("directory"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Directory"));
  EXPECT_EQ(ui.calls[1].title, QStringLiteral("Select File"));
  // The file specification serves both as the visible label and as the mask, joined by a bar.
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("*.java;*.jar|*.java;*.jar"));
  EXPECT_EQ(OrvFindControl<QLineEdit>(edit, "txtEditPath")->text(), QStringLiteral("/chosen"));
  EXPECT_EQ(edit.SearchPath(), QString());  // still to be added
}

TEST(EditPath, HideBrowseButton) {
  TOrvDialogDriver driver;
  bool hidden = false;
  // Asks for the explicit hidden state, since isVisible would also be false for a button in a
  // dialog that is not on screen.
  driver.edit = [&](QDialog& d) { hidden = OrvFindControl<QToolButton>(d, "btnBrowse")->isHidden(); };
  QString path;
  EditPath(nullptr, path, {}, {}, {}, 0, QLatin1Char(';'), poSelectDir, true);
  EXPECT_TRUE(hidden);
}

TEST(PathEdit, HintsExpandThroughTheAction) {
  // Declared before the dialog, so it is destroyed after it and the pointer given to the dialog
  // stays valid.
  TOrvAction action;
  action.LocalVariables().Set(QStringLiteral("ROOT"), QStringLiteral("/opt"));
  TOrvPathEdit edit(nullptr, {}, QLatin1Char(';'));
  auto* entry = OrvFindControl<QLineEdit>(edit, "txtEditPath");
  entry->setText(QStringLiteral("%ROOT%/lib"));
  // Starts as true so that the first check proves the call itself resets the flag.
  bool failed = true;
  EXPECT_EQ(edit.HintFor(*entry, failed), QStringLiteral("%ROOT%/lib"));  // no expander yet
  EXPECT_FALSE(failed);
  edit.SetExpander(&action);
  EXPECT_EQ(edit.HintFor(*entry, failed), QStringLiteral("/opt/lib"));
  // An unknown variable is reported through the flag, and the hint then names that variable.
  entry->setText(QStringLiteral("%MISSING%"));
  const QString hint = edit.HintFor(*entry, failed);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(hint.contains(QStringLiteral("MISSING"))) << qPrintable(hint);
}

}  // namespace
