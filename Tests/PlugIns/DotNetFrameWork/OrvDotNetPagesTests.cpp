/*
 * Drives the .NET pages without showing them: a test builds the version panel, the two MSBuild
 * pages or the name/value grid, works the controls by object name, and checks both what they show
 * and what they write back. Where framework versions matter they come from a TOrvDotNetFake tree
 * instead of the machine, so that fixture has to stand before the action and page that look at it.
 * Much of the work runs on signals: a changed check box, path or cell must update lists and
 * buttons at once, with no explicit reload. The last MSBuild test follows the same path through
 * the host's own property dialog.
 */
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildFrames.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetEditors.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

// C linkage keeps the name unmangled, so this declaration links to the package's registration
// function; the dialog test passes its address to the host.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using L = TMSBuildLocator;

// An action for an SDK tool whose minimum version the test chooses. Q_OBJECT in a source file
// needs the .moc include at the end of the file, or the meta-object would not link.
class TSdkToolAction : public TOrvDotNetAction {
  Q_OBJECT
public:
  explicit TSdkToolAction(QString minimum = QStringLiteral("v1.0")) : m_minimum(std::move(minimum)) {
    // Called from this body because virtual calls made while the base is being constructed would
    // not reach the overrides below. m_minimum is already set here, so GetMinimumSDKVersion can
    // answer.
    InitialiseSDKVersion();
  }
  // This answer makes the panel look for SDK folders and say SDK instead of Framework in its
  // texts.
  int GetDotNetToolType() override { return dtkSDK; }
  QString GetDotNetTool() override { return QStringLiteral("sn.exe"); }
  QString GetMinimumSDKVersion() override { return m_minimum; }

private:
  QString m_minimum;
};

// The texts in display order, so that one comparison covers content, order and duplicates.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// --- the version panel ----------------------------------------------------------------------

struct TVersionFixture {
  TOrvDotNetFake fake;
  // v4.0 is the newest framework, but v2.0 alone has an SDK folder, so framework and SDK tools get
  // different defaults from the same tree. v1.1 lies below the v1.2 minimum of TMSBuildAction and
  // must drop out of its list.
  TVersionFixture() {
    fake.AddVersion(QStringLiteral("v1.1"), {QStringLiteral("Framework")});
    fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework"), QStringLiteral("SDK")});
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  }
};

TEST(OrvDotNetToolFrame, FrameworkToolListsSupportedVersionsAndNamesTheDefault) {
  // The fixture comes first so that ORV_DOTNET_ROOT already names the fake tree when the action
  // and the page are built.
  TVersionFixture f;
  TMSBuildAction action;  // framework tool, v1.2 at least
  TDotNetToolBaseFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QLabel>(page, "lblSDKVersion")->text(), QStringLiteral("Framework Version"));
  auto* def = OrvFindControl<QRadioButton>(page, "rbDefault");
  // The fixture gives no default version, so the highest one in the tree is named.
  EXPECT_EQ(def->text(), QStringLiteral("Use default Framework version (v4.0)"));
  EXPECT_TRUE(def->isChecked());
  auto* list = OrvFindControl<QComboBox>(page, "cbSDKs");
  EXPECT_EQ(Items(list), (QStringList{"v2.0", "v4.0"}));  // v1.1 is below the minimum
  // The list preselects the default version even while rbDefault is the checked choice.
  EXPECT_EQ(list->currentText(), QStringLiteral("v4.0"));

  // Item 0 is v2.0. With rbUse checked, the write must store it as an override instead of leaving
  // the v4.0 default in force.
  list->setCurrentIndex(0);
  OrvFindControl<QRadioButton>(page, "rbUse")->setChecked(true);
  OrvFindControl<QCheckBox>(page, "chk64Bit")->setChecked(true);
  page.WriteActionData(&action);
  EXPECT_TRUE(action.OverrideSDKDefault());
  EXPECT_EQ(action.GetSDKVersion(), QStringLiteral("v2.0"));
  EXPECT_EQ(action.Architecture(), TOrvDotNetAction::dnaX64);
  page.ReadActionData(&action);  // a second read names the default once
  EXPECT_EQ(def->text(), QStringLiteral("Use default Framework version (v4.0)"));
}

