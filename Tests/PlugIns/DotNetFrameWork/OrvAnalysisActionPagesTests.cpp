#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvFakeUIServices.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorExcludeFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDemeanorPEFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvDotfuscatorFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvFxCopFrames.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvNDocFrames.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvObfuscatorActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleBuildAssemblerFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderOptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformArgumentsFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeFrame.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvXenoCodeOptFrame.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;

template <class T>
T* Child(QWidget& page, const char* name) {
  T* w = page.findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The project's file sets as the designer lists them.
class TFileSetNames : public IOrvFileSetDesignServices {
public:
  QStringList FileSetNames() const override { return {QStringLiteral("Binaries"), QStringLiteral("Libraries")}; }
};

struct PageCase {
  const char* name;
  const QMetaObject* action;
  const QMetaObject* page;
  const char* pageName;
  QVariantMap settings;  // read into the page and written back into a fresh action
};

const PageCase kPageCases[] = {
    {"dotfuscator",
     &TOrvDotfuscatorAction::staticMetaObject,
     &TDotfuscatorFrame::staticMetaObject,
     "Settings",
     {{"ConfigurationFile", "c.xml"},
      {"Verbosity", QVariant::fromValue(TOrvDotfuscatorAction::dvVerbose)},
      {"Properties", QStringList{"a=1", "b=two words"}},
      {"InvestigateOnly", true},
      {"ShowDotfuscatorWindow", true}}},
    {"build_assembler",
     &TOrvSandCastleBuildAssemblerAction::staticMetaObject,
     &TSandCastleBuildAssemblerFrame::staticMetaObject,
     "BuildAssembler Options",
     {{"ManifestFile", "m.xml"}, {"ConfigFile", "s.config"}}},
    {"xsl_transform",
     &TOrvSandCastleXslTransformAction::staticMetaObject,
     &TSandCastleXslTransformFrame::staticMetaObject,
     "XslTransform Options",
     {{"InputFile", "i.xml"}, {"OutputFile", "o.xml"}, {"TransformFiles", QStringList{"a.xsl", "b.xsl"}}}},
    {"xsl_arguments",
     &TOrvSandCastleXslTransformAction::staticMetaObject,
     &TSandCastleXslTransformArgumentsFrame::staticMetaObject,
     "Arguments",
     {{"Arguments", QStringList{"k=v", "x=y z"}}}},
    {"mref_input",
     &TOrvSandCastleMRefBuilderAction::staticMetaObject,
     &TSandCastleMRefBuilderFrame::staticMetaObject,
     "Input && Output",
     {{"UseInputFileSet", true},
      {"InputFileSetName", "Libraries"},
      {"Assemblies", QStringList{"a.dll"}},
      {"OutputFile", "r.xml"}}},
    {"mref_options",
     &TOrvSandCastleMRefBuilderAction::staticMetaObject,
     &TSandCastleMRefBuilderOptionsFrame::staticMetaObject,
     "Options",
     {{"UseDependencyFileSet", false},
      {"DependencyAssemblies", QStringList{"d.dll", "e.dll"}},
      {"IncludeInternal", true},
      {"IncludeNamespace", false}}},
    {"xenocode_settings",
     &TOrvXenoCodeAction::staticMetaObject,
     &TXenoCodeFrame::staticMetaObject,
     "Settings",
     {{"XenoCodeVersion", QVariant::fromValue(TOrvDotNetEnums::XenoCode2006)},
      {"ConfigFile", "a.postbuild"},
      {"OutputFolder", "out"},
      {"MapFile", "a.xcmap"},
      {"MSIPath", "s.msi"},
      {"PathPrefix", "C:\\src"},
      {"PathReplacement", "D:\\x"}}},
    {"xenocode_options",
     &TOrvXenoCodeAction::staticMetaObject,
     &TXenoCodeOptFrame::staticMetaObject,
     "",
     {{"Preset", QVariant::fromValue(TOrvXenoCodeAction::xcpNull)},
      {"PassPhrase", "p w"},
      {"EncryptStrings", true},
      {"SuppressMarker", true},
      {"Watermarks", QStringList{"one", "two"}}}},
    {"fxcop_targets",
     &TOrvFxCopAction::staticMetaObject,
     &TFrameFxCopTargets::staticMetaObject,
     "Targets",
     {{"ProjectFile", "p.FxCop"}, {"Targets", "a.dll,\"b c.dll\""}}},
    {"fxcop_rules",
     &TOrvFxCopAction::staticMetaObject,
     &TFrameFxCopRules::staticMetaObject,
     "Rules",
     {{"Rules", "r.dll,$(FxCopDir)\\Rules"}, {"ExludeRules", "CA1000,CA2000"}}},
    {"fxcop_options",
     &TOrvFxCopAction::staticMetaObject,
     &TFrameFxCopOptions::staticMetaObject,
     "Options",
     {{"OutputFilename", "o.xml"},
      {"PlatformFolder", "/fw"},
      {"TransformationXSL", "t.xsl"},
      {"OutXSL", "o.xsl"},
      {"CaptureOutput", false},
      {"SummaryReport", true},
      {"UpdateProjectFile", true},
      {"VerboseReport", true},
      {"ApplyXSLToReport", true},
      {"IgnoreGenerated", true},
      {"Culture", "zh-CHS"}}},
    {"fxcop_types",
     &TOrvFxCopAction::staticMetaObject,
     &TFrameFxCopTypesAndMembers::staticMetaObject,
     "Types and Members",
     {{"AnalyzeTypes", "A.B,C.D"}}},
    {"fxcop_additional",
     &TOrvFxCopAction::staticMetaObject,
     &TFrameFxCopAdditional::staticMetaObject,
     "Directories and Imports",
     {{"Directories", "/lib,\"/my libs\""}, {"SearchGac", true}, {"ImportReports", "old.xml"}}},
    {"demeanor_settings",
     &TOrvDemeanorAction::staticMetaObject,
     &TDemeanorPEFrame::staticMetaObject,
     "Settings",
     {{"AssemblyName", "/b/app.exe"},
      {"OutputFolder", "/o"},
      {"ReportFile", "/o/r.xml"},
      {"ObfuscateAll", true},
      {"CompilerControlled", true},
      {"InSitu", true},
      {"ForceParameters", true},
      {"Verbose", true},
      {"Naming", QVariant::fromValue(TOrvDemeanorAction::dnoUnicode)},
      {"ObfuscateCategories", QVariant::fromValue(TOrvDemeanorAction::TDemeanorCategories(0x5A))}}},
    {"demeanor_exclude",
     &TOrvDemeanorAction::staticMetaObject,
     &TDemeanorExcludeFrame::staticMetaObject,
     "Excluded Types and Members",
     {{"Exclude", QStringList{"A.B", "C"}}, {"RegularExpressions", QStringList{"^X"}}}},
    {"ndoc_main",
     &TOrvNDocAction::staticMetaObject,
     &TNDOCFrame::staticMetaObject,
     "NDoc Options",
     {{"NDocMode", QVariant::fromValue(TOrvNDocAction::ndocFindAssemblies)},
      {"ProjectFile", "p.ndoc"},
      {"Assemblies", QStringList{"a.dll=a.xml", "b.dll="}},
      {"FindDirectory", "/bin"},
      {"MaximumDepth", "2"},
      {"Verbose", true},
      {"NamespaceSummFile", "ns.txt"},
      {"NDocVersion", QVariant::fromValue(TOrvDotNetEnums::NDoc13)}}},
    {"ndoc_documenter",
     &TOrvNDocAction::staticMetaObject,
     &TNDocDocumenterFrame::staticMetaObject,
     "Documenter",
     {{"Documenter", QVariant::fromValue(TOrvNDocAction::docMSDN)}}},
};

class OrvAnalysisActionPage : public ::testing::TestWithParam<PageCase> {};

TEST_P(OrvAnalysisActionPage, ReadsAndWritesEverySetting) {
  const PageCase& c = GetParam();
  TOrvFakeUIServices ui;
  TFileSetNames sets;
  ui.Services().Register<IOrvFileSetDesignServices>(&sets);
  std::unique_ptr<TOrvAction> source(qobject_cast<TOrvAction*>(c.action->newInstance()));
  std::unique_ptr<TOrvAction> target(qobject_cast<TOrvAction*>(c.action->newInstance()));
  std::unique_ptr<QWidget> page(qobject_cast<QWidget*>(c.page->newInstance()));
  ASSERT_TRUE(source && target && page);
  ui.Attach(page.get());
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    ASSERT_TRUE(source->setProperty(it.key().toLatin1(), *it));
  auto* bound = qobject_cast<IPropertyPage*>(page.get());
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->PageName(), QLatin1String(c.pageName));
  bound->ReadActionData(source.get());
  bound->WriteActionData(target.get());
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) {
    const QVariant got = target->property(it.key().toLatin1());
    EXPECT_EQ(got.typeId() == QMetaType::QStringList ? got : QVariant(got.toString()),
              it->typeId() == QMetaType::QStringList ? *it : QVariant(it->toString()))
        << it.key().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvAnalysisActionPage, ::testing::ValuesIn(kPageCases));

