#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "OrvFakeUIServices.h"
#include "OrvFindControl.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/OrvDotNetReg.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"
#include "PlugIns/DotNetFrameWork/OrvNameValueLines.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMageModeFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACUninstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvGACListFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenerateKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNVerifySNFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNInstallKeyPairFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNExtractKeyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNResignFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvSNGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvALGenericFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPdotNetIISInstallFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegasmActionFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBExportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportReferencesFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportSNFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImpLoggingFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvResGenInputFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetTargetFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetStrongNameFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20AssemblyFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20OptionsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20UpdateFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvRegSvcsFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvMSILAssemblerFrame.h"
#include "PlugIns/DotNetFrameWork/NAnt/OrvNAntFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoToPropSetFrame.h"
#include "PlugIns/DotNetFrameWork/ComReference/OrvDotNetComRefFrame.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitFrames.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <memory>

extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

QVariantMap Stored(const QObject& action) {
  QVariantMap out;
  const QMetaObject* meta = action.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i)
    out[QLatin1String(meta->property(i).name())] = meta->property(i).read(&action);
  return out;
}

// Distinct values, so that two settings bound the wrong way round show.
void Fill(QObject& action) {
  const QMetaObject* meta = action.metaObject();
  for (int i = 0; i < meta->propertyCount(); ++i) {
    const QMetaProperty p = meta->property(i);
    const QByteArray name = p.name();
    if (name == "objectName" || name == "SDKVersion" || !p.isWritable()) continue;
    // Settings with a fixed list of values get one of them.
    static const QMap<QByteArray, QString> listed{
        {"TargetProcessor", "x86"}, {"TrustLevel", "FullTrust"}, {"ClassLanguage", "VisualBasic"}};
    if (p.metaType().id() == QMetaType::QString) p.write(&action, listed.value(name, QString::fromLatin1("v_" + name)));
    if (p.metaType().id() == QMetaType::QStringList)
      p.write(&action, QStringList{QString::fromLatin1("a_" + name + "=1"), "b=2"});
  }
}

// Every page of the tool actions, read from a filled action and written back, changes nothing.
TEST(OrvDotNetToolPages, ReadingAndWritingBackKeepsEverySetting) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("SDK")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  int pages = 0;
  for (const TOrvRegisteredAction& registered : host.ActionService().Actions()) {
    // The tool actions (those with a page on the tool form); the package's other pages have tests of their own.
    const QList<TOrvClass> pageClasses = host.ActionService().PropertyPages(registered.actionClass);
    if (std::none_of(pageClasses.begin(), pageClasses.end(),
                     [](TOrvClass c) { return c->inherits(&TOrvToolFormFrame::staticMetaObject); }))
      continue;
    for (TOrvClass pageClass : pageClasses) {
      std::unique_ptr<QObject> object(registered.actionClass->newInstance());
      auto* action = qobject_cast<TOrvAction*>(object.get());
      ASSERT_NE(action, nullptr) << registered.actionClass->className();
      Fill(*action);
      const QVariantMap before = Stored(*action);
      std::unique_ptr<QObject> pageObject(pageClass->newInstance());
      auto* page = qobject_cast<IPropertyPage*>(pageObject.get());
      ASSERT_NE(page, nullptr) << pageClass->className();
      page->ReadActionData(action);
      page->WriteActionData(action);
      EXPECT_FALSE(page->PageName().isEmpty()) << pageClass->className();
      const QVariantMap after = Stored(*action);
      for (auto it = before.begin(); it != before.end(); ++it)
        // A property-set list offers only the project's sets, and there are none here.
        if (it.key() != QLatin1String("PropertySetName") && it.key() != QLatin1String("PropertySetForVersion"))
          EXPECT_EQ(after.value(it.key()), it.value()) << registered.actionClass->className() << " / "
                                                       << pageClass->className() << " / " << it.key().toStdString();
      ++pages;
    }
  }
  EXPECT_EQ(pages, 37);
}

