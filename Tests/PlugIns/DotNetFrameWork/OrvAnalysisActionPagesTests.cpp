#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPropertyDialog.h"
#include "Core/Host/OrvHost.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Forms/OrvDialogRunner.h"
#include "OrvAnalysisPageFixture.h"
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

// Describes one round trip. Classes are given as meta-objects so that the test can create them
// without knowing their types; an action with several pages has one row for each page, holding
// only settings which that page edits.
struct PageCase {
  const char* name;
  const QMetaObject* action;
  const QMetaObject* page;
  // The caption the page reports for itself; it may be empty, as in the xenocode_options row.
  const char* pageName;
  QVariantMap settings;  // read into the page and written back into a fresh action
};

// Several values are chosen to be easy to damage on the way: list entries with blanks such as
// "b=two words", a quoted name inside a comma list, and "b.dll=" with nothing after the equals
// sign. The category value 0x5A is 01011010 in binary, so set and clear bits are mixed and a check
// box tied to the wrong bit is likely to show. The doubled ampersand in "Input && Output" is how
// Qt writes a literal one in a caption, where a single one would mark a shortcut key.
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

// The target starts with its defaults and never meets the source, so a value that differs from its
// default can reach the target only through the page's controls.
TEST_P(OrvAnalysisActionPage, ReadsAndWritesEverySetting) {
  const PageCase& c = GetParam();
  // The fake services and the file set names are declared before the page, so they are destroyed
  // after it and remain valid for as long as the page may use them.
  TOrvFakeUIServices ui;
  TFileSetNames sets;
  // Registered before the page is attached, so that the names are there when the page asks for
  // them. The mref_input row uses "Libraries", one of the two names this service lists.
  ui.Services().Register<IOrvFileSetDesignServices>(&sets);
  // newInstance works only for a constructor marked as invokable and returns null otherwise. The
  // assertion below turns that, or a class of the wrong kind, into a clear failure. The unique_ptr
  // takes ownership, as the new object has no parent.
  std::unique_ptr<TOrvAction> source(qobject_cast<TOrvAction*>(c.action->newInstance()));
  std::unique_ptr<TOrvAction> target(qobject_cast<TOrvAction*>(c.action->newInstance()));
  std::unique_ptr<QWidget> page(qobject_cast<QWidget*>(c.page->newInstance()));
  ASSERT_TRUE(source && target && page);
  // The page gets its services before any data is read into it.
  ui.Attach(page.get());
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
    ASSERT_TRUE(source->setProperty(it.key().toLatin1(), *it));
  // The page is used through its interface from here on, so the test depends on no member of a
  // particular page class.
  auto* bound = qobject_cast<IPropertyPage*>(page.get());
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->PageName(), QLatin1String(c.pageName));
  // Reading must come before writing: the controls hold the settings in between, and writing first
  // would copy only their initial state.
  bound->ReadActionData(source.get());
  bound->WriteActionData(target.get());
  // Only the settings of the row are compared. Other properties that the page writes into the
  // target are not looked at.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) {
    const QVariant got = target->property(it.key().toLatin1());
    // String lists are compared as they are, because a QVariant list of several entries has no
    // single string form. Other values are compared as text, so a table entry such as "2" for
    // MaximumDepth matches whatever type the property has. Each side is judged by its own type, so
    // a list that came back as a plain string still fails.
    EXPECT_EQ(got.typeId() == QMetaType::QStringList ? got : QVariant(got.toString()),
              it->typeId() == QMetaType::QStringList ? *it : QVariant(it->toString()))
        << it.key().toStdString();
  }
}

// No name generator is given, so the tests are numbered by their position in the table, starting
// at 0; a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, OrvAnalysisActionPage, ::testing::ValuesIn(kPageCases));

}  // namespace
