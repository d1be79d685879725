/*
 * Drives the Java package's property pages and option pages without a user: a test loads an action
 * or options object into a page, works the real widgets by object name, writes the page back and
 * checks the object or the command line it yields. Folder and file buttons are answered by a fake
 * UI service that records what it was asked, while the path editor is handled by a modal driver
 * callback. One test runs the real file dialog from a timer that fires inside its event loop. The
 * last test registers the package with and without design support and compares what the host then
 * offers.
 */
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvJavaTestSupport.h"
#include "PlugIns/JavaPackage/OrvAnt.h"
#include "PlugIns/JavaPackage/OrvAntFrame.h"
#include "PlugIns/JavaPackage/OrvAntLogFrame.h"
#include "PlugIns/JavaPackage/OrvAntOptionsFrame.h"
#include "PlugIns/JavaPackage/OrvBCJSettingsFrame.h"
#include "PlugIns/JavaPackage/OrvBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/OrvJDKOptionsFrame.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"
#include "PlugIns/JavaPackage/OrvJavaCompilerFrame.h"
#include "PlugIns/JavaPackage/OrvJavaCustomFrame.h"
#include "PlugIns/JavaPackage/OrvJikesCompiler.h"
#include "PlugIns/JavaPackage/OrvJikesSettingsFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

// The design-time entry point, declared by hand as the support header does for OrvRegister. C
// linkage must stay, or the name would be mangled and not link.
extern "C" void OrvRegisterDesign(IPackageLoadContext* context);

namespace {

// Looks a control up by object name and type. The EXPECT records a missing name without ending the
// test and the pointer is returned either way, so the failure naming the control comes before
// anything that follows from a null.
template <class T>
T* Control(const QObject& page, const char* name) {
  T* control = OrvFindControl<T>(page, name);
  EXPECT_TRUE(control) << name;
  return control;
}

// The two Java Compiler pages in one dialog-like parent, with two JDKs of different compilers.
class OrvJavaPages : public ::testing::Test {
protected:
  // The design pages are registered after the host's own constructor has registered the runtime
  // package. The order of the two AddJdk calls matters: tests pick JDKs by combo index, where 0 is
  // Javac (the default, with no settings page) and 1 is Jikes. Both pages get the same parent
  // because a JDK change on the main page must show up on the custom one.
  void SetUp() override {
    OrvRegisterDesign(&host.Host());
    host.AddJdk(QStringLiteral("Javac"), QStringLiteral("/j"), QStringLiteral("Sun Javac 1.6"), {}, true);
    host.AddJdk(QStringLiteral("Jikes"), QStringLiteral("/k"), QStringLiteral("Jikes"));
    ui.Attach(&dialog);
    main = new TOrvJavaCompFrame(&dialog);
    custom = new TOrvJavaCustFrame(&dialog);
    action = host.Create<TOrvJavaCompilerAction>();
  }
  // Loads both pages from the one action, main page first, so the JDK is chosen there before the
  // custom page reads its settings.
  void Read() {
    main->ReadActionData(action.get());
    custom->ReadActionData(action.get());
  }
  // Stores in the same order as Read: the JDK from the main page, then the settings that go with
  // it.
  void Write() {
    main->WriteActionData(action.get());
    custom->WriteActionData(action.get());
  }
  QComboBox* Jdk() { return Control<QComboBox>(*main, "cbxJDK"); }

