/*
 * Exercises the file selections dialog and its destination helpers. Fields or shell items become
 * entries of a selection list with one row each, and the tests compare that list as saved lines of
 * seven quoted strings, among them kind, size, path, pattern, recursion and destination. Where a
 * dialog is shown, a driver created beforehand works inside it through its edit hook and closes it
 * with its answer. Message boxes of an attached form end up in ui.messages.
 */
#include "Forms/FileSelectionsForm.h"

#include "OrvDialogDriver.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FileSelectionsForm : public testing::Test {
protected:
  // QSettings::setPath() holds for the whole process and affects only settings objects created
  // afterwards, so it has to run before a form reads or writes any.
  void SetUp() override {
    // LastPath goes to a settings folder of the test's own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
  }
  static QString LastPath() {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pelmark"),
                       QStringLiteral("Orvanto"));
    return settings.value(QStringLiteral("8.0/Options/CDBurner/LastPath"), QStringLiteral("<none>")).toString();
  }
  static QStringList Lines(const TFileSelectionList& list) {
    QStringList lines;
    list.SaveSelections(lines);
    return lines;
  }
  static QTreeWidget* Rows(const QDialog& d) { return OrvFindControl<QTreeWidget>(d, "lvSelections"); }
  // An empty pattern also disables the pattern field, the state the form itself uses for a single
  // file.
  static void Fields(QDialog& d, const QString& path, const QString& spec, const QString& destination) {
    OrvFindControl<QLineEdit>(d, "edtCurrDir")->setText(path);
    auto* fileSpec = OrvFindControl<QLineEdit>(d, "edtFileSpec");
    fileSpec->setText(spec);
    fileSpec->setEnabled(!spec.isEmpty());
    OrvFindControl<QLineEdit>(d, "edtDestination")->setText(destination);
  }

  QTemporaryDir settingsDir;
  TOrvFakeUIServices ui;
};

TEST_F(FileSelectionsForm, DestinationChecks) {
  // CheckDestination() returns the reason for a refusal, empty when the destination is fine, and
  // may rewrite its argument. The "after" column is that argument after the call: "" turns into
  // "\", the others stay as they were.
  struct Case {
    const char* name;
    const char* destination;
    const char* after;
    const char* reason;
  } cases[] = {
      {"empty_becomes_root", "", "\\", ""},
      {"needs_leading_backslash", "Data", "Data", "The destination must start with a \"\\\""},
      {"colon_refused", "\\a:b", "\\a:b",
       "The destination directory can't contain the following characters:  / : * ? \" < > |"},
      {"nested_accepted", "\\a\\b", "\\a\\b", ""},
  };
  for (const Case& c : cases) {
    QString destination = QString::fromUtf8(c.destination);
    EXPECT_EQ(TFrmFileSelections::CheckDestination(destination), QString::fromUtf8(c.reason)) << c.name;
    EXPECT_EQ(destination, QString::fromUtf8(c.after)) << c.name;
  }
  EXPECT_EQ(TFrmFileSelections::RemoveDrivePart(QStringLiteral("/Data/Sub/")), QStringLiteral("\\Data\\Sub\\"));
  // For a network path the server and share count as the drive, so //srv/share/x leaves \x. A path
  // with no root gives an empty string.
  EXPECT_EQ(TFrmFileSelections::RemoveDrivePart(QStringLiteral("//srv/share/x")), QStringLiteral("\\x"));
  EXPECT_EQ(TFrmFileSelections::RemoveDrivePart(QStringLiteral("rel/x")), QString());
}

TEST_F(FileSelectionsForm, AddFromFieldsRefusesABadDestinationWithTheErrorBox) {
  TFrmFileSelections form;
  ui.Attach(&form);
  Fields(form, QStringLiteral("/data"), QStringLiteral("*.*"), QStringLiteral("Data"));
  form.AddFromFields();
  EXPECT_EQ(
      ui.messages,
      QStringList{QStringLiteral("Unable to add/modify selection: \r\n\r\nThe destination must start with a \"\\\"")});
  EXPECT_EQ(form.GetFileSelections()->SelectionCount(), 0);
  // The empty destination is accepted this time, because the check turns it into the root "\" seen
  // in the saved line.
  Fields(form, QStringLiteral("/data"), QStringLiteral("*.txt"), QString());
  OrvFindControl<QCheckBox>(form, "chkRecurse")->setChecked(true);
  form.AddFromFields();
  form.AddFromFields();  // the same pair again adds nothing
  EXPECT_EQ(Lines(*form.GetFileSelections()),
            QStringList{QStringLiteral(R"("FOLDER","","/data","*.txt","YES","\","NO")")});
  QTreeWidgetItem* row = Rows(form)->topLevelItem(0);
  EXPECT_EQ(row->text(1), QStringLiteral("Yes"));
  EXPECT_EQ(row->text(2), QStringLiteral("/data <*.txt>"));
  EXPECT_EQ(row->text(3), QStringLiteral("\\"));
}

