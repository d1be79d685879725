// The Resource Compiler page of Build Delphi, offscreen: its controls, enable
// rules, dialogs, and the manifest it takes out of .res files windres made.
#include "PlugIns/DelphiPackage/Pages/OrvDelphiResCompilerFrame.h"

#include "Core/Sdk/OrvOptions.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathEditor.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvResFixture.h"
#include "OrvTestHost.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiOptions.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Holds one page and one Build Delphi action. The tests load the page from the action, work the
// controls as a user would, and then look at the controls, the action, the files in the tree or
// the messages the fake collected.
class ResCompilerPage : public testing::Test {
protected:
  // The options class has to be registered and the service installed before DelphiOptions() can be
  // used. The compiler location set here is what the page later offers for a blank field.
  ResCompilerPage() {
    options.RegisterOptionsClass(&TOrvDelphiOptions::staticMetaObject, QStringLiteral("DELPHI"));
    SetDelphiOptionsService(&options);
    DelphiOptions()->SetResourceCompilerLocation(QStringLiteral("C:\\Tools\\rc.exe"));
    action = host.Create<TDelphiCompilerAction>();
    ui.Attach(&page);
  }
  // Both settings are global and would otherwise outlive this fixture: the driver can refer to
  // locals of a finished test, and the service is a member about to be destroyed.
  ~ResCompilerPage() override {
    OrvSetModalDriver({});
    SetDelphiOptionsService(nullptr);
  }
  template <class T>
  T* Control(const char* name) {
    return OrvFindControl<T>(page, name);
  }
  QComboBox* Compiler() { return Control<QComboBox>("cbCompiler"); }
  QLineEdit* Location() { return Control<QLineEdit>("edtLocation"); }
  QLineEdit* Parameters() { return Control<QLineEdit>("edtParameters"); }
  QLineEdit* Manifest() { return Control<QLineEdit>("edtManifest"); }
  QCheckBox* Include() { return Control<QCheckBox>("chkIncludeManifest"); }
  QLineEdit* Styles() { return Control<QLineEdit>("edtVCLStyles"); }
  QCheckBox* ProjectResources() { return Control<QCheckBox>("chkCompileProjectResources"); }
  // App.res in the tree, with or without manifest "1".
  void MakeRes(bool withManifest) {
    tree.Add("app.manifest", OrvRes::kManifest);
    tree.Add("data.bin", "data");
    // Resource type 24 is RT_MANIFEST, so the first script embeds the manifest under id 1. The
    // other makes a valid .res that holds only raw data, which separates "no manifest" from "no
    // file".
    ASSERT_TRUE(OrvRes::Compile(tree, withManifest ? "1 24 \"app.manifest\"\n" : "7 RCDATA \"data.bin\"\n", "App.res"));
  }

  TOrvTempTree tree;
  TOrvOptionsService options;
  TOrvTestHost host;
  std::unique_ptr<TDelphiCompilerAction> action;
  TOrvFakeUIServices ui;
  // Last in the list, so it is destroyed before the action, the fake services and the options
  // service it works with.
  TDelphiResourceCompilerFrame page;
};

TEST_F(ResCompilerPage, ReadsAndWritesEveryControl) {
  EXPECT_EQ(page.PageName(), "Resource Compiler");
  EXPECT_EQ(page.GetFrameSettingType(), 0u);
  QStringList items;
  for (int i = 0; i < Compiler()->count(); ++i) items << Compiler()->itemText(i);
  EXPECT_EQ(items, QStringList({"Embarcadero (BRCC32.EXE)", "Microsoft (RC.EXE)", "Other"}));
  EXPECT_EQ(Styles()->toolTip(), "Custom VCL Styles");
  QStringList headings;
  for (QGroupBox* box : page.findChildren<QGroupBox*>()) headings << box->title();
  EXPECT_EQ(headings, QStringList({"Resource compiler", "Manifest", "Custom VCL styles"}));

  // Each property gets a value that differs from a blank page, so a control that was not read
  // shows up below. Delphi 2009 is chosen because it allows project resources but not VCL styles,
  // whose text must still be read.
  action->setProperty("ResourceCompilerType", QVariant::fromValue(rcOther));
  action->setProperty("ResourceCompilerPath", "%TOOLS%\\windres.exe");
  action->setProperty("ResourceCompilerOptions", "-i %1% -o %2%");
  action->setProperty("IncludeManifest", true);
  action->setProperty("ManifestFile", "App.manifest");
  action->GetOptions()->SetCustomVCLStyles("a.vsf;b.vsf");
  action->setProperty("CompileProjectResources", true);
  action->setProperty("DelphiVersion", QVariant::fromValue(Delphi2009));
  page.ReadActionData(action.get());
  EXPECT_EQ(Compiler()->currentIndex(), 2);
  EXPECT_EQ(Location()->text(), "%TOOLS%\\windres.exe");  // reading fills nothing in
  EXPECT_EQ(Parameters()->text(), "-i %1% -o %2%");
  EXPECT_TRUE(Include()->isChecked());
  EXPECT_EQ(Manifest()->text(), "App.manifest");
  EXPECT_EQ(Styles()->text(), "a.vsf;b.vsf");
  EXPECT_TRUE(ProjectResources()->isChecked());
  EXPECT_TRUE(ProjectResources()->isEnabled());

  // Location and parameters are already filled, so the change of compiler must not put defaults
  // over them.
  Compiler()->setCurrentIndex(1);
  Parameters()->setText("/fo %2% %1%");
  Include()->setChecked(false);
  Styles()->setText("c.vsf");
  EXPECT_EQ(action->property("ResourceCompilerOptions").toString(), "-i %1% -o %2%");  // nothing before the write
  // Edits stay in the controls until this call copies them to the action.
  page.WriteActionData(action.get());
  EXPECT_EQ(action->property("ResourceCompilerType").toInt(), int(rcMicrosoft));
  EXPECT_EQ(action->property("ResourceCompilerOptions").toString(), "/fo %2% %1%");
  EXPECT_FALSE(action->property("IncludeManifest").toBool());
  EXPECT_EQ(action->GetOptions()->GetCustomVCLStyles(), "c.vsf");
}