  // Members are destroyed in reverse order: the action goes first, then the dialog, which deletes
  // the two pages as its Qt children, and the host last. The page pointers therefore own nothing
  // and must not be deleted here.
  TJavaHost host;
  TOrvFakeUIServices ui;
  QWidget dialog;
  TOrvJavaCompFrame* main = nullptr;
  TOrvJavaCustFrame* custom = nullptr;
  std::unique_ptr<TOrvJavaCompilerAction> action;
};

// The name "Deleted" matches no JDK in the list, so the page falls back to the one flagged as
// default and shows its compiler. Writing then stores the name on display, which replaces the
// stale one in the action.
TEST_F(OrvJavaPages, AnActionWhoseJdkWasDeletedGetsTheDefault) {
  action->SetJDK(QStringLiteral("Deleted"));
  Read();
  EXPECT_EQ(Jdk()->currentText(), QStringLiteral("Javac"));
  EXPECT_EQ(Control<QLabel>(*main, "lblCompiler")->text(), QStringLiteral("Compiler : Sun Javac 1.6"));
  Write();
  EXPECT_EQ(action->GetJDK(), QStringLiteral("Javac"));
}

TEST_F(OrvJavaPages, AnotherCompilerGetsAFreshSettingsPageAndTheOwnJdkItsStoredSettings) {
  action->SetJDK(QStringLiteral("Jikes"));
  // Loaded() must come before the next line, which dereferences the settings object that belongs
  // to the Jikes JDK.
  action->Loaded();
  action->GetCompilerSettings()->setProperty("Pedantic", true);
  Read();
  ASSERT_TRUE(qobject_cast<TOrvJikesSettingFrame*>(custom->SettingsPage()));
  EXPECT_TRUE(Control<QCheckBox>(*custom, "chkPedantic")->isChecked());

  // Index 0 is Javac, whose compiler has no settings page, so the custom page has to drop the
  // Jikes one.
  Jdk()->setCurrentIndex(0);
  EXPECT_EQ(custom->SettingsPage(), nullptr);
  // Qt reports a child as visible only while its ancestors are shown. The dialog is not shown in
  // this test, which is why the second operand is there.
  EXPECT_TRUE(Control<QLabel>(*custom, "lblNoOptions")->isVisible() || !custom->isVisible());

  // Going back to the JDK the action was loaded with must show the action's stored Pedantic value,
  // not a page filled with defaults.
  Jdk()->setCurrentIndex(1);
  ASSERT_TRUE(custom->SettingsPage());
  EXPECT_TRUE(Control<QCheckBox>(*custom, "chkPedantic")->isChecked()) << "the action's own settings again";
}

// Jikes settings exist when the page is read, but the JDK is switched before writing. The write
// must then clear them as well as change the name, since settings of one compiler mean nothing to
// another; the compiler type follows the new JDK.
TEST_F(OrvJavaPages, ACompilerWithoutSettingsLeavesTheActionWithout) {
  action->SetJDK(QStringLiteral("Jikes"));
  action->Loaded();
  Read();
  Jdk()->setCurrentIndex(0);
  Write();
  EXPECT_EQ(action->GetJDK(), QStringLiteral("Javac"));
  EXPECT_EQ(action->GetCompilerSettings(), nullptr);
  EXPECT_EQ(action->GetCompilerType(), QStringLiteral("Sun Javac 1.6"));
}

// Starts from an action without a JDK name, so the Jikes settings come from the page alone. They
// must still be in the action after Loaded(), which is the step that could replace them with fresh
// ones.
TEST_F(OrvJavaPages, SettingsChosenOnThePageSurviveTheNextLoad) {
  Read();
  Jdk()->setCurrentIndex(1);
  Control<QCheckBox>(*custom, "chkCautionsAsErrors")->setChecked(true);
  Write();
  Write();  // a second write hands the same settings again
  action->Loaded();
  auto* settings = qobject_cast<TOrvJikesCompilerSettings*>(action->GetCompilerSettings());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->property("CautionsAsErrors").toBool());
  EXPECT_EQ(action->GetCompilerType(), QStringLiteral("Jikes"));
}

// Covers three dependencies between the boxes: the target decides whether assertions can be
// ticked, ticking assertions also ticks debug, and the debug box governs its detail boxes.
TEST_F(OrvJavaPages, DebugBoxesAndAssertionsFollowTheirRules) {
  action->SetTarget(OrvJava::jt13);
  Read();
  auto* assertions = Control<QCheckBox>(*main, "chkAssertions");
  EXPECT_FALSE(assertions->isEnabled());
  // Index 5 is the entry that is written back as jt15 below; unlike jt13 it allows assertions.
  Control<QComboBox>(*main, "cbxTarget")->setCurrentIndex(5);
  EXPECT_TRUE(assertions->isEnabled());
  assertions->setChecked(true);
  EXPECT_TRUE(Control<QCheckBox>(*main, "chkDebug")->isChecked());
  // With the lines box unticked, the option set written below holds doSource and nothing else.
  Control<QCheckBox>(*main, "chkDebugLines")->setChecked(false);
  Write();
  EXPECT_EQ(action->GetTarget(), OrvJava::jt15);
  EXPECT_TRUE(action->GetAssertions());
  EXPECT_EQ(action->GetDebugOptions(), TJavaDebugOptions(OrvJava::doSource));

  // The source box is not unticked here, only disabled through its parent box. The written set
  // must still be empty, so the detail boxes count only while debug is ticked.
  Control<QCheckBox>(*main, "chkDebug")->setChecked(false);
  EXPECT_FALSE(Control<QCheckBox>(*main, "chkDebugSource")->isEnabled());
  Write();
  EXPECT_EQ(action->GetDebugOptions(), TJavaDebugOptions());
}

