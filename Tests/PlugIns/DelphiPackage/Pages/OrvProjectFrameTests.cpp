/*
 * Drives the Delphi project page through a property dialog and checks what its controls show, what
 * is written back to the action and what the neighbouring page is told. Most tests prepare the
 * action and some files, call Open, work the controls by name and then look at three places: the
 * controls, the notes kept by the recording page and the calls and messages kept by the scripted
 * UI. Because those two records grow as a test runs, tests clear them just before the step they
 * want to measure. Anything the page does on a timer needs the event loop to run, which happens
 * inside Open and WaitFor.
 */
#include "PlugIns/DelphiPackage/Pages/OrvProjectFrame.h"

#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "Core/Sdk/OrvServices.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvDelphiXMLUtils.h"

#include "OrvDelphiProjectFilesFixture.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvResFixture.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Edits the linker group and records what the Project page tells it.
class TRecordingPage : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  // Registration passes on just the class's meta-object, and Qt can build an object from that only
  // through a constructor marked Q_INVOKABLE. The line edit is there so that tests can see whether
  // the page's contents are enabled.
  Q_INVOKABLE explicit TRecordingPage(QWidget* parent = nullptr) : TOrvDelphiEditFrame(parent), edit(new QLineEdit(this)) {
    (new QVBoxLayout(this))->addWidget(edit);
  }
  // A bit mask in the same form as the action's UseProjectSettings value, so this page counts as
  // covered by project settings when the linker bit is set there.
  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usLinker; }
  void LoadSettingsFromProject(const QString& file, IDelphiCompilerOptions& o) override {
    told << "load " + QFileInfo(file).fileName() + " " + o.GetPackages();
  }
  void RegenerateManifestFile(const QString& file) override { told << "manifest " + QFileInfo(file).fileName(); }
  // The first arg call fills %1 to %3 in one pass and leaves %4 for the flag, which prints as 0 or
  // 1: "version Delphi10_3 Win64 Debug 0" is a call without reload.
  void DelphiVersionChange(TCompilerVersion v, TPlatform p, const QString& config, bool reload) override {
    told << QStringLiteral("version %1 %2 %3 %4").arg(CompilerVersionName(v), PlatformToString(p), config).arg(reload);
  }
  // The flag is left out of the note, here and in DelphiConfigChange, so tests comparing these
  // notes do not depend on it.
  void DelphiPlatformChange(TPlatform now, TPlatform old, bool) override {
    told << "platform " + PlatformToString(now) + " from " + PlatformToString(old);
  }
  void DelphiConfigChange(const QString& config, bool) override { told << "config " + config; }
  void ReadActionData(TOrvAction*) override {}
  void WriteActionData(TOrvAction*) override {}
  QString PageName() const override { return QStringLiteral("Recorder"); }

  // Notes in the order the calls came. Tests often compare the whole list, so an additional or
  // repeated notification fails them just as a missing one does.
  QStringList told;
  QLineEdit* edit;
};

// Answers confirmations from a queue (Yes when it is empty), switches the open
// dialog's file type when asked, and records the type it started on.
class TProjectUI : public TOrvFakeUIServices {
public:
  bool BrowseForFileWithType(QWidget* parent, const QString& title, const QString& filter, const QString& ext,
                             QString& fileName, int index, const std::function<void(int)>& typeChanged) override {
    // Recorded before browsing, so the starting type is known even when the dialog is cancelled.
    // The type change is also reported first, as if the user had switched it while the dialog was
    // open; 0 means no switch.
    startType = index;
    if (switchType) typeChanged(switchType);
    return BrowseForFile(parent, title, filter, ext, fileName);
  }
  bool Confirm(QWidget* parent, const QString& title, const QString& text) override {
    // Called for what the base class does with the question; its answer is dropped in favour of
    // the queue.
    TOrvFakeUIServices::Confirm(parent, title, text);
    // Each answer is used once. With {false} the first question is refused and the next one,
    // finding the queue empty, gets Yes.
    return answers.isEmpty() || answers.takeFirst();
  }
  int startType = -1;
  int switchType = 0;
  QList<bool> answers;
};

// A compiled resource file made with windres from the script, which may name "two.ico".
QByteArray CompiledRes(const QByteArray& script) {
  // The tree lives only as long as this call, so the compiled bytes are returned and not a path.
  // The check below is an EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  TOrvTempTree tree;
  tree.Add("two.ico", OrvRes::IcoFile({16, 32}));
  EXPECT_TRUE(OrvRes::Compile(tree, script, "out.res"));
  return tree.Read("out.res");
}

