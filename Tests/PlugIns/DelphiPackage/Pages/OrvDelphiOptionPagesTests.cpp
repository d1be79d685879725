// The seven pages of the Delphi options in the host's options dialog, as the package registers them.
#include "PlugIns/DelphiPackage/Pages/OrvDelphiLibPathOptionsFrames.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvOptionsStore.h"
#include "Forms/OrvPathEditor.h"
#include "OrvDialogDriver.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

// C linkage leaves the parameter types out of the symbol name, so this declaration has to be kept
// in step with the package's entry point by hand.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// The package loaded with its designer, its options in a file of the test's own, and the dialog open.
class DelphiOptionPages : public testing::Test {
protected:
  // The order matters: the file must exist before the store reads it, the package must register
  // before its options can be looked up, and the store is attached before the dialog so that the
  // pages come up with the file's values. The argument holds whole key=value lines, each ending in
  // a newline, because it is pasted under the section header.
  void Open(const QByteArray& stored) {
    tree.Add("options.ini", "[BorlandDelphi]\n" + stored);
    store = std::make_unique<TOrvOptionsStore>(tree.Path("options.ini"));
    host.RegisterPackage(&OrvRegister);
    // The cast yields null both when no such options are registered and when they are of another
    // class, so the assertion below covers either case. The pointer is borrowed from the host and
    // is not to be deleted.
    options = qobject_cast<TOrvDelphiOptions*>(
        host.OptionsService().FindOptions(QStringLiteral("Compilers"), QStringLiteral("Embarcadero Delphi")));
    ASSERT_NE(options, nullptr);
    OrvAttachOptions(host.OptionsService(), *store);
    dialog = std::make_unique<TOrvOptionsDialog>(host.OptionsService(), nullptr, &ui.Services());
  }
  QWidget* Page(const char* name) const { return dialog->FindOptionPage(QLatin1String(name)); }
  // Every path field of the six library-path pages.
  QList<QLineEdit*> PathFields() const {
    // Pages are picked by class, which leaves General Options out, and edits by object name, so
    // any other line edit on a library-path page is not counted.
    QList<QLineEdit*> fields;
    for (QWidget* page : dialog->OptionPages())
      if (qobject_cast<TOrvDelphiLibPathOptFrame*>(page))
        for (QLineEdit* edit : page->findChildren<QLineEdit*>())
          if (edit->objectName().contains(QLatin1String("LibraryPath"))) fields << edit;
    return fields;
  }

  // Members are built in this order and destroyed in reverse. The tree comes first because the two
  // environment overrides below take their paths from it.
  TOrvTempTree tree;
  // Both overrides must be in force before the host is constructed, so that settings of the
  // machine running the test cannot reach the pages.
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path("machine").toUtf8()};
  TOrvScopedEnv config{"XDG_CONFIG_HOME", tree.Path("config").toUtf8()};
  TOrvHost host{true};
  std::unique_ptr<TOrvOptionsStore> store;
  TOrvDelphiOptions* options = nullptr;
  TOrvFakeUIServices ui;
  // Declared last so that it is destroyed first, while the host, the store and the fake services
  // it was given still exist.
  std::unique_ptr<TOrvOptionsDialog> dialog;
};

TEST_F(DelphiOptionPages, SevenPagesInTheirOrder) {
  Open({});
  EXPECT_EQ(dialog->PageCaptions(options), (QStringList{"General Options", "Lib Paths", "Lib Paths 2", "Lib Paths 3",
                                                         "Lib Paths 4", "Lib Paths 5", "Lib Paths 6"}));
  // One field per stored pair, each on one page.
  EXPECT_EQ(PathFields().size(), TOrvDelphiOptions::StoredPaths().size());
  // The equal totals above and exactly one match for each key here together rule out a missing
  // field, a doubled one and a field without a stored key.
  for (const TOrvDelphiOptions::TStoredPath& path : TOrvDelphiOptions::StoredPaths()) {
    const QString name = QStringLiteral("edt") + path.key;
    int found = 0;
    for (QLineEdit* field : PathFields()) found += field->objectName() == name;
    EXPECT_EQ(found, 1) << name.toStdString();
  }
}

TEST_F(DelphiOptionPages, ClearingTheRegistrySwitchEnablesSixPagesAtOnce) {
  Open("UseRegForLibraryPath=True\n");
  auto* useReg = OrvFindControl<QCheckBox>(*Page("Lib Paths"), "chkUseReg");
  EXPECT_TRUE(useReg->isChecked());
  for (QLineEdit* field : PathFields()) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();

  // The switch sits on one page only, yet this click must reach the fields of the other five
  // without an Apply or a reopened dialog.
  useReg->click();
  // A page without a gbPaths box is skipped, so General Options does not fail here.
  for (QWidget* page : dialog->OptionPages())
    if (auto* panel = page->findChild<QGroupBox*>("gbPaths")) { EXPECT_TRUE(panel->isEnabled()); }
  for (QLineEdit* field : PathFields()) EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();

  useReg->click();
  for (QLineEdit* field : PathFields()) EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
}