TEST_F(FileSelectionsForm, ShellItemsFillTheFieldsAndAdd) {
  TFrmFileSelections form;
  ui.Attach(&form);
  // A single file has no pattern, so that field is disabled, and the file goes to the root. A
  // folder, below, turns recursion on and proposes its own name as destination.
  form.ShellItemsSelected({{QStringLiteral("/data/x.zip"), false, QStringLiteral("3 KB")}});
  EXPECT_FALSE(OrvFindControl<QLineEdit>(form, "edtFileSpec")->isEnabled());
  EXPECT_EQ(OrvFindControl<QLineEdit>(form, "edtDestination")->text(), QStringLiteral("\\"));
  form.ShellItemsSelected({{QStringLiteral("/data"), true, {}}});
  EXPECT_TRUE(OrvFindControl<QCheckBox>(form, "chkRecurse")->isChecked());
  EXPECT_EQ(OrvFindControl<QLineEdit>(form, "edtDestination")->text(), QStringLiteral("\\data"));
  form.AddShellItems(
      {{QStringLiteral("/data"), true, {}}, {QStringLiteral("/data/x.zip"), false, QStringLiteral("3 KB")}},
      Qt::NoModifier);
  form.AddShellItems({{QStringLiteral("/data"), true, {}}}, Qt::NoModifier);  // already listed
  EXPECT_EQ(Lines(*form.GetFileSelections()),
            (QStringList{QStringLiteral(R"("FOLDER","","/data","*.*","YES","\data","NO")"),
                         QStringLiteral(R"("FILE","3 KB","/data/x.zip","","NO","\","NO")")}));
}

TEST_F(FileSelectionsForm, CtrlAddsEveryFileBelowAFolder) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("Data/top.txt"), "x");
  // The size is given in whole kilobytes, rounded down: 2047 bytes show as 1KB.
  tree.Add(QStringLiteral("Data/Sub/f.txt"), QByteArray(2047, 'x'));
  const QString data = tree.Path(QStringLiteral("Data"));
  {
    TFrmFileSelections form;
    ui.Attach(&form);
    // With Ctrl the folder itself is not listed: the file in it and the one in its subfolder
    // become two separate entries.
    form.AddShellItems({{data, true, {}}}, Qt::ControlModifier);
    const auto list = form.GetFileSelections();
    ASSERT_EQ(list->SelectionCount(), 2);
    // An entry is found by path and destination together. Here the destination is the file's own
    // folder without the drive part, with backslashes and a trailing one.
    TFileSelection* sub = list->FindSelection(data + QStringLiteral("/Sub/f.txt"),
                                              TFrmFileSelections::RemoveDrivePart(data + QStringLiteral("/Sub/")));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Size(), QStringLiteral("1KB"));
    EXPECT_FALSE(sub->IsFolder());
  }
  TFrmFileSelections form;
  ui.Attach(&form);
  // Adding Shift stops the walk at the folder's own files, so Sub/f.txt is left out.
  form.AddShellItems({{data, true, {}}}, Qt::ControlModifier | Qt::ShiftModifier);
  const auto list = form.GetFileSelections();
  ASSERT_EQ(list->SelectionCount(), 1);
  EXPECT_EQ(list->Selection(0)->Path(), data + QStringLiteral("/top.txt"));
}