TEST(OrvSandCastlePages, TheFileSetListFollowsTheProjectAndTheRadiosEnableTheirControls) {
  TOrvFakeUIServices ui;
  TFileSetNames sets;
  ui.Services().Register<IOrvFileSetDesignServices>(&sets);
  TSandCastleMRefBuilderFrame page;
  ui.Attach(&page);
  EXPECT_TRUE(page.SpecifyButton()->isChecked());
  EXPECT_FALSE(page.FileSetCombo()->isEnabled());
  TOrvSandCastleMRefBuilderAction action;
  action.setProperty("InputFileSetName", QStringLiteral("Gone"));
  page.ReadActionData(&action);
  EXPECT_EQ(page.FileSetCombo()->count(), 2);
  EXPECT_EQ(page.FileSetCombo()->currentIndex(), -1);
  page.FileSetButton()->setChecked(true);
  EXPECT_TRUE(page.FileSetCombo()->isEnabled());
  EXPECT_FALSE(page.Assemblies()->isEnabled());
}

TEST(OrvSandCastlePages, TheSecondButtonMovesTheEditsTextIntoTheListAndBrowsingStartsExpanded) {
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Src"), QStringLiteral("/src"));
  TSandCastleXslTransformFrame page;
  ui.Attach(&page);
  auto action = host.Create<TOrvSandCastleXslTransformAction>();
  action->setProperty("InputFile", QStringLiteral("$(Src)/in.xml"));
  page.ReadActionData(action.get());
  auto* edit = Child<QLineEdit>(page, "edtTransformFiles");
  edit->setText(QStringLiteral("new.xsl"));
  Child<QToolButton>(page, "btnAddTransformFiles")->click();
  EXPECT_TRUE(edit->text().isEmpty());
  Child<QToolButton>(page, "btnAddTransformFiles")->click();  // an empty text adds nothing
  EXPECT_EQ(Child<QListWidget>(page, "lstTransformFiles")->count(), 1);
  ui.choice = QStringLiteral("/chosen.xml");
  Child<QToolButton>(page, "btnInputFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/src/in.xml"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("Xml Files (*.xml)|*.xml|All Files (*.*)|*.*"));
  EXPECT_EQ(Child<QLineEdit>(page, "edtInputFile")->text(), QStringLiteral("/chosen.xml"));
}