TEST(OrvDotNetToolPages, RegasmPageMapsItsBoxesToTheModes) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(&TOrvRegasmAction::staticMetaObject);
  ASSERT_EQ(pages.size(), 1);
  std::unique_ptr<QObject> pageObject(pages[0]->newInstance());
  auto* widget = qobject_cast<QWidget*>(pageObject.get());
  auto* page = qobject_cast<IPropertyPage*>(pageObject.get());
  TOrvRegasmAction action;
  action.setProperty("RegAsmMode", QVariant::fromValue(TOrvRegasmAction::asmUnregister));
  action.setProperty("UnregisterTlb", true);
  page->ReadActionData(&action);
  QCheckBox* tlb = nullptr;
  for (QCheckBox* box : widget->findChildren<QCheckBox*>())
    if (box->text() == QLatin1String("Unregister type library (/tlb):")) tlb = box;
  ASSERT_NE(tlb, nullptr);
  EXPECT_TRUE(tlb->isChecked());
  for (QRadioButton* radio : widget->findChildren<QRadioButton*>())
    if (radio->text() == QLatin1String("Register assembly")) radio->setChecked(true);
  tlb->setChecked(true);
  page->WriteActionData(&action);
  EXPECT_EQ(action.property("RegAsmMode").toInt(), int(TOrvRegasmAction::asmGenAndRegTLB));
}

TEST(OrvDotNetToolPages, TheNAntOptionPageEditsTheLocation) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  const QList<TOrvClass> pages = host.OptionsService().OptionPages(&TOrvNAntOptions::staticMetaObject);
  ASSERT_EQ(pages.size(), 1);
  std::unique_ptr<QObject> object(pages[0]->newInstance());
  auto* page = qobject_cast<IOrvOptionPage*>(object.get());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetPageName(), QStringLiteral("NAnt"));
  TOrvNAntOptions options;
  options.SetNAntLocation(QStringLiteral("/opt/nant/bin/nant.exe"));
  page->ReadOptions(&options);
  auto* edit = qobject_cast<QWidget*>(object.get())->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("/opt/nant/bin/nant.exe"));
  edit->setText(QStringLiteral("/usr/lib/nant/nant.exe"));
  page->WriteOptions(&options);
  EXPECT_EQ(options.GetNAntLocation(), QStringLiteral("/usr/lib/nant/nant.exe"));
}

}  // namespace

namespace {

// The rows of these actions keep the catalogue's order, category and image.
TEST(OrvDotNetToolRows, FollowTheCatalogue) {
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  const QStringList expected = {"Compilers/ASSEMBLYUPATER/action.assemblyinfo.update",
                                "Property Sets/ASSEMBLYINFOPROPSET/action.propertyset.loadfrom.assemblyinfo",
                                ".Net Tools/MAGEICON/action.dotnet.mage",
                                ".Net Tools/GENKEYPAIR/action.dotnet.sn.keypair.generate",
                                ".Net Tools/VERIFYSN/action.dotnet.sn.verify",
                                ".Net Tools/INSTALLKEY/action.dotnet.sn.keypair.install",
                                ".Net Tools/EXTRACTKEY/action.dotnet.sn.publickey.extract",
                                ".Net Tools/RESIGNASS/action.dotnet.sn.resign",
                                ".Net Tools/RUNTLBIMPORT/action.dotnet.tlb.import",
                                ".Net Tools/RUNTLBEXPORT/action.dotnet.tlb.export",
                                ".Net Tools/RUNSN/action.dotnet.sn.execute",
                                ".Net Tools/RUNAL/action.dotnet.al",
                                "Build Tools/NANTICON/action.nant.execute",
                                ".Net Tools/RESGEN/action.dotnet.resgen",
                                ".Net Tools/ASSEMBLYUPATER/action.dotnet.comreference.fix",
                                ".Net Tools/NGENINSTALL/action.dotnet.ngen.install",
                                ".Net Tools/NGENUNINSTALL/action.dotnet.ngen.uninstall",
                                ".Net Tools/NGENUPDATE/action.dotnet.ngen.update",
                                ".Net Tools/MSILASSEMBLER/action.dotnet.msil.assember",
                                ".Net Tools/RUNASPNETREGIIS/action.dotnet.aspnet.iis",
                                ".Net Tools/ASPNETCOMPILER/action.dotnet.asp.net.compiler",
                                ".Net Tools/GACINSTALL/action.dotnet.gac.install",
                                ".Net Tools/GACUNINSTALL/action.dotnet.gac.uninstall",
                                ".Net Tools/GACLIST/action.dotnet.gac.list",
                                ".Net Tools/RUNREGASM/action.dotnet.regasm",
                                ".Net Tools/REGSVCS/action.dotnet.regsvcs.execute"};
  QStringList rows;
  for (const TOrvRegisteredAction& a : host.ActionService().Actions()) {
    const int at = a.actionClass->indexOfClassInfo("SerializeAs");
    const QString row = a.category + u'/' + a.image + u'/' + QLatin1String(a.actionClass->classInfo(at).value());
    if (expected.contains(row)) rows << row;
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/OrvManagedActions/%1.png").arg(a.image))) << a.image.toStdString();
  }
  EXPECT_EQ(rows, expected);
  QStringList methods;
  for (const auto& m : host.CoreScriptingService().Methods()) methods << m.method;
  EXPECT_EQ(methods, (QStringList{"AddEntry", "RemoveEntry"}));
}

}  // namespace

