/*
 * Drives the property pages of three actions from code and checks what passes between page and
 * action. A typical test creates an action in a TOrvTestHost, loads it into a page with
 * ReadActionData, works the controls by object name and stores the result with WriteActionData.
 * Browse buttons end in TOrvFakeUIServices, which must be attached to the page before a click: it
 * records the request in calls and answers with choice, or cancels when accept is false. The first
 * test covers registration instead: categories, icons and page order.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvObjectValueStore.h"
#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvServices.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/ExtraActions/OrvFileDependencyAction.h"
#include "PlugIns/ExtraActions/OrvFileDependencyFrames.h"
#include "PlugIns/ExtraActions/OrvSpellCheckAction.h"
#include "PlugIns/ExtraActions/OrvSpellCheckFrames.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

ORV_PACKAGE_EXPORT void OrvRegister(IPackageLoadContext* context);

namespace {

using D = TFileDependencyAction;
using S = TOrvSpellCheckAction;

// Finds a control by object name and widget type. The tests use the result without a null check,
// so a control renamed in a page has to be renamed here as well.
template <class T>
T* C(const QWidget& page, const char* name) {
  return OrvFindControl<T>(page, name);
}

// Registers the package in two hosts, first a runner and then a designer. Both must know the three
// actions, but the runner must report no pages. The designer's lists are compared in order, so the
// right pages in another order still fail.
TEST(OrvExtraRegistration, TheDesignerGetsThePagesInTabOrderAndTheRunnerNone) {
  for (const bool designer : {false, true}) {
    TOrvHost host(designer);
    host.RegisterPackage(&OrvRegister);
    const TOrvRegisteredAction* dep = host.ActionService().Find(&D::staticMetaObject);
    const TOrvRegisteredAction* spell = host.ActionService().Find(&S::staticMetaObject);
    const TOrvRegisteredAction* encrypt = host.ActionService().Find(&TOrvVerrinEncryptPkgAction::staticMetaObject);
    // Fatal, because the three pointers are dereferenced right after.
    ASSERT_TRUE(dep && spell && encrypt);
    EXPECT_EQ(dep->category, QStringLiteral("Files & Directories"));
    EXPECT_EQ(spell->category, QStringLiteral("Misc"));
    EXPECT_EQ(encrypt->category, QStringLiteral("Misc"));
    EXPECT_EQ(encrypt->image, QStringLiteral("HEXPORTORVAP"));
    const auto pages = [&](TOrvClass cls) { return host.ActionService().PropertyPages(cls); };
    if (!designer) {
      EXPECT_TRUE(pages(&D::staticMetaObject).isEmpty());
      continue;
    }
    EXPECT_EQ(pages(&D::staticMetaObject),
              (QList<TOrvClass>{&TDependencyFileFrame::staticMetaObject, &TDependencyDateFrame::staticMetaObject}));
    EXPECT_EQ(pages(&S::staticMetaObject),
              (QList<TOrvClass>{&TSpellCheckSourceFrame::staticMetaObject, &TSpellCheckOptionsFrame::staticMetaObject,
                                &TSpellCheckDictionaryFrame::staticMetaObject}));
    EXPECT_EQ(pages(&TOrvVerrinEncryptPkgAction::staticMetaObject),
              QList<TOrvClass>{&TVerrinEncryptPkgFrame::staticMetaObject});
  }
  // Paths that start with ":/" name Qt resources, so this fails when an icon is missing from the
  // resources, not from the disk.
  for (const char* icon : {":/OrvExtraActions/FILEDEP.png", ":/OrvExtraActions/HSPELL.png",
                           ":/OrvExtraActions/HEXPORTORVAP.png"})
    EXPECT_TRUE(QFile::exists(QString::fromLatin1(icon))) << icon;
}

// Entries are joined with a line break: the empty box plus /a.txt gives "/a.txt", and adding
// /b.txt gives "/a.txt\n/b.txt" with no break at the end.
TEST(OrvFileDependencyPages, FilesPageReadsWritesAndAddsFilesWithoutBlankLines) {
  TOrvTestHost host;
  auto action = host.Create<D>();
  TDependencyFileFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  EXPECT_EQ(page.PageName(), QStringLiteral("Files to check"));
  EXPECT_TRUE(C<QRadioButton>(page, "RadioButton2")->isChecked());
  // The opposite of the page's starting state, so a read that ignored Fail would leave the wrong
  // button checked.
  action->setProperty("Fail", true);
  page.ReadActionData(action.get());
  EXPECT_TRUE(C<QRadioButton>(page, "rbFail")->isChecked());
  EXPECT_TRUE(C<QCheckBox>(page, "cbLog")->isChecked());
  ui.choice = QStringLiteral("/a.txt");
  C<QPushButton>(page, "btnAddFile")->click();
  ui.choice = QStringLiteral("/b.txt");
  C<QPushButton>(page, "btnAddFile")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Add New File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("All Files (*.*)|*.*"));
  EXPECT_EQ(ui.calls[0].initial, QString());
  // Checking this button unchecks rbFail, which is how Fail goes back to false on the write below.
  C<QRadioButton>(page, "RadioButton2")->setChecked(true);
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("FileNames").toString(), QStringLiteral("/a.txt\n/b.txt"));
  EXPECT_FALSE(action->property("Fail").toBool());
  // Text that already ends with a line break gets no blank line.
  C<QPlainTextEdit>(page, "txtFileNames")->setPlainText(QStringLiteral("/a.txt\n"));
  // ui.choice still holds /b.txt from the second click.
  C<QPushButton>(page, "btnAddFile")->click();
  EXPECT_EQ(C<QPlainTextEdit>(page, "txtFileNames")->toPlainText(), QStringLiteral("/a.txt\n/b.txt"));
}

// Gives a date page a store for the last run. The member order matters: tree and roots must exist
// before the store is built from them, and host before it creates the action. Destruction runs in
// reverse, so ui and page go before the store and the action.
struct TDatePageFixture {
  TOrvTempTree tree;
  TOrvTestHost host;
  QList<TOrvAction*> roots;
  TOrvObjectValueStore store{tree.Path(QStringLiteral("p.orvproj")), roots};
  std::unique_ptr<D> action = host.Create<D>();
  TDependencyDateFrame page;
  TOrvFakeUIServices ui;
  TDatePageFixture() {
    roots << action.get();
    ui.Services().Register<IOrvObjectValues>(&store);
    ui.Attach(&page);
  }
};

// Loads a folder mode with a static date beside it, then saves with the time changed. The page
// must keep the stored date even though its date box is disabled in that mode.
TEST(OrvFileDependencyPages, DatePageKeepsTheModeTheDateAndTheRules) {
  TDatePageFixture f;
  f.action->setProperty("MatchMode", D::dmFileFolderOldest);
  f.action->setProperty("StaticDate", QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
  // No project variable has this name, so the combo box shows nothing and the write below clears
  // the property.
  f.action->setProperty("OverrideVariable", QStringLiteral("NOT_IN_PROJECT"));
  f.action->setProperty("ToleranceLength", 1);
  f.page.ReadActionData(f.action.get());
  // One MatchMode value is spread over two choices: the kind of date source, and newest or oldest.
  EXPECT_TRUE(C<QRadioButton>(f.page, "rbDateFileFolder")->isChecked());
  EXPECT_TRUE(C<QRadioButton>(f.page, "rbOldest")->isChecked());
  EXPECT_EQ(C<QDateEdit>(f.page, "edtSpecificDate")->date(), QDate(2024, 3, 5));
  EXPECT_EQ(C<QTimeEdit>(f.page, "edtSpecificTime")->time(), QTime(14, 30));
  EXPECT_EQ(C<QComboBox>(f.page, "cmbVariables")->currentText(), QString());
  EXPECT_FALSE(C<QDateEdit>(f.page, "edtSpecificDate")->isEnabled());
  EXPECT_FALSE(C<QPushButton>(f.page, "btnResetLastExecute")->isEnabled());
  EXPECT_TRUE(C<QLineEdit>(f.page, "txtFileFolder")->isEnabled());
  EXPECT_TRUE(C<QCheckBox>(f.page, "cbTolerance")->isEnabled());
  auto* spin = C<QSpinBox>(f.page, "edtToleranceLength");
  auto* caption = C<QLabel>(f.page, "lblTolerances");
  EXPECT_EQ(caption->text(), QStringLiteral("minute after the specified date"));
  // A tolerance of 1 gave the singular above; 2 and 0 both take the plural. The caption follows
  // the spin box at once, with no write to the action.
  for (const int value : {2, 0}) {
    spin->setValue(value);
    EXPECT_EQ(caption->text(), QStringLiteral("minutes after the specified date"));
  }
  // The action stores one date and time, but the page edits them in two controls: 5 March from the
  // date box and 9:15 from this one are joined on the write.
  C<QTimeEdit>(f.page, "edtSpecificTime")->setTime(QTime(9, 15));
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->property("MatchMode").toInt(), int(D::dmFileFolderOldest));
  EXPECT_EQ(f.action->StaticDate(), QDateTime(QDate(2024, 3, 5), QTime(9, 15)));
  EXPECT_EQ(f.action->property("OverrideVariable").toString(), QString());
  C<QRadioButton>(f.page, "rbSpecificDate")->setChecked(true);
  EXPECT_TRUE(C<QDateEdit>(f.page, "edtSpecificDate")->isEnabled());
  EXPECT_FALSE(C<QLineEdit>(f.page, "txtFileFolder")->isEnabled());
}

// The buttons change a value held by the page, and WriteActionData moves it into the store. After
// the reset the page already shows the start value while the store still says 2020.
TEST(OrvFileDependencyPages, TheLastRunChangesOnlyWhenThePageIsSaved) {
  TDatePageFixture f;
  const QDateTime stored(QDate(2020, 6, 1), QTime(8, 0));
  ASSERT_TRUE(f.action->SetLastRunDateTime(stored, &f.store));
  f.page.ReadActionData(f.action.get());
  auto* label = C<QLabel>(f.page, "lblLastExecute");
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("(Currently "))) << label->text().toStdString();
  C<QPushButton>(f.page, "btnResetLastExecute")->click();
  EXPECT_EQ(f.page.LastRun(), D::DateEpoch());
  // Not saved (the dialog cancelled): the store keeps its value.
  EXPECT_EQ(f.action->GetLastRunDateTime(&f.store), stored);
  f.page.WriteActionData(f.action.get());
  EXPECT_EQ(f.action->GetLastRunDateTime(&f.store), D::DateEpoch());
  // One millisecond early, so a stored time that comes back rounded down a little still passes.
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
  C<QPushButton>(f.page, "btnSetLastExecuteNow")->click();
  f.page.WriteActionData(f.action.get());
  EXPECT_GE(f.action->GetLastRunDateTime(&f.store), before);
}

// A file set that is not in the project selects nothing and is saved as an empty name. A variable
// in the file path is expanded for the dialog but kept as typed in the action, so %D%/a.txt opens
// at /docs/a.txt and is saved unchanged.
TEST(OrvSpellCheckPages, SourcePageListsTheFileSetsAndKeepsAMissingOneEmpty) {
  TOrvTestHost host;
  TOrvFileSetList sets;
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Docs"), QStringLiteral("/tmp"), QStringList{QStringLiteral("*")}));
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Help"), QStringLiteral("/tmp"), QStringList{QStringLiteral("*")}));
  host.Context().SetProjectObjects(&sets);
  auto action = host.Create<S>();
  action->setProperty("Source", S::scFileSet);
  action->setProperty("SourceFileSet", QStringLiteral("Gone"));
  host.SetVar(QStringLiteral("D"), QStringLiteral("/docs"));
  action->setProperty("SourceFile", QStringLiteral("%D%/a.txt"));
  TSpellCheckSourceFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  // The browse is recorded but cancelled, so it must leave the path as it was.
  ui.accept = false;
  page.ReadActionData(action.get());
  auto* combo = C<QComboBox>(page, "cboFileSet");
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), -1);
  EXPECT_TRUE(C<QRadioButton>(page, "rbFileSet")->isChecked());
  C<QToolButton>(page, "edtSourceFileBrowse")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/docs/a.txt"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Text Files (*.txt)|*.txt|All Files|*.*"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("SourceFileSet").toString(), QString());
  EXPECT_EQ(action->property("SourceFile").toString(), QStringLiteral("%D%/a.txt"));
  // Index 1 is Help, as the sets are listed in the order they were added. The source then switches
  // to text, yet the chosen set is still saved.
  combo->setCurrentIndex(1);
  C<QRadioButton>(page, "rbText")->setChecked(true);
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("SourceFileSet").toString(), QStringLiteral("Help"));
  EXPECT_EQ(action->property("Source").toInt(), int(S::scText));
}

// The control and property lists run in parallel: chkWriteUnknown, third in its list, belongs to
// WriteUnknownWordsToFile, third in the other. Keep them in step when adding an option. No
// services are attached, as no browse button is clicked.
TEST(OrvSpellCheckPages, OptionsPageCopiesEveryControl) {
  TOrvTestHost host;
  auto action = host.Create<S>();
  TSpellCheckOptionsFrame page;
  page.ReadActionData(action.get());
  // Two defaults, one on and one off; both are flipped below, so a write that did nothing would be
  // noticed.
  EXPECT_TRUE(C<QCheckBox>(page, "chkIgnoreHTML")->isChecked());
  EXPECT_FALSE(C<QCheckBox>(page, "chkIgnoreUppercase")->isChecked());
  for (const char* box : {"chkIgnoreTextFile", "chkIgnoreWords", "chkWriteUnknown", "chkLogUnknown", "chkIgnoreUppercase"})
    C<QCheckBox>(page, box)->setChecked(true);
  for (const char* box : {"chkFailIfUnknown", "chkIgnoreHTML", "chkIgnoreURL", "chkIgnoreNum"})
    C<QCheckBox>(page, box)->setChecked(false);
  C<QLineEdit>(page, "edtIgnoreFile")->setText(QStringLiteral("/ignore.txt"));
  C<QLineEdit>(page, "edtUnknownWords")->setText(QStringLiteral("/unknown.txt"));
  C<QPlainTextEdit>(page, "memWords")->setPlainText(QStringLiteral("teh\nwrod"));
  page.WriteActionData(action.get());
  for (const char* p : {"IgnoreWordsInFile", "IgnoreWordsInText", "WriteUnknownWordsToFile", "LogUnknownWords", "IgnoreUppercase"})
    EXPECT_TRUE(action->property(p).toBool()) << p;
  for (const char* p : {"FailIfUnknownWordsFound", "IgnoreHTML", "IgnoreURL", "IgnoreNumbers"})
    EXPECT_FALSE(action->property(p).toBool()) << p;
  EXPECT_EQ(action->property("IgnoreWordsFile").toString(), QStringLiteral("/ignore.txt"));
  EXPECT_EQ(action->property("UnknownWordFile").toString(), QStringLiteral("/unknown.txt"));
  EXPECT_EQ(action->property("IgnoreWordsText").toString(), QStringLiteral("teh\nwrod"));
}

// Accept appends the text of the box to the list and clears the box, even when the box is empty.
TEST(OrvSpellCheckPages, DictionaryPageBrowsesFromTheLastDictionaryAndKeepsEmptyEntries) {
  TOrvTestHost host;
  auto action = host.Create<S>();
  action->setProperty("Dictionaries", QStringList{QStringLiteral("/d/en_US.dic")});
  TSpellCheckDictionaryFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  page.ReadActionData(action.get());
  ui.choice = QStringLiteral("/d/words.txt");
  C<QToolButton>(page, "edtCustomDicBrowse")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  // The loaded list holds /d/en_US.dic, but that does not set the starting point: the first browse
  // on a page begins in Dictionaries beside the program.
  EXPECT_EQ(ui.calls[0].initial, QCoreApplication::applicationDirPath() + QStringLiteral("/Dictionaries"));
  EXPECT_EQ(C<QLineEdit>(page, "edtCustomDic")->text(), QStringLiteral("/d/words.txt"));
  C<QToolButton>(page, "edtCustomDicAccept")->click();
  EXPECT_EQ(C<QLineEdit>(page, "edtCustomDic")->text(), QString());
  // The box is empty again, so the starting path must come from the file chosen before. The dialog
  // also puts that file back into the box, which is why it is cleared before the next accept.
  C<QToolButton>(page, "edtCustomDicBrowse")->click();
  EXPECT_EQ(ui.calls[1].initial, QStringLiteral("/d/words.txt"));
  C<QLineEdit>(page, "edtCustomDic")->clear();
  C<QToolButton>(page, "edtCustomDicAccept")->click();
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("Dictionaries").toStringList(),
            (QStringList{QStringLiteral("/d/en_US.dic"), QStringLiteral("/d/words.txt"), QString()}));
}

// Cancelling the first browse and accepting the second shows both outcomes: the package path stays
// /p/in.orvap, and the output path, not set before, becomes /p/out.orvapx.
TEST(OrvEncryptPkgPage, ReadsWritesAndBrowsesWithTheirFilters) {
  TOrvTestHost host;
  auto action = host.Create<TOrvVerrinEncryptPkgAction>();
  action->setProperty("ActionPackageFile", QStringLiteral("/p/in.orvap"));
  action->SetPWDCookie(QStringLiteral("pw"));
  TVerrinEncryptPkgFrame page;
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  EXPECT_EQ(page.PageName(), QStringLiteral("Export Options"));
  page.ReadActionData(action.get());
  EXPECT_EQ(C<TPasswordEdit>(page, "edtPwd")->echoMode(), QLineEdit::Password);
  EXPECT_EQ(C<TPasswordEdit>(page, "edtPwd")->Password(), QStringLiteral("pw"));
  ui.accept = false;
  C<QToolButton>(page, "edtPkgFileBrowse")->click();
  ui.accept = true;
  ui.choice = QStringLiteral("/p/out.orvapx");
  C<QToolButton>(page, "edtOutFileBrowse")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("ActionPackages (*.orvap)|*.orvap"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/p/in.orvap"));
  EXPECT_EQ(ui.calls[1].filter, QStringLiteral("Encrypted ActionPackages (*.orvapx)|*.orvapx"));
  // Differs from the loaded password, so the last check proves that the page wrote it.
  C<TPasswordEdit>(page, "edtPwd")->SetPassword(QStringLiteral("new"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("ActionPackageFile").toString(), QStringLiteral("/p/in.orvap"));
  EXPECT_EQ(action->property("OutputEncryptedFile").toString(), QStringLiteral("/p/out.orvapx"));
  EXPECT_EQ(action->GetPWDCookie(), QStringLiteral("new"));
}

}  // namespace