TEST(OrvDotfuscatorPage, TheGridAddsOnlyAfterANamedRow) {
  TDotfuscatorFrame page;
  TOrvDotfuscatorAction action;
  page.ReadActionData(&action);
  auto* grid = Child<TOrvNameValueGrid>(page, "grdValues");
  EXPECT_FALSE(grid->CanAdd());
  grid->SetLines({QStringLiteral("a=1")});
  EXPECT_TRUE(grid->CanAdd());
  grid->Add();
  EXPECT_FALSE(grid->CanAdd());
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Properties").toStringList(), QStringList{"a=1"});
}

TEST(OrvXenoCodePages, TheConfigurationLabelAndFiltersFollowTheGeneration) {
  TOrvFakeUIServices ui;
  TXenoCodeFrame page;
  ui.Attach(&page);
  TOrvXenoCodeAction action;
  action.setProperty("XenoCodeVersion", QVariant::fromValue(TOrvDotNetEnums::XenoCode2007));
  action.setProperty("ConfigFile", QStringLiteral("/p/app.postbuild"));
  page.ReadActionData(&action);
  EXPECT_EQ(page.ConfigLabel()->text(), QStringLiteral("Project File:"));
  page.VersionButton(1)->click();
  EXPECT_EQ(page.ConfigLabel()->text(), QStringLiteral("Configuration File:"));
  ui.accept = false;
  page.BrowseConfig();
  page.BrowseMap();
  page.BrowseOutput();
  ASSERT_EQ(ui.calls.size(), 3u);
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("XenoCode Configurations (*.xcproj)|*.xcproj|All files|*.*"));
  EXPECT_EQ(ui.calls[1].initial, QStringLiteral("/p/app.map"));
  EXPECT_EQ(ui.calls[2].title, QStringLiteral("Select Assembly Output Folder"));
  EXPECT_EQ(ui.calls[2].initial, QStringLiteral("/p/"));
}