TEST(OrvDotNetToolFrame, SDKToolSkipsVersionsWithoutSDKAndRefusesAnUnsupportedDefault) {
  TVersionFixture f;
  // The one SDK in the tree is v2.0, below this minimum of v3.0. The default is therefore named
  // but disabled, rbUse takes over the selection, and the list has nothing to offer.
  TSdkToolAction action(QStringLiteral("v3.0"));
  TDotNetToolGenericVersionFrame page;
  // The page name follows the kind of tool, which is known once an action has been read; until
  // then it speaks of the framework.
  EXPECT_EQ(page.PageName(), QStringLiteral("Framework Version"));
  page.ReadActionData(&action);
  EXPECT_EQ(page.PageName(), QStringLiteral("SDK Version"));
  auto* def = OrvFindControl<QRadioButton>(page, "rbDefault");
  EXPECT_EQ(def->text(), QStringLiteral("Use default SDK version (v2.0) (Not a supported version for this action)"));
  EXPECT_FALSE(def->isEnabled());
  EXPECT_TRUE(OrvFindControl<QRadioButton>(page, "rbUse")->isChecked());
  EXPECT_TRUE(Items(OrvFindControl<QComboBox>(page, "cbSDKs")).isEmpty());
  // isVisibleTo asks whether the label would show if the page did. isVisible would be false for
  // every control here, because the page itself is not shown.
  EXPECT_FALSE(OrvFindControl<QLabel>(page, "lblMain")->isVisibleTo(&page));
}

TEST(OrvDotNetToolFrame, NoSDKAtAll) {
  // The root folder exists but holds no version at all, so the caption gives the reason in place
  // of a version number.
  TOrvDotNetFake fake;
  TSdkToolAction action;
  TDotNetToolBaseFrame page;
  page.ReadActionData(&action);
  EXPECT_EQ(OrvFindControl<QRadioButton>(page, "rbDefault")->text(),
            QStringLiteral("Use default SDK version (No SDKs were found)"));
  // In a combo box -1 means that nothing is selected.
  EXPECT_EQ(OrvFindControl<QComboBox>(page, "cbSDKs")->currentIndex(), -1);
}

TEST(OrvDotNetToolFrame, GetFileStartsAtTheExpandedTextAndTakesTheChoice) {
  TOrvTestHost host;
  // The action is created through the host so that SRC, set on the host in the next line, can be
  // expanded for it.
  auto action = host.Create<TMSBuildAction>();
  host.SetVar(QStringLiteral("SRC"), QStringLiteral("/src"));
  QLineEdit edit;
  TOrvFakeUIServices ui;
  ui.Attach(&edit);
  edit.setText(QStringLiteral("%SRC%/a.txt"));
  ui.choice = QStringLiteral("/src/b.txt");
  EXPECT_TRUE(GetFile(action.get(), &edit, QStringLiteral("Text|*.txt")));
  ASSERT_EQ(ui.calls.size(), 1u);
  // The dialog starts at the expanded path, %SRC%/a.txt becoming /src/a.txt, while the edit still
  // holds the variable.
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/src/a.txt"));
  EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Text|*.txt"));
  // The chosen path is stored as it was picked; %SRC% is not put back in its place.
  EXPECT_EQ(edit.text(), QStringLiteral("/src/b.txt"));
  // A variable that cannot be expanded gives an empty starting point instead of the raw text, and
  // a cancelled dialog leaves the edit untouched.
  edit.setText(QStringLiteral("%UNDEFINED%"));
  ui.accept = false;
  EXPECT_FALSE(GetFile(action.get(), &edit, QString()));
  EXPECT_EQ(ui.calls[1].initial, QString());
  EXPECT_EQ(edit.text(), QStringLiteral("%UNDEFINED%"));
}

// --- "MS Build" and "Project Properties" ----------------------------------------------------

// Both pages in a tab widget, as the property dialog holds them.
struct TMSBuildPages {
  // Unset for the fixture's life, so that a value in the tester's environment cannot reach the
  // pages. It is declared before them because members are built in this order and destroyed in
  // reverse.
  TOrvScopedEnv loggers{"ORV_MSBUILD_LOGGERS", std::nullopt};
  TOrvDotNetFake fake;
  QTabWidget tabs;
  // Both pages are plain pointers because addTab makes them children of the tab widget, which
  // deletes them. Deleting them here as well would free them twice.
  TMSBuildProjectFrame* project = new TMSBuildProjectFrame;
  TMSBuildPropertyFrame* properties = new TMSBuildPropertyFrame;
  TMSBuildAction action;
  TMSBuildPages() {
    fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
    // The project imports common.targets by a relative name, so both files have to lie in the same
    // folder.
    fake.Tree().Add(QStringLiteral("p/app.proj"), kOrvSampleProject);
    fake.Tree().Add(QStringLiteral("p/common.targets"), kOrvSampleImport);
    fake.Tree().Add(QStringLiteral("p/all.sln"), "solution");
    tabs.addTab(project, project->PageName());
    tabs.addTab(properties, properties->PageName());
  }
  QString Path(const char* relative) { return fake.Tree().Path(QLatin1String(relative)); }
  // Reads in tab order, the project page before the properties page that shows the names found in
  // the project.
  void Read() {
    project->ReadActionData(&action);
    properties->ReadActionData(&action);
  }
};