TEST_F(DelphiOptionPages, APathEditedOnThePageIsStoredUnderItsKey) {
  Open("UseRegForLibraryPath=False\nD10RioLibraryPathOSX64=C:\\old\nD3LibraryPath=C:\\d3\n");
  QWidget* page = Page("Lib Paths 2");
  auto* field = OrvFindControl<QLineEdit>(*page, "edtD10RioLibraryPathOSX64");
  EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ(field->text(), "C:\\old");
  EXPECT_EQ(OrvFindControl<QLineEdit>(*Page("Lib Paths 6"), "edtD3LibraryPath")->text(), "C:\\d3");

  TOrvDialogDriver driver;
  QString caption;
  // Runs while the button's click is still waiting on the modal dialog. The caption is captured by
  // reference so that it can be checked after the dialog has closed.
  driver.edit = [&caption](QDialog& d) {
    caption = d.windowTitle();
    OrvFindControl<QLineEdit>(d, "txtEditPath")->setText(QStringLiteral("C:\\new"));
    // The downcast is unchecked and relies on the button opening a path editor. Add appends the
    // typed text to the existing list, which gives C:\old;C:\new.
    static_cast<TOrvPathEdit&>(d).Add();
  };
  auto* button = OrvFindControl<QToolButton>(*page, "btnD10RioLibraryPathOSX64");
  EXPECT_EQ(button->toolTip(), "Click to Edit Path");
  button->click();
  EXPECT_EQ(caption, "Library Path");
  EXPECT_EQ(field->text(), "C:\\old;C:\\new");
  ASSERT_TRUE(dialog->Apply());
  // A second store opened on the same file shows what reached the disk, not what the first one
  // holds in memory. The untouched D3 path and the switch must survive the write as well.
  const QMap<QString, QString> saved = TOrvOptionsStore(store->FileName()).ReadKey("BorlandDelphi");
  EXPECT_EQ(saved.value("D10RioLibraryPathOSX64"), "C:\\old;C:\\new");
  EXPECT_EQ(saved.value("D3LibraryPath"), "C:\\d3");
  EXPECT_EQ(saved.value("UseRegForLibraryPath"), "False");
}

TEST_F(DelphiOptionPages, GeneralOptionsShowAndStoreTheDefaults) {
  // 3081 is 0x0C09, which the label shows as $0C09: upper-case hex padded to four digits.
  Open("DefaultLocale=3081\nDefaultCodePage=1252\nDefaultCompilerVersion=Delphi11\nReadD10RioEnvVars=True\n"
       "ResCompiler=C:\\VS\\rc.exe\n");
  QWidget* page = Page("General Options");
  auto* locale = OrvFindControl<QComboBox>(*page, "cbLocale");
  EXPECT_EQ(locale->currentText(), "English (Australia)");
  EXPECT_EQ(OrvFindControl<QLabel>(*page, "lblLocaleID")->text(), "$0C09");
  EXPECT_EQ(OrvFindControl<QLabel>(*page, "lblCodePage")->text(), "ANSI - Latin I");
  EXPECT_TRUE(OrvFindControl<QCheckBox>(*page, "chkReadD10RioVars")->isChecked());
  EXPECT_EQ(OrvFindControl<QCheckBox>(*page, "chkReadD2011Vars")->text(), "RadStudio XE");
  EXPECT_EQ(OrvFindControl<QLineEdit>(*page, "txtResourceCompiler")->text(), "C:\\VS\\rc.exe");

  auto* versions = OrvFindControl<QComboBox>(*page, "cboCompilerVersion");
  EXPECT_EQ(versions->currentText(), "Delphi 11");
  // Entries 0 to 25 are the Delphi versions and 26 to 29 are C++ Builder 3 to 6, which makes 30.
  // C++ Builder 7 is left out of the list.
  ASSERT_EQ(versions->count(), 30);
  EXPECT_EQ(versions->itemText(4), "Delphi 7");
  EXPECT_EQ(versions->itemText(25), "Delphi 13");
  EXPECT_EQ(versions->itemText(26), "C++ Builder 3");
  EXPECT_EQ(versions->findText("C++ Builder 7"), -1);

  locale->setCurrentIndex(locale->findText("German (Germany)"));
  EXPECT_EQ(OrvFindControl<QLabel>(*page, "lblLocaleID")->text(), "$0407");
  OrvFindControl<QSpinBox>(*page, "neCodePage")->setValue(1251);
  EXPECT_EQ(OrvFindControl<QLabel>(*page, "lblCodePage")->text(), "ANSI - Cyrillic");
  versions->setCurrentIndex(versions->findText("C++ Builder 6"));
  OrvFindControl<QCheckBox>(*page, "chkReadD6Vars")->setChecked(true);
  ui.choice = QStringLiteral("/vs/rc.exe");
  OrvFindControl<QToolButton>(*page, "btnResourceCompiler")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].title, "Select File");
  EXPECT_EQ(ui.calls[0].filter, "MS Resource Compiler (rc.exe)|rc.exe");
  // The picker starts from the path already in the field, and the fake then answers with
  // ui.choice.
  EXPECT_EQ(ui.calls[0].initial, "C:\\VS\\rc.exe");

  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(options->GetDefaultLocale(), 0x0407);
  EXPECT_EQ(options->GetDefaultCodePage(), 1251);
  EXPECT_EQ(options->GetDefaultCompilerVersion(), BCB6);
  EXPECT_TRUE(options->GetReadEnvironmentVars(Delphi6));
  // Only the Delphi 6 box was ticked on the page; this flag came from the file and must outlive
  // the Apply.
  EXPECT_TRUE(options->GetReadEnvironmentVars(Delphi10_3));
  EXPECT_EQ(options->GetResourceCompilerLocation(), "/vs/rc.exe");
}

TEST_F(DelphiOptionPages, AnUnknownLocaleShowsNoSelectionAndKeepsTheStoredOne) {
  Open("DefaultLocale=12345\n");
  QWidget* page = Page("General Options");
  // With no entry for 12345 the combo has no selection, and Apply must not turn that index of -1
  // into a locale.
  EXPECT_EQ(OrvFindControl<QComboBox>(*page, "cbLocale")->currentIndex(), -1);
  EXPECT_EQ(OrvFindControl<QLabel>(*page, "lblLocaleID")->text(), QString());
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(options->GetDefaultLocale(), 12345);
}

}  // namespace