TEST_F(FileSelectionsForm, RowsUpdateAndRemove) {
  // The same path may be listed more than once with different destinations, so /x fills two rows.
  TFileSelectionList input(QStringList{QStringLiteral(R"("FILE","","/x","","NO","\a","NO")"),
                                       QStringLiteral(R"("FILE","","/x","","NO","\b","NO")"),
                                       QStringLiteral(R"("FOLDER","","/d","*.c","NO","\","NO")")});
  TFrmFileSelections form;
  ui.Attach(&form);
  form.Initialise(&input);
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  // The checks run while ShowModal() is showing the form, as the first row is selected only on
  // showing. An ASSERT in here leaves just this lambda.
  driver.edit = [&](QDialog&) {
    QTreeWidget* rows = Rows(form);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_TRUE(rows->topLevelItem(0)->isSelected());  // the first row is selected on showing
    EXPECT_EQ(OrvFindControl<QLineEdit>(form, "edtDestination")->text(), QStringLiteral("\\a"));
    // Update the folder row's pattern.
    rows->clearSelection();
    // Selecting the row loads its values into the fields. The pattern field is enabled because
    // this is a folder entry.
    rows->topLevelItem(2)->setSelected(true);
    auto* spec = OrvFindControl<QLineEdit>(form, "edtFileSpec");
    EXPECT_TRUE(spec->isEnabled());
    spec->setText(QStringLiteral("*.h"));
    // setText() clears the modified flag, which typing would set, so the test sets it by hand.
    spec->setModified(true);
    // Brings the actions' enabled state up to date with the selection and fields before it is
    // read.
    form.UpdateActions();
    EXPECT_TRUE(form.findChild<QAction*>(QStringLiteral("actUpdateFile"))->isEnabled());
    form.UpdateFile();
    EXPECT_EQ(rows->topLevelItem(2)->text(2), QStringLiteral("/d <*.h>"));
    // Remove both rows of /x.
    rows->clearSelection();
    rows->topLevelItem(0)->setSelected(true);
    rows->topLevelItem(1)->setSelected(true);
    form.RemoveFiles();
    EXPECT_EQ(rows->topLevelItemCount(), 1);
  };
  // Rejecting does not roll back the form's own list: the update and removal still show in it
  // below. Dropping the edits on Cancel is left to EditFileSelections().
  EXPECT_EQ(form.ShowModal(), QDialog::Rejected);
  EXPECT_EQ(Lines(*form.GetFileSelections()), QStringList{QStringLiteral(R"("FOLDER","","/d","*.h","NO","\","NO")")});
  EXPECT_EQ(input.SelectionCount(), 3);  // the caller's list is a different one
}

TEST_F(FileSelectionsForm, EditFileSelectionsOkReplacesCancelKeeps) {
  auto list = std::make_unique<TFileSelectionList>(QStringList{QStringLiteral(R"("FILE","","/a","","NO","\","NO")")});
  // Kept to show that Cancel leaves the very same list object in place, not an equal copy.
  TFileSelectionList* original = list.get();
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  driver.edit = [](QDialog& d) {
    // The cast relies on EditFileSelections() showing a TFrmFileSelections and no other dialog
    // before it.
    auto& form = static_cast<TFrmFileSelections&>(d);
    form.AddShellItems({{QStringLiteral("/b"), false, {}}}, Qt::NoModifier);
  };
  EXPECT_FALSE(EditFileSelections(list));
  EXPECT_EQ(list.get(), original);
  EXPECT_EQ(list->SelectionCount(), 1);
  EXPECT_EQ(LastPath(), QStringLiteral("<none>"));  // Cancel writes nothing

  driver.answer = QDialog::Accepted;
  EXPECT_TRUE(EditFileSelections(list));
  EXPECT_EQ(Lines(*list), (QStringList{QStringLiteral(R"("FILE","","/a","","NO","\","NO")"),
                                       QStringLiteral(R"("FILE","","/b","","NO","\","NO")")}));
}

TEST_F(FileSelectionsForm, SaveThenLoadAndABrokenFileKeepsTheList) {
  TOrvTempTree tree;
  const QString file = tree.Path(QStringLiteral("sel.txt"));
  TOrvDialogDriver driver;
  QString chosen = file;
  // The lambda captures chosen by reference, so one driver serves the save, the load and, once
  // chosen is changed, the broken file.
  driver.edit = [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(chosen); };
  TFrmFileSelections form;
  ui.Attach(&form);
  form.AddShellItems({{QStringLiteral("/a"), false, {}}}, Qt::NoModifier);
  form.SaveSelections();
  EXPECT_EQ(ui.messages.value(0), QStringLiteral("Selections Saved."));
  // Added after saving, so the single entry left after loading shows that a load replaces the list
  // and does not merge into it.
  form.AddShellItems({{QStringLiteral("/b"), false, {}}}, Qt::NoModifier);
  form.LoadSelections();
  EXPECT_EQ(ui.messages.value(1), QStringLiteral("Selections Loaded."));
  EXPECT_EQ(form.GetFileSelections()->SelectionCount(), 1);
  EXPECT_EQ(Rows(form)->topLevelItemCount(), 1);

  // Six strings where a line needs seven.
  tree.Add(QStringLiteral("bad.txt"), "\"FILE\",\"\",\"/c\",\"\",\"NO\",\"\\\"\r\n");
  chosen = tree.Path(QStringLiteral("bad.txt"));
  form.LoadSelections();
  EXPECT_TRUE(ui.messages.value(2).startsWith(
      QStringLiteral("Error loading selections: Line 1: Invalid data, expecting 7 strings: ")))
      << qPrintable(ui.messages.value(2));
  // The failed load has left the earlier entry in place, with nothing taken from the broken file.
  EXPECT_EQ(Lines(*form.GetFileSelections()), QStringList{QStringLiteral(R"("FILE","","/a","","NO","\","NO")")});
}

}  // namespace