TEST(OrvMSBuildPages, ReadAndWriteEverySetting) {
  TMSBuildPages p;
  // The variable is not expanded on the way through: the same text has to come back from the write
  // below.
  p.action.setProperty("BuildFile", QStringLiteral("%ROOT%/x.proj"));
  p.action.setProperty("MSBuildVersion", QVariant::fromValue(L::v14));
  p.action.setProperty("Targets", QStringLiteral("Build;Test"));
  p.action.setProperty("LogLevel", QVariant::fromValue(TMSBuildAction::llDetailed));
  p.action.setProperty("MaxCPUCount", 4);
  p.action.setProperty("Properties", QStringList{"A=1", "B=2"});
  p.Read();
  EXPECT_EQ(OrvFindControl<QComboBox>(*p.project, "cmbVersion")->currentText(), QStringLiteral("v14.0"));
  EXPECT_EQ(OrvFindControl<QComboBox>(*p.project, "cmbTargets")->currentText(), QStringLiteral("Build;Test"));
  EXPECT_EQ(OrvFindControl<QComboBox>(*p.project, "cmbLogLevel")->currentText(), QStringLiteral("Detailed"));
  EXPECT_EQ(OrvFindControl<QComboBox>(*p.project, "cmbMaxCPU")->currentText(), QStringLiteral("4"));
  // Three settings are changed and the others left alone, so the write is checked for edited and
  // for untouched values.
  OrvFindControl<QCheckBox>(*p.project, "chk64Bit")->setChecked(true);
  OrvFindControl<QCheckBox>(*p.project, "chkNoLogo")->setChecked(false);
  OrvFindControl<QComboBox>(*p.project, "cmbTargets")->setCurrentText(QStringLiteral("Rebuild"));
  // A fresh action, so that a value the pages fail to write shows up as its default instead of the
  // one set on p.action.
  TMSBuildAction written;
  p.project->WriteActionData(&written);
  p.properties->WriteActionData(&written);
  EXPECT_EQ(written.property("BuildFile").toString(), QStringLiteral("%ROOT%/x.proj"));
  EXPECT_EQ(written.MSBuildVersion(), L::v14);
  EXPECT_EQ(written.Architecture(), TOrvDotNetAction::dnaX64);
  EXPECT_EQ(written.property("Targets").toString(), QStringLiteral("Rebuild"));
  EXPECT_FALSE(written.property("NoLogo").toBool());
  EXPECT_EQ(written.property("MaxCPUCount").toInt(), 4);
  EXPECT_EQ(written.property("LogLevel").toInt(), int(TMSBuildAction::llDetailed));
  EXPECT_EQ(written.property("Properties").toStringList(), (QStringList{"A=1", "B=2"}));
}

TEST(OrvMSBuildPages, NodeOptionsOnlyFromV35) {
  TMSBuildPages p;
  // v3 is below v3.5, so the node options are disabled and the stored count of 4 is passed over:
  // the list stays at item 0.
  p.action.setProperty("MSBuildVersion", QVariant::fromValue(L::v3));
  p.action.setProperty("MaxCPUCount", 4);
  p.Read();
  auto* cpus = OrvFindControl<QComboBox>(*p.project, "cmbMaxCPU");
  EXPECT_FALSE(cpus->isEnabled());
  EXPECT_FALSE(OrvFindControl<QCheckBox>(*p.project, "chkDisableNodeReuse")->isEnabled());
  EXPECT_EQ(cpus->currentIndex(), 0);  // not read while disabled
  // Item 2 is v3.5, as the rows of the next test show. Selecting it must enable the options
  // through the signal, without another read.
  OrvFindControl<QComboBox>(*p.project, "cmbVersion")->setCurrentIndex(2);
  EXPECT_TRUE(cpus->isEnabled());
}

