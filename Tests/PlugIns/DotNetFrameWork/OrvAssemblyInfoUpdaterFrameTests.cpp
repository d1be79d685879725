/*
 * Drives the assembly info updater's page through a fake UI service and checks how its list of
 * files is read, extended and written back to the action.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterFrame.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace {

TEST(OrvAssemblyInfoPages, AddFileStartsAtTheLastLinesFolderAndEmptyLinesGo) {
  TOrvAssemblyInfoUpdaterAction action;
  action.setProperty("Selection", QStringList{"/src/a/AssemblyInfo.cs", "/src/b/AssemblyInfo.vb"});
  TToolPage p(&TAssemblyInfoUpdaterFrame::staticMetaObject, &action);
  auto* files = p.Control<QPlainTextEdit>("memSelection");
  // Adds one empty line and one of blanks only; writing the page back must drop both, so the
  // stored list holds paths alone.
  files->setPlainText(files->toPlainText() + QStringLiteral("\n\n  \n"));
  p.ui.choice = QStringLiteral("/src/c/AssemblyInfo.cpp");
  p.Click("btnAddFile");
  // Asserted, because the next lines index the first recorded call.
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_TRUE(p.ui.calls[0].filter.startsWith(QStringLiteral("AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|")));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Selection").toStringList(),
            (QStringList{"/src/a/AssemblyInfo.cs", "/src/b/AssemblyInfo.vb", "/src/c/AssemblyInfo.cpp"}));
  // The dialog starts in the folder of the last line.
  files->setPlainText(QStringLiteral("/src/a/AssemblyInfo.cs\n/src/b/AssemblyInfo.vb\n"));
  p.Click("btnAddFile");
  // The text ends in a line break, so the folder must come from the last line that holds a path.
  EXPECT_EQ(p.ui.calls[1].initial, QStringLiteral("/src/b/"));
}

}  // namespace