namespace {

struct PageCheckCase {
  const char* name;
  const QMetaObject* action;
  QVariantMap settings;
  const char* message;  // empty: the page closes
};

const PageCheckCase kPageChecks[] = {
    {"gac_install_path", &TGACInstallAction::staticMetaObject, {}, "Assembly Path is required."},
    {"gac_install_list",
     &TGACInstallAction::staticMetaObject,
     {{"UseListFile", true}},
     "Assembly Listfile is required."},
    {"gac_install_reference",
     &TGACInstallAction::staticMetaObject,
     {{"AssemblyPath", "a.dll"}, {"ReferenceCount", true}, {"RefScheme", "S"}, {"RefID", "I"}},
     "Scheme, ID, and Description are all required for reference counting."},
    {"gac_install_complete", &TGACInstallAction::staticMetaObject, {{"AssemblyPath", "a.dll"}}, ""},
    {"gac_uninstall_name", &TGACUninstallAction::staticMetaObject, {}, "Assembly Name is required."},
    {"gac_uninstall_path",
     &TGACUninstallAction::staticMetaObject,
     {{"UseAssemblyPath", true}},
     "Assembly Path is required."},
    {"key_pair", &TSNGenerateKeyPair::staticMetaObject, {}, "Output file cannot be blank"},
};

class OrvDotNetToolPageCheck : public ::testing::TestWithParam<PageCheckCase> {};

TEST_P(OrvDotNetToolPageCheck, RefusesToCloseWithTheMessage) {
  const PageCheckCase& c = GetParam();
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("SDK")});
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  std::unique_ptr<QObject> object(c.action->newInstance());
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) object->setProperty(it.key().toLatin1(), *it);
  const QList<TOrvClass> pages = host.ActionService().PropertyPages(c.action);
  ASSERT_EQ(pages.size(), 1);
  std::unique_ptr<QObject> pageObject(pages[0]->newInstance());
  qobject_cast<IPropertyPage*>(pageObject.get())->ReadActionData(qobject_cast<TOrvAction*>(object.get()));
  auto* check = qobject_cast<IPropertyPageValidation*>(pageObject.get());
  ASSERT_NE(check, nullptr);
  QString message;
  EXPECT_EQ(check->ValidatePage(message), !*c.message);
  EXPECT_EQ(message, QLatin1String(c.message));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetToolPageCheck, ::testing::ValuesIn(kPageChecks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A page of the package on its own, with the host's dialogs faked and the action read.
struct TToolPage {
  TToolPage(const QMetaObject* pageClass, TOrvAction* action)
      : object(pageClass->newInstance()), widget(qobject_cast<QWidget*>(object.get())),
        page(qobject_cast<IPropertyPage*>(object.get())) {
    ui.Attach(widget);
    page->ReadActionData(action);
  }
  template <class T>
  T* Control(const char* name) const {
    return OrvFindControl<T>(*widget, name);
  }
  void Click(const char* button) const { Control<QPushButton>(button)->click(); }

  TOrvFakeUIServices ui;
  std::unique_ptr<QObject> object;
  QWidget* widget;
  IPropertyPage* page;
};

QStringList ListItems(const QListWidget& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
  return items;
}

TEST(OrvResGenInputPage, AddsTypedOrBrowsedFilesAndKeepsATextLeftInTheEdit) {
  TOrvResGenAction action;
  action.setProperty("InputFiles", QStringList{"a.resx"});
  TToolPage p(&TResGenInputFrame::staticMetaObject, &action);
  auto* entry = p.Control<QLineEdit>("edtInputFile");
  auto* files = p.Control<QListWidget>("lstInputFiles");
  EXPECT_EQ(ListItems(*files), QStringList{"a.resx"});
  entry->setText(QStringLiteral("b.resx"));
  p.Click("btnAdd");
  EXPECT_EQ(entry->text(), QString());
  // With nothing typed, Add asks for a file.
  p.ui.choice = QStringLiteral("/res/c.txt");
  p.Click("btnAdd");
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_EQ(p.ui.calls[0].filter,
            QStringLiteral("Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*"));
  EXPECT_EQ(ListItems(*files), (QStringList{"a.resx", "b.resx", "/res/c.txt"}));
  files->setCurrentRow(0);
  p.Click("btnRemove");
  EXPECT_EQ(ListItems(*files), (QStringList{"b.resx", "/res/c.txt"}));
  // A name typed but not added is written too, once however often the page writes.
  entry->setText(QStringLiteral("d.resources"));
  p.page->WriteActionData(&action);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("InputFiles").toStringList(), (QStringList{"b.resx", "/res/c.txt", "d.resources"}));
  p.Click("btnClear");
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("InputFiles").toStringList(), QStringList());
}