// Runs the event loop until the condition holds, so timers can fire, and gives up after about ms
// milliseconds. The condition is tested once more at the end, so a change made by the last round
// of events still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class OrvProjectPage : public OrvDelphiProjectFiles {
protected:
  void SetUp() override {
    service.RegisterAction("Delphi", &TDelphiCompilerAction::staticMetaObject, "DELPHI");
    // The order matters: Open takes the project page from index 0 and the recorder from index 1.
    service.RegisterPropertyPages(&TDelphiCompilerAction::staticMetaObject,
                                  {&TDelphiProjectPage::staticMetaObject, &TRecordingPage::staticMetaObject});
  }

  // Opens the dialog on the action and lets the settings-source step that follows reading run.
  void Open() {
    // On a repeated Open the new dialog is built before the old one is destroyed. Both page
    // pointers must then be fetched again, since the old ones belong to the old dialog.
    dialog = std::make_unique<TOrvPropertyDialog>(service, &action, nullptr, &ui.Services());
    page = qobject_cast<TDelphiProjectPage*>(dialog->Pages().value(0));
    recorder = qobject_cast<TRecordingPage*>(dialog->Pages().value(1));
    ASSERT_TRUE(page && recorder);
    QElapsedTimer clock;
    // Runs for the full 40 ms instead of waiting for a sign, because whether the linker page ends
    // up disabled depends on the action's settings. The delayed step takes 10 ms, which leaves
    // some margin.
    clock.start();
    while (clock.elapsed() < 40) QCoreApplication::processEvents();
  }
  // Open never shows the dialog, so isVisible would be false here whatever the page did.
  // isVisibleTo tells whether the label would appear if the recorder were shown.
  bool SourceSent() const { return recorder->DisabledLabel()->isVisibleTo(recorder); }
  template <class T>
  T* Get(const char* name) const {
    return OrvFindControl<T>(*page, name);
  }
  // Selects by item data, not by position, since the lists change with the compiler version. A
  // value the current list lacks fails the test at the ASSERT.
  void Pick(const char* combo, int data) {
    auto* box = Get<QComboBox>(combo);
    const int i = box->findData(data);
    ASSERT_GE(i, 0) << combo << " " << data;
    box->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, so setting the index from code has to
    // be followed by the signal.
    emit box->activated(i);
  }
  // click acts as a user would: it emits clicked as well as toggling, and does nothing on a
  // disabled box.
  void Click(const char* box) { Get<QCheckBox>(box)->click(); }
  void Menu(const char* action) { page->findChild<QAction*>(QLatin1String(action))->trigger(); }
  // Reads the stored file type through a store of its own, so it sees what the page saved and not
  // what it remembers. Gives -1 when the value cannot be read and 0 when it is not a number.
  int Filter() {
    TOrvRegistryStore store;
    TOrvRegValue value;
    if (store.ReadValue(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, TDelphiProjectPage::FilterRegistryKey(),
                        "ProjectFilter", value) != TOrvRegistryStore::rsOk)
      return -1;
    return int(value.ToDWord().value_or(0));
  }

  // The base class is constructed before this member, so Path can already be used. Being the first
  // member, the setting is in place before the others are built and stays until they are
  // destroyed.
  TOrvScopedEnv config{"XDG_CONFIG_HOME", Path("config").toUtf8()};
  TOrvActionService service;
  TDelphiCompilerAction action;
  TProjectUI ui;
  // Declared after the service, the action and the UI because it is given all three: members are
  // destroyed in reverse order, so the dialog goes first.
  std::unique_ptr<TOrvPropertyDialog> dialog;
  TDelphiProjectPage* page = nullptr;
  TRecordingPage* recorder = nullptr;
};

