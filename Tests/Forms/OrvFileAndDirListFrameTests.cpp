/*
 * Exercises a frame that keeps a list of file specifications and lets the user add files, folders
 * or free text, and edit or delete items. The click handlers are called directly; the modal driver
 * fills in the input and file dialogs, and the fake services answer the folder choice. New names
 * pass through an overridable check that may refuse or rewrite them, and duplicates are not added.
 * The results are read back from the list widget.
 */
#include "Forms/OrvFileAndDirListFrame.h"

#include "OrvDialogDriver.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"

#include <QAction>
#include <QFileDialog>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

QStringList Items(const TFilesAndDirListFrame& frame) {
  QStringList items;
  for (int i = 0; i < frame.lbFiles()->count(); ++i) items << frame.lbFiles()->item(i)->text();
  return items;
}

// Refuses names ending in ".bad" and rewrites "~" to the home folder, as a subclass may.
class TVettingFrame : public TFilesAndDirListFrame {
public:
  // The name is passed by reference, so the rewritten form is what reaches the list: ~/x is stored
  // as /home/x.
  bool CheckFileName(QString& fileName) override {
    if (fileName.endsWith(QStringLiteral(".bad"))) return false;
    fileName.replace(QLatin1Char('~'), QStringLiteral("/home"));
    return true;
  }
};

void Answer(TOrvDialogDriver& driver, const QString& text) {
  // The text is captured by value because the lambda runs later, when the frame opens its dialog,
  // and the argument may be gone by then.
  driver.edit = [text](QDialog& d) { static_cast<QInputDialog&>(d).setTextValue(text); };
}

TEST(FilesAndDirListFrame, BareBase) {
  TFilesAndDirListFrame frame;
  EXPECT_EQ(frame.PageName(), QStringLiteral("Unknown"));
  EXPECT_EQ(frame.DefOtherWld(), QStringLiteral("*.*"));
  EXPECT_EQ(frame.DefFolderWld(), QStringLiteral("*.*"));
  frame.SetupDialog(QStringLiteral("Include Files"), QStringLiteral("*.cpp"), {});
  auto* heading = OrvFindControl<QLabel>(frame, "lblHeading");
  auto* bevel = OrvFindControl<QFrame>(frame, "Bevel1");
  EXPECT_EQ(heading->text(), QStringLiteral("Include Files"));
  // The line starts 10 pixels after the heading and ends at 490 whatever the heading's width. A
  // heading that ends at 80 gives a line from 90 to 490, 400 wide.
  EXPECT_EQ(bevel->x(), heading->x() + heading->width() + 10);
  EXPECT_EQ(bevel->x() + bevel->width(), 490);
  frame.SetFileMultiSel(false);
  EXPECT_EQ(frame.findChild<QAction*>(QStringLiteral("menuFiles"))->text(), QStringLiteral("File..."));
}

TEST(FilesAndDirListFrame, AddMenuFollowsTheAllowFlags) {
  TFilesAndDirListFrame frame;
  frame.SetAllowFolders(false);
  // The enabled states are read only after this call, with the folder flag turned off beforehand.
  frame.AddClicked(false);
  EXPECT_FALSE(frame.findChild<QAction*>(QStringLiteral("menuFolder"))->isEnabled());
  EXPECT_TRUE(frame.findChild<QAction*>(QStringLiteral("menuFiles"))->isEnabled());
  EXPECT_TRUE(frame.findChild<QAction*>(QStringLiteral("menuOther"))->isEnabled());
}

TEST(FilesAndDirListFrame, FolderAddsOnceWithTheWildcard) {
  TOrvFakeUIServices ui;
  ui.choice = QStringLiteral("/src");
  TFilesAndDirListFrame frame;
  ui.Attach(&frame);
  frame.FolderClicked();
  frame.FolderClicked();
  EXPECT_EQ(Items(frame), QStringList{QStringLiteral("/src/*.*")});
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select a folder"));
  frame.SetDefFolderWld({});
  frame.FolderClicked();
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("/src/*.*"), QStringLiteral("/src/")}));
}

TEST(FilesAndDirListFrame, OtherAddsVettedNonEmptyText) {
  TOrvDialogDriver driver;
  TVettingFrame frame;
  QString prompt;
  driver.edit = [&](QDialog& d) {
    auto& box = static_cast<QInputDialog&>(d);
    prompt = box.windowTitle() + QLatin1Char('|') + box.labelText() + QLatin1Char('|') + box.textValue();
  };
  frame.OtherClicked();  // confirmed with the default text
  EXPECT_EQ(prompt, QStringLiteral("Other Filespec|Filespec:|*.*"));
  // The empty text and x.bad add nothing, ~/x is added in rewritten form, and both *.* are
  // duplicates of the default text confirmed above. Two items remain.
  for (const char* text : {"", "x.bad", "~/x", "*.*", "*.*"}) {
    Answer(driver, QString::fromUtf8(text));
    frame.OtherClicked();
  }
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("*.*"), QStringLiteral("/home/x")}));
}

TEST(FilesAndDirListFrame, FilesAddsEachNewVettedFile) {
  TOrvDialogDriver driver;
  driver.edit = [](QDialog& d) {
    auto& files = static_cast<QFileDialog&>(d);
    files.setDirectory(QStringLiteral("/"));
    // Several names go into the dialog's name box as quoted words with blanks between them. With
    // the root as directory they give /etc and /tmp, and the first already counts as present
    // because of /ETC.
    files.selectFile(QStringLiteral("\"etc\" \"tmp\""));
  };
  TFilesAndDirListFrame frame;
  frame.lbFiles()->addItem(QStringLiteral("/ETC"));  // duplicates ignore case
  frame.FilesClicked();
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("/ETC"), QStringLiteral("/tmp")}));
}

// An accepted edit takes the item out and appends the new text, so b in the middle becomes new at
// row 2, which is then the current row. Refusal and cancel leave the order alone.
TEST(FilesAndDirListFrame, EditMovesTheItemToTheEndOrDeletesIt) {
  TOrvDialogDriver driver;
  TVettingFrame frame;
  frame.lbFiles()->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  frame.lbFiles()->setCurrentRow(1);
  Answer(driver, QStringLiteral("new"));
  frame.EditClicked();
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("new")}));
  EXPECT_EQ(frame.lbFiles()->currentRow(), 2);
  frame.lbFiles()->setCurrentRow(0);
  Answer(driver, QStringLiteral("refused.bad"));
  frame.EditClicked();  // refused: the item stays as it was
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("new")}));
  driver.answer = QDialog::Rejected;
  frame.lbFiles()->setCurrentRow(0);
  frame.EditClicked();
  EXPECT_EQ(Items(frame).size(), 3);
  driver.answer = QDialog::Accepted;
  // Confirming an empty text deletes the item, unlike in the add dialog, where an empty text does
  // nothing.
  Answer(driver, {});
  frame.lbFiles()->setCurrentRow(0);
  frame.EditClicked();
  EXPECT_EQ(Items(frame), (QStringList{QStringLiteral("c"), QStringLiteral("new")}));
}

TEST(FilesAndDirListFrame, DeleteRemovesEverySelectedItem) {
  TFilesAndDirListFrame frame;
  frame.lbFiles()->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  frame.lbFiles()->item(0)->setSelected(true);
  // Both rows must stay selected at once; in a single-selection list this would deselect row 0 and
  // a would survive.
  frame.lbFiles()->item(2)->setSelected(true);
  frame.DeleteClicked();
  EXPECT_EQ(Items(frame), QStringList{QStringLiteral("b")});
}

}  // namespace