// One click of "&Delete" deletes one row, on every page's grid.
TEST(OrvNameValueGridPages, DeleteRemovesOneRowAClick) {
  TNAntAction action;
  action.setProperty("Properties", QStringList{"a=1", "b=2", "c=3"});
  TToolPage p(&TNAntFrame::staticMetaObject, &action);
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  grid->setCurrentCell(1, 0);
  p.Click("btnDelete");
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Properties").toStringList(), (QStringList{"a=1", "c=3"}));
}

struct GridPageCase {
  const char* name;
  const QMetaObject* action;
  const QMetaObject* page;
  const char* property;
  QStringList stored;
  int rowsRead;  // a page may leave a row ready for the next name
  QStringList written;  // after typing the first name again into the last row
};

const GridPageCase kGridPages[] = {
    {"nant_repeats_and_adds_a_row", &TNAntAction::staticMetaObject, &TNAntFrame::staticMetaObject, "Properties",
     {"a=1", "b=2"}, 3, {"a=1", "b=2", "a="}},
    {"nant_empty_shows_one_row", &TNAntAction::staticMetaObject, &TNAntFrame::staticMetaObject, "Properties", {}, 1,
     {}},
    {"assemblyinfo_repeats", &TOrvAssemblyInfoUpdaterAction::staticMetaObject,
     &TAssemblyInfoUpdaterEntriesFrame::staticMetaObject, "Attributes", {"InternalsVisibleTo=\"A\"", " =x", "B=2"}, 3,
     {"InternalsVisibleTo=\"A\"", "InternalsVisibleTo=2"}},
};

class OrvNameValueGridPage : public ::testing::TestWithParam<GridPageCase> {};

TEST_P(OrvNameValueGridPage, TakesANameTwiceWhereTheToolDoes) {
  const GridPageCase& c = GetParam();
  std::unique_ptr<TOrvAction> action(qobject_cast<TOrvAction*>(c.action->newInstance()));
  action->setProperty(c.property, c.stored);
  TToolPage p(c.page, action.get());
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  EXPECT_FALSE(grid->UniqueNames());
  ASSERT_EQ(grid->rowCount(), c.rowsRead);
  if (!c.stored.isEmpty()) {
    const int last = grid->rowCount() - 1;
    grid->item(last, 0)->setText(OrvLineName(c.stored[0]));
    EXPECT_EQ(grid->item(last, 0)->text(), OrvLineName(c.stored[0]));
  }
  p.page->WriteActionData(action.get());
  EXPECT_EQ(action->property(c.property).toStringList(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvNameValueGridPage, ::testing::ValuesIn(kGridPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvAssemblyInfoPages, TheValueCellOpensTheTextEditorWithTheVariables) {
  TOrvTestHost host;
  host.SetVar(QStringLiteral("BUILD"), QStringLiteral("12"));
  auto created = host.Create<TOrvAssemblyInfoUpdaterAction>();
  TOrvAssemblyInfoUpdaterAction& action = *created;
  action.setProperty("Attributes", QStringList{"AssemblyVersion=1.0"});
  TToolPage p(&TAssemblyInfoUpdaterEntriesFrame::staticMetaObject, &action);
  auto* grid = p.Control<TOrvNameValueGrid>("grdValues");
  grid->setCurrentCell(0, 1);
  grid->editItem(grid->item(0, 1));
  auto* zoom = grid->findChild<QAction*>(QStringLiteral("actEditValue"));
  ASSERT_NE(zoom, nullptr);
  p.ui.choice = QStringLiteral("1.%BUILD%");
  zoom->trigger();
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].kind, QStringLiteral("text"));
  EXPECT_EQ(p.ui.calls[0].initial, QStringLiteral("1.0"));
  EXPECT_TRUE(p.ui.calls[0].variables.contains(QStringLiteral("BUILD")));
  QApplication::processEvents();
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Attributes").toStringList(), QStringList{"AssemblyVersion=1.%BUILD%"});
  // Cancel keeps the text.
  p.ui.accept = false;
  EXPECT_FALSE(grid->EditValue(0));
  EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1.%BUILD%"));
}

TEST(OrvAssemblyInfoPages, AddFileStartsAtTheLastLinesFolderAndEmptyLinesGo) {
  TOrvAssemblyInfoUpdaterAction action;
  action.setProperty("Selection", QStringList{"/src/a/AssemblyInfo.cs", "/src/b/AssemblyInfo.vb"});
  TToolPage p(&TAssemblyInfoUpdaterFrame::staticMetaObject, &action);
  auto* files = p.Control<QPlainTextEdit>("memSelection");
  files->setPlainText(files->toPlainText() + QStringLiteral("\n\n  \n"));
  p.ui.choice = QStringLiteral("/src/c/AssemblyInfo.cpp");
  p.Click("btnAddFile");
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select File"));
  EXPECT_TRUE(p.ui.calls[0].filter.startsWith(QStringLiteral("AssemblyInfo Files (AssemblyInfo.*)|AssemblyInfo.*|")));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("Selection").toStringList(),
            (QStringList{"/src/a/AssemblyInfo.cs", "/src/b/AssemblyInfo.vb", "/src/c/AssemblyInfo.cpp"}));
  // The dialog starts in the folder of the last line.
  files->setPlainText(QStringLiteral("/src/a/AssemblyInfo.cs\n/src/b/AssemblyInfo.vb\n"));
  p.Click("btnAddFile");
  EXPECT_EQ(p.ui.calls[1].initial, QStringLiteral("/src/b/"));
}

}  // namespace