TEST_F(OrvProjectPage, ReadingTellsEveryPageTheVersionBeforeTheSettingsSource) {
  action.SetDelphiVersion(Delphi10_3);
  action.SetPlatform(Win64);
  action.SetConfigName("Debug");
  // Two bits are set, so the Linker box is ticked and the Packages box is not. The linker bit is
  // also the recorder's own, which is why its page gets disabled.
  action.setProperty("UseProjectSettings", int((1u << usCompiler) | (1u << usLinker)));
  Open();
  // Comparing the whole list shows that opening sends one version call carrying platform and
  // configuration, with no separate platform or config call after it.
  EXPECT_EQ(recorder->told, QStringList{"version Delphi10_3 Win64 Debug 0"});
  EXPECT_TRUE(SourceSent()) << "the 10 ms step disables the linker page";
  EXPECT_FALSE(recorder->edit->isEnabled());
  EXPECT_EQ(Get<QComboBox>("cbVersion")->currentData().toInt(), int(Delphi10_3));
  EXPECT_EQ(Get<QComboBox>("cbPlatform")->currentText(), "Win64");
  EXPECT_EQ(Get<QComboBox>("cbConfig")->currentText(), "Debug");
  EXPECT_TRUE(Get<QCheckBox>("chkLoadSettings")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("chkLinker")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("chkPackages")->isChecked());
  EXPECT_FALSE(Get<QToolButton>("btnFromProject")->isEnabled()) << "no settings file beside the project";

  // Unticking the main box unticks every group and brings the disabled page back.
  Click("chkLoadSettings");
  for (const char* box : {"chkPackages", "chkCompiler", "chkLinker", "chkDirectories", "chkVersionInfo", "chkUpdateDof"}) {
    EXPECT_FALSE(Get<QCheckBox>(box)->isChecked()) << box;
    EXPECT_FALSE(Get<QCheckBox>(box)->isEnabled()) << box;
  }
  EXPECT_FALSE(SourceSent());
  EXPECT_TRUE(recorder->edit->isEnabled());
  dialog->Apply();
  EXPECT_EQ(action.property("UseProjectSettings").toInt(), 0);
}

TEST_F(OrvProjectPage, TheCompilerVersionDecidesPlatformsConfigAndCompilerChoices) {
  struct Row {
    const char* name;
    TCompilerVersion version;
    TPlatform selected;  // before the pick
    const char* platform;
    bool platforms, config, d5, fastDcc, use64;
  } rows[] = {
      {"Tokyo lacks OSXARM64: the first platform", Delphi10Tokyo, OSXARM64, "Win32", true, true, false, true, false},
      {"Delphi 11 still has no 64-bit compiler", Delphi11, Win32, "Win32", true, true, false, true, false},
      {"Delphi 7 is Win32 only, without configurations", Delphi7, Win64, "Win32", false, false, false, false, false},
      {"Delphi 5 offers the compiler work-around", Delphi5, Win32, "Win32", false, false, true, false, false},
      {"Delphi 2007 has configurations, no FastDCC", Delphi2007, Win32, "Win32", false, true, false, false, false},
      {"Delphi 12 has the 64-bit compiler", Delphi12, Win32, "Win32", true, true, false, true, true},
  };
  action.SetDelphiVersion(Delphi13);
  action.setProperty("UseFastDCCCompiler", true);
  Open();
  // The rows share one dialog, so each starts from the version the row before left, and its first
  // platform must be in that version's list. Row three, for example, can pick Win64 only because
  // row two left Delphi 11 selected. Keep this in mind when reordering or adding rows.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Pick("cbPlatform", row.selected);
    // Drops the note made by the platform pick, so that the first note is the one caused by the
    // version change.
    recorder->told.clear();
    Pick("cbVersion", row.version);
    EXPECT_EQ(Get<QComboBox>("cbPlatform")->currentText(), row.platform);
    EXPECT_EQ(Get<QComboBox>("cbPlatform")->isEnabled(), row.platforms);
    EXPECT_EQ(Get<QComboBox>("cbConfig")->isEnabled(), row.config);
    EXPECT_EQ(Get<QLabel>("lblConfig")->isEnabled(), row.config);
    EXPECT_EQ(Get<QCheckBox>("chkD5Bug")->isEnabled(), row.d5);
    EXPECT_EQ(Get<QCheckBox>("chkFastDCC")->isEnabled(), row.fastDcc);
    EXPECT_EQ(Get<QCheckBox>("chk64bit")->isEnabled(), row.use64);
    ASSERT_FALSE(recorder->told.isEmpty());
    // The platform in the note is the one left after the list was rebuilt: OSXARM64 picked under
    // Delphi 13 arrives as Win32 for Tokyo. Only the first note is checked; others may follow it.
    EXPECT_EQ(recorder->told.first(),
              QStringLiteral("version %1 %2 Release 1").arg(CompilerVersionName(row.version), row.platform));
  }
  // The action started with it ticked. Delphi 7 already disables the box, and Delphi 12 in the
  // last row enables it again without bringing the tick back.
  EXPECT_FALSE(Get<QCheckBox>("chkFastDCC")->isChecked()) << "unticked once a version disabled it";
  recorder->told.clear();
  Pick("cbPlatform", Win64);
  EXPECT_EQ(recorder->told, QStringList{"platform Win64 from Win32"});
}