TEST(OrvXenoCodePages, AtMostThreeWatermarksEachOnce) {
  QStringList answers = {"one", "one", "two", "three"};
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TXenoCodeOptFrame page;
  TOrvXenoCodeAction action;
  page.ReadActionData(&action);
  for (int i = 0; i < 4; ++i) page.AddWatermark();
  OrvSetModalDriver({});
  EXPECT_EQ(page.Watermarks()->count(), 3);
  EXPECT_FALSE(page.AddButton()->isEnabled());
  page.Watermarks()->clearSelection();
  page.Watermarks()->item(0)->setSelected(true);
  page.DeleteWatermarks();
  ASSERT_EQ(page.Watermarks()->count(), 2);
  EXPECT_TRUE(page.AddButton()->isEnabled());
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Watermarks").toStringList(), (QStringList{"two", "three"}));
}

TEST(OrvFxCopPages, ListsAddEachItemOnceEditInPlaceAndOfferTheDefaultRulesFolder) {
  QStringList answers = {"c.dll"};
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TFrameFxCopRules page;
  TOrvFxCopAction action;
  action.setProperty("Rules", QStringLiteral("a.dll,b.dll"));
  action.setProperty("ExludeRules", QStringLiteral("CA1000"));
  page.ReadActionData(&action);
  TFxCopList* rules = page.Rules();
  EXPECT_FALSE(rules->AddItem(QStringLiteral("a.dll")));
  rules->List()->setCurrentRow(1);
  rules->EditSelected();
  OrvSetModalDriver({});
  QMenu* menu = rules->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  QStringList entries;
  for (QAction* a : menu->actions()) entries << a->text();
  EXPECT_EQ(entries, (QStringList{"Files...", "Folder...", "Other...", "", "Default Rules Folder"}));
  menu->actions().last()->trigger();
  EXPECT_EQ(rules->List()->currentItem()->text(), QStringLiteral("$(FxCopDir)\\Rules"));
  page.findChild<QPlainTextEdit*>(QStringLiteral("memExludeRules"))
      ->setPlainText(QStringLiteral("CA1000\n\nCA 2000\n"));
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Rules").toString(), QStringLiteral("a.dll,c.dll,$(FxCopDir)\\Rules"));
  EXPECT_EQ(action.property("ExludeRules").toString(), QStringLiteral("CA1000,\"CA 2000\""));
}

TEST(OrvFxCopPages, TheProjectFileDialogStartsAtTheExpandedTextWithItsExtension) {
  TOrvFakeUIServices ui;
  TOrvTestHost host;
  host.SetVar(QStringLiteral("Dir"), QStringLiteral("/work"));
  TFrameFxCopTargets page;
  ui.Attach(&page);
  auto action = host.Create<TOrvFxCopAction>();
  action->setProperty("ProjectFile", QStringLiteral("$(Dir)/a.FxCop"));
  page.ReadActionData(action.get());
  ui.accept = false;
  Child<QToolButton>(page, "btnProjectFile")->click();
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_EQ(ui.calls[0].initial, QStringLiteral("/work/a.FxCop"));
  EXPECT_EQ(ui.calls[0].defaultExt, QStringLiteral("FxCop"));
  EXPECT_EQ(ui.calls[0].filter, QStringLiteral("FxCop Projects (*.FxCop)|*.FxCop|All files (*.*)|*.*"));
}