TEST_F(ResCompilerPage, TheEmbarcaderoCompilerTakesNoLocationOrParameters) {
  // The untouched action selects entry 0, the Embarcadero compiler, so the disabled state comes
  // from reading alone, before any change of selection.
  page.ReadActionData(action.get());
  ASSERT_EQ(Compiler()->currentIndex(), 0);
  EXPECT_FALSE(Location()->isEnabled());
  EXPECT_FALSE(Control<QToolButton>("btnLocation")->isEnabled());
  EXPECT_FALSE(Parameters()->isEnabled());
  // The rule has to follow the selection both ways, hence the switch to Microsoft and back.
  Compiler()->setCurrentIndex(1);
  EXPECT_TRUE(Location()->isEnabled());
  EXPECT_TRUE(Parameters()->isEnabled());
  Compiler()->setCurrentIndex(0);
  EXPECT_FALSE(Location()->isEnabled());
}

TEST_F(ResCompilerPage, ChoosingOtherFillsOnlyWhatIsBlank) {
  page.ReadActionData(action.get());
  // Spaces alone count as blank, so the location from the Delphi options replaces them below.
  Location()->setText("  ");
  Compiler()->setCurrentIndex(2);
  EXPECT_EQ(Location()->text(), "C:\\Tools\\rc.exe");
  EXPECT_EQ(Parameters()->text(), "%1%");
  Location()->setText("D:\\rc.exe");
  Parameters()->setText("-x");
  // Once the fields hold text, another choice of compiler leaves both as they are.
  Compiler()->setCurrentIndex(1);
  EXPECT_EQ(Location()->text(), "D:\\rc.exe");
  EXPECT_EQ(Parameters()->text(), "-x");
}

// One row per compiler version: whether the styles field with its button, and the project
// resources box, should be enabled.
struct VersionCase {
  const char* name;
  TCompilerVersion version;
  bool styles;
  bool projectResources;
};

// Joins the page fixture with the parameter source, so that each row runs on a newly built page
// and action.
class ResCompilerPageVersions : public ResCompilerPage, public testing::WithParamInterface<VersionCase> {};

TEST_P(ResCompilerPageVersions, VersionSetsStylesAndProjectResources) {
  page.ReadActionData(action.get());
  page.DelphiVersionChange(GetParam().version, Win32, QString(), true);
  EXPECT_EQ(Styles()->isEnabled(), GetParam().styles);
  EXPECT_EQ(Control<QToolButton>("btnVCLStyles")->isEnabled(), GetParam().styles);
  EXPECT_EQ(ProjectResources()->isEnabled(), GetParam().projectResources);
}