TEST(OrvDelphiConfigNames, ReadFromTheSettingsFileOfEachGeneration) {
  QTemporaryDir dir;
  // The same file is overwritten for each row. The QFile is closed when the lambda returns, so the
  // content is on disk before the names are read.
  auto write = [&](const QByteArray& content) {
    QFile f(dir.filePath("p.dproj"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return f.fileName();
  };
  // Five groups, of which three name a configuration: 'Debug|AnyCPU' gives "Debug", the part
  // before the bar. The group comparing with an empty string and the one without a condition give
  // nothing.
  const QByteArray d2007 = OrvDelphiProjectFiles::Dproj(
      "  <PropertyGroup Condition=\" '$(Configuration)' == '' \"><X/></PropertyGroup>\n"
      "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' \"/>\n"
      "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Release|AnyCPU' \"/>\n"
      "  <PropertyGroup Condition=\" '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' \"/>\n"
      "  <PropertyGroup><Y/></PropertyGroup>\n");
  struct Row {
    const char* name;
    TCompilerVersion version;
    QByteArray content;
    QStringList names;
  } rows[] = {
      {"Delphi 2007 cuts names from conditions, duplicates kept", Delphi2007, d2007, {"Debug", "Release", "Debug"}},
      {"Delphi 2009 on takes build configurations but Base", Delphi11, OrvDelphiProjectFiles::Dproj(
                                                                           OrvDelphiProjectFiles::Configs()),
       {"Debug", "Release"}},
      {"Delphi 2009 on ignores conditions", Delphi2009, d2007, {}},
      {"Delphi 2006 takes none", Delphi2006, OrvDelphiProjectFiles::Dproj(OrvDelphiProjectFiles::Configs()), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(DelphiProjectConfigNames(row.version, write(row.content)), row.names);
  }
  // Delphi 2006 yields no names, yet the file is still parsed, so broken XML throws even for a
  // version that would return an empty list.
  try {
    DelphiProjectConfigNames(Delphi2006, write("<Project"));
    ADD_FAILURE() << "a broken file loads";
  } catch (const EOrvDelphiXmlError& e) {
    EXPECT_TRUE(e.Message().startsWith("Error loading project settings file : ")) << e.Message().toStdString();
  }
}

TEST_F(OrvProjectPage, ConfigNamesComeFromTheProjectAndABrokenOneIsShown) {
  Write("app.dpr", "program app;");
  // Adds a third configuration after the fixture's own, so that the stored "Staging" can be
  // matched against the last item of the list.
  const QString dproj = Write("app.dproj", Dproj(Configs() + "  <ItemGroup><BuildConfiguration Include=\"Staging\"/>"
                                                             "</ItemGroup>\n"));
  action.setProperty("ProjectFile", Path("app.dpr"));
  action.SetDelphiVersion(Delphi11);
  action.SetConfigName("Staging");
  Open();
  auto* config = Get<QComboBox>("cbConfig");
  QStringList items;
  for (int i = 0; i < config->count(); ++i) items << config->itemText(i);
  EXPECT_EQ(items, (QStringList{"Debug", "Release", "Staging"}));
  EXPECT_EQ(config->currentText(), "Staging");
  EXPECT_EQ(page->DetectedSettingsFile(), dproj);
  EXPECT_TRUE(Get<QToolButton>("btnFromProject")->isEnabled());
  recorder->told.clear();
  config->setCurrentIndex(0);
  // setText does not emit textEdited, which Qt keeps for real typing, so the signal is sent by
  // hand. The recorder then gets an empty name, not "Other".
  config->lineEdit()->setText("Other");
  emit config->lineEdit()->textEdited("Other");
  EXPECT_EQ(recorder->told, (QStringList{"config Debug", "config "})) << "a typed name selects no item";

  Write("app.dproj", "<Project");
  // Changing the version reads the names again and meets the file that was just broken. The
  // message shown is the list's own prefix followed by the text of the exception.
  Pick("cbVersion", Delphi12);
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_TRUE(ui.messages.last().startsWith(
      "Error loading project configuration list : Error loading project settings file : "))
      << ui.messages.last().toStdString();
  EXPECT_TRUE(page->isEnabled()) << "the page stays usable";
}

TEST_F(OrvProjectPage, TheOpenDialogKeepsItsFileTypeAndOffersTheProjectForASettingsFile) {
  const QByteArray res = CompiledRes("OTHER ICON \"two.ico\"\n");
  Write("app.dpr", "program app;");
  Write("app.res", res);
  Write("app.dproj", Dproj(Configs()));
  Write("lib.dproj", Dproj(Configs()));
  action.SetDelphiVersion(Delphi11);
  Open();
  struct Row {
    const char* name;
    const char* chosen;
    QList<bool> answers;
    const char* project;
    const char* asked;  // the start of the question or warning; empty: none
  } rows[] = {
      {"a .dproj with a .dpr beside it offers the .dpr", "app.dproj", {true}, "app.dpr",
       "You have selected a project configuration file (.dproj), which cannot be built. \r\n\r\nDo you want to "
       "automatically select "},
      {"declining keeps the .dproj", "app.dproj", {false}, "app.dproj", "You have selected a project configuration file ("},
      {"with nothing beside it the .dproj stays after the warning", "lib.dproj", {}, "lib.dproj",
       "You have selected a project configuration file, which cannot be built.\r\n\r\nNo matching package or project "
       "file (.dpr or .dpk) was found to automatically substitute."},
      {"a project is taken as it is", "app.dpr", {}, "app.dpr", ""},
  };
  // Each dialog below reports a switch to type 2. The page stores it, so a later dialog starts on
  // 2 and the registry holds 2 as well.
  ui.switchType = 2;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui.calls.clear();
    ui.choice = Path(row.chosen);
    ui.answers = row.answers;
    Get<QToolButton>("btnProject")->click();
    EXPECT_EQ(Get<QLineEdit>("edtProject")->text(), Path(row.project));
    EXPECT_EQ(Get<QLineEdit>("edtStartingDir")->text(), m_dir.path());
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls[0].title, "Select Project File");
    // The first call is the file dialog. A question or warning, if there is one, comes second,
    // with its text in the initial field.
    const QString asked = ui.calls.size() > 1 ? ui.calls[1].initial : QString();
    if (*row.asked)
      EXPECT_TRUE(asked.startsWith(row.asked)) << asked.toStdString();
    else
      EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
  }
  EXPECT_TRUE(ui.calls[0].filter.startsWith("Delphi Project Files (*.dpr)|*.dpr|"));
  EXPECT_EQ(ui.startType, 2) << "the type chosen last time";
  EXPECT_EQ(Filter(), 2);
  // The project's resources were copied to the .rsb the build reads; an existing one is kept.
  EXPECT_EQ(page->ResourceFile(), Path("app.rsb"));
  EXPECT_EQ(Read("app.rsb"), res);
  Write("app.res", "NEWER");
  // The choice is still app.dpr from the last row, so this loads the same project again with
  // app.rsb already present.
  Get<QToolButton>("btnProject")->click();
  EXPECT_EQ(Read("app.rsb"), res);
}

TEST_F(OrvProjectPage, TheFirstOpenDialogStartsOnProjectsAndPackages) {
  Open();
  // Even a cancelled dialog is enough for the page to create its registry key, and the starting
  // type is known because it is recorded before browsing.
  ui.accept = false;
  Get<QToolButton>("btnProject")->click();
  EXPECT_EQ(ui.startType, 4);
  TOrvRegistryStore store;
  EXPECT_EQ(store.KeyExists(TOrvRegistryStore::HKCU, TOrvRegistryStore::vw64, TDelphiProjectPage::FilterRegistryKey()),
            TOrvRegistryStore::rsOk)
      << "the key is created";
}

TEST_F(OrvProjectPage, EditingTheProjectPathReloadsItAfterAPause) {
  Write("pkg.dpk", "package pkg;");
  Write("pkg.dproj", Dproj(Configs()));
  action.SetDelphiVersion(Delphi11);
  action.setProperty("IconFile", "old.ico");
  Open();
  auto* project = Get<QLineEdit>("edtProject");
  project->setText(Path("pkg.dpk"));
  EXPECT_TRUE(Get<QCheckBox>("chkUpdatePackageSource")->isEnabled());
  // No events have run since the text was set, so a timer cannot have fired yet. The package box
  // above, in contrast, follows the text at once.
  EXPECT_TRUE(page->DetectedSettingsFile().isEmpty()) << "not before the pause";
  EXPECT_TRUE(WaitFor([&] { return !page->DetectedSettingsFile().isEmpty(); }));
  EXPECT_EQ(Get<QLineEdit>("edtIcon")->text(), "") << "a package has no icon";
  EXPECT_EQ(Get<QLineEdit>("edtStartingDir")->text(), m_dir.path());
  project->setText(Path("pkg.dpr"));
  EXPECT_FALSE(Get<QCheckBox>("chkUpdatePackageSource")->isEnabled());
}

TEST_F(OrvProjectPage, TheProjectsIconIsShownAndABrokenOneIsReported) {
  QImage picture(16, 16, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  // An ASSERT, because the preview checks below mean nothing if Qt cannot write the icon file.
  ASSERT_TRUE(picture.save(Path("good.ico"), "ICO"));
  Write("broken.ico", "not an icon");
  Write("app.dpr", "program app;");
  // The icon is there but under the name OTHER, so this program has resources and no main icon. In
  // main.res the same picture is named MAINICON.
  Write("app.res", CompiledRes("OTHER ICON \"two.ico\"\n"));
  Write("main.dpr", "program main;");
  Write("main.res", CompiledRes("MAINICON ICON \"two.ico\"\n"));
  Write("cut.dpr", "program cut;");
  // Ten bytes are cut off the end, so the icon data is incomplete and reading it has to fail.
  Write("cut.res", CompiledRes("MAINICON ICON \"two.ico\"\n").chopped(10));
  action.SetDelphiVersion(Delphi7);
  Open();
  auto* icon = Get<QLineEdit>("edtIcon");
  auto* preview = Get<QLabel>("imgIcon");
  struct Row {
    const char* name;
    const char* file;
    bool shown;
    const char* message;
  } rows[] = {
      {"a good icon is previewed", "good.ico", true, ""},
      {"a broken one is named and hidden", "broken.ico", false, "Warning: Unable to load icon (possibly corrupt) : "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui.messages.clear();
    ui.calls.clear();
    ui.choice = Path(row.file);
    Get<QToolButton>("btnIcon")->click();
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls[0].filter, "Icon Files (*.ico)|*.ico");
    // The path stays in the edit even when the icon cannot be loaded; only the preview is hidden.
    EXPECT_EQ(icon->text(), Path(row.file));
    EXPECT_EQ(preview->isVisibleTo(page), row.shown);
    EXPECT_EQ(ui.messages.isEmpty(), !*row.message);
    if (*row.message) { EXPECT_TRUE(ui.messages.value(0).startsWith(row.message)) << ui.messages.value(0).toStdString(); }
  }

  // A program's resources without a main icon clear the icon.
  ui.messages.clear();
  ui.choice = Path("app.dpr");
  Get<QToolButton>("btnProject")->click();
  EXPECT_EQ(icon->text(), "");
  EXPECT_FALSE(preview->isVisibleTo(page));
  EXPECT_TRUE(ui.messages.isEmpty());

  // A cut resource file is named; a main icon group is saved as "mainicon.ico" and shown.
  ui.choice = Path("cut.dpr");
  Get<QToolButton>("btnProject")->click();
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].startsWith("Unable to load MAINICON resource : ")) << ui.messages[0].toStdString();
  // The message names the .rsb copy, which is the file the page reads, and not the cut.res it was
  // copied from.
  EXPECT_TRUE(ui.messages[0].contains(Path("cut.rsb"))) << ui.messages[0].toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("mainicon.ico")));
  ui.messages.clear();
  ui.choice = Path("main.dpr");
  Get<QToolButton>("btnProject")->click();
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
  EXPECT_EQ(icon->text(), Path("mainicon.ico"));
  // Byte for byte the icon file the script was compiled from, so both the 16 and 32 pixel images
  // survive being taken out of the resource.
  EXPECT_EQ(Read("mainicon.ico"), OrvRes::IcoFile({16, 32}));
  EXPECT_TRUE(preview->isVisibleTo(page));
  // Removed so that the next load cannot find the icon that was just extracted. Since app.dpr has
  // no main icon, whatever mainicon.ico turns up below is the one copied in.
  QFile::remove(Path("mainicon.ico"));
  ui.choice = Path("app.dpr");

  // Loading a program takes "mainicon.ico" from its folder when there is one.
  QFile::copy(Path("broken.ico"), Path("mainicon.ico"));
  Get<QToolButton>("btnProject")->click();
  EXPECT_EQ(icon->text(), Path("mainicon.ico"));
  EXPECT_TRUE(ui.messages.value(0).startsWith("Unable to load icon (probably corrupt) : ")) << ui.messages.value(0).toStdString();
  // QFile::copy does not overwrite an existing file, so the broken icon has to go before the good
  // one can take its place.
  QFile::remove(Path("mainicon.ico"));
  QFile::copy(Path("good.ico"), Path("mainicon.ico"));
  Get<QToolButton>("btnProject")->click();
  EXPECT_TRUE(preview->isVisibleTo(page));
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(preview, &click);
  EXPECT_EQ(icon->text(), "") << "a double click clears the icon";
  EXPECT_FALSE(preview->isVisibleTo(page));

  ui.choice = Path("folder");
  Get<QToolButton>("btnStartingDir")->click();
  EXPECT_EQ(ui.calls.back().title, "Select Starting Directory");
  EXPECT_EQ(Get<QLineEdit>("edtStartingDir")->text(), Path("folder"));
}

