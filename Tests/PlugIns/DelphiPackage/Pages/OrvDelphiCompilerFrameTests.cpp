/*
 * Exercises the compiler page of the Delphi action's property dialog, the warnings editor it opens
 * and the catalogue text both are filled from. A page test sets options on an action, opens a
 * property dialog over it, works the controls by object name and reads the action again after
 * Apply, because edits stay in the page until then. Modal dialogs run inside the click that opens
 * them, so their answers are installed before the click. The catalogue folder is static state of
 * the page class, set before a dialog is built and cleared after the test.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiCompilerFrame.h"

#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Sdk/OrvServices.h"
#include "Forms/OrvCheckListDialog.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DelphiPackage/Pages/OrvCompilerWarningsForm.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Pages/OrvProjectFrame.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiSettingsLoader.h"

#include "OrvDelphiProjectFilesFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace {

// Answers the modal dialogs of one test in place of the user.
struct TModalAnswers {
  // The driver captures this object's address, so the object has to stay in place and outlive
  // every click that may open a dialog.
  TModalAnswers() {
    OrvSetModalDriver([this](QDialog& dialog) {
      shown << dialog.metaObject()->className();
      // The edit runs before the answer is returned, so the caller of the dialog finds the edited
      // state when it reads the result.
      if (edit) edit(dialog);
      return answer;
    });
  }
  // An empty driver removes the lambda, which would otherwise keep a pointer to a destroyed
  // object.
  ~TModalAnswers() { OrvSetModalDriver({}); }
  std::function<void(QDialog&)> edit;
  int answer = QDialog::Accepted;
  QStringList shown;
};

// Runs the event loop for about 40 ms, so that posted events and short timers left by building the
// dialog are handled before a test looks at the controls.
void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 40) QCoreApplication::processEvents();
}

class OrvCompilerPage : public OrvDelphiProjectFiles {
protected:
  void SetUp() override {
    // Has to come before a dialog is built: without a readable catalogue the compiler page is left
    // out and index 1 does not exist.
    TDelphiCompilerFrame::SetCatalogueFolder(QStringLiteral(ORV_BIN_DIR));
    service.RegisterAction("Delphi", &TDelphiCompilerAction::staticMetaObject, "DELPHI");
    // The order here fixes the page indexes the tests rely on: 0 is the project page, 1 the
    // compiler page.
    service.RegisterPropertyPages(&TDelphiCompilerAction::staticMetaObject,
                                  {&TDelphiProjectPage::staticMetaObject, &TDelphiCompilerFrame::staticMetaObject});
  }
  void TearDown() override { TDelphiCompilerFrame::SetCatalogueFolder({}); }

  void Open() {
    // A second call builds the new dialog first and then destroys the old one, so control pointers
    // fetched before it are dead; page is refreshed on the next line.
    dialog = std::make_unique<TOrvPropertyDialog>(service, &action, nullptr, &ui.Services());
    page = qobject_cast<TDelphiCompilerFrame*>(dialog->Pages().value(1));
    ASSERT_TRUE(page);
    Settle();
  }
  template <class T>
  T* Get(const char* name) const {
    return OrvFindControl<T>(*page, name);
  }
  // Reads the action, not the page, so it shows an edit only after Apply.
  QStringList Warnings() const { return action.GetOptions()->GetCompilerWarnings(); }

  // Declared first so that the variable is set before the service and the action are constructed.
  TOrvScopedEnv config{"XDG_CONFIG_HOME", Path("config").toUtf8()};
  TOrvActionService service;
  TDelphiCompilerAction action;
  TOrvFakeUIServices ui;
  // Declared after the service, the action and the UI services it uses, so it is destroyed before
  // them.
  std::unique_ptr<TOrvPropertyDialog> dialog;
  // Owned by the dialog and valid only as long as that dialog is.
  TDelphiCompilerFrame* page = nullptr;
};

// A catalogue line has the form ID=caption|state, and line i has to describe entry i of
// DelphiWarnings().
TEST(OrvDelphiWarningsCatalogue, ListsEveryWarningInTheLoadersOrderWithItsDefault) {
  const QStringList lines = LoadCompilerWarningsCatalogue(QStringLiteral(ORV_BIN_DIR "/DelphiCompilerWarnings.txt"));
  const QList<TDelphiWarning>& warnings = DelphiWarnings();
  ASSERT_EQ(lines.size(), warnings.size());
  for (int i = 0; i < lines.size(); ++i) {
    const QString expected = QString::fromLatin1(warnings[i].id) + '=';
    EXPECT_TRUE(lines[i].startsWith(expected)) << lines[i].toStdString();
    EXPECT_TRUE(lines[i].endsWith(QStringLiteral("|%1").arg(int(warnings[i].defaultState)))) << lines[i].toStdString();
    // The fixed parts are "ID=" and the two characters "|n", so anything longer has a caption:
    // "A=Alpha|1" has 9 characters against 2 + 2.
    EXPECT_GT(lines[i].size(), expected.size() + 2) << "a caption";
  }
  // An empty folder makes the page fall back to the directory of the running program.
  TDelphiCompilerFrame::SetCatalogueFolder({});
  EXPECT_EQ(TDelphiCompilerFrame::CatalogueFile(), QCoreApplication::applicationDirPath() + "/DelphiCompilerWarnings.txt");
  TDelphiCompilerFrame beside;
  EXPECT_EQ(beside.Catalogue(), lines) << "the copy beside the running program";
}

TEST_F(OrvCompilerPage, AMissingCatalogueLeavesThePageOutAndNamesTheFile) {
  // Points to the test's own folder, which has no catalogue. The dialog is built directly because
  // Open() insists on the compiler page.
  TDelphiCompilerFrame::SetCatalogueFolder(m_dir.path());
  dialog = std::make_unique<TOrvPropertyDialog>(service, &action, nullptr, &ui.Services());
  ASSERT_EQ(dialog->Pages().size(), 1) << "the Project page still edits the action";
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].startsWith("Cannot open file \"" + Path("DelphiCompilerWarnings.txt") + "\"."))
      << ui.messages[0].toStdString();
  EXPECT_TRUE(dialog->Apply());
}

// The check box knows only two states, so an alignment between them cannot survive it: fa4 shows
// as ticked and comes back as fa8. The list has an item for each value and returns what was
// stored.
TEST_F(OrvCompilerPage, RecordAlignmentIsABoxBeforeDelphi6AndAListFrom6) {
  struct Row {
    const char* name;
    TCompilerVersion version;
    TFieldAlign stored;
    bool box;
    // Empty means the page is applied untouched, which shows what merely opening and applying does
    // to the stored value.
    std::function<void(TDelphiCompilerFrame&)> edit;
    TFieldAlign written;
  } rows[] = {
      {"Delphi 5 shows fa4 ticked and writes fa8", Delphi5, fa4, true, nullptr, fa8},
      {"Delphi 5 unticked packs records", Delphi5, fa8, true,
       [](TDelphiCompilerFrame& p) { OrvFindControl<QCheckBox>(p, "chkAlignFields")->setChecked(false); }, fa1},
      {"Delphi 6 shows the stored alignment", Delphi6, fa4, false, nullptr, fa4},
      {"Delphi 6 with no item writes nothing", Delphi6, fa2, false,
       [](TDelphiCompilerFrame& p) { OrvFindControl<QComboBox>(p, "cbAlignment")->setCurrentIndex(-1); }, fa2},
      {"Delphi 12 picks 16", Delphi12, fa1, false,
       [](TDelphiCompilerFrame& p) { OrvFindControl<QComboBox>(p, "cbAlignment")->setCurrentIndex(4); }, fa16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    action.SetDelphiVersion(row.version);
    action.GetOptions()->SetRecordFieldAlign(row.stored);
    Open();
    // isVisibleTo() asks whether the control would show if the page did, so the answer does not
    // depend on the dialog being on screen.
    EXPECT_EQ(Get<QCheckBox>("chkAlignFields")->isVisibleTo(page), row.box);
    EXPECT_EQ(Get<QComboBox>("cbAlignment")->isVisibleTo(page), !row.box);
    EXPECT_EQ(Get<QLabel>("lblAlignment")->isVisibleTo(page), !row.box);
    // Both controls are loaded whichever one is shown: the box is ticked for anything but fa1, and
    // the list index equals the enumerator's value.
    EXPECT_TRUE(Get<QCheckBox>("chkAlignFields")->isChecked() == (row.stored != fa1));
    EXPECT_EQ(Get<QComboBox>("cbAlignment")->currentIndex(), int(row.stored));
    if (row.edit) row.edit(*page);
    ASSERT_TRUE(dialog->Apply());
    EXPECT_EQ(action.GetOptions()->GetRecordFieldAlign(), row.written);
  }
}

TEST_F(OrvCompilerPage, ControlsCopyTheOptionsAndTheActionSwitches) {
  action.SetDelphiVersion(Delphi10_4);
  action.GetOptions()->SetReferenceInfo(false);
  action.GetOptions()->SetDefinitionsOnly(true);
  action.GetOptions()->SetRangeChecking(true);
  action.GetOptions()->SetInlining(inAuto);
  // Some switches are properties of the action itself and not of its options, so the page has to
  // read and write both places.
  action.setProperty("KeepCFG", true);
  Open();
  EXPECT_EQ(page->PageName(), "Compiler");
  EXPECT_FALSE(Get<QCheckBox>("chkDefinitionsOnly")->isEnabled()) << "greyed without reference info";
  EXPECT_TRUE(Get<QCheckBox>("chkDefinitionsOnly")->isChecked());
  EXPECT_EQ(Get<QComboBox>("cbInlining")->currentText(), "Auto");
  EXPECT_TRUE(Get<QCheckBox>("chkKeepCFG")->isChecked());
  // Enabling follows the reference info box at once, without Apply.
  Get<QCheckBox>("chkReferenceInfo")->click();
  EXPECT_TRUE(Get<QCheckBox>("chkDefinitionsOnly")->isEnabled());
  // Back to off, so that the definitions box is greyed again when Apply runs and the check below
  // covers writing a disabled box.
  Get<QCheckBox>("chkReferenceInfo")->click();
  Get<QCheckBox>("chkRangeChecking")->click();
  Get<QCheckBox>("chkHintsAsError")->click();
  Get<QCheckBox>("chkGenerateDocumentation")->click();
  Get<QComboBox>("cbInlining")->setCurrentIndex(1);
  ASSERT_TRUE(dialog->Apply());
  EXPECT_FALSE(action.GetOptions()->GetRangeChecking());
  EXPECT_TRUE(action.GetOptions()->GetDefinitionsOnly()) << "a greyed box is still written";
  EXPECT_TRUE(action.GetOptions()->GetGenerateDocumentation());
  EXPECT_EQ(action.GetOptions()->GetInlining(), inOff);
  EXPECT_TRUE(action.property("HintsAsError").toBool());
  EXPECT_TRUE(action.property("KeepCFG").toBool());
}

TEST_F(OrvCompilerPage, TheProjectPageDisablesItAndLoadsProjectSettingsIntoIt) {
  Write("old.dpr", "program old;");
  // The settings file shares the project's base name. O=0 has to arrive as an unticked
  // optimisation box and Y=0 as an unticked reference info box.
  Write("old.dof", "[Compiler]\r\nO=0\r\nY=0\r\n");
  action.setProperty("ProjectFile", Path("old.dpr"));
  action.SetDelphiVersion(Delphi7);
  // A bit mask with one bit per settings group; the set bit hands the compiler group to the
  // project and makes this page read-only.
  action.setProperty("UseProjectSettings", int(1u << usCompiler));
  Open();
  EXPECT_FALSE(Get<QCheckBox>("chkOptimisation")->isEnabled());
  EXPECT_FALSE(Get<QPushButton>("btnWarnings")->isEnabled());
  EXPECT_TRUE(page->DisabledLabel()->isVisibleTo(page));

  auto* project = qobject_cast<TDelphiProjectPage*>(dialog->Pages()[0]);
  // Loading fills the controls even though they are disabled.
  project->findChild<QAction*>("actLoadSettings")->trigger();
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
  EXPECT_FALSE(Get<QCheckBox>("chkOptimisation")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("chkReferenceInfo")->isChecked());

  // A version announced meanwhile leaves the page read-only.
  auto* version = project->findChild<QComboBox*>("cbVersion");
  version->setCurrentIndex(version->findData(int(Delphi2009)));
  // QComboBox emits activated() only for a user's choice, not for setCurrentIndex(), so the test
  // emits it to have the change announced.
  emit version->activated(version->currentIndex());
  EXPECT_FALSE(Get<QPushButton>("btnWarnings")->isEnabled());
  EXPECT_TRUE(Get<QComboBox>("cbAlignment")->isVisibleTo(page)) << "but shows the generation's alignment control";
  version->setCurrentIndex(version->findData(int(Delphi7)));
  emit version->activated(version->currentIndex());

  // Clicking the ticked box takes the settings back from the project. The page enables its
  // controls, then applies its own rules, and since Y=0 left reference info off, the definitions
  // box stays greyed.
  project->findChild<QCheckBox*>("chkLoadSettings")->click();
  EXPECT_TRUE(Get<QCheckBox>("chkOptimisation")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnWarnings")->isEnabled()) << "Delphi 7 has warnings";
  EXPECT_FALSE(Get<QCheckBox>("chkDefinitionsOnly")->isEnabled()) << "the page's own rule comes back";
}

// The warnings editor's grid row of a warning.
int RowOf(const QStringList& catalogue, const QString& name) {
  // Grid rows follow the catalogue, so the line index is the row. Matching up to the '=' keeps a
  // name from hitting a longer one that starts with it.
  for (int i = 0; i < catalogue.size(); ++i)
    if (catalogue[i].startsWith(name + '=')) return i;
  // Records the failure without stopping; row 0 lets the caller carry on.
  ADD_FAILURE() << name.toStdString();
  return 0;
}

TEST_F(OrvCompilerPage, TheWarningsButtonEditsTheOverridesWithTheGenerationsEditor) {
  action.SetDelphiVersion(Delphi11);
  // Stored entries carry a three-character switch before NAME=state, here "-w-" with state 0 and
  // "-w^" with state 2. The page holds them without it.
  action.GetOptions()->SetCompilerWarnings({"-w-SYMBOL_DEPRECATED=0", "-w^GARBAGE=2"});
  Open();
  EXPECT_EQ(page->WarningOverrides(), (QStringList{"SYMBOL_DEPRECATED=0", "GARBAGE=2"}));
  TModalAnswers answers;
  answers.edit = [&](QDialog& d) {
    // The cast to a reference throws if a different dialog was opened, so it also checks which
    // editor this generation gets.
    auto& form = dynamic_cast<TDelphiCompilerWarningsForm&>(d);
    EXPECT_EQ(form.windowTitle(), "Compiler Warnings");
    const QStringList& catalogue = page->Catalogue();
    const int deprecated = RowOf(catalogue, "SYMBOL_DEPRECATED");
    EXPECT_EQ(form.Grid()->item(deprecated, 1)->text(), "False");
    EXPECT_TRUE(form.IsMarked(deprecated));
    // Setting a row to its default drops the override altogether, so SYMBOL_DEPRECATED is missing
    // from the list after the click, while GARBAGE, left alone, stays.
    form.Grid()->item(deprecated, 1)->setText("True");
    EXPECT_FALSE(form.IsMarked(deprecated)) << "back to its default";
    form.Grid()->item(RowOf(catalogue, "UNSAFE_CAST"), 1)->setText("Error");
  };
  Get<QPushButton>("btnWarnings")->click();
  EXPECT_EQ(page->WarningOverrides(), (QStringList{"GARBAGE=2", "UNSAFE_CAST=2"})) << "in catalogue order";
  answers.answer = QDialog::Rejected;
  // Resets every row and then cancels, so a page that took the form's state regardless of the
  // answer would lose both overrides.
  answers.edit = [](QDialog& d) { dynamic_cast<TDelphiCompilerWarningsForm&>(d).LoadDefaults(); };
  Get<QPushButton>("btnWarnings")->click();
  EXPECT_EQ(page->WarningOverrides(), (QStringList{"GARBAGE=2", "UNSAFE_CAST=2"})) << "Cancel keeps them";
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(Warnings(), (QStringList{"-w^GARBAGE=2", "-w^UNSAFE_CAST=2"})) << "stored as the compiler reads them";

  // Below Delphi 2009 the check list edits on and off.
  auto* version = dialog->Pages()[0]->findChild<QComboBox*>("cbVersion");
  version->setCurrentIndex(version->findData(int(Delphi7)));
  emit version->activated(version->currentIndex());
  answers.answer = QDialog::Accepted;
  // The previous edit casts to the grid form, which the check list dialog is not, so it has to go
  // before the next click.
  answers.edit = nullptr;
  Get<QPushButton>("btnWarnings")->click();
  EXPECT_EQ(answers.shown.last(), TOrvCheckListDialog::staticMetaObject.className());
  version->setCurrentIndex(version->findData(int(Delphi6)));
  emit version->activated(version->currentIndex());
  EXPECT_FALSE(Get<QPushButton>("btnWarnings")->isEnabled());
}

TEST(OrvDelphiCompilerWarningsForm, ReadsTheCatalogueAndAppliesOverrides) {
  // The third entry is malformed on purpose: its last two characters are "7x" where the others
  // have a bar and a digit.
  const QStringList catalogue = {"A=Alpha|1", "B=Beta|2", "C=Odd one|7x", "D=Delta|0"};
  struct Row {
    const char* name;
    QStringList changed;
    // Second-column texts in catalogue order, where state 0 reads False, 1 True and 2 Error. A
    // default that is none of these shows as its raw suffix.
    QStringList values;
    // Only rows that differ from their default, spelled as in the catalogue: the override "a=0"
    // returns as "A=0" because A defaults to 1.
    QStringList result;
  } rows[] = {
      {"no overrides change nothing", {}, {"True", "Error", "7x", "False"}, {}},
      {"names match without case; not a number is 0", {"a=0", "B=abc"}, {"False", "False", "7x", "False"},
       {"A=0", "B=0"}},
      {"an unknown state or name is ignored", {"A=9", "Z=1"}, {"True", "Error", "7x", "False"}, {}},
      {"an odd suffix counts as default 0", {"C=1", "D=2"}, {"True", "Error", "True", "Error"}, {"C=1", "D=2"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDelphiCompilerWarningsForm form(nullptr, "W", 7, catalogue, row.changed);
    QStringList values;
    for (int i = 0; i < form.Grid()->rowCount(); ++i) values << form.Grid()->item(i, 1)->text();
    EXPECT_EQ(values, row.values);
    EXPECT_EQ(form.Grid()->item(2, 0)->text(), "Odd one|") << "the caption is the value less its last two characters";
    EXPECT_EQ(form.ChangedList(), row.result);
    form.LoadDefaults();
    EXPECT_EQ(form.ChangedList(), QStringList{}) << "Defaults resets every row";
  }
  TModalAnswers answers;
  answers.answer = QDialog::Rejected;
  // Passed in as the current overrides and rewritten on acceptance only. A=0 differs from A's
  // default of 1, so accepting the untouched form gives the same list.
  QStringList changed{"A=0"};
  EXPECT_FALSE(DisplayWarningsForm(nullptr, "W", 0, catalogue, changed));
  EXPECT_EQ(changed, QStringList{"A=0"});
  answers.answer = QDialog::Accepted;
  EXPECT_TRUE(DisplayWarningsForm(nullptr, "W", 0, catalogue, changed));
  EXPECT_EQ(changed, QStringList{"A=0"});
}

}  // namespace
