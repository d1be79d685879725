/*
 * Checks what the package registers with a host and how its options objects find, load and save
 * tool paths. The registration tests run OrvRegister on hosts with and without the designer and
 * compare actions, options, enumerations and pages. The options tests take a value from property
 * through Save, store and Load, with TMemoryStore exposing the saved texts. The detection tests
 * plant registry entries and files in a temporary tree, and redirect environment variables where
 * the options look at the machine by themselves. Such a redirection must be in place before the
 * options load, or the result would depend on the computer running the test.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvStoredOptions.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/MSBuild/OrvMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/Options/OrvFxCopOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNAntOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvNDocOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvObfuscatorOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvSandCastleOptions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvXenoCodeOptions.h"
#include "PlugIns/DotNetFrameWork/UnitTests/OrvNUnitOptions.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>

// Declared with C linkage to match the package's function, which the tests pass to RegisterPackage
// instead of loading a library.
extern "C" void OrvRegister(IPackageLoadContext* context);

namespace {

using OrvTest::PrintTo;
using TStore = TOrvRegistryStore;

TEST(OrvDotNetReg, WithoutTheDesignerRegistersActionsOptionsAndEnumerationsOnly) {
  // Built without the argument, the host has no designer, so registration must leave the page
  // lists empty.
  TOrvHost host;
  host.RegisterPackage(&OrvRegister);
  const auto& all = host.ActionService().Actions();
  // An action is recognised by the address of its static meta-object, of which there is one per
  // class.
  const auto msbuild = std::find_if(all.begin(), all.end(),
                                    [](const auto& a) { return a.actionClass == &TMSBuildAction::staticMetaObject; });
  // An assertion rather than an expectation, because the lines below dereference the iterator.
  ASSERT_NE(msbuild, all.end());
  EXPECT_EQ(msbuild->category, QStringLiteral("Build Tools"));
  EXPECT_EQ(msbuild->image, QStringLiteral("MSBUILDICON"));
  EXPECT_TRUE(host.ActionService().PropertyPages(&TMSBuildAction::staticMetaObject).isEmpty());
  // The type id text has to lead back to the same class as the lookup by meta-object.
  EXPECT_EQ(host.ActionService().FindByTypeId(QStringLiteral("action.msbuild.execute")), &TMSBuildAction::staticMetaObject);

  QStringList enums;
  for (const QMetaEnum& e : host.CoreScriptingService().EnumTypes()) enums << QLatin1String(e.name());
  // The whole list is compared, so an enumeration that is added, lost, renamed or registered in
  // another order fails here.
  EXPECT_EQ(enums, (QStringList{"TDotNetDebugOptions", "TDotNetTarget", "TDotNetWarningLevels", "TMSBuildVersion",
                                "TNDocVersion", "TXenoCodeVersion"}));

  QStringList options;
  for (TOrvOptionsObject* o : host.OptionsService().Options()) {
    // Category, name and key are joined into one text, so a mismatch shows the full entry. The
    // order of registration counts as well.
    options << o->Category() + u'/' + o->Name() + u'/' + o->Key();
    EXPECT_TRUE(host.OptionsService().OptionPages(o->metaObject()).isEmpty()) << o->Name().toStdString();
  }
  EXPECT_EQ(options, (QStringList{"Unit Testing/NUnit/NUnit", "Build Tools/NAnt/NAnt", "Help Compilers/NDoc/NDoc", ".Net Tools/FxCop/FxCop",
                                  ".Net Tools/Dotfuscator/Dotfuscator", ".Net Tools/Demeanor/Demeanor",
                                  ".Net Tools/XenoCode/XenoCode", ".Net Tools/SandCastle/SandCastle"}));
}

TEST(OrvDotNetReg, TheDesignerGetsThePagesFromTheCompanion) {
  TOrvHost host(true);
  host.RegisterPackage(&OrvRegister);
  QStringList pages;
  for (TOrvClass page : host.ActionService().PropertyPages(&TMSBuildAction::staticMetaObject))
    pages << QLatin1String(page->className());
  // The order matters: it is the order of the tabs in the property dialog.
  EXPECT_EQ(pages, (QStringList{"TMSBuildProjectFrame", "TMSBuildPropertyFrame"}));
  for (const auto& a : host.ActionService().Actions())
    EXPECT_FALSE(host.ActionService().PropertyPages(a.actionClass).isEmpty()) << a.actionClass->className();
}

// With the designer the companion makes the whole pass: everything once, as without it.
TEST(OrvDotNetReg, TheDesignerRegistersEverythingOnce) {
  TOrvHost plain;
  plain.RegisterPackage(&OrvRegister);
  TOrvHost designer(true);
  designer.RegisterPackage(&OrvRegister);
  EXPECT_EQ(designer.ActionService().Actions().size(), 43u);
  // The loop below indexes both lists with one counter, so a difference in length has to end the
  // test first.
  ASSERT_EQ(designer.ActionService().Actions().size(), plain.ActionService().Actions().size());
  // Same classes in the same positions: registering through the companion must neither reorder the
  // actions nor repeat one.
  for (size_t i = 0; i < plain.ActionService().Actions().size(); ++i)
    EXPECT_EQ(designer.ActionService().Actions()[i].actionClass, plain.ActionService().Actions()[i].actionClass) << i;
  EXPECT_EQ(designer.OptionsService().Options().size(), 8);
  EXPECT_EQ(designer.CoreScriptingService().EnumTypes().size(), 6u);
  EXPECT_EQ(designer.CoreScriptingService().Methods().size(), 2u);
  // One page per options object; a second would mean that the pages had been registered twice.
  for (TOrvOptionsObject* o : designer.OptionsService().Options())
    EXPECT_EQ(designer.OptionsService().OptionPages(o->metaObject()).size(), 1) << o->Name().toStdString();
  EXPECT_EQ(designer.ActionService().PropertyEditors().size(), 1u);
}

TEST(OrvDotNetReg, EveryNamedImageIsInTheResources) {
  // Resource names are case-sensitive, so NUNIT and NUnit are two separate images and both must be
  // present.
  for (const char* image : {"MSBUILDICON", "NUNIT", "NUnit", "NANTICON", "NDOCICON", "FXCOPICON", "DotfuscatorICON", "DemeanorICON",
                            "XenoCodeICON", "SANDCASTLE"})
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/OrvManagedActions/%1.png").arg(QLatin1String(image)))) << image;
}

// --- options: keys, defaults, change-only setters ----------------------------------------

// Keeps what an options object writes.
class TMemoryStore : public IOrvOptionsStore {
public:
  // A key that was not written reads as an empty map, which is how an options object sees a first
  // start with nothing stored.
  QMap<QString, QString> ReadKey(const QString& key) override { return m_keys.value(key); }
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    // Replaces the key's whole map instead of merging into it, so a value that Save leaves out is
    // gone afterwards and the comparison notices.
    m_keys[key] = values;
    return true;
  }
  // Open to the tests, which compare what was saved and also plant values before a load.
  QMap<QString, QMap<QString, QString>> m_keys;
};

struct OptionsCase {
  const char* name;
  // The meta-object serves as a factory: the test creates its objects from it without naming the
  // class.
  TOrvClass cls;
  QVariantMap settings;                // properties set before saving
  QMap<QString, QString> stored;       // what the store holds afterwards
};

// Property names and stored keys are not the same thing: XenoCode2004Exe is saved as
// XenoCodeLocation, and the SandCastle keys carry a prefix. The two version settings differ too,
// NDoc13 being stored as the number 1 but XenoCode2005 by its name. A path left empty is still
// written, as NDoc13Location shows. Changing one of these keys would lose the settings users
// already have.
const OptionsCase kOptionsCases[] = {
    {"nant", &TOrvNAntOptions::staticMetaObject, {{"NAntLocation", "/opt/nant/nant.exe"}},
     {{"NAntLocation", "/opt/nant/nant.exe"}}},
    {"ndoc", &TOrvNDocOptions::staticMetaObject,
     {{"NDocLocation", "/a/NDocConsole.exe"}, {"DefaultVersion", QVariant::fromValue(TOrvDotNetEnums::NDoc13)}},
     {{"NDocLocation", "/a/NDocConsole.exe"}, {"NDoc13Location", ""}, {"DefaultVersion", "1"}}},
    {"fxcop", &TOrvFxCopOptions::staticMetaObject, {{"FxCopExe", "/f/FxCopCmd.exe"}},
     {{"FxCopExe", "/f/FxCopCmd.exe"}}},
    {"dotfuscator", &TOrvDotfuscatorOptions::staticMetaObject, {{"DotfuscatorExe", "/d.exe"}},
     {{"DotfuscatorExe", "/d.exe"}}},
    {"demeanor", &TOrvDemeanorOptions::staticMetaObject, {{"DemeanorExe", "/m.exe"}}, {{"DemeanorExe", "/m.exe"}}},
    {"xenocode", &TOrvXenoCodeOptions::staticMetaObject,
     {{"XenoCode2004Exe", "/x4"}, {"XenoCode2005Exe", "/x5"}, {"XenoCode2006Exe", "/x6"}, {"XenoCode2007Exe", "/x7"},
      {"XenoCode2008Exe", "/x8"}, {"XenoCodeVersion", QVariant::fromValue(TOrvDotNetEnums::XenoCode2005)}},
     {{"XenoCodeLocation", "/x4"}, {"XenoCode2005Location", "/x5"}, {"XenoCode2006Location", "/x6"},
      {"XenoCode2007Location", "/x7"}, {"XenoCode2008Location", "/x8"}, {"XenoCodeVersion", "XenoCode2005"}}},
    {"sandcastle", &TOrvSandCastleOptions::staticMetaObject,
     {{"MRefBuilderPath", "/s/m.exe"}, {"BuildAssemblerPath", "/s/b.exe"}, {"XslTransformPath", "/s/x.exe"}},
     {{"SandCastleMRefBuilderPath", "/s/m.exe"}, {"SandCastleBuildAssemblerPath", "/s/b.exe"},
      {"SandCastleXslTransformPath", "/s/x.exe"}}},
};

class OrvDotNetOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OrvDotNetOptions, SaveUnderTheirKeysLoadBackAndMarkOnlyChanges) {
  const OptionsCase& c = GetParam();
  // No registry and no install folders: nothing is detected.
  TOrvTempTree tree;
  // The redirections come before the object is created and loaded. With a real registry or program
  // folder, detection could fill an empty path and upset both the stored map and the modified
  // flag.
  TOrvScopedEnv user("XDG_CONFIG_HOME", tree.Path(QStringLiteral("user")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8());
  TOrvScopedEnv programs("PROGRAMFILES", std::nullopt);
  TMemoryStore store;
  // newInstance needs an invokable constructor and returns null without one; the assertion below
  // catches that before the pointer is used.
  std::unique_ptr<TOrvOptionsObject> options(qobject_cast<TOrvOptionsObject*>(c.cls->newInstance()));
  ASSERT_TRUE(options);
  options->SetStore(&store);
  options->Load();
  // Loading from an empty store leaves the defaults in place and does not count as a change.
  EXPECT_FALSE(options->Modified());
  // A name that is not a declared property would become a dynamic one without an error, so a
  // misspelt row shows up in the checks that follow.
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) options->setProperty(it.key().toLatin1(), *it);
  EXPECT_TRUE(options->Modified());
  ASSERT_TRUE(options->Save());
  // The maps are compared as a whole, so an extra key fails just as a missing or wrong one does.
  EXPECT_EQ(store.m_keys.value(options->Key()), c.stored);

  // A second object on the same store shows that the values come from what was saved, not from the
  // first object's memory.
  std::unique_ptr<TOrvOptionsObject> again(qobject_cast<TOrvOptionsObject*>(c.cls->newInstance()));
  again->SetStore(&store);
  again->Load();
  for (auto it = c.settings.begin(); it != c.settings.end(); ++it) {
    // Compared as text, so that paths and enumeration values can go through the same line.
    EXPECT_EQ(again->property(it.key().toLatin1()).toString(), options->property(it.key().toLatin1()).toString())
        << it.key().toStdString();
    again->setProperty(it.key().toLatin1(), *it);  // the same value again
  }
  // Neither the load nor setting equal values may mark the object, or unchanged options would be
  // saved again.
  EXPECT_FALSE(again->Modified());
}

// Turns every row of the table into a test of its own, so one failing options class does not hide
// the others.
INSTANTIATE_TEST_SUITE_P(Cases, OrvDotNetOptions, ::testing::ValuesIn(kOptionsCases));

// --- detection ---------------------------------------------------------------------------

struct TDetectFixture {
  // Declared before the registry, whose initialiser asks the tree for its two folders; members are
  // built in the order of declaration.
  TOrvTempTree tree;
  TStore registry{tree.Path(QStringLiteral("user")), tree.Path(QStringLiteral("machine"))};
  // Writes to the 32-bit view of the registry, which the detection tests use throughout.
  void Set(quint32 root, const QString& key, const QString& name, const QString& value) {
    registry.WriteValue(root, TStore::vw32, key, name, TOrvRegValue::String(value), true);
  }
  // The content does not matter. The file is there because some lookups accept a path only if it
  // exists.
  QString File(const QString& relative) {
    tree.Add(relative, "exe");
    return tree.Path(relative);
  }
};

TEST(OrvDotNetOptionsDetection, FxCopStandaloneThenVisualStudioAndRepeatedWhileNothingIsFound) {
  TDetectFixture f;
  TOrvFxCopOptions options;
  // The same object is asked again further down, so this empty answer must not be remembered as
  // final.
  EXPECT_EQ(options.GetFxCopExe(f.registry), QString());
  // A Visual Studio folder whose file is missing is passed over.
  f.Set(TStore::HKLM, QStringLiteral("Software\\Microsoft\\VisualStudio\\9.0\\Setup\\EDev"), QStringLiteral("FxCopDir"),
        f.tree.Path(QStringLiteral("vs9")));
  // Version 9.0 is registered but has no FxCopCmd.exe in its folder, so the search goes on to 8.0,
  // where the file exists.
  const QString vs8 = f.File(QStringLiteral("vs8/FxCopCmd.exe"));
  f.Set(TStore::HKLM, QStringLiteral("Software\\Microsoft\\VisualStudio\\8.0\\Setup\\EDev"), QStringLiteral("FxCopDir"),
        f.tree.Path(QStringLiteral("vs8")));
  EXPECT_EQ(options.GetFxCopExe(f.registry), vs8);
  // Finding the program counts as a change here, unlike the Dotfuscator and Demeanor lookups
  // tested below.
  EXPECT_TRUE(options.Modified());
  // The macro is accepted in lower case and stands for the folder of the program just found, with
  // its closing separator: .../vs8/ followed by Rules.
  EXPECT_EQ(options.ReplaceFxCopDir(QStringLiteral("$(fxcopdir)Rules")), f.tree.Path(QStringLiteral("vs8/Rules")));

  // A new object, because the first one already holds a path. The Visual Studio entries are still
  // in the registry, so this also shows that the standalone install goes first.
  TOrvFxCopOptions standalone;
  const QString installed = f.File(QStringLiteral("fx/FxCopCmd.exe"));
  f.Set(TStore::HKCU, QStringLiteral("Software\\Microsoft\\FxCop"), QStringLiteral("InstallRoot"),
        f.tree.Path(QStringLiteral("fx")));
  EXPECT_EQ(standalone.GetFxCopExe(f.registry), installed);
}

TEST(OrvDotNetOptionsDetection, FxCopKeyWithoutItsValueStopsTheHiveSearch) {
  TDetectFixture f;
  f.File(QStringLiteral("lm/FxCopCmd.exe"));
  // The user's key exists but has no InstallRoot. That is enough to settle on this hive, so the
  // complete machine entry with its existing file is not reached and the result is empty.
  f.registry.CreateKey(TStore::HKCU, TStore::vw32, QStringLiteral("Software\\Microsoft\\FxCop"));
  f.Set(TStore::HKLM, QStringLiteral("Software\\Microsoft\\FxCop"), QStringLiteral("InstallRoot"),
        f.tree.Path(QStringLiteral("lm")));
  TOrvFxCopOptions options;
  EXPECT_EQ(options.GetFxCopExe(f.registry), QString());
}

TEST(OrvDotNetOptionsDetection, DotfuscatorAndDemeanor) {
  TDetectFixture f;
  // Detect keeps no result between calls, so one fixture can add sources from the weakest to the
  // strongest and ask again after each.
  EXPECT_EQ(TOrvDotfuscatorOptions::Detect(f.registry), QString());
  // A tool command naming no file gives way to the next source; the component record is taken as it is.
  f.Set(TStore::HKCU, QStringLiteral("Software\\Microsoft\\VisualStudio\\7.1\\External Tools"),
        QStringLiteral("ToolCmd2"), QStringLiteral("/gone/Dotfuscator.exe"));
  f.Set(TStore::HKLM,
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Components\\"
                       "16128618CA0D70D44A319D85E0C6ED76"),
        QStringLiteral("9040160281AC6A14E9129AA38EE27E5C"), QStringLiteral("/recorded/Dotfuscator.exe"));
  EXPECT_EQ(TOrvDotfuscatorOptions::Detect(f.registry), QStringLiteral("/recorded/Dotfuscator.exe"));
  // The Community Edition entry names a file that exists, so it now wins over the component
  // record, which is still there.
  const QString community = f.File(QStringLiteral("ce/Dotfuscator.exe"));
  f.Set(TStore::HKLM, QStringLiteral("SOFTWARE\\Microsoft\\VisualStudio\\7.1\\External Tools\\Dot&fuscator Community Edition"),
        QStringLiteral("ToolCmd"), community);
  EXPECT_EQ(TOrvDotfuscatorOptions::Detect(f.registry), community);
  // The installer writes the path as a key name, where a backslash would start a subkey, so bars
  // take its place. C:|Tools|Dotfuscator.exe becomes C:\Tools\Dotfuscator.exe, taken without
  // looking for the file, and it goes before the sources above.
  f.registry.CreateKey(TStore::HKCU, TStore::vw32,
                       QStringLiteral("SOFTWARE\\Microsoft\\Installer\\Assemblies\\C:|Tools|Dotfuscator.exe"));
  EXPECT_EQ(TOrvDotfuscatorOptions::Detect(f.registry), QStringLiteral("C:\\Tools\\Dotfuscator.exe"));

  EXPECT_EQ(TOrvDemeanorOptions::Detect(f.registry), QString());
  f.Set(TStore::HKCU, QStringLiteral("Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition"),
        QStringLiteral("InstallDir"), QStringLiteral("C:\\Demeanor"));
  // The registry gives the folder; the separator and the program name are added to it, again
  // without asking whether the file exists.
  EXPECT_EQ(TOrvDemeanorOptions::Detect(f.registry), QStringLiteral("C:\\Demeanor\\Demeanor.exe"));
}

// Loading reads no registry (a large one would slow every start-up); the first read of an empty
// path looks the tool up, in the registry as it is by then.
TEST(OrvDotNetOptionsDetection, DotfuscatorAndDemeanorAreLookedUpWhenFirstRead) {
  TOrvTempTree tree;
  TOrvScopedEnv user("XDG_CONFIG_HOME", tree.Path(QStringLiteral("user")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8());
  TMemoryStore store;
  TOrvDotfuscatorOptions dotfuscator;
  // Three ways to a path: demeanor has to look it up, set is given one by the test, and stored is
  // left out of the loop because its value is planted later.
  TOrvDemeanorOptions demeanor, set, stored;
  for (TOrvOptionsObject* options : std::initializer_list<TOrvOptionsObject*>{&dotfuscator, &demeanor, &set}) {
    options->SetStore(&store);
    options->Load();
  }
  // Filled after the three objects have loaded. A lookup made during Load would have found
  // nothing, so the paths below prove that the search happens at the first read.
  TStore registry;
  registry.WriteValue(TStore::HKCU, TStore::vw32,
                      QStringLiteral("Software\\Wise Owl, Inc.\\Demeanor for .NET, Personal Edition"),
                      QStringLiteral("InstallDir"), TOrvRegValue::String(QStringLiteral("C:\\Demeanor")), true);
  registry.CreateKey(TStore::HKCU, TStore::vw32,
                     QStringLiteral("SOFTWARE\\Microsoft\\Installer\\Assemblies\\C:|Tools|Dotfuscator.exe"));
  // A path set by hand must win although the registry has one to offer.
  set.SetDemeanorExe(QStringLiteral("/chosen/Demeanor.exe"));
  EXPECT_EQ(dotfuscator.GetDotfuscatorExe(), QStringLiteral("C:\\Tools\\Dotfuscator.exe"));
  EXPECT_EQ(demeanor.GetDemeanorExe(), QStringLiteral("C:\\Demeanor\\Demeanor.exe"));
  EXPECT_EQ(set.GetDemeanorExe(), QStringLiteral("/chosen/Demeanor.exe"));
  // A path that was merely looked up is not a change, so it does not cause a save.
  EXPECT_FALSE(dotfuscator.Modified());
  EXPECT_FALSE(demeanor.Modified());
  // A stored path is kept as it is.
  store.m_keys[QStringLiteral("Demeanor")][QStringLiteral("DemeanorExe")] = QStringLiteral("/stored/Demeanor.exe");
  // Loads after the value has been planted; the registry still names C:\Demeanor, and the stored
  // path must win over it.
  stored.SetStore(&store);
  stored.Load();
  EXPECT_EQ(stored.GetDemeanorExe(), QStringLiteral("/stored/Demeanor.exe"));
}

TEST(OrvDotNetOptionsDetection, XenoCodeLooksUpEmptyPathsAndPicksTheNewestGenerationWithOne) {
  // The options read the user's registry: the one this test writes.
  TOrvTempTree tree;
  TOrvScopedEnv user("XDG_CONFIG_HOME", tree.Path(QStringLiteral("user")).toUtf8());
  TOrvScopedEnv machine("ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8());
  // Opened after the redirections, so that it writes to the same folders the options read when
  // they search for themselves.
  TStore registry;
  // xcc.exe is the program of the 2005 generation, and its key is the one entry in this registry.
  registry.CreateKey(TStore::HKCU, TStore::vw32,
                       QStringLiteral("SOFTWARE\\Microsoft\\Installer\\Assemblies\\C:|XC|xcc.exe"));
  TMemoryStore store;
  TOrvXenoCodeOptions options;
  options.SetStore(&store);
  options.Load();  // nothing stored: the generation is not chosen yet
  // The generation is chosen when first asked for: 2005 alone has a path, so it is taken.
  EXPECT_EQ(options.GetXenoCodeVersion(), TOrvDotNetEnums::XenoCode2005);
  EXPECT_EQ(options.GetXenoCode2005Exe(), QStringLiteral("C:\\XC\\xcc.exe"));
  // This lookup does mark the object, so the path and generation it found can be saved.
  EXPECT_TRUE(options.Modified());

  TOrvXenoCodeOptions none;
  // Redirects the same variable a second time. The inner object is destroyed first, so the values
  // are restored in the right order.
  TOrvScopedEnv empty("XDG_CONFIG_HOME", tree.Path(QStringLiteral("empty")).toUtf8());
  TMemoryStore other;
  none.SetStore(&other);
  none.Load();
  // With no path found for a generation, the choice falls on 2008.
  EXPECT_EQ(none.GetXenoCodeVersion(), TOrvDotNetEnums::XenoCode2008);
  // A stored version name that is not recognised gives 2007. That differs from the 2008 used when
  // nothing is stored, so the two cases must not be merged.
  store.m_keys[QStringLiteral("XenoCode")] = {{"XenoCodeVersion", "Unknown"}};
  none.SetStore(&store);
  none.Load();
  EXPECT_EQ(none.GetXenoCodeVersion(), TOrvDotNetEnums::XenoCode2007);
}

TEST(OrvDotNetOptionsDetection, SandCastleFillsEmptyPathsFromTheInstallFolder) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("pf/Sandcastle/ProductionTools/MRefBuilder.exe"), "exe");
  // Set before Load, since the install folder is searched under this variable.
  TOrvScopedEnv programs("PROGRAMFILES", tree.Path(QStringLiteral("pf")).toUtf8());
  TMemoryStore store;
  TOrvSandCastleOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.GetMRefBuilderPath(), tree.Path(QStringLiteral("pf/Sandcastle/ProductionTools/MRefBuilder.exe")));
  // The folder exists but this program is not in it, so its path stays empty; each of the tools is
  // looked for separately.
  EXPECT_EQ(options.GetBuildAssemblerPath(), QString());
  // Paths filled in from the install folder do not count as changes.
  EXPECT_FALSE(options.Modified());
}

// Files written by the hand-coded reads and writes the options had before their
// settings were stored as properties: every value, and the same texts saved again.
TEST(OrvDotNetOptions, FilesWrittenByEarlierVersionsLoadAndSaveUnchanged) {
  struct TCase {
    // A function instead of an object, because QObject types cannot be copied into the array; it
    // also gives each case a fresh instance.
    std::function<std::unique_ptr<TOrvOptionsObject>()> make;
    // The file as it lies on disk, with the options key as its section name.
    QByteArray file;
    // Listed by property name, not by the key in the file: the XenoCodeLocation entry is expected
    // in XenoCode2004Exe.
    QMap<QString, QString> expected;
  };
  // Enumerations are expected by name whichever way the file holds them. NDoc has DefaultVersion=1
  // and reads as NDoc13, while XenoCode has the name itself; saving has to give back the form the
  // file had.
  const TCase cases[] = {
      {[] { return std::make_unique<TOrvNUnitOptions>(); },
       "[NUnit]\nNUnit30Location=/opt/nunit3/nunit3-console.exe\nNUnitLocation=/opt/nunit/nunit-console.exe\n",
       {{"NUnitLocation", "/opt/nunit/nunit-console.exe"}, {"NUnit30Location", "/opt/nunit3/nunit3-console.exe"}}},
      {[] { return std::make_unique<TOrvNAntOptions>(); },
       "[NAnt]\nNAntLocation=/opt/nant/NAnt.exe\n",
       {{"NAntLocation", "/opt/nant/NAnt.exe"}}},
      {[] { return std::make_unique<TOrvNDocOptions>(); },
       "[NDoc]\nDefaultVersion=1\nNDoc13Location=/opt/ndoc13/NDocConsole.exe\nNDocLocation=/opt/ndoc/NDocConsole.exe\n",
       {{"NDocLocation", "/opt/ndoc/NDocConsole.exe"},
        {"NDoc13Location", "/opt/ndoc13/NDocConsole.exe"},
        {"DefaultVersion", "NDoc13"}}},
      {[] { return std::make_unique<TOrvFxCopOptions>(); },
       "[FxCop]\nFxCopExe=/opt/fxcop/FxCopCmd.exe\n",
       {{"FxCopExe", "/opt/fxcop/FxCopCmd.exe"}}},
      {[] { return std::make_unique<TOrvSandCastleOptions>(); },
       "[SandCastle]\nSandCastleBuildAssemblerPath=/sc/BuildAssembler.exe\n"
       "SandCastleMRefBuilderPath=/sc/MRefBuilder.exe\nSandCastleXslTransformPath=/sc/XslTransform.exe\n",
       {{"MRefBuilderPath", "/sc/MRefBuilder.exe"},
        {"BuildAssemblerPath", "/sc/BuildAssembler.exe"},
        {"XslTransformPath", "/sc/XslTransform.exe"}}},
      {[] { return std::make_unique<TOrvXenoCodeOptions>(); },
       "[XenoCode]\nXenoCode2005Location=/x/2005/xcc.exe\nXenoCode2006Location=/x/2006/xbuild.exe\n"
       "XenoCode2007Location=/x/2007/xbuild.exe\nXenoCode2008Location=/x/2008/xbuild.exe\n"
       "XenoCodeLocation=/x/2004/xc.exe\nXenoCodeVersion=XenoCode2006\n",
       {{"XenoCode2004Exe", "/x/2004/xc.exe"},
        {"XenoCode2005Exe", "/x/2005/xcc.exe"},
        {"XenoCode2006Exe", "/x/2006/xbuild.exe"},
        {"XenoCode2007Exe", "/x/2007/xbuild.exe"},
        {"XenoCode2008Exe", "/x/2008/xbuild.exe"},
        {"XenoCodeVersion", "XenoCode2006"}}},
      {[] { return std::make_unique<TOrvDotfuscatorOptions>(); },
       "[Dotfuscator]\nDotfuscatorExe=/opt/d/dotfuscator.exe\n",
       {{"DotfuscatorExe", "/opt/d/dotfuscator.exe"}}},
      {[] { return std::make_unique<TOrvDemeanorOptions>(); },
       "[Demeanor]\nDemeanorExe=/opt/w/Demeanor.exe\n",
       {{"DemeanorExe", "/opt/w/Demeanor.exe"}}},
  };
  for (const TCase& c : cases) {
    std::unique_ptr<TOrvOptionsObject> options = c.make();
    // The cases share one test, so the class name is added to a failure message to tell which of
    // them it belongs to.
    SCOPED_TRACE(options->metaObject()->className());
    OrvExpectStoredOptionsUnchanged(*options, c.file, c.expected);
  }
}

}  // namespace