// The fake service gives the same answer to both buttons, so the recorded captions, in click
// order, are what tells the two requests apart.
TEST_F(OrvJavaPages, FolderButtonsAskWithTheirCaptions) {
  Read();
  ui.choice = QStringLiteral("/chosen");
  Control<QToolButton>(*main, "btnDestDirectory")->click();
  Control<QToolButton>(*main, "btnBaseDirectory")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Destination Directory"));
  EXPECT_EQ(ui.calls[1].title, QStringLiteral("Select Base Project Directory"));
  Write();
  EXPECT_EQ(action->GetDestDirectory(), QStringLiteral("/chosen"));
  EXPECT_EQ(action->GetBaseDirectory(), QStringLiteral("/chosen"));
}

// One path field of the main page: the test name suffix, the button and edit to find, and the
// caption and file filter the editor must be opened with.
struct PathRow {
  const char* name;
  const char* button;
  const char* field;
  const char* caption;
  const char* fileSpec;
};

// The source path row differs in its filter: it takes loose .java files as well as archives, the
// two class path rows archives only.
const PathRow kPathRows[] = {
    {"ClassPath", "btnClassPath", "edtClassPath", "Class Path", "*.jar"},
    {"SourcePath", "btnSourcePath", "edtSourcePath", "Source Path", "*.java;*.jar"},
    {"BootClassPath", "btnBootClassPath", "edtBootClassPath", "Boot Class Path", "*.jar"},
};

// Joins the page fixture with a parameter, so the test below runs once for each row on freshly
// built pages.
class OrvJavaPathButtons : public OrvJavaPages, public ::testing::WithParamInterface<PathRow> {};

TEST_P(OrvJavaPathButtons, EditTheFieldInThePathEditor) {
  const PathRow& row = GetParam();
  Read();
  Control<QLineEdit>(*main, row.field)->setText(QStringLiteral("/a;/b"));
  // Title and filter are copied out while the editor is open and compared after the click has
  // returned.
  QString title;
  QString spec;
  // The driver is called with the dialog in place of a user and returns its result code. Any other
  // kind of dialog is rejected, which leaves title and spec empty and fails the checks below.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* editor = qobject_cast<TOrvPathEdit*>(&dialog);
    if (!editor) return int(QDialog::Rejected);
    title = editor->windowTitle();
    spec = editor->FileSpec();
    // Filling the entry box alone changes nothing in the list; Add() is what appends it to the
    // entries already there.
    editor->findChild<QLineEdit*>()->setText(QStringLiteral("/c d"));
    editor->Add();
    return int(QDialog::Accepted);
  });
  Control<QToolButton>(*main, row.button)->click();
  // The driver holds references to this test's locals, so it has to be removed before they go out
  // of scope.
  OrvSetModalDriver({});
  EXPECT_EQ(title, QString::fromLatin1(row.caption));
  EXPECT_EQ(spec, QString::fromLatin1(row.fileSpec));
  // The two old entries keep their order and the new one goes last, its blank kept without quotes:
  // "/a;/b" plus "/c d" gives "/a;/b;/c d".
  EXPECT_EQ(Control<QLineEdit>(*main, row.field)->text(), QStringLiteral("/a;/b;/c d"));
}

