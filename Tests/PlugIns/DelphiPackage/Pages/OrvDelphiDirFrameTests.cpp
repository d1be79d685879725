/*
 * Tests the directories page of the Delphi action's property dialog: its text fields, the boxes
 * that lock them, the framework list and the buttons that open editors. Options set on the action
 * before Open appear in the controls, and Apply writes them back. Send delivers the version,
 * platform and settings changes that the page hears through IOrvDelphiEditFrame; the last argument
 * of the first two says whether the page may reload its fields. Default library paths come from a
 * global options service, which the fixture installs before each test and removes after it.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiDirFrame.h"

#include "Core/Sdk/OrvOptions.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvDelphiPageDialogFixture.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiVariables.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

namespace {

// Global options that keep their own library paths, so the defaults are known texts.
class DelphiDirFrame : public TDelphiPageDialog {
protected:
  void SetUp() override {
    // The class is registered and the service installed before DelphiOptions() is used, because
    // the settings below are to land in this test's own service.
    options.RegisterOptionsClass(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("DELPHI"));
    SetDelphiOptionsService(&options);
    DelphiOptions()->SetUseReg(false);
    // Each generation and platform pair gets its own text, so a field's content tells which pair
    // supplied it.
    DelphiOptions()->SetLibraryPath(Delphi10Tokyo, Win32, "tokyo32");
    DelphiOptions()->SetLibraryPath(Delphi10Tokyo, Win64, "tokyo64");
    DelphiOptions()->SetLibraryPath(Delphi11, Win32, "eleven32");
    DelphiOptions()->SetLibraryPath(Delphi11, Win64, "eleven64");
    DelphiOptions()->SetLibraryPath(Delphi11, OSX64, "eleven-osx64");
  }
  // The global pointer refers to a member of the fixture, so it is cleared before that member is
  // destroyed.
  void TearDown() override { SetDelphiOptionsService(nullptr); }
  QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
  QComboBox* Framework() { return Control<QComboBox>("cbFramework"); }

  TOrvOptionsService options;
};

TEST_F(DelphiDirFrame, EveryFieldReadsAndWritesItsSetting) {
  struct Row {
    const char* edit;
    // Pointers to the setter and getter let one loop cover every field.
    void (TCustomDelphiCompilerOptions::*set)(const QString&);
    QString (TCustomDelphiCompilerOptions::*get)() const;
  } rows[] = {
      {"edtOutputDir", &TCustomDelphiCompilerOptions::SetOutputDir, &TCustomDelphiCompilerOptions::GetOutputDir},
      {"edtUnitOutputDir", &TCustomDelphiCompilerOptions::SetUnitOutputDir,
       &TCustomDelphiCompilerOptions::GetUnitOutputDir},
      {"edtBPLOutputDir", &TCustomDelphiCompilerOptions::SetBPLOutputDir,
       &TCustomDelphiCompilerOptions::GetBPLOutputDir},
      {"edtDCPOutputDir", &TCustomDelphiCompilerOptions::SetDCPOutputDir,
       &TCustomDelphiCompilerOptions::GetDCPOutputDir},
      {"edtSearchPath", &TCustomDelphiCompilerOptions::SetSearchPath, &TCustomDelphiCompilerOptions::GetSearchPath},
      {"edtLibraryPath", &TCustomDelphiCompilerOptions::SetLibraryPath,
       &TCustomDelphiCompilerOptions::GetLibraryPath},
      {"edtConditionals", &TCustomDelphiCompilerOptions::SetConditionals,
       &TCustomDelphiCompilerOptions::GetConditionals},
      {"edtUnitAliases", &TCustomDelphiCompilerOptions::SetUnitAliases,
       &TCustomDelphiCompilerOptions::GetUnitAliases},
      {"edtNamespacePrefixes", &TCustomDelphiCompilerOptions::SetNamespacePrefixes,
       &TCustomDelphiCompilerOptions::GetNamespacePrefixes},
      {"edtDefaultNamespace", &TCustomDelphiCompilerOptions::SetDefaultNamespace,
       &TCustomDelphiCompilerOptions::GetDefaultNamespace},
  };
  // The text contains the control's name, so two fields wired to each other's setting would be
  // noticed.
  for (const Row& row : rows) (Options().*row.set)(QStringLiteral("stored ") + row.edit);
  Options().SetAlwaysUseDOFSearchPath(true);
  Options().SetFrameworkType(FMX);
  action.SetDelphiVersion(Delphi11);
  Open<TDelphiDirFrame>();
  for (const Row& row : rows) {
    EXPECT_EQ(Edit(row.edit)->text(), QStringLiteral("stored ") + row.edit) << "stored, not defaulted";
    Edit(row.edit)->setText(QStringLiteral("new ") + row.edit);
  }
  EXPECT_TRUE(Control<QCheckBox>("chkUseDOFSearchPath")->isChecked());
  EXPECT_EQ(Framework()->currentText(), "FMX");
  Control<QCheckBox>("chkUseDOFSearchPath")->setChecked(false);
  // This box and the next lock the conditionals and library path fields. Their new texts are still
  // expected after Apply, so a disabled field is written like the others.
  Control<QCheckBox>("chkUseDOFConditionals")->setChecked(true);
  Control<QCheckBox>("chkUseDelphiLibraryPath")->setChecked(true);
  const QString prefixes = Edit("edtNamespacePrefixes")->text();
  // The enumerator serves as the list index, so the order of the items has to match the framework
  // type's values.
  Framework()->setCurrentIndex(None);
  EXPECT_NE(Edit("edtNamespacePrefixes")->text(), prefixes) << "a framework chosen regenerates the prefixes";
  // Choosing the framework has just overwritten this field, so the text that the final loop
  // expects is put back.
  Edit("edtNamespacePrefixes")->setText("new edtNamespacePrefixes");
  ASSERT_TRUE(dialog->Apply());
  for (const Row& row : rows) EXPECT_EQ((Options().*row.get)(), QStringLiteral("new ") + row.edit);
  EXPECT_FALSE(Options().GetAlwaysUseDOFSearchPath());
  EXPECT_TRUE(Options().GetAlwaysUseConditionalsFromDOF());
  EXPECT_TRUE(Options().GetAlwaysUseDelphiLibraryPath());
  EXPECT_EQ(Options().GetFrameworkType(), None);
}

TEST_F(DelphiDirFrame, EachProjectOrGlobalChoiceLocksItsField) {
  Open<TDelphiDirFrame>();
  const std::pair<const char*, const char*> rows[] = {{"chkUseDOFSearchPath", "edtSearchPath"},
                                                      {"chkUseDOFConditionals", "edtConditionals"},
                                                      {"chkUseDelphiLibraryPath", "edtLibraryPath"}};
  for (const auto& [box, edit] : rows) {
    Control<QCheckBox>(box)->setChecked(true);
    EXPECT_FALSE(Edit(edit)->isEnabled()) << box;
    for (const auto& other : rows) {
      // Comparing the pointers is enough, since both come from the same table entry when the field
      // is the same.
      if (other.second != edit) {
        EXPECT_TRUE(Edit(other.second)->isEnabled()) << box << " leaves " << other.second;
      }
    }
    Control<QCheckBox>(box)->setChecked(false);
    EXPECT_TRUE(Edit(edit)->isEnabled()) << box;
  }
  // Read from the action, a set choice locks its field at once.
  Options().SetAlwaysUseConditionalsFromDOF(true);
  // Reading sets the boxes from the action, and the locks have to follow without a click by the
  // user.
  Page<TDelphiDirFrame>()->ReadActionData(&action);
  EXPECT_FALSE(Edit("edtConditionals")->isEnabled());
}

// The new platform is the first argument and the old one the second. Going to OSX64 turns VCL into
// FMX, and returning to Windows turns FMX into VCL; the prefixes are then regenerated for the
// version, platform and framework now in force.
TEST_F(DelphiDirFrame, APlatformSwitchPicksTheFrameworkAndRegeneratesThePrefixes) {
  action.SetDelphiVersion(Delphi11);
  action.SetPlatform(Win64);
  Options().SetFrameworkType(VCL);
  Open<TDelphiDirFrame>();
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(OSX64, Win64, true); });
  EXPECT_EQ(Framework()->currentText(), "FMX");
  EXPECT_EQ(Edit("edtNamespacePrefixes")->text(), TNamespacePrefix::GetNamespacePrefixes(Delphi11, OSX64, FMX));
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(Win32, OSX64, true); });
  EXPECT_EQ(Framework()->currentText(), "VCL");
  EXPECT_EQ(Edit("edtNamespacePrefixes")->text(), TNamespacePrefix::GetNamespacePrefixes(Delphi11, Win32, VCL));
  // With None chosen, a move between Windows platforms must leave the list alone, because the
  // switch back to VCL applies to FMX only.
  Framework()->setCurrentIndex(None);
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(Win64, Win32, true); });
  EXPECT_EQ(Framework()->currentText(), "None") << "only FMX gives way on Windows";

  // Announced while reading (no reload), the platform changes nothing on the page.
  Edit("edtNamespacePrefixes")->setText("mine");
  // The same kind of change with reload false: neither the framework nor the hand-written prefixes
  // may move.
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(Linux64, Win64, false); });
  EXPECT_EQ(Framework()->currentText(), "None");
  EXPECT_EQ(Edit("edtNamespacePrefixes")->text(), "mine");
}

// The page replaces the library path only if it is empty or equals, ignoring case, the default of
// the generation and platform being left. Anything else counts as the user's own text.
TEST_F(DelphiDirFrame, ALibraryPathLeftAtItsDefaultFollowsTheGenerationAndPlatform) {
  action.SetDelphiVersion(Delphi10Tokyo);
  Options().SetLibraryPath("TOKYO32");  // the default in another case
  Open<TDelphiDirFrame>();
  // "TOKYO32" matches the old default "tokyo32", so the field takes "eleven32". That is again a
  // default, so the platform change after it leads on to "eleven64".
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi11, Win32, "Release", true); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "eleven32");
  Send([](IOrvDelphiEditFrame& f) { f.DelphiPlatformChange(Win64, Win32, true); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "eleven64");

  Edit("edtLibraryPath")->setText("eleven64;C:\\mine");
  // One added folder makes the text differ from the default "eleven64", so the generation change
  // leaves it as it is.
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi10Tokyo, Win64, "Release", true); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "eleven64;C:\\mine") << "a path the user changed stays";
  Edit("edtLibraryPath")->clear();
  // The field is empty and would take a default, but reload is false, so it stays empty until the
  // next change that allows reloading.
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi11, Win64, "Release", false); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "") << "announced while reading, nothing is reloaded";
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi11, OSX64, "Release", true); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "eleven-osx64") << "an empty path takes the default";
}

TEST_F(DelphiDirFrame, ReloadingTheLibraryPathAsksFirst) {
  action.SetDelphiVersion(Delphi11);
  action.SetPlatform(Win64);
  // Not a default, so no version or platform change would replace it; the button does, once the
  // question is confirmed.
  Options().SetLibraryPath("mine");
  Open<TDelphiDirFrame>();
  ui.accept = false;
  Control<QToolButton>("btnReloadLibraryPath")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, "confirm");
  // For a confirmation the fake service keeps the question in this member; for a directory choice
  // it holds the start folder.
  EXPECT_EQ(ui.calls[0].initial, "Reload Library Path?");
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "mine");
  ui.accept = true;
  Control<QToolButton>("btnReloadLibraryPath")->click();
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "eleven64");
}

TEST_F(DelphiDirFrame, ProjectSettingsLeaveTheLibraryPathAndItsChoiceAlone) {
  Options().SetLibraryPath("machine");
  Open<TDelphiDirFrame>();
  TDelphiCompilerOptions loaded;
  // Both library values differ from what the page shows, so finding the page unchanged proves that
  // they were skipped and not just equal.
  loaded.SetLibraryPath("from project");
  loaded.SetAlwaysUseDelphiLibraryPath(true);
  loaded.SetSearchPath("src;lib");
  loaded.SetAlwaysUseDOFSearchPath(true);
  Send([&](IOrvDelphiEditFrame& f) { f.LoadSettingsFromProject("/p/a.dpr", loaded); });
  EXPECT_EQ(Edit("edtLibraryPath")->text(), "machine");
  EXPECT_FALSE(Control<QCheckBox>("chkUseDelphiLibraryPath")->isChecked());
  EXPECT_TRUE(Edit("edtLibraryPath")->isEnabled());
  EXPECT_EQ(Edit("edtSearchPath")->text(), "src;lib");
  // The loaded choice for the search path locks its field, as a click on the box would.
  EXPECT_FALSE(Edit("edtSearchPath")->isEnabled());
}

TEST_F(DelphiDirFrame, TheFrameworkListIsOfferedFromXE2On) {
  // DelphiXE and DelphiXE2 sit on either side of the limit.
  const std::pair<TCompilerVersion, bool> rows[] = {{Delphi2010, false}, {DelphiXE, false}, {DelphiXE2, true},
                                                    {Delphi13, true}};
  Open<TDelphiDirFrame>();
  for (const auto& [version, shown] : rows) {
    // The value is copied into v because C++17 does not let a lambda capture a structured binding
    // by name.
    Send([v = version](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(v, Win32, "Release", true); });
    // isHidden() reports the control's own state, so it does not matter whether the dialog is on
    // screen.
    EXPECT_EQ(!Framework()->isHidden(), shown) << version;
    EXPECT_EQ(!Control<QLabel>("lblFramework")->isHidden(), shown) << version;
  }
}

TEST_F(DelphiDirFrame, OutputFoldersAreChosenFromTheirOwnText) {
  Open<TDelphiDirFrame>();
  for (const char* name : {"OutputDir", "UnitOutputDir", "BPLOutputDir", "DCPOutputDir"}) {
    // The temporary string lives to the end of the full expression, long enough for the lookup
    // that uses its characters.
    QLineEdit* edit = Edit(("edt" + std::string(name)).c_str());
    edit->setText("C:\\start");
    // Cleared for each button, so the size check below counts the calls of this click alone.
    ui.calls.clear();
    // The folder the fake chooser returns. It differs per button, so a result landing in the wrong
    // field shows up.
    ui.choice = QStringLiteral("C:\\chosen\\") + name;
    Control<QToolButton>(("btn" + std::string(name)).c_str())->click();
    ASSERT_EQ(ui.calls.size(), 1u) << name;
    EXPECT_EQ(ui.calls[0].kind, "directory");
    EXPECT_EQ(ui.calls[0].title, "Select Directory");
    EXPECT_EQ(ui.calls[0].initial, "C:\\start");
    EXPECT_EQ(edit->text(), ui.choice);
  }
}

TEST_F(DelphiDirFrame, PathListsOpenThePathEditorWithTheirCaptions) {
  struct Row {
    const char* button;
    const char* edit;
    const char* caption;
    const char* title;
    // Whether the editor offers its browse button: yes for folder lists, no for aliases and
    // prefixes, whose entries are not folders.
    bool browse;
  } rows[] = {{"btnSearchPath", "edtSearchPath", "Search Path", "Search Paths", true},
              {"btnLibraryPath", "edtLibraryPath", "Library Path", "Library Paths", true},
              {"btnUnitAliases", "edtUnitAliases", "Unit Aliases", "Unit Aliases", false},
              {"btnNamespacePrefixes", "edtNamespacePrefixes", "NameSpace Prefixes", "NameSpace Prefixes", false}};
  Open<TDelphiDirFrame>();
  for (const Row& row : rows) {
    Edit(row.edit)->setText("a;b");
    QString caption, title;
    bool browse = false;
    bool accept = true;
    // Runs inside click() and captures the locals by reference, so what it saw can be checked once
    // the click returns, and changing accept alters the next run.
    OrvSetModalDriver([&](QDialog& shown) {
      auto* editor = qobject_cast<TOrvPathEdit*>(&shown);
      // Any other dialog is turned away, which leaves the captured caption empty and fails the
      // comparison after the click.
      if (!editor) return int(QDialog::Rejected);
      caption = editor->windowTitle();
      title = editor->findChild<QGroupBox*>()->title();
      browse = !editor->findChild<QToolButton*>()->isHidden();
      EXPECT_EQ(editor->TheSeparator(), QLatin1Char(';'));
      EXPECT_EQ(editor->Options(), poSelectDir);
      if (!accept) return int(QDialog::Rejected);
      // Adds one entry to the two already there, so "a;b" comes back as "a;b;c" when the editor is
      // accepted.
      editor->findChild<QLineEdit*>()->setText("c");
      editor->Add();
      return int(QDialog::Accepted);
    });
    Control<QToolButton>(row.button)->click();
    EXPECT_EQ(caption, row.caption);
    EXPECT_EQ(title, row.title);
    EXPECT_EQ(browse, row.browse) << row.button;
    EXPECT_EQ(Edit(row.edit)->text(), "a;b;c");
    accept = false;
    Control<QToolButton>(row.button)->click();
    EXPECT_EQ(Edit(row.edit)->text(), "a;b;c") << "cancelled, the field stays";
    // The driver refers to locals of this loop pass, so it is removed before they go out of scope.
    OrvSetModalDriver({});
  }
}

TEST_F(DelphiDirFrame, TheWholePageGoesOffWhileTheProjectSuppliesTheDirectories) {
  // One bit per settings group; this one hands the directories to the project.
  action.setProperty("UseProjectSettings", int(1u << usDirectories));
  Open<TDelphiDirFrame>();
  EXPECT_FALSE(Edit("edtOutputDir")->isEnabled());
  // Unticking normally enables the search path field again, so on and off is the sequence that
  // could wrongly revive one field of a disabled page.
  Control<QCheckBox>("chkUseDOFSearchPath")->setChecked(true);
  Control<QCheckBox>("chkUseDOFSearchPath")->setChecked(false);
  EXPECT_FALSE(Edit("edtSearchPath")->isEnabled()) << "its own rules do not switch a field back on";
  Control<QCheckBox>("chkUseDOFConditionals")->setChecked(true);
  // An empty mask gives the page back. The conditionals box was ticked while the page was off, so
  // its field has to stay locked when the others return.
  Send([](IOrvDelphiEditFrame& f) { f.SettingsSourceChanged(0); });
  EXPECT_TRUE(Edit("edtOutputDir")->isEnabled());
  EXPECT_TRUE(Edit("edtSearchPath")->isEnabled());
  EXPECT_FALSE(Edit("edtConditionals")->isEnabled()) << "back on, the page applies its rules again";
}

TEST_F(DelphiDirFrame, HintsShowThroughTheAnnouncedGenerationsPathVariables) {
  // Registered for Delphi11 alone, so the same hint text stays unexpanded once another generation
  // is announced.
  TDelphiVariables::RegisterOrSetVariable(Delphi11, "BDSLIB", "C:\\RAD\\lib");
  action.SetDelphiVersion(Delphi11);
  Open<TDelphiDirFrame>();
  QLineEdit* edit = Edit("edtSearchPath");
  edit->setToolTip("$(BDSLIB)\\win32");
  EXPECT_EQ(Page<TDelphiDirFrame>()->HintFor(edit), "C:\\RAD\\lib\\win32");
  // Sends the event that hovering would cause, to check that the tooltip on screen goes through
  // the same expansion as HintFor().
  QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), edit->mapToGlobal(QPoint(1, 1)));
  QCoreApplication::sendEvent(edit, &event);
  EXPECT_EQ(QToolTip::text(), "C:\\RAD\\lib\\win32");
  QToolTip::hideText();
  Send([](IOrvDelphiEditFrame& f) { f.DelphiVersionChange(Delphi12, Win32, "Release", true); });
  EXPECT_EQ(Page<TDelphiDirFrame>()->HintFor(edit), "$(BDSLIB)\\win32") << "another generation, other variables";
  // The variables are static state and would otherwise reach later tests.
  TDelphiVariables::Clear();
}

}  // namespace
