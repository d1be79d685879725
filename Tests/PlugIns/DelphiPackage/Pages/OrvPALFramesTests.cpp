// The Pascal Analyzer action page and option page, offscreen.
#include "PlugIns/DelphiPackage/Pages/OrvPALActionFrame.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALAction.h"
#include "PlugIns/DelphiPackage/TestTools/OrvPALOptions.h"
#include "PlugIns/DelphiPackage/Pages/OrvPALOptionsFrame.h"

#include "Forms/OrvPathEditor.h"
#include "OrvDialogDriver.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvTestHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace OrvPALTypes;

namespace {

// Sets the action, reads it into the page, changes the page and writes it back. The values after
// the change differ from those before, so a setting that was not carried over shows up.
TEST(PALActionFrame, ReadsAndWritesEverySetting) {
  TOrvTestHost host;
  auto action = host.Create<TOrvPALAction>();
  action->setProperty("Compiler", int(CD11W32));
  action->setProperty("ParseFiles", int(poUsed));
  action->setProperty("ProjectFile", QStringLiteral("C:\\src\\App.dpr"));
  action->setProperty("ReportFormat", int(XML));
  action->setProperty("Conditionals", QStringLiteral("DEBUG"));
  action->setProperty("Quiet", true);
  TPALActionFrame page;
  EXPECT_EQ(page.PageName(), "Command Options");
  page.ReadActionData(action.get());
  auto* compiler = OrvFindControl<QComboBox>(page, "cboCompiler");
  EXPECT_EQ(compiler->count(), 107);
  EXPECT_EQ(compiler->currentText(), "Delphi 11 for Win32");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(page, "rbUsed")->isChecked());
  // Qt takes a single & in a button text as a shortcut marker, so the text holds two to show one.
  EXPECT_EQ(OrvFindControl<QRadioButton>(page, "rbUsed")->text(), "Main file && used units");
  EXPECT_EQ(OrvFindControl<QComboBox>(page, "cboReportFormat")->currentText(), "XML");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(page, "cxQuietMode")->isChecked());
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "txtConditionals")->text(), "DEBUG");

  // Reading twice does not add the names twice.
  page.ReadActionData(action.get());
  EXPECT_EQ(compiler->count(), 107);

  // The enum value serves directly as the index, so the items have to stay in the order of the
  // enum.
  compiler->setCurrentIndex(cvD8);
  OrvFindControl<QRadioButton>(page, "rbMain")->setChecked(true);
  OrvFindControl<QCheckBox>(page, "cxIncludeFormFiles")->setChecked(true);
  OrvFindControl<QLineEdit>(page, "txtReportsRoot")->setText(QStringLiteral("C:\\R"));
  OrvFindControl<QLineEdit>(page, "txtLimits")->setText(QStringLiteral("lim.txt"));
  EXPECT_EQ(action->property("Compiler").toInt(), CD11W32);  // nothing before the write
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("Compiler").toInt(), cvD8);
  EXPECT_EQ(action->property("ParseFiles").toInt(), poMain);
  EXPECT_TRUE(action->property("IncludeFormFiles").toBool());
  EXPECT_EQ(action->property("ReportRoot").toString(), "C:\\R");
  EXPECT_EQ(action->property("LimitsFile").toString(), "lim.txt");
  // The report format was not touched on the page and must come back as it was read.
  EXPECT_EQ(action->property("ReportFormat").toInt(), XML);

  // The used units are written back as read.
  action->setProperty("ParseFiles", int(poUsed));
  page.ReadActionData(action.get());
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("ParseFiles").toInt(), poUsed);
}