// The rows lie on both sides of two thresholds. Project resources are off for Delphi 2007 and on
// from 2009; custom styles are off for XE and on from XE2. The name in each row becomes the suffix
// of its test.
INSTANTIATE_TEST_SUITE_P(Versions, ResCompilerPageVersions,
                         testing::Values(VersionCase{"Delphi2007", Delphi2007, false, false},
                                         VersionCase{"Delphi2009", Delphi2009, false, true},
                                         VersionCase{"DelphiXE", DelphiXE, false, true},
                                         VersionCase{"DelphiXE2", DelphiXE2, true, true},
                                         VersionCase{"Delphi13", Delphi13, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResCompilerPage, TheButtonsOpenTheirDialogs) {
  // The variable is known only to the host, so a picker that opens at /opt/tools/rc.exe shows that
  // the page expanded the location through its action.
  host.SetVar("TOOLS", "/opt/tools");
  page.ReadActionData(action.get());
  Compiler()->setCurrentIndex(2);
  Location()->setText("%TOOLS%/rc.exe");
  ui.choice = "/opt/tools/rc2.exe";
  Control<QToolButton>("btnLocation")->click();
  Manifest()->setText("/src/App.manifest");
  // Only the second picker is cancelled: the location takes the new path, while the manifest field
  // keeps what was typed.
  ui.accept = false;
  Control<QToolButton>("btnManifest")->click();
  ASSERT_EQ(ui.calls.size(), 2u);
  EXPECT_EQ(ui.calls[0].title, "Select resource compiler");
  EXPECT_EQ(ui.calls[0].filter, "Executable(*.exe)|*.exe");
  EXPECT_EQ(ui.calls[0].initial, "/opt/tools/rc.exe");  // expanded through the action
  EXPECT_EQ(Location()->text(), "/opt/tools/rc2.exe");
  EXPECT_EQ(ui.calls[1].title, "Select Manifest File");
  EXPECT_EQ(ui.calls[1].filter, "Manifest Files (*.xml)|*.xml|All Files (*.*)|*.*");
  EXPECT_EQ(ui.calls[1].initial, "/src/App.manifest");
  EXPECT_EQ(Manifest()->text(), "/src/App.manifest");

  QString caption, title, spec;
  // Starts as the other mode, so that poSelectFile at the end can only have come from the dialog.
  TOrvPathEditOptions mode = poSelectDir;
  // Copies what the path editor shows and then cancels it. The checks wait until after the click
  // because the editor is only within reach while it is open.
  OrvSetModalDriver([&](QDialog& dialog) {
    auto* editor = qobject_cast<TOrvPathEdit*>(&dialog);
    if (!editor) return int(QDialog::Rejected);
    caption = editor->windowTitle();
    title = editor->findChild<QGroupBox*>()->title();
    spec = editor->FileSpec();
    mode = editor->Options();
    return int(QDialog::Rejected);
  });
  Control<QToolButton>("btnVCLStyles")->click();
  EXPECT_EQ(caption, "Custom VCL Styles");
  EXPECT_EQ(title, "Custom VCL Styles");
  EXPECT_EQ(spec, "*.vsf");
  EXPECT_EQ(mode, poSelectFile);
}

TEST_F(ResCompilerPage, LoadingSettingsTakesAManifestBesideTheProject) {
  // The name is the project's base name followed by Manifest.xml, so App.dpr leads to
  // AppManifest.xml in the same folder.
  tree.Add("AppManifest.xml", "<assembly/>");
  page.ReadActionData(action.get());
  CompilerOptions loaded;
  loaded.SetCustomVCLStyles("Loaded.vsf");
  page.LoadSettingsFromProject(tree.Path("App.dpr"), loaded);
  EXPECT_EQ(Manifest()->text(), tree.Path("AppManifest.xml"));
  EXPECT_TRUE(Include()->isChecked());
  EXPECT_EQ(Styles()->text(), "Loaded.vsf");
  // A manifest found beside the project is used as it stands and is not written again.
  EXPECT_EQ(tree.Read("AppManifest.xml"), "<assembly/>");
}

TEST_F(ResCompilerPage, LoadingSettingsExtractsTheManifestFromTheRes) {
  MakeRes(true);
  page.ReadActionData(action.get());
  CompilerOptions loaded;
  // No manifest file lies beside the project here, so the page turns to App.res, writes what it
  // finds there to AppManifest.xml and then selects that file.
  page.LoadSettingsFromProject(tree.Path("App.dpr"), loaded);
  EXPECT_EQ(Manifest()->text(), tree.Path("AppManifest.xml"));
  EXPECT_TRUE(Include()->isChecked());
  EXPECT_EQ(tree.Read("AppManifest.xml"), kBom + OrvRes::kManifest);
}

TEST_F(ResCompilerPage, LoadingSettingsWithoutManifestOrResLeavesTheManifestAlone) {
  MakeRes(false);
  page.ReadActionData(action.get());
  CompilerOptions loaded;
  loaded.SetCustomVCLStyles("s.vsf");
  page.LoadSettingsFromProject(tree.Path("App.dpr"), loaded);
  EXPECT_EQ(Manifest()->text(), "");
  // Finding no manifest is not an error: no file is made, the box stays clear, and the styles are
  // still loaded.
  EXPECT_FALSE(Include()->isChecked());
  EXPECT_FALSE(tree.Exists("AppManifest.xml"));
  EXPECT_EQ(Styles()->text(), "s.vsf");

  // A manifest already chosen is kept whatever lies beside the project.
  Manifest()->setText("Mine.xml");
  tree.Add("AppManifest.xml", "<assembly/>");
  // This time a manifest does lie beside the project, but the field is no longer blank, so the
  // search result must not replace it.
  page.LoadSettingsFromProject(tree.Path("App.dpr"), loaded);
  EXPECT_EQ(Manifest()->text(), "Mine.xml");
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ResCompilerPage, AManifestThatCannotBeSavedEndsTheLoadSilently) {
  MakeRes(true);
  tree.Add("AppManifest.xml/");  // a folder where the file would go
  page.ReadActionData(action.get());
  // The old text reveals how far the load gets. The manifest is handled before the styles, so a
  // failed save leaves old.vsf in place and new.vsf unread.
  Styles()->setText("old.vsf");
  CompilerOptions loaded;
  loaded.SetCustomVCLStyles("new.vsf");
  page.LoadSettingsFromProject(tree.Path("App.dpr"), loaded);
  EXPECT_EQ(Manifest()->text(), "");
  EXPECT_EQ(Styles()->text(), "old.vsf");
  EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ResCompilerPage, RegeneratingKeepsTheOldManifestAsBak) {
  MakeRes(true);
  tree.Add("AppManifest.xml", "<old/>");
  // An earlier backup is already there and must be overwritten: <older/> is lost and <old/> takes
  // its place.
  tree.Add("AppManifest.xml.bak", "<older/>");
  page.ReadActionData(action.get());
  // With the manifest field blank, the target is the default name beside the project.
  page.RegenerateManifestFile(tree.Path("App.dpr"));
  EXPECT_EQ(tree.Read("AppManifest.xml.bak"), "<old/>");
  EXPECT_EQ(tree.Read("AppManifest.xml"), kBom + OrvRes::kManifest);
  EXPECT_EQ(Manifest()->text(), tree.Path("AppManifest.xml"));
  EXPECT_TRUE(Include()->isChecked());
  EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('\n').toStdString();
}

TEST_F(ResCompilerPage, RegeneratingFromAResWithoutManifestLeavesOnlyTheBak) {
  MakeRes(false);
  tree.Add("Custom.xml", "<old/>");
  page.ReadActionData(action.get());
  // A path in the field takes precedence over the default name, so Custom.xml is the file that is
  // moved aside.
  Manifest()->setText(tree.Path("Custom.xml"));
  page.RegenerateManifestFile(tree.Path("App.dpr"));
  // The old file becomes the .bak before the .res is searched, and it is not moved back when the
  // search merely finds no manifest. A .res that cannot be read is treated differently, as the
  // last test shows.
  EXPECT_FALSE(tree.Exists("Custom.xml"));
  EXPECT_EQ(tree.Read("Custom.xml.bak"), "<old/>");
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0], "The projects res file does not contain any manifest information. Unable to create "
                            "manifest file. \r\n[" +
                                tree.Path("App.res") + "]");
}

