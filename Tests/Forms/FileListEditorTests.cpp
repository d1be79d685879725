/*
 * Drives the file list editor through its line edit, AcceptEntry() and Browse(). Text in the edit,
 * typed or put there by the file dialog, joins Files() once AcceptEntry() is called. The dialog
 * driver has to exist before Browse(), since it fills in and answers the dialog while that call is
 * running.
 */
#include "Forms/FileListEditor.h"

#include "OrvDialogDriver.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(FileListEditor, AcceptSplitsCommaTextOrTakesLines) {
  TFileListEditor editor;
  editor.SetTitle(QStringLiteral("Files"));
  EXPECT_EQ(editor.windowTitle(), QStringLiteral("Files"));
  editor.txtAddFiles()->setText(QStringLiteral("/a.txt"));
  editor.AcceptEntry();
  // The quotes keep the second comma inside a name, so this entry adds two files and not three.
  editor.txtAddFiles()->setText(QStringLiteral("/b.txt,\"/c, d.txt\""));
  editor.AcceptEntry();
  EXPECT_EQ(editor.Files(),
            (QStringList{QStringLiteral("/a.txt"), QStringLiteral("/b.txt"), QStringLiteral("/c, d.txt")}));
}

TEST(FileListEditor, BrowsePutsSeveralFilesAsCommaText) {
  TOrvDialogDriver driver;
  QString title;
  driver.edit = [&](QDialog& d) {
    title = d.windowTitle();
    auto& files = static_cast<QFileDialog&>(d);
    files.setDirectory(QStringLiteral("/"));
    // Two quoted names select two entries of the root folder, /etc and /tmp.
    files.selectFile(QStringLiteral("\"etc\" \"tmp\""));
  };
  TFileListEditor editor;
  editor.Browse();
  EXPECT_EQ(title, QStringLiteral("Select Files"));
  editor.AcceptEntry();
  EXPECT_EQ(editor.Files().size(), 2) << qPrintable(editor.txtAddFiles()->text());
}

TEST(FileListEditor, CancelledBrowseChangesNothing) {
  TOrvDialogDriver driver;
  driver.answer = QDialog::Rejected;
  TFileListEditor editor;
  editor.txtAddFiles()->setText(QStringLiteral("/kept"));
  editor.Browse();
  EXPECT_EQ(editor.txtAddFiles()->text(), QStringLiteral("/kept"));
}

}  // namespace