TEST(OrvMSBuildPages, NewerVersionsReadWithTheV4Framework) {
  struct Row {
    int index;
    const char* framework;
  };
  // From index 3 on, the versions tried share the v4.0 framework. An index of -1, a combo box
  // without a selection, gives an empty name.
  for (const Row& r : {Row{0, "v2.0"}, Row{2, "v3.5"}, Row{3, "v4.0"}, Row{5, "v4.0"}, Row{9, "v4.0"}, Row{-1, ""}})
    EXPECT_EQ(TMSBuildProjectFrame::ReaderFrameworkVersion(r.index), QLatin1String(r.framework)) << r.index;
}

TEST(OrvMSBuildPages, BrowseOffersProjectsAndSolutions) {
  TMSBuildPages p;
  TOrvFakeUIServices ui;
  ui.Attach(p.project);
  p.Read();
  ui.choice = p.Path("p/app.proj");
  p.project->BrowseProject();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].filter, TMSBuildProjectFrame::ProjectFilter());
  // The combined filter stands first. Its *.*proj pattern covers csproj, vbproj and the like
  // without naming them one by one.
  EXPECT_TRUE(ui.calls[0].filter.startsWith(QStringLiteral("MSBuild Files (*.*proj, *.sln)|*.*proj;*.sln|")));
  EXPECT_EQ(OrvFindControl<QLineEdit>(*p.project, "edtBuildFile")->text(), p.Path("p/app.proj"));
}

TEST(OrvMSBuildPages, TheProjectsTargetsAndPropertiesAreOffered) {
  TMSBuildPages p;
  p.action.setProperty("MSBuildVersion", QVariant::fromValue(L::v17));  // reads with v4.0's MSBuild
  // A property that already has a line in the grid is left out of the offered names, which is why
  // OutDir is missing from the list below.
  p.action.setProperty("Properties", QStringList{"OutDir=out"});
  p.action.setProperty("BuildFile", p.Path("p/app.proj"));
  p.Read();
  auto* targets = OrvFindControl<QComboBox>(*p.project, "cmbTargets");
  EXPECT_EQ(Items(targets), (QStringList{"Build", "Deploy"}));
  auto* defined = OrvFindControl<QListWidget>(*p.properties, "lstProjectProperties");
  EXPECT_EQ(Items(defined), QStringList{"Configuration"});  // OutDir is in the grid already
  // Shared comes from the imported file. Toggling the box has to refill the list at once, with the
  // project's own targets still first.
  OrvFindControl<QCheckBox>(*p.project, "chkShowAllTargets")->setChecked(true);
  EXPECT_EQ(Items(targets), (QStringList{"Build", "Deploy", "Shared"}));
  OrvFindControl<QCheckBox>(*p.properties, "chkShowAllProperties")->setChecked(true);
  EXPECT_TRUE(Items(defined).contains(QStringLiteral("SharedSetting")));
  EXPECT_FALSE(Items(defined).contains(QStringLiteral("OutDir")));

  // Picking moves the name from the list to a new grid row with an empty value, hence the line
  // Configuration= after OutDir=out.
  p.properties->PickProperty(QStringLiteral("Configuration"));
  EXPECT_FALSE(Items(defined).contains(QStringLiteral("Configuration")));
  TMSBuildAction written;
  p.properties->WriteActionData(&written);
  EXPECT_EQ(written.property("Properties").toStringList(), (QStringList{"OutDir=out", "Configuration="}));
  EXPECT_TRUE(written.property("DesignTimeShowAllProperties").toBool());

  // A solution, or a project that cannot be read, leaves the suggestions as they were.
  auto* edit = OrvFindControl<QLineEdit>(*p.project, "edtBuildFile");
  // Setting the text is enough to start a read, with no call to ReloadProject.
  edit->setText(p.Path("p/all.sln"));
  EXPECT_EQ(Items(targets), (QStringList{"Build", "Deploy", "Shared"}));
  // The XML breaks off inside a tag, so the reload reports false and must not clear the three
  // targets it had before.
  p.fake.Tree().Add(QStringLiteral("p/broken.proj"), "<Project><Target");
  edit->setText(p.Path("p/broken.proj"));
  EXPECT_FALSE(p.project->ReloadProject());
  EXPECT_EQ(Items(targets), (QStringList{"Build", "Deploy", "Shared"}));
}

