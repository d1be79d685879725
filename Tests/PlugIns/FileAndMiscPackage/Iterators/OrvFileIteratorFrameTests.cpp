/*
 * Drives the file iterator's property page without showing it: an action is read into the
 * controls, the controls are changed, and the page is written back. The tests check what the
 * controls show, which of them each mode enables, how the path boxes affect one another, and in
 * what order the settings reach the action. File dialogs are answered by fake UI services, which
 * must be attached before a browse button is clicked. A last test loads the whole package into a
 * designer host and a runner host and compares what each one registers.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvFileSets.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

// Handed to RegisterPackage by address, so the signature and the C linkage must match the
// package's definition.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

// Records the order in which the page writes the settings.
class TWriteOrderSpy : public TFileIterator {
  Q_OBJECT
  Q_PROPERTY(QString FileSpec MEMBER m_fileSpec WRITE SpyFileSpec)
  Q_PROPERTY(bool Recurse READ Recurse WRITE SpyRecurse)
  Q_PROPERTY(bool StrictExtensionMatch MEMBER m_strictExtensionMatch WRITE SpyStrict)
  Q_PROPERTY(bool IncludeFilePath READ IncludeFilePath WRITE SpyIncludeFilePath)
  Q_PROPERTY(bool FindAnyFile MEMBER m_findAnyFile WRITE SpyFindAnyFile)
  Q_PROPERTY(bool UseFileSet MEMBER m_useFileSet WRITE SpyUseFileSet)
  Q_PROPERTY(QString FileSetName MEMBER m_fileSetName WRITE SpyFileSetName)
  Q_PROPERTY(bool FileSetRefreshBefore MEMBER m_fileSetRefreshBefore WRITE SpyRefreshBefore)
  Q_PROPERTY(bool FileSetRefreshAfterEach MEMBER m_fileSetRefreshAfterEach WRITE SpyRefreshAfter)
  Q_PROPERTY(bool IncludeRelativePath READ IncludeRelativePath WRITE SpyRelative)
  Q_PROPERTY(TIncludedAttributes IncludedAttributes MEMBER m_includedAttributes WRITE SpyAttributes)
public:
  // Setting names in the order they were written. The properties above repeat names of the base
  // class, and Qt looks in the most derived class first, so a write by name ends in the Spy
  // setters, which note the name and then store the value.
  QStringList written;
  // The variable is caught by overriding the virtual setter, not by a repeated property, so a
  // direct call is recorded too.
  void SetOrvVariable(const TVariableName& name) override {
    written << QStringLiteral("OrvVariable");
    TFileIterator::SetOrvVariable(name);
  }
  void SpyFileSpec(const QString& v) {
    written << QStringLiteral("FileSpec");
    m_fileSpec = v;
  }
  // Stores through the inherited setter, unlike the spies that assign the member directly, so
  // whatever that setter does still takes place.
  void SpyRecurse(bool v) {
    written << QStringLiteral("Recurse");
    SetRecurse(v);
  }
  void SpyStrict(bool v) {
    written << QStringLiteral("StrictExtensionMatch");
    m_strictExtensionMatch = v;
  }
  void SpyIncludeFilePath(bool v) {
    written << QStringLiteral("IncludeFilePath");
    SetIncludeFilePath(v);
  }
  void SpyFindAnyFile(bool v) {
    written << QStringLiteral("FindAnyFile");
    m_findAnyFile = v;
  }
  void SpyUseFileSet(bool v) {
    written << QStringLiteral("UseFileSet");
    m_useFileSet = v;
  }
  void SpyFileSetName(const QString& v) {
    written << QStringLiteral("FileSetName");
    m_fileSetName = v;
  }
  void SpyRefreshBefore(bool v) {
    written << QStringLiteral("FileSetRefreshBefore");
    m_fileSetRefreshBefore = v;
  }
  void SpyRefreshAfter(bool v) {
    written << QStringLiteral("FileSetRefreshAfterEach");
    m_fileSetRefreshAfterEach = v;
  }
  void SpyRelative(bool v) {
    written << QStringLiteral("IncludeRelativePath");
    SetIncludeRelativePath(v);
  }
  void SpyAttributes(TIncludedAttributes v) {
    written << QStringLiteral("IncludedAttributes");
    m_includedAttributes = v;
  }
};

// Gives each test a fresh page and action, with two ordinary variables, one special one and two
// file sets to choose from.
class FileIteratorFrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    ui.Attach(&frame);
    host.SetVar(QStringLiteral("Current"), QString());
    host.SetVar(QStringLiteral("Other"), QString());
    // Defined with the extra flag set, which keeps it out of the page's variable list; a test
    // below depends on that.
    host.Context().Variables().Define(QStringLiteral("Locked"), QString(), true);
    // The sets have no base folder, because the page only needs their names.
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Sources"), QString()));
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Docs"), QString()));
    // The context is given a pointer to the fixture's own list, so the list has to stay alive
    // while the page uses it.
    host.Context().SetProjectObjects(&sets);
    action = host.Create<TFileIterator>();
  }

  // Looks controls up by object name, so the names used in these tests have to match those on the
  // page.
  template <class T>
  T* Find(const char* name) {
    return OrvFindControl<T>(frame, name);
  }

  // The page is declared last and therefore destroyed first, while the services, host and sets it
  // was connected to still exist.
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  TOrvFileSetList sets;
  std::unique_ptr<TFileIterator> action;
  TFileIteratorFrame frame;
};

TEST_F(FileIteratorFrameTest, ReadsTheActionIntoTheControls) {
  // Stored in lower case but expected below as "Current": the combo matches without regard to case
  // and shows the defined spelling. The file set name "docs" is treated the same way.
  action->SetOrvVariable(QStringLiteral("current"));
  action->setProperty("FileSpec", QStringLiteral("/src/*.c"));
  action->SetRecurse(true);
  action->setProperty("StrictExtensionMatch", true);
  action->setProperty("IncludedAttributes", TCustomFileIterator::iaDirectoriesOnly);
  action->setProperty("FileSetName", QStringLiteral("docs"));
  frame.ReadActionData(action.get());

  auto* variable = Find<TVariableCombo>("cboVariable");
  EXPECT_EQ(variable->VariableName(), QStringLiteral("Current"));
  // The exact list, which also shows that "Locked" is not offered.
  EXPECT_EQ(variable->VariableNames(), (QStringList{QStringLiteral("Current"), QStringLiteral("Other")}));
  EXPECT_TRUE(Find<QRadioButton>("rbFileSpec")->isChecked());
  EXPECT_EQ(Find<QLineEdit>("txtFileSpec")->text(), QStringLiteral("/src/*.c"));
  EXPECT_TRUE(Find<QCheckBox>("chkRecurse")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("chkIncludePath")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("chkStrictExtension")->isChecked());
  EXPECT_EQ(Find<QComboBox>("cmbFilesAndDirectories")->currentText(), QStringLiteral("Directories only"));
  auto* fileSets = Find<TFileSetCombo>("cboFileSet");
  EXPECT_EQ(fileSets->count(), 2);
  EXPECT_EQ(fileSets->FileSetName(), QStringLiteral("Docs"));
  EXPECT_TRUE(Find<QCheckBox>("chkRefreshBefore")->isChecked());
  EXPECT_EQ(frame.PageName(), QStringLiteral("Details"));
}

// Reading and writing back without touching anything clears such a variable, because the page
// writes what the combo shows.
TEST_F(FileIteratorFrameTest, AStoredVariableMissingFromTheListShowsTheEmptyEntry) {
  action->SetOrvVariable(QStringLiteral("Locked"));
  frame.ReadActionData(action.get());
  // Entry 0 is the empty one, placed before the variable names.
  EXPECT_EQ(Find<TVariableCombo>("cboVariable")->currentIndex(), 0);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->OrvVariable(), QString());
}

// A new action is in file specification mode, so the first two checks need no setup.
TEST_F(FileIteratorFrameTest, TheModeEnablesItsOwnControls) {
  frame.ReadActionData(action.get());
  const QList<QWidget*> specControls = {Find<QLineEdit>("txtFileSpec"), Find<QToolButton>("btnFileSpec"),
                                        Find<QCheckBox>("chkRecurse"), Find<QCheckBox>("chkFindAnyFile")};
  const QList<QWidget*> setControls = {Find<TFileSetCombo>("cboFileSet"), Find<QCheckBox>("chkRefreshBefore"),
                                       Find<QCheckBox>("chkRefreshAfter"), Find<QCheckBox>("chkRelativePath")};
  for (QWidget* w : specControls) EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
  for (QWidget* w : setControls) EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
  // The two mode buttons exclude each other, so checking this one also unchecks rbFileSpec.
  Find<QRadioButton>("rbFileSet")->setChecked(true);
  for (QWidget* w : specControls) EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
  for (QWidget* w : setControls) EXPECT_TRUE(w->isEnabled()) << qPrintable(w->objectName());
  // The path box belongs to neither group and has to stay usable in both modes.
  EXPECT_TRUE(Find<QCheckBox>("chkIncludePath")->isEnabled());
}

// The state of three linked boxes before one click, the box that is clicked, and the state
// expected after it.
struct TClickRow {
  const char* name;
  bool recurse, includePath, relative;  // before
  const char* click;
  bool recurseAfter, includePathAfter, relativeAfter;
};

using OrvTest::PrintTo;

class FileIteratorFrameClickTest : public FileIteratorFrameTest, public ::testing::WithParamInterface<TClickRow> {};

// Only the last click should set off the page's rules; the steps before it merely build the
// starting state.
TEST_P(FileIteratorFrameClickTest, BoxesFollowTheRules) {
  const TClickRow& row = GetParam();
  frame.ReadActionData(action.get());
  auto* recurse = Find<QCheckBox>("chkRecurse");
  auto* includePath = Find<QCheckBox>("chkIncludePath");
  auto* relative = Find<QCheckBox>("chkRelativePath");
  // Set the starting state without the rules, as a read would.
  for (auto [box, on] :
       {std::pair{recurse, row.recurse}, std::pair{includePath, row.includePath}, std::pair{relative, row.relative}}) {
    // Unblocked, ticking the recurse box would also tick the include path box. The row that starts
    // with recurse on, include path off and relative on could then not be set up.
    box->blockSignals(true);
    box->setChecked(on);
    box->blockSignals(false);
  }
  // Each box is clickable only in its own mode.
  if (QLatin1String(row.click) == QLatin1String("chkRelativePath")) Find<QRadioButton>("rbFileSet")->setChecked(true);
  // QAbstractButton::click does nothing on a disabled box, so without the mode switch above the
  // relative path rows would test nothing.
  Find<QCheckBox>(row.click)->click();
  EXPECT_EQ(recurse->isChecked(), row.recurseAfter);
  EXPECT_EQ(includePath->isChecked(), row.includePathAfter);
  EXPECT_EQ(relative->isChecked(), row.relativeAfter);
}

// The first three flags are the state before, the last three the state after. In the fourth row
// recurse and include path are on; ticking relative path turns both off, so true, true, false
// becomes false, false, true.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileIteratorFrameClickTest,
    ::testing::Values(
        TClickRow{"CheckingRecurseChecksIncludePath", false, false, false, "chkRecurse", true, true, false},
        TClickRow{"UncheckingIncludePathUnchecksRecurse", true, true, false, "chkIncludePath", false, false, false},
        TClickRow{"CheckingIncludePathUnchecksRelative", false, false, true, "chkIncludePath", false, true, false},
        TClickRow{"CheckingRelativeUnchecksIncludePathAndRecurse", true, true, false, "chkRelativePath", false, false,
                  true},
        TClickRow{"UncheckingRelativeUnchecksRecurse", true, false, true, "chkRelativePath", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the spy in place of a plain iterator, so the page's writes can be seen one by one.
TEST_F(FileIteratorFrameTest, WritesThroughTheSettersInThePagesOrder) {
  TWriteOrderSpy spy;
  // The spy is built directly and not by the host's Create, so it has to be given its context by
  // hand.
  spy.SetContext(&host.Context());
  frame.ReadActionData(&spy);
  Find<QRadioButton>("rbFileSet")->setChecked(true);
  Find<TFileSetCombo>("cboFileSet")->SetFileSetName(QStringLiteral("Sources"));
  // A click, so the page's rules run and untick the include path box; the last two checks of this
  // test depend on it.
  Find<QCheckBox>("chkRelativePath")->click();
  Find<TVariableCombo>("cboVariable")->SetVariableName(QStringLiteral("Other"));
  // Drops anything recorded before this point, so the list holds only what WriteActionData does.
  spy.written.clear();
  frame.WriteActionData(&spy);
  // An exact comparison: a setting that is left out, written twice or moved fails the test. A new
  // setting on the page needs a spy property above and its place in this list.
  EXPECT_EQ(spy.written,
            (QStringList{QStringLiteral("OrvVariable"), QStringLiteral("FileSpec"), QStringLiteral("Recurse"),
                         QStringLiteral("StrictExtensionMatch"), QStringLiteral("IncludeFilePath"),
                         QStringLiteral("FindAnyFile"), QStringLiteral("UseFileSet"), QStringLiteral("FileSetName"),
                         QStringLiteral("FileSetRefreshBefore"), QStringLiteral("FileSetRefreshAfterEach"),
                         QStringLiteral("IncludeRelativePath"), QStringLiteral("IncludedAttributes")}));
  EXPECT_EQ(spy.OrvVariable(), QStringLiteral("Other"));
  EXPECT_TRUE(spy.property("UseFileSet").toBool());
  EXPECT_EQ(spy.property("FileSetName").toString(), QStringLiteral("Sources"));
  EXPECT_TRUE(spy.IncludeRelativePath());
  EXPECT_FALSE(spy.IncludeFilePath());
}

// An index of -1 means that nothing is selected in the combo. The page must turn that into a valid
// enum value instead of storing -1.
TEST_F(FileIteratorFrameTest, AttributeIndexOutsideTheListStoresFilesOnly) {
  frame.ReadActionData(action.get());
  Find<QComboBox>("cmbFilesAndDirectories")->setCurrentIndex(-1);
  frame.WriteActionData(action.get());
  EXPECT_EQ(action->property("IncludedAttributes").value<TCustomFileIterator::TIncludedAttributes>(),
            TCustomFileIterator::iaFilesOnly);
}

// Edits stay in the controls until the page is told to write, so a user can still abandon them.
TEST_F(FileIteratorFrameTest, NothingReachesTheActionBeforeWrite) {
  action->setProperty("FileSpec", QStringLiteral("/a/*"));
  frame.ReadActionData(action.get());
  Find<QLineEdit>("txtFileSpec")->setText(QStringLiteral("/b/*"));
  // Clicked, not set, so the page's handler runs and is shown to leave the action alone as well.
  Find<QCheckBox>("chkRecurse")->click();
  EXPECT_EQ(action->property("FileSpec").toString(), QStringLiteral("/a/*"));
  EXPECT_FALSE(action->Recurse());
}

TEST_F(FileIteratorFrameTest, BrowseOffersAnyFileAndKeepsTheTextWhenCancelled) {
  frame.ReadActionData(action.get());
  auto* spec = Find<QLineEdit>("txtFileSpec");
  spec->setText(QStringLiteral("/old/*.txt"));
  // The answer the fake file dialog gives when the button is clicked.
  ui.choice = QStringLiteral("/new/file.txt");
  Find<QToolButton>("btnFileSpec")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].kind, QStringLiteral("file"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("All Files(*.*)|*.*"));
  // The dialog is offered the text now in the field, not the value last read from the action.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/old/*.txt"));
  EXPECT_EQ(spec->text(), QStringLiteral("/new/file.txt"));
  // From here on the fake dialog behaves as if the user had cancelled it.
  ui.accept = false;
  Find<QToolButton>("btnFileSpec")->click();
  EXPECT_EQ(spec->text(), QStringLiteral("/new/file.txt"));
}

// The package's own registration of the iterator, its page, script method and icon.
TEST(FileIteratorRegistrationTest, RegisteredWithItsPageResetAndIcon) {
  // The flag makes this a designer host, the kind that also takes property pages; the runner at
  // the end is made without it.
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  const TOrvRegisteredAction* registered = designer.ActionService().Find(&TFileIterator::staticMetaObject);
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->category, QStringLiteral("Iterators"));
  EXPECT_EQ(registered->image, QStringLiteral("HFILEITERATOR"));
  EXPECT_EQ(designer.ActionService().FindByTypeId(QStringLiteral("action.file.iterator")),
            &TFileIterator::staticMetaObject);
  EXPECT_EQ(designer.ActionService().PropertyPages(&TFileIterator::staticMetaObject),
            QList<TOrvClass>{&TFileIteratorFrame::staticMetaObject});
  // The service lists the methods of all actions, so the entry is searched for by class, method
  // and the name scripts use.
  bool reset = false;
  for (const TOrvScriptMethod& m : designer.CoreScriptingService().Methods())
    reset = reset || (m.actionClass == &TFileIterator::staticMetaObject && m.method == QLatin1String("Reset") &&
                      m.scriptName == QLatin1String("Reset"));
  EXPECT_TRUE(reset);
  // indexOfMethod gives -1 for a function that the meta-object system does not know, so Reset has
  // to stay a slot or be marked Q_INVOKABLE.
  EXPECT_GE(TFileIterator::staticMetaObject.indexOfMethod("Reset()"), 0);
  const QImage icon(QStringLiteral(":/OrvCommonActions/HFILEITERATOR.png"));
  // A missing resource would load as a null image of size 0x0 and fail here.
  EXPECT_EQ(icon.size(), QSize(16, 16));

  // The same package in a host that only runs projects: the iterator must be known, but no page
  // may be registered for it.
  TOrvHost runner(false);
  runner.RegisterPackage(&OrvRegister);
  EXPECT_NE(runner.ActionService().Find(&TFileIterator::staticMetaObject), nullptr);
  EXPECT_TRUE(runner.ActionService().PropertyPages(&TFileIterator::staticMetaObject).isEmpty());
}

}  // namespace

#include "OrvFileIteratorFrameTests.moc"