TEST_F(OrvProjectPage, ProjectSettingsReachEveryPageAndTheManifestIsRegeneratedOnlyForAnExistingProject) {
  Write("old.dpr", "program old;");
  Write("old.dof", "[Directories]\r\nUsePackages=1\r\nPackages=Rtl;VCL\r\n");
  action.setProperty("ProjectFile", Path("old.dpr"));
  action.SetDelphiVersion(Delphi7);
  Open();
  ASSERT_TRUE(Get<QToolButton>("btnFromProject")->isEnabled());
  // Only the first load is refused. By the second the queue is empty and the answer is Yes.
  ui.answers = {false};
  Menu("actLoadSettings");
  EXPECT_FALSE(Get<QCheckBox>("chkUsePackages")->isChecked()) << "Cancel loads nothing";
  recorder->told.clear();
  Menu("actLoadSettings");
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
  // The recorder is handed the options read from the .dof, where "Rtl;VCL" has become lower case.
  // The page's own edit shows the same text.
  EXPECT_EQ(recorder->told, QStringList{"load old.dpr rtl;vcl"});
  EXPECT_TRUE(Get<QCheckBox>("chkUsePackages")->isChecked());
  EXPECT_EQ(Get<QLineEdit>("edtPackages")->text(), "rtl;vcl");
  EXPECT_TRUE(Get<QLineEdit>("edtPackages")->isEnabled());

  recorder->told.clear();
  Menu("actRegenerateManifest");
  EXPECT_EQ(recorder->told, QStringList{"manifest old.dpr"});
  QFile::remove(Path("old.dpr"));
  Menu("actRegenerateManifest");
  EXPECT_EQ(ui.messages.value(0), "The projects file does not exist. Unable to create manifest file. \r\n[" +
                                      Path("old.dpr") + "]");
}