TEST_F(ResCompilerPage, RegeneratingWithoutAResSaysSo) {
  page.ReadActionData(action.get());
  page.RegenerateManifestFile(tree.Path("App.dpr"));
  // A missing .res has its own wording, apart from that for a .res without a manifest, and both
  // name the path that was tried.
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0],
            "The projects res file does not exist. Unable to create manifest file. \r\n[" + tree.Path("App.res") + "]");
  // The field is filled only after a manifest has been written, so it stays blank here.
  EXPECT_EQ(Manifest()->text(), "");
}

TEST_F(ResCompilerPage, ARegenerationThatFailsPutsTheOldManifestBack) {
  // A forged .res: the manifest cannot be read out of it.
  tree.Add("App.res", QByteArray(40, '\x7F'));
  tree.Add("AppManifest.xml", "<old/>");
  page.ReadActionData(action.get());
  page.RegenerateManifestFile(tree.Path("App.dpr"));
  // A read error after the old file was moved aside undoes the move, so the manifest is back under
  // its own name with its old content.
  EXPECT_EQ(tree.Read("AppManifest.xml"), "<old/>");
  ASSERT_EQ(ui.messages.size(), 1);
  // The wording of the error is left open; it only has to name the .res that could not be read.
  EXPECT_TRUE(ui.messages[0].contains(tree.Path("App.res"))) << ui.messages[0].toStdString();
}

}  // namespace
