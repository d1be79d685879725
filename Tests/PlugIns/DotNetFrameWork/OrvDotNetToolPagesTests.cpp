#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvOptionsDialog.h"
#include "Core/Host/OrvHost.h"
#include "OrvDotNetFake.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMetaProperty>
#include <QRadioButton>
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