TEST(PALActionFrame, FileButtonsBrowseAndFolderButtonsEditTheList) {
  TOrvTestHost host;
  auto action = host.Create<TOrvPALAction>();
  TOrvFakeUIServices ui;
  TPALActionFrame page;
  // Sends the page's file and folder requests to the fake, which records them and answers with
  // ui.choice. That is why choice is set anew before a click that needs another answer.
  ui.Attach(&page);
  page.ReadActionData(action.get());
  auto* project = OrvFindControl<QLineEdit>(page, "edtProjectFile");
  project->setText(QStringLiteral("old.pap"));
  ui.choice = QStringLiteral("/src/new.pap");
  OrvFindControl<QToolButton>(page, "btnProjectFile")->click();
  ui.choice = QStringLiteral("/src/limits.txt");
  OrvFindControl<QToolButton>(page, "btnLimits")->click();
  OrvFindControl<QToolButton>(page, "btnReportsRoot")->click();  // wired to nothing
  // Three buttons were clicked but two calls recorded, so btnReportsRoot opened nothing.
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, "Select Pascal Analyzer Project/Delphi Source File");
  EXPECT_EQ(ui.calls[0].filter,
            "Pascal Analyzer Projects (*.pap)|*.pap|Embarcadero Source Files (*.dpr,*.dpk,*.pas)|*.dpr;*.dpk;*.pas|"
            "All Files (*.*)|*.*");
  // The browse dialog starts from the text in the field at the time of the click, not from the
  // action, which holds no such value.
  EXPECT_EQ(ui.calls[0].initial, "old.pap");
  EXPECT_EQ(ui.calls[1].title, "Limits File");
  EXPECT_EQ(ui.calls[1].filter, "All Files (*.*)|*.*");
  EXPECT_EQ(project->text(), "/src/new.pap");
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "txtLimits")->text(), "/src/limits.txt");

  TOrvDialogDriver driver;
  QStringList captions;
  // Runs inside each opened path editor: it notes the caption and adds two folders as a user
  // would. The cast is unchecked, so only buttons that open a TOrvPathEdit may be clicked while
  // this driver is set.
  driver.edit = [&captions](QDialog& d) {
    captions << d.windowTitle();
    for (const char* folder : {"C:\\a", "C:\\b"}) {
      OrvFindControl<QLineEdit>(d, "txtEditPath")->setText(QLatin1String(folder));
      static_cast<TOrvPathEdit&>(d).Add();
    }
  };
  OrvFindControl<QToolButton>(page, "btnSearchFolders")->click();
  // On acceptance the folders are joined with semicolons in the order they were added.
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "txtSearchFolders")->text(), "C:\\a;C:\\b");
  // The editor still opens and receives both folders, as the second caption shows, but a rejected
  // dialog must leave the field empty.
  driver.answer = QDialog::Rejected;
  OrvFindControl<QToolButton>(page, "btnExcludeFolders")->click();
  EXPECT_EQ(OrvFindControl<QLineEdit>(page, "txtExcludeFolders")->text(), QString());
  EXPECT_EQ(captions, (QStringList{"Search Folders", "Exclude Folders"}));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("SearchFolders").toString(), "C:\\a;C:\\b");
}

// The default version 9 has no entry in the list, so the box shows no selection, and writing the
// page stores 3 in its place. A version that does have an entry, 2 in the second half, comes back
// unchanged.
TEST(PALOptionsFrame, AVersionWithoutAnItemShowsNoneAndIsSavedAsThree) {
  TPALOptions options;
  options.SetPALLocation(QStringLiteral("C:\\PAL"));
  options.SetQuiet(true);
  TOrvFakeUIServices ui;
  TPALOptionsFrame page;
  ui.Attach(&page);
  EXPECT_EQ(page.GetPageName(), "Pascal Analyzer Options");
  page.ReadOptions(&options);
  auto* version = OrvFindControl<QComboBox>(page, "cboPALVersion");
  auto* compiler = OrvFindControl<QComboBox>(page, "cboCompiler");
  EXPECT_EQ(version->currentIndex(), -1);  // 9, the default
  EXPECT_EQ(compiler->count(), 107);
  EXPECT_EQ(compiler->currentText(), "Delphi 11 for Win32");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(page, "cxLogging")->isChecked());
  EXPECT_TRUE(OrvFindControl<QCheckBox>(page, "cxQuietMode")->isChecked());
  // The chosen folder goes into the field first and reaches the options only with WriteOptions;
  // the request itself starts from the stored C:\PAL.
  ui.choice = QStringLiteral("/opt/pal");
  OrvFindControl<QToolButton>(page, "btnBinaryLocation")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, "directory");
  EXPECT_EQ(ui.calls[0].title, "Select Pascal Analyzer Location");
  EXPECT_EQ(ui.calls[0].initial, "C:\\PAL");
  OrvFindControl<QCheckBox>(page, "cxLogging")->setChecked(false);
  // Clearing the choice tests the fallback: with index -1 the page stores cvD7 and not an invalid
  // value.
  compiler->setCurrentIndex(-1);
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetPALVersion(), 3);
  EXPECT_EQ(options.GetDefaultCompiler(), cvD7);  // no compiler chosen
  EXPECT_EQ(options.GetPALLocation(), "/opt/pal");
  EXPECT_FALSE(options.GetPALDebugLogging());

  options.SetPALVersion(2);
  page.ReadOptions(&options);
  EXPECT_EQ(version->currentText(), "Version 2");
  // The fallback stored by the first write now comes back as a real selection.
  EXPECT_EQ(compiler->currentText(), "Delphi 7");
  page.WriteOptions(&options);
  EXPECT_EQ(options.GetPALVersion(), 2);
}

}  // namespace