namespace {

struct NGenPriorityCase {
  const char* name;
  const QMetaObject* action;
  bool shown;
};

const NGenPriorityCase kNGenPriority[] = {
    {"install", &TOrvNGen20InstallAction::staticMetaObject, true},
    {"uninstall", &TOrvNGen20UninstallAction::staticMetaObject, false},
};

class OrvNGenOptionsPage : public ::testing::TestWithParam<NGenPriorityCase> {};

TEST_P(OrvNGenOptionsPage, ThePriorityIsTheInstallCommandsAlone) {
  const NGenPriorityCase& c = GetParam();
  std::unique_ptr<TOrvAction> action(qobject_cast<TOrvAction*>(c.action->newInstance()));
  if (c.shown) action->setProperty("QueuePriority", 1);  // uninstall has none to set
  TToolPage p(&TNGen20OptionsFrame::staticMetaObject, action.get());
  auto* priority = p.Control<QComboBox>("cmbQueuePriority");
  EXPECT_EQ(!priority->isHidden(), c.shown);
  if (c.shown) EXPECT_EQ(priority->currentIndex(), 0);
  priority->setCurrentIndex(1);
  p.page->WriteActionData(action.get());
  EXPECT_EQ(action->property("QueuePriority"), c.shown ? QVariant(2) : QVariant());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvNGenOptionsPage, ::testing::ValuesIn(kNGenPriority),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvNGenPages, BrowsingTicksTheBoxAndTheDialogsHaveTheirTitles) {
  TOrvNGen20InstallAction action;
  action.setProperty("UseAppBase", true);
  TToolPage options(&TNGen20OptionsFrame::staticMetaObject, &action);
  options.ui.choice = QStringLiteral("/apps/tool.exe");
  options.Click("btnExeConfigPath");
  EXPECT_TRUE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseAppBase")->isChecked());
  options.ui.choice = QStringLiteral("/apps");
  options.Click("btnAppBasePath");
  EXPECT_TRUE(options.Control<QCheckBox>("chkUseAppBase")->isChecked());
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());
  ASSERT_EQ(options.ui.calls.size(), 2u);
  EXPECT_EQ(options.ui.calls[0].title, QStringLiteral("Select Executable"));
  EXPECT_EQ(options.ui.calls[1].title, QStringLiteral("Select App Base Directory"));
  // Cancel leaves the boxes.
  options.ui.accept = false;
  options.Click("btnExeConfigPath");
  EXPECT_FALSE(options.Control<QCheckBox>("chkUseExecConfig")->isChecked());

  TToolPage assembly(&TNGen20AssemblyFrame::staticMetaObject, &action);
  assembly.Click("btnAssemblyPath");
  ASSERT_EQ(assembly.ui.calls.size(), 1u);
  EXPECT_EQ(assembly.ui.calls[0].title, QStringLiteral("Select Assembly"));
}

