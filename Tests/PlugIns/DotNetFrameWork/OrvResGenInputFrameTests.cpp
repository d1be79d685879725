/*
 * Walks one page through a whole editing session on an action's InputFiles list: the stored list
 * is shown, names are typed, browsed for, removed and cleared, and the result is written back to
 * the action. The controls are reached by their object names through the page fixture, whose fake
 * dialogs return the prepared choice and record each call. The steps share one page, so an
 * expectation depends on the clicks before it.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenInputFrame.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

namespace {

TEST(OrvResGenInputPage, AddsTypedOrBrowsedFilesAndKeepsATextLeftInTheEdit) {
  TOrvResGenAction action;
  action.setProperty("InputFiles", QStringList{"a.resx"});
  TToolPage p(&TResGenInputFrame::staticMetaObject, &action);
  auto* entry = p.Control<QLineEdit>("edtInputFile");
  auto* files = p.Control<QListWidget>("lstInputFiles");
  EXPECT_EQ(ListItems(*files), QStringList{"a.resx"});
  entry->setText(QStringLiteral("b.resx"));
  p.Click("btnAdd");
  // The edit must be empty here, or the next Add would take b.resx again instead of browsing.
  EXPECT_EQ(entry->text(), QString());
  // With nothing typed, Add asks for a file.
  p.ui.choice = QStringLiteral("/res/c.txt");
  p.Click("btnAdd");
  // One call in all shows that the first Add, which had a typed name, opened no dialog.
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(p.ui.calls[0].filter,
            QStringLiteral("Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*"));
  EXPECT_EQ(ListItems(*files), (QStringList{"a.resx", "b.resx", "/res/c.txt"}));
  files->setCurrentRow(0);
  p.Click("btnRemove");
  EXPECT_EQ(ListItems(*files), (QStringList{"b.resx", "/res/c.txt"}));
  // A name typed but not added is written too, once however often the page writes.
  entry->setText(QStringLiteral("d.resources"));
  p.page->WriteActionData(&action);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("InputFiles").toStringList(), (QStringList{"b.resx", "/res/c.txt", "d.resources"}));
  p.Click("btnClear");
  p.page->WriteActionData(&action);
  // The empty result also means that d.resources does not come back from the edit.
  EXPECT_EQ(action.property("InputFiles").toStringList(), QStringList());
}

}  // namespace
