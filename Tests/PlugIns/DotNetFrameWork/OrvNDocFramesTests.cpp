/*
 * Drives the NDoc editor pages through their controls and checks the text shown for an assembly,
 * the settings that depend on the mode, and the documenter page's reaction to a new version. Data
 * enters a page by ReadActionData and returns to the action by WriteActionData. The version test
 * needs both pages in one tab widget, where a click on the main page changes the other.
 */
#include "OrvAnalysisPageFixture.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocFrames.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetTypes.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

TEST(OrvNDocPages, AssembliesShowTheirDocumentationFileAndTheDialogNeedsAnAssembly) {
  EXPECT_EQ(TNDOCFrame::DisplayText(QStringLiteral("a.dll=")), QStringLiteral("a.dll"));
  // The documentation file is shown by name alone, and backslash paths must be split whatever the
  // platform.
  EXPECT_EQ(TNDOCFrame::DisplayText(QStringLiteral("C:\\b\\a.dll=C:\\d\\a.xml")),
            QStringLiteral("C:\\b\\a.dll (a.xml)"));
  TNDocEditAssemblyForm form(nullptr, nullptr);
  EXPECT_FALSE(form.OkButton()->isEnabled());
  form.AssemblyEdit()->setText(QStringLiteral("x.dll"));
  EXPECT_TRUE(form.OkButton()->isEnabled());
  // The "=" stays even without a documentation file, but an empty assembly gives an empty string
  // and not a lone "=".
  EXPECT_EQ(form.GetAssemblyAndXMLDoc(), QStringLiteral("x.dll="));
  form.AssemblyEdit()->clear();
  EXPECT_EQ(form.GetAssemblyAndXMLDoc(), QString());
}

TEST(OrvNDocPages, TheProjectModeSwitchesOffTheOutputSettings) {
  TNDOCFrame page;
  TOrvNDocAction action;
  // A fresh action is in project mode, so the box starts disabled until another mode is clicked.
  page.ReadActionData(&action);
  EXPECT_FALSE(page.VerboseBox()->isEnabled());
  page.ModeButton(1)->click();
  EXPECT_TRUE(page.VerboseBox()->isEnabled());
}

TEST(OrvNDocPages, AVersionChangeRebuildsTheDocumentersAndKeepsTypedSettings) {
  QTabWidget dialog;
  auto* main = new TNDOCFrame;
  auto* documenter = new TNDocDocumenterFrame;
  // addTab hands the pages to the tab widget, which deletes them.
  dialog.addTab(main, main->PageName());
  dialog.addTab(documenter, documenter->PageName());
  TOrvNDocAction action;
  action.setProperty("NDocVersion", QVariant::fromValue(TOrvDotNetEnums::NDoc13));
  action.setProperty("Documenter", QVariant::fromValue(TOrvNDocAction::docVSDotNet2003));
  main->ReadActionData(&action);
  documenter->ReadActionData(&action);
  ASSERT_TRUE(documenter->Grid()->isEnabled());
  documenter->Grid()->SetLines({QStringLiteral("Title=Typed")});
  // The VS.NET documenter does not survive the switch to the other version: the choice falls back
  // to "<unspecified>", which has no settings to edit.
  main->VersionButton(0)->click();
  EXPECT_EQ(documenter->Documenters()->currentText(), QStringLiteral("<unspecified>"));
  EXPECT_EQ(documenter->Documenters()->count(), 7);
  EXPECT_FALSE(documenter->Grid()->isEnabled());
  // Another documenter and back shows what was typed before.
  documenter->Documenters()->setCurrentText(QStringLiteral("LaTeX"));
  documenter->Grid()->SetLines({QStringLiteral("Title=LaTeX docs")});
  documenter->Documenters()->setCurrentText(QStringLiteral("XML"));
  documenter->Documenters()->setCurrentText(QStringLiteral("LaTeX"));
  EXPECT_TRUE(documenter->Grid()->Lines().contains(QStringLiteral("Title=LaTeX docs")));
  documenter->Documenters()->setCurrentText(QStringLiteral("<unspecified>"));
  documenter->WriteActionData(&action);
  EXPECT_EQ(action.property("Documenter").toInt(), int(TOrvNDocAction::docDefault));
  // Settings typed for documenters that are no longer selected are written too, so changing the
  // choice loses nothing.
  EXPECT_EQ(action.property("VSDotNet2003Props").toStringList().first(), QStringLiteral("Title=Typed"));
  EXPECT_EQ(action.property("LaTeXProps").toStringList().first(), QStringLiteral("Title=LaTeX docs"));
}

}  // namespace