TEST(OrvASPNetPages, TheVirtualPathChainsThePhysicalFolder) {
  TASPNetCompilerAction action;
  TToolPage p(&TASPNetCompilerFrame::staticMetaObject, &action);
  QRadioButton* isMetabase = nullptr;
  QRadioButton* usePhysical = nullptr;
  QRadioButton* byIIS = nullptr;
  for (QRadioButton* r : p.widget->findChildren<QRadioButton*>()) {
    if (r->text() == QLatin1String("Full IIS metabase path: (-m)")) isMetabase = r;
    if (r->text() == QLatin1String("Use physical directory: (-p)")) usePhysical = r;
    if (r->text() == QLatin1String("Physical directory determined by IIS (default site)")) byIIS = r;
  }
  ASSERT_TRUE(isMetabase && usePhysical && byIIS);
  auto* virtualPath = p.Control<QLineEdit>("edtVirtualDirPath");
  auto* physicalPath = p.Control<QLineEdit>("edtPhysicalDirPath");
  EXPECT_TRUE(virtualPath->isEnabled());
  EXPECT_TRUE(usePhysical->isEnabled());
  EXPECT_FALSE(physicalPath->isEnabled());
  usePhysical->setChecked(true);
  EXPECT_TRUE(physicalPath->isEnabled());
  EXPECT_TRUE(p.Control<QPushButton>("btnPhysicalDirPath")->isEnabled());
  isMetabase->setChecked(true);
  EXPECT_FALSE(virtualPath->isEnabled());
  EXPECT_FALSE(usePhysical->isEnabled());
  EXPECT_FALSE(byIIS->isEnabled());
  EXPECT_FALSE(physicalPath->isEnabled());
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("UsePathSpecifier").toInt(), 1);
}

struct RebuildCase {
  const char* name;
  bool useTargetDir;
  bool fullRebuild;
  bool shownTicked;
  bool enabled;
};

const RebuildCase kRebuild[] = {
    {"in_place", false, false, false, true},
    {"in_place_rebuild", false, true, true, true},
    {"target_folder", true, false, true, false},
};

class OrvASPNetTargetPage : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(OrvASPNetTargetPage, FullRebuildIsAChoiceInPlaceOnly) {
  const RebuildCase& c = GetParam();
  TASPNetCompilerAction action;
  action.setProperty("UseTargetDir", c.useTargetDir);
  action.setProperty("FullRebuild", c.fullRebuild);
  TToolPage p(&TASPNetTargetFrame::staticMetaObject, &action);
  auto* rebuild = p.Control<QCheckBox>("chkFullRebuild");
  EXPECT_EQ(rebuild->isChecked(), c.shownTicked);
  EXPECT_EQ(rebuild->isEnabled(), c.enabled);
  for (const char* name : {"edtTargetDirPath", "btnTargetDirPath", "chkMakeUpdatable", "chkOverwrite", "chkDebug",
                           "chkFixedNames"})
    EXPECT_EQ(p.Control<QWidget>(name)->isEnabled(), c.useTargetDir) << name;
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("FullRebuild").toBool(), c.shownTicked);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvASPNetTargetPage, ::testing::ValuesIn(kRebuild),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvASPNetPages, ChoosingTheTargetFolderTicksFullRebuild) {
  TASPNetCompilerAction action;
  TToolPage p(&TASPNetTargetFrame::staticMetaObject, &action);
  for (QRadioButton* r : p.widget->findChildren<QRadioButton*>())
    if (r->text() == QLatin1String("Compile the application to target directory:")) r->setChecked(true);
  EXPECT_TRUE(p.Control<QCheckBox>("chkFullRebuild")->isChecked());
  EXPECT_FALSE(p.Control<QCheckBox>("chkFullRebuild")->isEnabled());
}

struct TlbCase {
  const char* name;
  const char* assembly;
  const char* tlb;         // already in the edit
  const char* startsAt;    // the dialog's initial file
  const char* chosen;
  const char* stored;
};

const TlbCase kTlb[] = {
    {"inside_the_assembly_folder", "/com/lib/Svc.dll", "", "/com/lib/", "/com/lib/types/Svc.tlb", "types/Svc.tlb"},
    {"elsewhere", "/com/lib/Svc.dll", "", "/com/lib/", "/other/Svc.tlb", "/other/Svc.tlb"},
    {"case_differs", "/com/lib/Svc.dll", "", "/com/lib/", "/com/LIB/Svc.tlb", "/com/LIB/Svc.tlb"},
    {"from_the_edit", "/com/lib/Svc.dll", "old.tlb", "old.tlb", "/com/lib/Svc.tlb", "Svc.tlb"},
};

class OrvRegSvcsTlbBrowse : public ::testing::TestWithParam<TlbCase> {};