TEST(OrvFxCopPages, TheCultureListHoldsTheEmptyEntryAndSixtyEightCodes) {
  const QStringList cultures = TFrameFxCopOptions::Cultures();
  EXPECT_EQ(cultures.size(), 69);
  EXPECT_EQ(cultures.first(), QString());
  EXPECT_EQ(cultures.last(), QStringLiteral("zh-CHT"));
}

TEST(OrvDemeanorPages, AnAssemblyFillsTheEmptyOutputAndReport) {
  TDemeanorPEFrame page;
  TOrvDemeanorAction action;
  page.ReadActionData(&action);
  page.AssemblyEdit()->setText(QStringLiteral("/src/bin/My.App.exe"));
  EXPECT_EQ(page.OutputEdit()->text(), QStringLiteral("/src/bin/Demeanor"));
  EXPECT_EQ(page.ReportEdit()->text(), QStringLiteral("/src/bin/Demeanor/My.AppReport.xml"));
  page.AssemblyEdit()->setText(QStringLiteral("/other/x.dll"));  // set texts stay
  EXPECT_EQ(page.OutputEdit()->text(), QStringLiteral("/src/bin/Demeanor"));
  EXPECT_EQ(page.Elements()->count(), 8);
}

TEST(OrvDemeanorPages, AnEntryThatAnotherBeginsWithIsRefused) {
  QStringList answers = {"foo", "Regex.*"};
  OrvSetModalDriver([&answers](QDialog& dialog) {
    auto* input = qobject_cast<QInputDialog*>(&dialog);
    if (!input || answers.isEmpty()) return int(QDialog::Rejected);
    input->setTextValue(answers.takeFirst());
    return int(QDialog::Accepted);
  });
  TOrvFakeUIServices ui;
  TDemeanorExcludeFrame page;
  ui.Attach(&page);
  TOrvDemeanorAction action;
  action.setProperty("Exclude", QStringList{QStringLiteral("FooBar")});
  page.ReadActionData(&action);
  page.AddEntry(false);
  page.AddEntry(true);
  OrvSetModalDriver({});
  EXPECT_EQ(ui.messages, QStringList{"\"foo\" is already in list"});
  page.WriteActionData(&action);
  EXPECT_EQ(action.property("Exclude").toStringList(), QStringList{"FooBar"});
  EXPECT_EQ(action.property("RegularExpressions").toStringList(), QStringList{"Regex.*"});
}

TEST(OrvNDocPages, AssembliesShowTheirDocumentationFileAndTheDialogNeedsAnAssembly) {
  EXPECT_EQ(TNDOCFrame::DisplayText(QStringLiteral("a.dll=")), QStringLiteral("a.dll"));
  EXPECT_EQ(TNDOCFrame::DisplayText(QStringLiteral("C:\\b\\a.dll=C:\\d\\a.xml")),
            QStringLiteral("C:\\b\\a.dll (a.xml)"));
  TNDocEditAssemblyForm form(nullptr, nullptr);
  EXPECT_FALSE(form.OkButton()->isEnabled());
  form.AssemblyEdit()->setText(QStringLiteral("x.dll"));
  EXPECT_TRUE(form.OkButton()->isEnabled());
  EXPECT_EQ(form.GetAssemblyAndXMLDoc(), QStringLiteral("x.dll="));
  form.AssemblyEdit()->clear();
  EXPECT_EQ(form.GetAssemblyAndXMLDoc(), QString());
}

TEST(OrvNDocPages, TheProjectModeSwitchesOffTheOutputSettings) {
  TNDOCFrame page;
  TOrvNDocAction action;
  page.ReadActionData(&action);
  EXPECT_FALSE(page.VerboseBox()->isEnabled());
  page.ModeButton(1)->click();
  EXPECT_TRUE(page.VerboseBox()->isEnabled());
}