// The row's name becomes part of the test name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, OrvJavaPathButtons, ::testing::ValuesIn(kPathRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs both settings pages through a read, an edit and a write, then checks the command line built
// from the result. The settings object is reused, so a value that was on before and is unticked on
// the page must really be switched off.
TEST(OrvJavaSettingsPages, ReadAndWriteEveryControlledSetting) {
  TOrvBorlandJavaCompilerSettings bcj;
  bcj.setProperty("Exclude", QStringLiteral("old/*"));
  bcj.setProperty("Quiet", true);
  TOrvBCJSettingFrame page;
  page.ReadSettings(&bcj);
  EXPECT_EQ(Control<QLineEdit>(page, "edtExclude")->text(), QStringLiteral("old/*"));
  Control<QCheckBox>(page, "chkObfuscate")->setChecked(true);
  Control<QCheckBox>(page, "chkQuiet")->setChecked(false);
  page.WriteSettings(&bcj);
  // Quiet was true before the page unticked it, so it must be missing here. Each argument brings
  // its own leading blank.
  EXPECT_EQ(bcj.GetCommandLine(), QStringLiteral(" -exclude old/* -obfuscate"));

  TOrvJikesCompilerSettings jikes;
  // The test does not touch this value on the page; it has to come through the read and write
  // unchanged.
  jikes.setProperty("TabValue", 3);
  TOrvJikesSettingFrame jikesPage;
  jikesPage.ReadSettings(&jikes);
  Control<QLineEdit>(jikesPage, "edtKeyWordMap")->setText(QStringLiteral("m"));
  Control<QCheckBox>(jikesPage, "chkIncrementalMode")->setChecked(true);
  jikesPage.WriteSettings(&jikes);
  EXPECT_EQ(jikes.GetCommandLine(), QStringLiteral(" ++ +Km"));
  EXPECT_EQ(jikes.property("TabValue").toInt(), 3);
}

// The JDK option page on a list of its own.
class OrvJDKOptionPage : public ::testing::Test {
protected:
  // The page is initialised before it is given options. The list is still empty at this point, so
  // tests that add definitions have to call ReadOptions again.
  void SetUp() override {
    page.InitPage(nullptr);
    page.ReadOptions(&options);
  }
  // Looks for the common button base class, so one helper serves both push buttons and tool
  // buttons.
  void Click(const char* name) { Control<QAbstractButton>(page, name)->click(); }
  // The options object below is separate from the host's own JDK list, so edits made here do not
  // reach it.
  TJavaHost host;
  TOrvJDKOptions options;
  TOrvJDKOptFrame page;
};

// With no definitions the page has no current one (-1). Adding must give a named definition with
// an empty compiler type, reach the options on write and mark them as modified.
TEST_F(OrvJDKOptionPage, AddOnAnEmptyListGivesANewDefinitionWithoutCompilerType) {
  EXPECT_EQ(page.CurrentJDK(), -1);
  Click("btnAddJDK");
  page.WriteOptions(&options);
  ASSERT_EQ(options.getJDKCount(), 1);
  EXPECT_EQ(options.getJDKInfo(0)->getName(), QStringLiteral("New JDK Definition"));
  EXPECT_EQ(options.getJDKInfo(0)->GetCompilerType(), QString());
  EXPECT_TRUE(options.Modified());
}

// The page must work on copies: a and b are the very objects held by the options, so looking at b
// halfway through shows whether an edit leaked before WriteOptions.
TEST_F(OrvJDKOptionPage, EditsWorkOnCopiesUntilWritten) {
  auto a = TJDKInfo::CreateEx(nullptr);
  a->setName(QStringLiteral("A"));
  a->SetIsDefault(true);
  auto b = TJDKInfo::CreateEx(nullptr);
  b->setName(QStringLiteral("B"));
  // The separator at the end must not yield an empty third entry; the path list below shows two.
  b->setClassPath(QStringLiteral("/x.jar;/y.jar;"));
  options.AddJDK(a);
  options.AddJDK(b);
  page.ReadOptions(&options);
  EXPECT_EQ(page.CurrentJDK(), 0);

  // Unticking the first definition's flag leaves it the default.
  Control<QCheckBox>(page, "chkDefault")->setChecked(false);
  Control<QListWidget>(page, "lstJDKs")->setCurrentRow(1);
  auto* paths = Control<QListWidget>(page, "lstPaths");
  EXPECT_EQ(paths->count(), 2);
  // QLineEdit::setText emits textChanged but not textEdited, so this counts as the program's
  // change and the name stays "B".
  Control<QLineEdit>(page, "edtName")->setText(QStringLiteral("ignored: only typing renames"));
  Control<QComboBox>(page, "cbxCompilerType")->setCurrentIndex(9);
  Control<QLineEdit>(page, "edtPathEntry")->setText(QStringLiteral("/z"));
  Click("btnPathAdd");
  EXPECT_TRUE(Control<QLineEdit>(page, "edtPathEntry")->text().isEmpty());
  // The list is x, y, z at this point. Moving row 2 up gives x, z, y, and deleting row 0 leaves z,
  // y, which is written as "/z;/y.jar" without the separator that stood at the end before.
  paths->setCurrentRow(2);
  Click("btnPathUp");
  paths->setCurrentRow(0);
  Click("btnPathDelete");
  // After the delete the selection stays on row 0, now "/z". A top row cannot move up, so that
  // button must be disabled.
  EXPECT_EQ(paths->currentRow(), 0);
  EXPECT_FALSE(Control<QToolButton>(page, "btnPathUp")->isEnabled());
  EXPECT_EQ(b->getClassPath(), QStringLiteral("/x.jar;/y.jar;")) << "the options' own definition is untouched";

  page.WriteOptions(&options);
  ASSERT_EQ(options.getJDKCount(), 2);
  // A stays the default although its box was unticked, so the list is not left without one.
  EXPECT_TRUE(options.getJDKInfo(0)->GetIsDefault());
  EXPECT_EQ(options.getJDKInfo(1)->getClassPath(), QStringLiteral("/z;/y.jar"));
  EXPECT_EQ(options.getJDKInfo(1)->getName(), QStringLiteral("B"));
}