TEST_P(OrvRegSvcsTlbBrowse, StartsAtTheAssemblyAndKeepsItsFolderRelative) {
  const TlbCase& c = GetParam();
  TRegsvcsAction action;
  action.setProperty("AssemblyFile", QString::fromLatin1(c.assembly));
  action.setProperty("TlbFileName", QString::fromLatin1(c.tlb));
  TToolPage p(&TRegSvcsFrame::staticMetaObject, &action);
  p.ui.choice = QString::fromLatin1(c.chosen);
  p.Click("btnTlbFileName");
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Type Library File"));
  EXPECT_EQ(p.ui.calls[0].initial, QLatin1String(c.startsAt));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("TlbFileName").toString(), QLatin1String(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvRegSvcsTlbBrowse, ::testing::ValuesIn(kTlb),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvRegSvcsPage, TheAssemblyDialogIsNamed) {
  TRegsvcsAction action;
  TToolPage p(&TRegSvcsFrame::staticMetaObject, &action);
  p.Click("btnAssemblyFile");
  ASSERT_EQ(p.ui.calls.size(), 1u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Assembly to Register"));
}

TEST(OrvILAsmPage, AddsSourcesOnLinesOfTheirOwnAndStoresTheListTrimmed) {
  TOrvMSILAssemblerAction action;
  action.setProperty("SourceFile", QStringLiteral("a.il"));
  TToolPage p(&TMSILAssemblerFrame::staticMetaObject, &action);
  p.ui.choice = QStringLiteral("/src/b.il");
  p.Click("btnAddFile");
  p.ui.choice = QStringLiteral("/src/c.il");
  p.Click("btnAddFile");
  ASSERT_EQ(p.ui.calls.size(), 2u);
  EXPECT_EQ(p.ui.calls[0].title, QStringLiteral("Select Source File"));
  EXPECT_EQ(p.ui.calls[0].filter, QStringLiteral("MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*"));
  EXPECT_EQ(p.ui.calls[0].initial, QString());
  EXPECT_EQ(p.ui.calls[1].initial, QStringLiteral("/src/b.il"));  // the file added last
  auto* sources = p.Control<QPlainTextEdit>("memSourceFile");
  sources->setPlainText(QStringLiteral("  \n") + sources->toPlainText() + QStringLiteral("\n\n"));
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("SourceFile").toString(), QStringLiteral("a.il\n/src/b.il\n/src/c.il"));
  p.Click("btnResourceFile");
  p.Click("btnOutputFile");
  EXPECT_EQ(p.ui.calls[2].title, QStringLiteral("Select Resource File"));
  EXPECT_EQ(p.ui.calls[3].title, QStringLiteral("Select Output File"));
}

TEST(OrvILAsmPage, NumbersAreSpinBoxesWithGroupedThousands) {
  TOrvMSILAssemblerAction action;
  action.setProperty("ImageBase", 4194304);
  action.setProperty("ImageFlags", -1);
  TToolPage p(&TMSILAssemblerFrame::staticMetaObject, &action);
  auto* base = p.Control<QSpinBox>("spnImageBase");
  EXPECT_TRUE(base->isGroupSeparatorShown());
  EXPECT_EQ(base->value(), 4194304);
  EXPECT_EQ(base->text(), QLocale().toString(4194304));
  p.Control<QSpinBox>("spnFileAlignment")->setValue(512);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.property("FileAlignment").toInt(), 512);
  EXPECT_EQ(action.property("ImageFlags").toInt(), -1);
  EXPECT_EQ(action.property("ImageBase").toInt(), 4194304);
}

TEST(OrvGACListPage, OffersEveryVersionUnfilteredAndNoBitness) {
  TOrvDotNetFake fake;
  fake.AddVersion(QStringLiteral("v2.0"), {QStringLiteral("Framework")});  // no SDK: the base panel would skip it
  fake.AddVersion(QStringLiteral("v4.0"), {QStringLiteral("Framework"), QStringLiteral("SDK")});
  TGACListAction action;
  action.SetOverrideSDKDefault(true);
  action.SetSDKVersion(QStringLiteral("v4.0"));
  action.SetArchitecture(TOrvDotNetAction::dnaX64);
  TToolPage p(&TGACListFrame::staticMetaObject, &action);
  auto* versions = p.Control<QComboBox>("cmbVersions");
  QStringList names;
  for (int i = 0; i < versions->count(); ++i) names << versions->itemText(i);
  EXPECT_EQ(names, (QStringList{"v2.0", "v4.0"}));
  EXPECT_EQ(versions->currentText(), QStringLiteral("v4.0"));
  EXPECT_TRUE(p.Control<QRadioButton>("rbUseVersion")->isChecked());
  for (QCheckBox* box : p.widget->findChildren<QCheckBox*>()) EXPECT_FALSE(box->isVisibleTo(p.widget)) << box->text().toStdString();
  versions->setCurrentIndex(0);
  p.page->WriteActionData(&action);
  EXPECT_EQ(action.GetSDKVersion(), QStringLiteral("v2.0"));
  EXPECT_EQ(action.Architecture(), TOrvDotNetAction::dnaX64);  // left as it was
  p.Control<QRadioButton>("rbDefaultVersion")->setChecked(true);
  p.page->WriteActionData(&action);
  EXPECT_FALSE(action.OverrideSDKDefault());
}

}  // namespace