TEST_F(OrvProjectPage, ABlankConfigCannotLoadSettings) {
  Write("app.dpr", "program app;");
  Write("app.dproj", Dproj(Configs()));
  action.setProperty("ProjectFile", Path("app.dpr"));
  action.SetDelphiVersion(Delphi11);
  Open();
  // Changes the text only, so the configuration counts as blank although the list still has items
  // to choose from.
  Get<QComboBox>("cbConfig")->setEditText("");
  Menu("actLoadSettings");
  EXPECT_EQ(ui.messages, QStringList{"Config is blank, unable to load settings!"});
}

TEST_F(OrvProjectPage, ASettingsFileThatDoesNotLoadIsShownAndNothingIsSent) {
  Write("app.dpr", "program app;");
  Write("app.dproj", "<Project");
  action.setProperty("ProjectFile", Path("app.dpr"));
  action.SetDelphiVersion(Delphi11);
  Open();
  // Opening the page passes over the broken file in silence; the error appears only once the user
  // asks for the settings.
  EXPECT_TRUE(ui.messages.isEmpty()) << "reading shows no error";
  recorder->told.clear();
  Menu("actLoadSettings");
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_TRUE(ui.messages[0].startsWith("Error loading settings file : ")) << ui.messages[0].toStdString();
  // The file is read before the pages are told, so a failure leaves them as they were.
  EXPECT_TRUE(recorder->told.isEmpty());
  EXPECT_TRUE(Get<QToolButton>("btnFromProject")->isEnabled()) << "the page stays usable";
}