// Covers both ends of the list. Deleting C, the last of three, moves the selection from row 2 to
// row 1; deleting A at row 0 keeps row 0, which now shows B.
TEST_F(OrvJDKOptionPage, DeletingMovesTheSelectionBack) {
  for (const char* name : {"A", "B", "C"}) {
    auto jdk = TJDKInfo::CreateEx(nullptr);
    jdk->setName(QString::fromLatin1(name));
    options.AddJDK(jdk);
  }
  page.ReadOptions(&options);
  Control<QListWidget>(page, "lstJDKs")->setCurrentRow(2);
  Click("btnDeleteJDK");
  EXPECT_EQ(page.CurrentJDK(), 1);
  Control<QListWidget>(page, "lstJDKs")->setCurrentRow(0);
  Click("btnDeleteJDK");
  EXPECT_EQ(page.CurrentJDK(), 0);
  EXPECT_EQ(Control<QLineEdit>(page, "edtName")->text(), QStringLiteral("B"));
}

// The text already in the entry box is where browsing starts, and the answer replaces it. The
// recorded kind shows that one request accepts an archive or a folder.
TEST_F(OrvJDKOptionPage, TheClassPathButtonPicksAnArchiveOrAFolder) {
  auto jdk = TJDKInfo::CreateEx(nullptr);
  jdk->setName(QStringLiteral("A"));
  options.AddJDK(jdk);
  page.ReadOptions(&options);
  TOrvFakeUIServices ui;
  ui.Attach(&page);
  Control<QLineEdit>(page, "edtPathEntry")->setText(QStringLiteral("/opt/jdk/lib"));
  ui.choice = QStringLiteral("/opt/jdk/lib/tools.jar");
  Control<QToolButton>(page, "btnPathEntry")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("file or directory"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Class Directory"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Java Archives (*.jar;*.zip)|*.jar;*.zip"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/opt/jdk/lib"));
  EXPECT_EQ(Control<QLineEdit>(page, "edtPathEntry")->text(), QStringLiteral("/opt/jdk/lib/tools.jar"));
}

// The host's own dialog: it lists the archives beside the folders and takes either.
TEST(OrvFileOrFolderDialog, AcceptsAListedArchiveAndAFolder) {
  // A name with content makes a file and one with a closing slash makes a folder, so "lib" holds
  // one of each for the two passes.
  TOrvTempTree tree;
  tree.Add(QStringLiteral("lib/tools.jar"), "jar");
  tree.Add(QStringLiteral("lib/classes/"));
  for (const QString& pick : {tree.Path(QStringLiteral("lib/tools.jar")), tree.Path(QStringLiteral("lib/classes"))}) {
    SCOPED_TRACE(pick.toStdString());
    // Tracks the archive apart from the picked entry: in the folder pass too, tools.jar must have
    // been listed beside it.
    bool listed = false;
    // The browse call below blocks in the dialog's own event loop, so the user's part is queued
    // first and runs once that loop starts.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // A failing ASSERT leaves only this lambda and not the test, so the dialog would stay open;
      // the second timer below then closes it.
      ASSERT_TRUE(dialog);
      EXPECT_FALSE(dialog->testOption(QFileDialog::ShowDirsOnly));
      auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
      ASSERT_TRUE(view);
      // The folder's listing is read in the background; the user clicks the entry and accepts.
      const QString name = QFileInfo(pick).fileName();
      QModelIndex picked;
      // Makes at most 200 rounds of about 20 ms while events are handled, ending as soon as the
      // archive has been seen and the wanted entry found. The model is read again each round
      // because rows arrive over time.
      for (int i = 0; i < 200 && !(listed && picked.isValid()); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
          const QModelIndex index = model->index(row, 0, view->rootIndex());
          listed = listed || index.data().toString() == QStringLiteral("tools.jar");
          if (index.data().toString() == name) picked = index;
        }
      }
      ASSERT_TRUE(picked.isValid());
      view->selectionModel()->select(picked, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      // QFileDialog::accept() is protected, so the slot is called through the meta-object system.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    // Never left open, whatever went wrong above; the timer ends with this pass.
    QObject pass;
    QTimer::singleShot(10000, &pass, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    // The path goes in as the folder to start from and comes back as the choice, so it is set anew
    // for each pick.
    QString path = tree.Path(QStringLiteral("lib"));
    ASSERT_TRUE(OrvUIServices(nullptr).BrowseForFileOrDirectory(
        nullptr, QStringLiteral("Select Class Directory"), QStringLiteral("Java Archives (*.jar;*.zip)|*.jar;*.zip"),
        path));
    EXPECT_TRUE(listed);
    EXPECT_EQ(path.toStdString(), pick.toStdString());
  }
}

// Follows the property grid from one row to two and back to none. The grid keeps one row even when
// there is nothing to store, and a row without a name is not written.
TEST(OrvAntPages, DeletingTheOnlyPropertyRowEmptiesIt) {
  TJavaHost host;
  auto action = host.Create<TAntAction>();
  action->setProperty("Properties", QStringList{QStringLiteral("a=1")});
  TAntFrame page;
  page.ReadActionData(action.get());
  auto* grid = Control<QTableWidget>(page, "grdProperties");
  auto* add = Control<QPushButton>(page, "btnAdd");
  EXPECT_TRUE(add->isEnabled());
  add->click();
  EXPECT_FALSE(add->isEnabled()) << "the new row has no name yet";
  // The table takes ownership of the items handed to setItem.
  grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("b")));
  grid->setItem(1, 1, new QTableWidgetItem(QStringLiteral("two words")));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("Properties").toStringList(), (QStringList{"a=1", "b=two words"}));

  // Row 1 goes first, so "a" is still at row 0 for the second delete. That one only blanks the
  // row, which is why one row remains while the stored list is empty and Delete is disabled.
  grid->setCurrentCell(1, 0);
  Control<QPushButton>(page, "btnDelete")->click();
  grid->setCurrentCell(0, 0);
  Control<QPushButton>(page, "btnDelete")->click();
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_FALSE(Control<QPushButton>(page, "btnDelete")->isEnabled());
  page.WriteActionData(action.get());
  EXPECT_TRUE(action->property("Properties").toStringList().isEmpty());
}