TEST(OrvNDocPages, AVersionChangeRebuildsTheDocumentersAndKeepsTypedSettings) {
  QTabWidget dialog;
  auto* main = new TNDOCFrame;
  auto* documenter = new TNDocDocumenterFrame;
  dialog.addTab(main, main->PageName());
  dialog.addTab(documenter, documenter->PageName());
  TOrvNDocAction action;
  action.setProperty("NDocVersion", QVariant::fromValue(TOrvDotNetEnums::NDoc13));
  action.setProperty("Documenter", QVariant::fromValue(TOrvNDocAction::docVSDotNet2003));
  main->ReadActionData(&action);
  documenter->ReadActionData(&action);
  ASSERT_TRUE(documenter->Grid()->isEnabled());
  documenter->Grid()->SetLines({QStringLiteral("Title=Typed")});
  main->VersionButton(0)->click();
  EXPECT_EQ(documenter->Documenters()->currentText(), QStringLiteral("<unspecified>"));
  EXPECT_EQ(documenter->Documenters()->count(), 7);
  EXPECT_FALSE(documenter->Grid()->isEnabled());
  // Another documenter and back shows what was typed before.
  documenter->Documenters()->setCurrentText(QStringLiteral("LaTeX"));
  documenter->Grid()->SetLines({QStringLiteral("Title=LaTeX docs")});
  documenter->Documenters()->setCurrentText(QStringLiteral("XML"));
  documenter->Documenters()->setCurrentText(QStringLiteral("LaTeX"));
  EXPECT_TRUE(documenter->Grid()->Lines().contains(QStringLiteral("Title=LaTeX docs")));
  documenter->Documenters()->setCurrentText(QStringLiteral("<unspecified>"));
  documenter->WriteActionData(&action);
  EXPECT_EQ(action.property("Documenter").toInt(), int(TOrvNDocAction::docDefault));
  EXPECT_EQ(action.property("VSDotNet2003Props").toStringList().first(), QStringLiteral("Title=Typed"));
  EXPECT_EQ(action.property("LaTeXProps").toStringList().first(), QStringLiteral("Title=LaTeX docs"));
}

}  // namespace

namespace {

// The FxCop list pages show "$(FxCopDir)" in their items' hints as the folder it stands for.
TEST(OrvFxCopPageHints, ListItemsShowTheFxCopFolder) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  auto* options = qobject_cast<TOrvFxCopOptions*>(
      host.OptionsService().FindOptions(QStringLiteral(".Net Tools"), QStringLiteral("FxCop")));
  ASSERT_NE(options, nullptr);
  options->SetFxCopExe(QStringLiteral("/opt/fxcop/FxCopCmd.exe"));
  TOrvFxCopAction action;
  action.setProperty("Rules", QStringLiteral("$(FxCopDir)\\Rules,mine.dll"));
  TOrvPropertyDialog dialog(host.ActionService(), &action, nullptr, &host.Services());
  QStringList hinting;
  for (QWidget* page : dialog.Pages())
    if (qobject_cast<IPropertyPageGetHint*>(page)) hinting << qobject_cast<IPropertyPage*>(page)->PageName();
  EXPECT_EQ(hinting, (QStringList{"Targets", "Rules", "Types and Members", "Directories and Imports"}));

  auto* rules = Child<TFxCopList>(*dialog.Pages()[1], "lstRules");
  ASSERT_NE(rules, nullptr);
  QListWidget* list = rules->List();
  dialog.resize(600, 500);
  dialog.show();
  const QPoint first = list->visualItemRect(list->item(0)).center();
  EXPECT_EQ(dialog.HintAt(list->viewport(), first), QStringLiteral("/opt/fxcop/\\Rules"));
  EXPECT_EQ(dialog.HintAt(list->viewport(), list->visualItemRect(list->item(1)).center()), QStringLiteral("mine.dll"));
  // The tool tip the dialog shows is that text.
  QHelpEvent help(QEvent::ToolTip, first, list->viewport()->mapToGlobal(first));
  QApplication::sendEvent(list->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("/opt/fxcop/\\Rules"));
  QToolTip::hideText();
}

}  // namespace