TEST(OrvMSBuildPages, InTheHostsPropertyDialogTheProjectFeedsThePropertiesPage) {
  // Supplies the files and the action here; the dialog builds its own pages from the classes
  // registered with the host.
  TMSBuildPages p;
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  p.action.setProperty("BuildFile", p.Path("p/app.proj"));
  p.action.setProperty("MSBuildVersion", QVariant::fromValue(L::v4));
  TOrvPropertyDialog dialog(host.ActionService(), &p.action);
  ASSERT_EQ(dialog.Pages().size(), 2);
  EXPECT_EQ(dialog.Tabs()->tabText(0), QStringLiteral("MS Build"));
  EXPECT_EQ(dialog.Tabs()->tabText(1), QStringLiteral("Project Properties"));
  // OutDir is offered this time because the action has no properties of its own yet.
  auto* defined = OrvFindControl<QListWidget>(*dialog.Pages()[1], "lstProjectProperties");
  // Every page exists before the first reads the action, so the project's names are there at once.
  EXPECT_EQ(Items(defined), (QStringList{"Configuration", "OutDir"}));
  // Changing to the second tab must not fill the list again, or the names would appear twice.
  dialog.Tabs()->setCurrentIndex(1);
  EXPECT_EQ(Items(defined), (QStringList{"Configuration", "OutDir"}));
  OrvFindControl<QCheckBox>(*dialog.Pages()[0], "chkShowAllTargets")->setChecked(true);
  OrvFindControl<QComboBox>(*dialog.Pages()[0], "cmbTargets")->setCurrentText(QStringLiteral("Deploy"));
  // Apply writes both pages to the action, including the target typed on the page that is no
  // longer in front.
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(p.action.property("Targets").toString(), QStringLiteral("Deploy"));
  EXPECT_TRUE(p.action.property("DesignTimeShowAllTargets").toBool());
}

TEST(OrvNameValueGrid, AddAndDeleteRules) {
  TOrvNameValueGrid grid(QStringLiteral("Property"), QStringLiteral("Value"));
  QPushButton add, remove;
  grid.SetButtons(&add, &remove);
  EXPECT_EQ(grid.rowCount(), 1);  // one empty row, never none
  EXPECT_FALSE(add.isEnabled());
  EXPECT_FALSE(remove.isEnabled());
  // Editing the cell has to update the buttons by signal: a name in the current row enables both.
  grid.item(0, 0)->setText(QStringLiteral("A"));
  EXPECT_TRUE(add.isEnabled());
  EXPECT_TRUE(remove.isEnabled());
  grid.Add();
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_FALSE(add.isEnabled());  // until the new row has a name
  // Names are compared without regard to case, so a clashes with A in row 0 and the cell is
  // emptied.
  grid.item(1, 0)->setText(QStringLiteral("a"));  // names are unique
  EXPECT_EQ(grid.item(1, 0)->text(), QString());
  grid.item(1, 0)->setText(QStringLiteral("B"));
  grid.item(1, 1)->setText(QStringLiteral("2"));
  // A name without a value still counts and gives A= with nothing after the sign.
  EXPECT_EQ(grid.Lines(), (QStringList{"A=", "B=2"}));

  grid.setCurrentCell(1, 0);
  grid.Delete();  // the last row goes; the selection moves to the last row left
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 1);  // row 1 has a name: the value column
  grid.Delete();  // the only row is cleared, not removed
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.item(0, 0)->text(), QString());
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_FALSE(remove.isEnabled());
  EXPECT_TRUE(grid.Lines().isEmpty());

  // SetLines replaces what the grid held. A line with no name before the equals sign is dropped,
  // and the others keep their order.
  grid.SetLines({"X=1", "=dropped", "Y=2"});
  EXPECT_EQ(grid.Lines(), (QStringList{"X=1", "Y=2"}));
}

TEST(OrvCSharpProjectEditor, AsksForACSharpProject) {
  // The editor answers these questions without a host or an action.
  TOrvCSharpProjectEditor editor;
  EXPECT_EQ(editor.DefaultExt(), QStringLiteral("csproj"));
  EXPECT_EQ(editor.Filter(), QStringLiteral("C# Projects (*.csproj)|*.csproj"));
  EXPECT_EQ(editor.Title(), QStringLiteral("Select Project File"));
}

}  // namespace

#include "OrvDotNetPagesTests.moc"
