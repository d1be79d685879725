/*
 * Exercises the disc plug-in's action pages, its options page, the alias dialog and the
 * registration of the package. A page test sets properties on an action, loads them with
 * ReadActionData, changes controls found by object name and checks what WriteActionData puts back.
 * The dialog tests take their recorders from environment variables or from a fake disc engine. The
 * last test registers the package in two hosts and compares what each of them receives.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvServices.h"
#include "Forms/FileSelections.h"
#include "OrvFakeDiscEngine.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerDefineAliasForm.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerFrames.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptionsFrame.h"
#include "PlugIns/CDBurner2/OrvCDFilesFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

// Declared outside the unnamed namespace on purpose: inside it the name would mean a different
// function with internal linkage, and the package's own entry point would not be reached.
ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

// Pages find the disc options through the registry the fake UI sits in.
struct TPageFixture {
  TOrvFakeUIServices ui;
  TOrvOptionsService optionsService;
  TOrvCDOptions* options = nullptr;
  TPageFixture() {
    optionsService.RegisterOptionsClass(&TOrvCDOptions::staticMetaObject, QStringLiteral("CDOPTIONS"));
    options = qobject_cast<TOrvCDOptions*>(optionsService.FindOptions("Other", "CD/DVD Burning"));
    // The two lists belong together by index: Writer names the E: burner and Spare the F: burner.
    // Keep them the same length when adding entries.
    options->SetBurnerAliases({"Writer", "Spare"});
    options->SetBurnerList({"E:\\ WARP DRIVE", "F:\\ VAPORWARE"});
    ui.Services().Register(&optionsService);
  }
  template <class Page>
  std::unique_ptr<Page> Create() {
    auto page = std::make_unique<Page>();
    // The page has to be attached before ReadActionData, because the aliases it offers come from
    // the services of this UI.
    ui.Attach(page.get());
    return page;
  }
};

TEST(DiscPages, BurnCDPageRoundTripsAndAnUndefinedAliasIsCleared) {
  TPageFixture f;
  auto page = f.Create<TBurnCDFrame>();
  TOrvCDBurnCDAction action;
  // The lower-case spelling still selects the item Spare, and writing the page back stores the
  // spelling of the list.
  action.setProperty("CDBurner", "spare");
  action.setProperty("VolumeLabel", "LBL");
  action.setProperty("ImportSession", true);
  action.setProperty("MaxImageSize", 700);
  action.setProperty("BurnVerificationLevel", "Full");
  page->ReadActionData(&action);
  auto* burner = OrvFindControl<QComboBox>(*page, "cbBurner");
  ASSERT_TRUE(burner);
  EXPECT_EQ(burner->count(), 2);
  EXPECT_EQ(burner->currentText(), "Spare");
  EXPECT_TRUE(OrvFindControl<QRadioButton>(*page, "rbImport")->isChecked());
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cboBurnVerification")->currentText(), "Full");
  OrvFindControl<QSpinBox>(*page, "spinMaxImageSize")->setValue(900);
  OrvFindControl<QRadioButton>(*page, "rbNoImport")->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("MaxImageSize").toLongLong(), 900);
  EXPECT_FALSE(action.property("ImportSession").toBool());
  EXPECT_EQ(action.property("CDBurner").toString(), "Spare");

  // An alias that the options don't define leaves the combo box without a selection, and writing
  // that state stores an empty string in place of the old name.
  action.setProperty("CDBurner", "Deleted");
  page->ReadActionData(&action);
  EXPECT_EQ(burner->currentIndex(), -1);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("CDBurner").toString(), "");
}

TEST(DiscPages, CheckDiscPagePicksTheFirstAliasAndStoresOrdinals) {
  TPageFixture f;
  auto page = f.Create<TCheckDiscFrame>();
  TOrvCDCheckReadyAction action;
  // This page treats an unknown alias differently from the burn page: it selects the first one, so
  // Deleted turns into Writer and is written back as such.
  action.setProperty("CDBurner", "Deleted");
  action.setProperty("Action2", "cdatLoad");
  page->ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cbBurner")->currentText(), "Writer");
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cbAction2")->currentText(), "Load disc");
  // The item index is the stored enum value, so the order of the items must follow the order of
  // the enum. Index 8 is read back as cdatCheckDiscReady_NoFail.
  OrvFindControl<QComboBox>(*page, "cbAction8")->setCurrentIndex(8);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("Action8").toInt(), int(TOrvCDCheckReadyAction::cdatCheckDiscReady_NoFail));
  EXPECT_EQ(action.property("CDBurner").toString(), "Writer");
}

TEST(DiscPages, FilesPageShowsTheSelectionsAndKeepsTheLinesAsGiven) {
  TPageFixture f;
  auto page = f.Create<TCDFileSelectionFrame>();
  TOrvCDCreateISOAction action;
  TFileSelection s;
  s.SetPath("/data/docs");
  s.SetIsFolder(true);
  s.SetRegExprPattern("*.txt");
  s.SetDestination("\\docs");
  // The line is the selection's own text form. The page shows a readable version of it but has to
  // return this exact text when nothing in the list was edited.
  const QStringList lines = {s.AsString()};
  action.SetFileListStr(lines);
  page->ReadActionData(&action);
  auto* list = OrvFindControl<QListWidget>(*page, "lbFiles");
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), "/data/docs <*.txt> -> \\docs");
  OrvFindControl<QRadioButton>(*page, "rbFileset")->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.FileListStr(), lines);
  EXPECT_TRUE(action.property("UseFileSet").toBool());
}

TEST(DiscPages, OptionsPageSplitsRowsBackIntoAliasesAndBurners) {
  TPageFixture f;
  auto page = f.Create<TCDOptionsFrame>();
  page->ReadOptions(f.options);
  auto* rows = OrvFindControl<QListWidget>(*page, "lbAliases");
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->item(0)->text(), "Writer [E:\\ WARP DRIVE]");
  // No row is current right after loading, so the edit button is off; making a row current enables
  // the buttons that act on it.
  EXPECT_FALSE(OrvFindControl<QToolButton>(*page, "btnEditAlias")->isEnabled());
  rows->setCurrentRow(1);
  EXPECT_TRUE(OrvFindControl<QToolButton>(*page, "btnDeleteAlias")->isEnabled());
  // The current row is 1, Spare with its F: burner. Removing that one row shortens both option
  // lists on writing, which keeps their indexes in step.
  page->DeleteAlias();
  OrvFindControl<QSpinBox>(*page, "spinDefaultMaxImageSize")->setValue(800);
  page->WriteOptions(f.options);
  EXPECT_EQ(f.options->GetBurnerAliases(), QStringList{"Writer"});
  EXPECT_EQ(f.options->GetBurnerList(), QStringList{"E:\\ WARP DRIVE"});
  EXPECT_EQ(f.options->GetDefaultMaxImageSize(), 800);
}

TEST(DiscPages, AliasDialogListsLetteredRecordersAndRefusesBadAliases) {
  TOrvTempTree tree;
  // The last letter of the variable's name becomes the drive letter, so this recorder is listed
  // under G:. Its data goes to a file in the temporary tree.
  TOrvScopedEnv recorder{"ORV_RECORDER_G", QByteArray("stdio:") + QFile::encodeName(tree.Path("g.bin"))};
  struct Row {
    const char* name;
    const char* alias;
    bool withRecorders;
    // Null means that the dialog must accept the input without showing a message.
    const char* message;
  };
  const Row rows[] = {
      {"no_recorders", "Mine", false, "No CD Burners were found on this computer."},
      {"empty_alias", "", true, "Please define an alias for the selected drive."},
      {"bracket", "My]Drive", true, "Please don't use the characters [ or ]"},
      {"accepted", "Mine", true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TOrvFakeUIServices ui;
    TDefineAliasForm form;
    ui.Attach(&form);
    if (row.withRecorders) {
      form.FillRecorders();
      form.SetChoice("G:\\ WARP DRIVE", row.alias);
      EXPECT_EQ(form.Burner(), "G:\\ WARP DRIVE");
    } else {
      // The alias itself is acceptable here, so the message can only be about the missing
      // recorders.
      OrvFindControl<QLineEdit>(form, "edtAlias")->setText(row.alias);
    }
    form.accept();
    if (row.message) {
      EXPECT_EQ(ui.messages, QStringList{row.message});
      // A refused accept must leave the dialog result unaccepted, since callers tell the two
      // outcomes apart by it.
      EXPECT_NE(form.result(), QDialog::Accepted);
    } else {
      EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
      EXPECT_EQ(form.result(), QDialog::Accepted);
    }
  }
}

TEST(DiscPages, AliasDialogListsTheMachinesDrivesBesideTheNamedOnes) {
  TOrvScopedEnv named{"ORV_RECORDER_G", QByteArray("stdio:/srv/g.iso")};
  TOrvFakeDiscEngine engine;
  engine.scanned = {"/dev/sr0"};
  // The product id ends in a blank on purpose; the list entry and the chosen burner must come out
  // without it.
  engine.products = {{"/dev/sr0", "DVD RW AD-7200S "}};
  TOrvFakeUIServices ui;
  TDefineAliasForm form;
  ui.Attach(&form);
  form.FillRecorders(engine);
  auto* list = OrvFindControl<QComboBox>(form, "cbCDBurners");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  // The scanned drive is given D: while the named one keeps its G:. The fake engine has no product
  // for the named address and therefore opens it as CONFIGURED.
  EXPECT_EQ(items, (QStringList{"D:\\ DVD RW AD-7200S", "G:\\ CONFIGURED"}));
  form.SetChoice("D:\\ DVD RW AD-7200S", "Real");
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted) << ui.messages.join('\n').toStdString();
  EXPECT_EQ(form.Burner(), "D:\\ DVD RW AD-7200S");
}

TEST(DiscRegistration, RunnerGetsActionsAndOptionsTheDesignerAlsoPages) {
  TOrvHost runner(false);
  runner.RegisterPackage(&OrvRegister);
  const TOrvRegisteredAction* burn = runner.ActionService().Find(&TOrvCDBurnCDAction::staticMetaObject);
  ASSERT_TRUE(burn);
  EXPECT_EQ(burn->category, "CD/DVD Burning");
  EXPECT_EQ(burn->image, "BURNCD");
  EXPECT_TRUE(runner.OptionsService().FindOptions("Other", "CD/DVD Burning"));
  // A host built with false gets the action and its options but no pages; the host built with true
  // below gets the pages as well.
  EXPECT_TRUE(runner.ActionService().PropertyPages(&TOrvCDBurnCDAction::staticMetaObject).isEmpty());
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  // List comparison respects order, so this also fixes the order in which the two pages are
  // registered.
  EXPECT_EQ(designer.ActionService().PropertyPages(&TOrvCDBurnCDAction::staticMetaObject),
            (QList<TOrvClass>{&TBurnCDFrame::staticMetaObject, &TCDFileSelectionFrame::staticMetaObject}));
  EXPECT_EQ(designer.ActionService().PropertyPages(&TOrvCDEraseCDRWAction::staticMetaObject),
            QList<TOrvClass>{&TEraseCDRWFrame::staticMetaObject});
}

}  // namespace