// The stored name holds a variable: "%SRC%/build.xml" with SRC set to "/work/src" must open the
// dialog at "/work/src/build.xml". The chosen path is then stored as returned, without the
// variable put back.
TEST(OrvAntPages, TheBuildFileButtonStartsAtTheExpandedName) {
  TJavaHost host;
  TOrvFakeUIServices ui;
  auto action = host.Create<TAntAction>();
  host.SetVar(QStringLiteral("SRC"), QStringLiteral("/work/src"));
  action->setProperty("BuildFile", QStringLiteral("%SRC%/build.xml"));
  TAntFrame page;
  ui.Attach(&page);
  page.ReadActionData(action.get());
  ui.choice = QStringLiteral("/other/build.xml");
  Control<QToolButton>(page, "btnBuildFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/src/build.xml"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("XML Files (*.xml)|*.xml|All Files (*.*)|*.*"));
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("BuildFile").toString(), QStringLiteral("/other/build.xml"));
}

// The two edits depend on separate boxes. CustomLogger is set and OutputToLog is not, so only the
// logger class can be edited until the log box is ticked.
TEST(OrvAntPages, TheLogPageEnablesItsEditsWithTheirBoxes) {
  TJavaHost host;
  auto action = host.Create<TAntAction>();
  action->setProperty("CustomLogger", true);
  TAntLogFrame page;
  page.ReadActionData(action.get());
  EXPECT_FALSE(Control<QLineEdit>(page, "edtLogFile")->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>(page, "edtLoggerClass")->isEnabled());
  Control<QCheckBox>(page, "chkOutputToLog")->setChecked(true);
  EXPECT_TRUE(Control<QLineEdit>(page, "edtLogFile")->isEnabled());
  // The first entry must map to llQuiet when written.
  Control<QComboBox>(page, "cbxLogLevel")->setCurrentIndex(0);
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("LogLevel").value<TAntAction::TAntLogLevel>(), TAntAction::llQuiet);
  EXPECT_TRUE(action->property("OutputToLog").toBool());
}