namespace {

// The steps from `first` on, `count` of them.
QStringList Slice(const QStringList& steps, const QString& first, int count) {
  const qsizetype at = steps.indexOf(first);
  EXPECT_GE(at, 0) << first.toStdString();
  return at < 0 ? QStringList() : steps.mid(at, count);
}

// One pass in the catalogue's order: an options object before its action, each
// action's pages, editor and option page right after it.
TEST(OrvDotNetRegistration, OnePassInTheCataloguesOrder) {
  TOrvHost host(true);
  QStringList steps;
  OrvRegisterManagedInOnePass(host, [&steps](const QString& step) { steps << step; });
  EXPECT_EQ(Slice(steps, "action TOrvCSharpCompilerAction", 6),
            (QStringList{"action TOrvCSharpCompilerAction", "script TDotNetDebugOptions", "script TDotNetTarget",
                         "script TDotNetWarningLevels", "script TMSBuildVersion", "pages TOrvCSharpCompilerAction"}));
  EXPECT_EQ(Slice(steps, "action TOrvCSProjCompilerAction", 3),
            (QStringList{"action TOrvCSProjCompilerAction", "pages TOrvCSProjCompilerAction",
                         "editor TOrvCSProjCompilerAction.ProjectFile"}));
  EXPECT_EQ(Slice(steps, "action TOrvBorlandCSBuilderProjCompilerAction", 14),
            (QStringList{"action TOrvBorlandCSBuilderProjCompilerAction",
                         "pages TOrvBorlandCSBuilderProjCompilerAction", "unit", "action TOrvNUnitAction",
                         "pages TOrvNUnitAction", "options TOrvNAntOptions", "option pages TOrvNAntOptions",
                         "action TNAntAction", "pages TNAntAction", "options TOrvNDocOptions", "script TNDocVersion",
                         "option pages TOrvNDocOptions", "action TOrvNDocAction", "pages TOrvNDocAction"}));
  for (const char* tool : {"FxCop", "Dotfuscator", "Demeanor", "XenoCode"}) {
    const QString options = QStringLiteral("options TOrv%1Options").arg(QLatin1String(tool));
    const QString action = QStringLiteral("action TOrv%1Action").arg(QLatin1String(tool));
    EXPECT_LT(steps.indexOf(options), steps.indexOf(action)) << tool;
    EXPECT_EQ(steps.indexOf(QStringLiteral("option pages TOrv%1Options").arg(QLatin1String(tool))),
              steps.indexOf(options) + (QLatin1String(tool) == QLatin1String("XenoCode") ? 2 : 1))
        << tool;
  }
  EXPECT_EQ(Slice(steps, "options TOrvSandCastleOptions", 8),
            (QStringList{"options TOrvSandCastleOptions", "action TOrvSandCastleXslTransformAction",
                         "action TOrvSandCastleBuildAssemblerAction", "action TOrvSandCastleMRefBuilderAction",
                         "option pages TOrvSandCastleOptions", "pages TOrvSandCastleXslTransformAction",
                         "pages TOrvSandCastleBuildAssemblerAction", "pages TOrvSandCastleMRefBuilderAction"}));
  EXPECT_EQ(steps.constLast(), QStringLiteral("pages TRegsvcsAction"));
  // The NUnit unit registers its options with their page when it is told the designer is there.
  EXPECT_EQ(host.OptionsService().OptionPages(&TOrvNUnitOptions::staticMetaObject),
            QList<TOrvClass>{&TNUnitOptionsFrame::staticMetaObject});
}

TEST(OrvDotNetRegistration, TheNUnitOptionsTakeTheirPageOnlyForTheDesigner) {
  for (const bool designTime : {false, true}) {
    TOrvOptionsService service;
    TOrvNUnitOptions::RegisterOptions(service, designTime, {&TNUnitOptionsFrame::staticMetaObject});
    EXPECT_EQ(service.Options().size(), 1);
    EXPECT_EQ(service.OptionPages(&TOrvNUnitOptions::staticMetaObject).size(), designTime ? 1 : 0) << designTime;
  }
}

}  // namespace