TEST_F(OrvProjectPage, ValidationRefusesASettingsFileAndABadConfig) {
  struct Row {
    const char* name;
    const char* project;
    TCompilerVersion version;
    const char* config;
    QString message;  // empty: accepted
  } rows[] = {
      {"a .bdsproj in any case", "x.BdsProj", Delphi2006, "", "You need to supply the path to the .dpr file (not the .bdsproj)\r\n"},
      {"a blank config from Delphi 2007 on", "x.dpr", Delphi2007, "  ", "Project Config cannot be blank!\r\n"},
      {"the reserved variable", "x.dpr", Delphi13, " %CONFIG%_x ",
       "Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved variable name in the "
       "Delphi Action\r\n"},
      {"the variable's case matters", "x.dpr", Delphi13, "%config%", ""},
      {"a .dproj is accepted", "x.dproj", Delphi13, "Debug", ""},
      {"no config below Delphi 2007", "x.dpr", Delphi7, "", ""},
  };
  // Spaces do not save a blank name, and the reserved variable is found anywhere in the text, as
  // in " %CONFIG%_x ". Rows that expect a message break one rule each, because the text is
  // compared whole.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    action.SetDelphiVersion(row.version);
    action.setProperty("ProjectFile", row.project);
    action.SetConfigName(row.config);
    // Opened again for each row so that the page reads the values just set on the action.
    Open();
    QString message;
    EXPECT_EQ(page->ValidatePage(message), row.message.isEmpty());
    EXPECT_EQ(message, row.message);
  }
}