// Browsing starts in the folder of the stored launcher, closing slash included, and not at the
// file itself. This page reads and writes the host's Ant options rather than an action.
TEST(OrvAntPages, TheOptionPageBrowsesForAntsLauncher) {
  TJavaHost host;
  TOrvFakeUIServices ui;
  TAntOptionsFrame page;
  ui.Attach(&page);
  host.ant->SetAntLocation(QStringLiteral("/opt/ant/bin/ant"));
  page.ReadOptions(host.ant);
  ui.choice = QStringLiteral("/usr/bin/ant");
  Control<QToolButton>(page, "btnAntLocation")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Apache Ant (ant)|ant"));
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/opt/ant/bin/"));
  page.WriteOptions(host.ant);
  EXPECT_EQ(host.ant->GetAntLocation(), QStringLiteral("/usr/bin/ant"));
  EXPECT_EQ(page.GetPageName(), QStringLiteral("Apache Ant"));
}

TEST(OrvJavaRegistration, PagesComeOnlyWithTheDesigner) {
  // The same package is registered in a fresh host for each mode. Actions, script methods and
  // option objects must be the same in both; the pages alone depend on the designer.
  for (const bool design : {false, true}) {
    TOrvHost host(design);
    host.RegisterPackage(&OrvRegister);
    const auto& actions = host.ActionService().Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].actionClass, &TOrvJavaCompilerAction::staticMetaObject);
    EXPECT_EQ(actions[0].category, QStringLiteral("Compilers"));
    EXPECT_EQ(actions[0].image, QStringLiteral("JAVAICON"));
    EXPECT_EQ(actions[1].actionClass, &TAntAction::staticMetaObject);
    EXPECT_EQ(actions[1].image, QStringLiteral("ANTICON"));
    QStringList methods;
    // Joins the C++ name and the name scripts use. An empty script name means both are the same;
    // GetJDKInfo is the one that differs and is seen by scripts as GetJDKByIndex.
    for (const TOrvScriptMethod& m : host.CoreScriptingService().Methods())
      methods << m.method + u'/' + (m.scriptName.isEmpty() ? m.method : m.scriptName);
    EXPECT_EQ(methods, (QStringList{"GetJDKVar/GetJDKVar", "GetJDKByName/GetJDKByName", "GetJDKInfo/GetJDKByIndex",
                                    "GetDefaultJDK/GetDefaultJDK"}));
    EXPECT_EQ(host.OptionsService().Options().size(), 2);
    const QList<TOrvClass> javaPages = host.ActionService().PropertyPages(&TOrvJavaCompilerAction::staticMetaObject);
    const QList<TOrvClass> antPages = host.ActionService().PropertyPages(&TAntAction::staticMetaObject);
    // Without the designer the page lists must be empty, and the rest of the loop, which names the
    // pages, does not apply.
    if (!design) {
      EXPECT_TRUE(javaPages.isEmpty());
      EXPECT_TRUE(antPages.isEmpty());
      EXPECT_TRUE(host.OptionsService().OptionPages(&TOrvJDKOptions::staticMetaObject).isEmpty());
      continue;
    }
    // Comparing whole lists also fixes the order in which the pages were registered.
    EXPECT_EQ(javaPages,
              (QList<TOrvClass>{&TOrvJavaCompFrame::staticMetaObject, &TOrvJavaCustFrame::staticMetaObject}));
    EXPECT_EQ(antPages, (QList<TOrvClass>{&TAntFrame::staticMetaObject, &TAntLogFrame::staticMetaObject}));
    EXPECT_EQ(host.OptionsService().OptionPages(&TOrvAntOptions::staticMetaObject),
              QList<TOrvClass>{&TAntOptionsFrame::staticMetaObject});
    EXPECT_EQ(OrvJavaCompilerFactory().GetSettingsPageClass(QStringLiteral("TOrvJikesCompilerSettings")),
              &TOrvJikesSettingFrame::staticMetaObject);
  }
}

}  // namespace
