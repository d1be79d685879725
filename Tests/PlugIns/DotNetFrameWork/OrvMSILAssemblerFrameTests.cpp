/*
 * Opens the assembler page on an action, works its controls and checks what is written back. File
 * dialogs are answered by the fixture: a test sets ui.choice before a click, and ui.calls then
 * records what each dialog was asked.
 */
#include "OrvDotNetToolPageFixture.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMSILAssemblerFrame.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

TEST(OrvILAsmPage, AddsSourcesOnLinesOfTheirOwnAndStoresTheListTrimmed) {
  TOrvMSILAssemblerAction action;
  action.setProperty("SourceFile", QStringLiteral("a.il"));
  TToolPage p(&TMSILAssemblerFrame::staticMetaObject, &action);
  p.ui.choice = QStringLiteral("/src/b.il");
  p.Click("btnAddFile");
  p.ui.choice = QStringLiteral("/src/c.il");
  p.Click("btnAddFile");
  ASSERT_EQ(p.ui.calls.size(), 2u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Source File"));
  EXPECT_EQ(p.ui.calls[0].filter, QStringLiteral("MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*"));
  EXPECT_EQ(p.ui.calls[0].initial, QString());
  EXPECT_EQ(p.ui.calls[1].initial, QStringLiteral("/src/b.il"));  // the file added last
  auto* sources = p.Control<QPlainTextEdit>("memSourceFile");
  // Puts blank lines before and after the list, which must not reach the stored setting; the line
  // breaks between the names must.
  sources->setPlainText(QStringLiteral("  \n") + sources->toPlainText() + QStringLiteral("\n\n"));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("SourceFile").toString(), QStringLiteral("a.il\n/src/b.il\n/src/c.il"));
  // The earlier choice still answers both dialogs, since only their titles matter here.
  p.Click("btnResourceFile");
  p.Click("btnOutputFile");
  EXPECT_EQ(p.ui.calls[2].title, QStringLiteral("Select Resource File"));
  EXPECT_EQ(p.ui.calls[3].title, QStringLiteral("Select Output File"));
}

TEST(OrvILAsmPage, NumbersAreSpinBoxesWithGroupedThousands) {
  TOrvMSILAssemblerAction action;
  action.setProperty("ImageBase", 4194304);
  // Negative, so a spin box whose range started at 0 would turn it into 0 when the page is written
  // back.
  action.setProperty("ImageFlags", -1);
  TToolPage p(&TMSILAssemblerFrame::staticMetaObject, &action);
  auto* base = p.Control<QSpinBox>("spnImageBase");
  EXPECT_TRUE(base->isGroupSeparatorShown());
  EXPECT_EQ(base->value(), 4194304);
  // The separator depends on the locale, so the expected text is made with it instead of being
  // spelled out.
  EXPECT_EQ(base->text(), QLocale().toString(4194304));
  p.Control<QSpinBox>("spnFileAlignment")->setValue(512);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("FileAlignment").toInt(), 512);
  EXPECT_EQ(action.property("ImageFlags").toInt(), -1);
  EXPECT_EQ(action.property("ImageBase").toInt(), 4194304);
}

}  // namespace