TEST_F(OrvProjectPage, WritingStoresWhatThePageShows) {
  action.SetDelphiVersion(Delphi10_4);
  action.SetPlatform(Win64);
  action.SetUpdateDofFile(true);
  // Version Info is not among the groups, so the stored wish to update the .dof shows as unticked
  // when the page opens.
  action.setProperty("UseProjectSettings", int(1u << usDirectories));
  action.GetOptions()->SetPackages("vclx");
  Open();
  EXPECT_FALSE(Get<QCheckBox>("chkUpdateDof")->isChecked()) << "only with Version Info";
  Get<QLineEdit>("edtExtra")->setText("-$O+");
  Click("chkUsePackages");
  // The name taken from the file is "vcl", which already occurs inside "vclx", so nothing is
  // added. "rtl" does not occur and is appended after a semicolon.
  ui.choice = Path("vcl.dcp");
  Get<QToolButton>("btnPackages")->click();
  EXPECT_EQ(Get<QLineEdit>("edtPackages")->text(), "vclx") << "a plain substring test";
  ui.choice = Path("rtl.dcp");
  Get<QToolButton>("btnPackages")->click();
  // Ticking Version Info also ticks Regenerate Resource and locks it, and makes the .dof box
  // available, which is why that box is clicked only afterwards.
  Click("chkVersionInfo");
  EXPECT_TRUE(Get<QCheckBox>("chkRegenerateResource")->isChecked());
  EXPECT_FALSE(Get<QCheckBox>("chkRegenerateResource")->isEnabled());
  EXPECT_TRUE(Get<QCheckBox>("chkUpdateDof")->isEnabled());
  Click("chkUpdateDof");
  Get<QComboBox>("cbConfig")->setEditText("%BUILD%");
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(action.GetDelphiVersion(), Delphi10_4);
  EXPECT_EQ(action.GetPlatform(), Win64);
  EXPECT_EQ(action.GetConfigName(), "%BUILD%") << "unexpanded";
  EXPECT_EQ(action.property("ExtraCommandline").toString(), "-$O+");
  EXPECT_TRUE(action.GetOptions()->GetUsePackages());
  EXPECT_EQ(action.GetOptions()->GetPackages(), "vclx;rtl");
  // The directories bit read at the start is kept and the version info bit joins it.
  EXPECT_EQ(action.property("UseProjectSettings").toInt(), int((1u << usDirectories) | (1u << usVersionInfo)));
  EXPECT_TRUE(action.GetUpdateDofFile());
  EXPECT_TRUE(action.property("RegenerateResource").toBool());
}

TEST_F(OrvProjectPage, AStoredCBuilderVersionShowsNoneAndIsKept) {
  action.SetDelphiVersion(BCB6);
  Open();
  EXPECT_EQ(Get<QComboBox>("cbVersion")->currentIndex(), -1);
  // With nothing selected there is no version to write, so applying must leave the stored one
  // alone and not replace it with a default.
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(action.GetDelphiVersion(), BCB6);
}

}  // namespace

#include "OrvProjectFrameTests.moc"
