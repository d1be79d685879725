/*
 * Checks how the Java options load, save, look up and detect JDKs, and how they find Ant.
 * TStoredJdks reads a temporary options file through a real store, and its Reload plays a fresh
 * start of the program. TDetectionFixture builds a registry, a JVM folder and a PATH folder, which
 * detection receives either directly as sources or through environment variables when options are
 * loaded. TAntMachine does the same for Ant's launchers. The tools are stub files, so the tests
 * need neither a JDK nor Ant installed.
 */
#include "Core/Host/OrvOptionsStore.h"
#include "Core/Platform/OrvRegistryStore.h"
#include "OrvJavaTestSupport.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvStoredOptions.h"

#include <QFile>

#include <functional>

namespace {

using OrvTest::PrintTo;
using R = TOrvRegistryStore;

const QString kJavaSoft = QStringLiteral("SOFTWARE\\JavaSoft\\Java Development Kit");

// An options file holding the text, and a JDK options object reading it.
struct TStoredJdks {
  // A null text leaves the file out altogether, whereas an empty one that is not null creates an
  // empty file.
  explicit TStoredJdks(const QByteArray& text) {
    if (!text.isNull()) tree.Add(QStringLiteral("options.ini"), text);
    Reload();
  }
  // Builds a new store and new options, so what is seen afterwards comes from the file and changes
  // that were not saved are gone. The store has to be set before Load, which reads from it.
  void Reload() {
    store = std::make_unique<TOrvOptionsStore>(tree.Path(QStringLiteral("options.ini")));
    options = std::make_unique<TOrvJDKOptions>();
    options->SetStore(store.get());
    options->Load();
  }
  // GetJDKList appends to the list it is given, so this starts from an empty one.
  QStringList Names() const {
    QStringList names;
    options->GetJDKList(names);
    return names;
  }
  TOrvTempTree tree;
  // Declared before the options, which hold a plain pointer to it, so that the options are
  // destroyed first.
  std::unique_ptr<TOrvOptionsStore> store;
  std::unique_ptr<TOrvJDKOptions> options;
};

// Name2 is missing, so reading ends there and D at index 3 is not loaded. B has neither home nor
// class path and still counts, because only the name decides whether an entry exists.
TEST(OrvJDKOptions, LoadingStopsAtTheFirstMissingName) {
  TStoredJdks jdks(
      "[JDK]\nName0=A\nHome0=/a\nClassPath0=/a/x.jar;/a/y.jar\nCompilerType0=Jikes\nIsDefault0=False\n"
      "Name1=B\nIsDefault1=True\nName3=D\n");
  EXPECT_EQ(jdks.Names(), (QStringList{"A", "B"}));
  const IJDKInfoRef a = jdks.options->getJDKInfo(0);
  EXPECT_EQ(a->getJDKDir(), QStringLiteral("/a"));
  EXPECT_EQ(a->getClassPath(), QStringLiteral("/a/x.jar;/a/y.jar"));
  EXPECT_EQ(a->GetCompilerType(), QStringLiteral("Jikes"));
  EXPECT_TRUE(jdks.options->getJDKInfo(1)->GetIsDefault());
  // Loading sets many values but must not look like a change made by the user.
  EXPECT_FALSE(jdks.options->Modified());
}

// Removing B from A, B, C moves C from index 2 to index 1. Name2 must then leave the file, or the
// next load would read C a second time. Keys outside the JDK section have to survive the save.
TEST(OrvJDKOptions, ASaveReplacesTheKeySetSoRemovedEntriesStayGone) {
  TStoredJdks jdks("[JDK]\nName0=A\nName1=B\nName2=C\n\n[Other]\nKeep=1\n");
  jdks.options->RemoveJDK(jdks.options->getJDKInfo(1));
  ASSERT_TRUE(jdks.options->Save()) << jdks.options->LastError().toStdString();
  jdks.Reload();
  EXPECT_EQ(jdks.Names(), (QStringList{"A", "C"}));
  const QString file = QString::fromUtf8(jdks.tree.Read(QStringLiteral("options.ini")));
  EXPECT_FALSE(file.contains(QStringLiteral("Name2"))) << file.toStdString();
  // The original text had no IsDefault keys; a save writes the flag for C at its new index.
  EXPECT_TRUE(file.contains(QStringLiteral("IsDefault1=False")));
  EXPECT_TRUE(file.contains(QStringLiteral("Keep=1")));
}

TEST(OrvJDKOptions, LookupsFindByExactNameAndIndex) {
  TStoredJdks jdks("[JDK]\nName0=JDK 1.7\nName1=JDK 1.8\n");
  TOrvJDKOptions& o = *jdks.options;
  EXPECT_EQ(o.getJDKInfoByName(QStringLiteral("JDK 1.8")), o.getJDKInfo(1));
  // The name differs only in case, so this pins down that the lookup is case sensitive.
  EXPECT_EQ(o.getJDKInfoByName(QStringLiteral("jdk 1.7")), nullptr);
  // An index below zero or past the last entry gives null, so callers can probe without checking
  // the count. With two entries, 2 is the first index out of range.
  EXPECT_EQ(o.getJDKInfo(-1), nullptr);
  EXPECT_EQ(o.getJDKInfo(2), nullptr);
  EXPECT_FALSE(o.GetJDKVar(5).isValid());
  // None flagged: the first becomes the default, without marking the options.
  EXPECT_EQ(o.getDefaultJDK(), o.getJDKInfo(0));
  EXPECT_TRUE(o.getJDKInfo(0)->GetIsDefault());
  EXPECT_FALSE(o.Modified());
  // Choosing a new default must also take the flag off the old one, so that a single entry holds
  // it.
  o.setDefaultJDK(o.getJDKInfo(1));
  EXPECT_FALSE(o.getJDKInfo(0)->GetIsDefault());
  // GetDefaultJDK answers the implementing object while getDefaultJDK answers the interface, hence
  // the conversion before comparing.
  EXPECT_EQ(o.GetDefaultJDK(), o.getJDKInfo(1)->GetImplementation());
  // The entry already in the list shows that names are appended and nothing is cleared.
  QStringList list{QStringLiteral("kept")};
  o.GetJDKList(list);
  EXPECT_EQ(list, (QStringList{"kept", "JDK 1.7", "JDK 1.8"}));
}

// A has no flag, and B and C both have one, so the search in index order ends at B. All three
// entries stay in the list.
TEST(OrvJDKOptions, OfTwoDefaultsTheEarlierWins) {
  TStoredJdks jdks("[JDK]\nName0=A\nName1=B\nIsDefault1=True\nName2=C\nIsDefault2=True\n");
  EXPECT_EQ(jdks.options->getDefaultJDK()->getName(), QStringLiteral("B"));
  EXPECT_EQ(jdks.options->property("JDKCount").toInt(), 3);
}

TEST(OrvJDKOptions, ClearAndAddMarkTheOptionsRemoveDoesNot) {
  TStoredJdks jdks("[JDK]\nName0=A\n");
  // The removal has to come first: adding sets the modified flag, and nothing here clears it
  // again.
  jdks.options->RemoveJDK(jdks.options->getJDKInfo(0));
  EXPECT_FALSE(jdks.options->Modified());
  jdks.options->AddJDK(TJDKInfo::CreateEx(nullptr));
  EXPECT_TRUE(jdks.options->Modified());
}

struct VersionRow {
  const char* name;
  const char* version;
  const char* type;
};

const VersionRow kVersionRows[] = {
    {"Jdk12", "1.2", "Sun Javac 1.2"},
    {"Jdk17Update", "1.7.0_80", "Sun Javac 1.7"},
    {"Jdk18Update", "1.8.0_231", "Oracle Javac 1.8"},
    {"Jdk10", "10", "Oracle Javac 1.8"},
    {"Jdk17", "17.0.9", "Oracle Javac 1.8"},
    {"NoNumber", "abcd", "Sun Javac abc"},
};

class OrvJDKCompilerType : public ::testing::TestWithParam<VersionRow> {};

TEST_P(OrvJDKCompilerType, NamesARegisteredAdapter) {
  EXPECT_EQ(OrvCompilerTypeForVersion(QString::fromLatin1(GetParam().version)), QString::fromLatin1(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvJDKCompilerType, ::testing::ValuesIn(kVersionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A registry, a JVM folder and a PATH folder, each built by a row.
class TDetectionFixture {
public:
  // The registry takes its two folders from the tree, so tree must stay declared before registry.
  TDetectionFixture() : registry(tree.Path(QStringLiteral("user")), tree.Path(QStringLiteral("machine"))) {
    tree.Add(QStringLiteral("user/"));
    tree.Add(QStringLiteral("machine/"));
    tree.Add(QStringLiteral("jvm/"));
    tree.Add(QStringLiteral("bin/"));
  }
  // A null home creates the subkey without a JavaHome value, which is the case detection has to
  // skip. Any other text is stored as JavaHome.
  void JavaSoft(const QString& subKey, const QString& home) {
    const QString key = kJavaSoft + u'\\' + subKey;
    if (home.isNull())
      registry.CreateKey(R::HKLM, R::vw64, key);
    else
      registry.WriteValue(R::HKLM, R::vw64, key, QStringLiteral("JavaHome"), TOrvRegValue::String(home), true);
  }
  // Written on the parent key, it names the subkey whose JDK should become the default.
  void CurrentVersion(const QString& version) {
    registry.WriteValue(R::HKLM, R::vw64, kJavaSoft, QStringLiteral("CurrentVersion"), TOrvRegValue::String(version),
                        true);
  }
  // A JDK below jvm/: bin/javac, and a release file when a version is given.
  QString Jdk(const QString& folder, const QByteArray& version = {}, bool toolsJar = false) {
    tree.Add(QStringLiteral("jvm/") + folder + QStringLiteral("/bin/javac"), "#!/bin/sh\n");
    // The stub needs the execute right to pass for a compiler.
    QFile::setPermissions(tree.Path(QStringLiteral("jvm/") + folder + QStringLiteral("/bin/javac")),
                          QFile::ReadOwner | QFile::ExeOwner);
    // Another key comes first in the release file, so the version has to be found by its key and
    // not by its place.
    if (!version.isEmpty())
      tree.Add(QStringLiteral("jvm/") + folder + QStringLiteral("/release"),
               "IMPLEMENTOR=\"Someone\"\nJAVA_VERSION=\"" + version + "\"\n");
    if (toolsJar) tree.Add(QStringLiteral("jvm/") + folder + QStringLiteral("/lib/tools.jar"), "jar");
    // Detection reports real folders, so the expected path has its links resolved too; the
    // temporary folder may itself lie behind a link.
    return QDir(tree.Path(QStringLiteral("jvm/") + folder)).canonicalPath();
  }
  // QFile::link takes the target first, the reverse of this method's own order.
  void Link(const QString& link, const QString& target) { QFile::link(tree.Path(target), tree.Path(link)); }
  // The result points to this fixture's registry, so it must not outlive the fixture. javaHome is
  // copied at the time of the call, so a row has to set it beforehand.
  TOrvJDKSources Sources() const {
    TOrvJDKSources s;
    s.registry = &registry;
    s.javaHome = javaHome;
    s.jvmFolder = tree.Path(QStringLiteral("jvm"));
    s.path = tree.Path(QStringLiteral("bin"));
    return s;
  }
  TOrvTempTree tree;
  TOrvRegistryStore registry;
  QString javaHome;
};

using Keys = QMap<QString, QString>;

// The setup returns the expected keys because they hold paths that are known only once the
// temporary tree exists.
struct DetectRow {
  const char* name;
  std::function<Keys(TDetectionFixture&)> setup;  // answers the keys expected
};

// Builds the five numbered keys of one JDK, spelled as in the options file: index 0 gives Name0,
// Home0, ClassPath0, CompilerType0 and IsDefault0.
Keys Entry(int i, const QString& name, const QString& home, const QString& classPath, const QString& type,
           bool isDefault) {
  const QString n = QString::number(i);
  return {{QStringLiteral("Name") + n, name},
          {QStringLiteral("Home") + n, home},
          {QStringLiteral("ClassPath") + n, classPath},
          {QStringLiteral("CompilerType") + n, type},
          {QStringLiteral("IsDefault") + n, isDefault ? QStringLiteral("True") : QStringLiteral("False")}};
}

// On equal keys the right side would win, so each entry added in a row needs its own index.
Keys operator+(Keys a, const Keys& b) {
  a.insert(b);
  return a;
}

const QString kWinHome = QStringLiteral("C:\\Program Files\\Java\\jdk1.7.0_80");
// Both jars are expected although nothing creates this home, so for a registry entry they are not
// looked up on disk. A JDK found in a folder gets tools.jar only when the file is there.
const QString kWinCp = kWinHome + QStringLiteral("/lib/tools.jar;") + kWinHome + QStringLiteral("/jre/lib/rt.jar");

// The rows fix the order of the sources, which is the registry, then JAVA_HOME, then the JVM
// folder. They also fix who names the default: the registry's current version comes before
// JAVA_HOME, and javac on PATH decides when neither gives one.
const DetectRow kDetectRows[] = {
    {"RegistrySkipsSubkeysWithoutJavaHome",
     [](TDetectionFixture& f) {
       // 1.6 has no JavaHome, and 1.7 must still get index 0. A gap in the numbers would end the
       // list there, since loading stops at the first missing name.
       f.JavaSoft(QStringLiteral("1.6"), QString());
       f.JavaSoft(QStringLiteral("1.7"), kWinHome);
       f.CurrentVersion(QStringLiteral("1.7"));
       return Entry(0, QStringLiteral("JDK 1.7"), kWinHome, kWinCp, QStringLiteral("Sun Javac 1.7"), true);
     }},
    {"RegistryEntriesSharingAHome",
     [](TDetectionFixture& f) {
       f.JavaSoft(QStringLiteral("1.7"), kWinHome);
       // Two registry entries with the same home both stay, and only the one matching the current
       // version is the default.
       f.JavaSoft(QStringLiteral("1.7.0_80"), kWinHome);
       f.CurrentVersion(QStringLiteral("1.7"));
       return Entry(0, QStringLiteral("JDK 1.7"), kWinHome, kWinCp, QStringLiteral("Sun Javac 1.7"), true) +
              Entry(1, QStringLiteral("JDK 1.7.0_80"), kWinHome, kWinCp, QStringLiteral("Sun Javac 1.7"), false);
     }},
    {"JavaHomeFirstThenTheJvmFolderEachRealFolderOnce",
     [](TDetectionFixture& f) {
       const QString a = f.Jdk(QStringLiteral("jdk-a"), "17.0.2", true);
       const QString b = f.Jdk(QStringLiteral("jdk-b"));
       // A folder with java but no javac is no JDK and must not appear.
       f.tree.Add(QStringLiteral("jvm/jre-only/bin/java"), "");
       // JAVA_HOME goes through this link to jdk-a, which the JVM folder also holds. The real
       // folder is expected once, at index 0 and under its resolved path.
       f.Link(QStringLiteral("jvm/link"), QStringLiteral("jvm/jdk-a"));
       f.javaHome = f.tree.Path(QStringLiteral("jvm/link"));
       // jdk-b has no release file, so its name comes from the folder and its type falls to Oracle
       // Javac 1.8.
       return Entry(0, QStringLiteral("JDK 17.0.2"), a, a + QStringLiteral("/lib/tools.jar"),
                    QStringLiteral("Oracle Javac 1.8"), true) +
              Entry(1, QStringLiteral("JDK jdk-b"), b, QString(), QStringLiteral("Oracle Javac 1.8"), false);
     }},
    {"AJavaHomeWithoutAJdkIsSkippedAndPathPicksTheDefault",
     [](TDetectionFixture& f) {
       const QString a = f.Jdk(QStringLiteral("jdk-a"), "1.6.0_45");
       const QString b = f.Jdk(QStringLiteral("jdk-b"), "11.0.1");
       // The JVM folder itself has no bin/javac, so JAVA_HOME adds no entry and cannot name the
       // default.
       f.javaHome = f.tree.Path(QStringLiteral("jvm"));
       // Following this link leads to jdk-b, which becomes the default although it is second in
       // the list.
       f.Link(QStringLiteral("bin/javac"), QStringLiteral("jvm/jdk-b/bin/javac"));
       return Entry(0, QStringLiteral("JDK 1.6.0_45"), a, QString(), QStringLiteral("Sun Javac 1.6"), false) +
              Entry(1, QStringLiteral("JDK 11.0.1"), b, QString(), QStringLiteral("Oracle Javac 1.8"), true);
     }},
    {"TheRegistryDefaultWinsOverJavaHome",
     [](TDetectionFixture& f) {
       // Both the registry and JAVA_HOME could name a default here; the registry's entry gets it
       // and the other is only listed.
       f.JavaSoft(QStringLiteral("1.7"), kWinHome);
       f.CurrentVersion(QStringLiteral("1.7"));
       const QString a = f.Jdk(QStringLiteral("jdk-a"), "17");
       f.javaHome = a;
       return Entry(0, QStringLiteral("JDK 1.7"), kWinHome, kWinCp, QStringLiteral("Sun Javac 1.7"), true) +
              Entry(1, QStringLiteral("JDK 17"), a, QString(), QStringLiteral("Oracle Javac 1.8"), false);
     }},
    {"ADamagedRegistryFileIsPassedOverSilently",
     [](TDetectionFixture& f) {
       // A valid entry is written first and then overwritten, since opening with WriteOnly empties
       // the file. Only the damage can therefore explain why JDK 1.7 is missing from the result.
       f.JavaSoft(QStringLiteral("1.7"), kWinHome);
       QFile file(f.registry.RootFile(R::HKLM));
       file.open(QIODevice::WriteOnly);
       file.write("this is no registry file\n[\n");
       file.close();
       const QString a = f.Jdk(QStringLiteral("jdk-a"), "17");
       // With no readable registry, no JAVA_HOME and no javac on PATH, no entry is flagged as
       // default.
       return Entry(0, QStringLiteral("JDK 17"), a, QString(), QStringLiteral("Oracle Javac 1.8"), false);
     }},
};

class OrvJDKDetection : public ::testing::TestWithParam<DetectRow> {};

TEST_P(OrvJDKDetection, WritesTheEntriesInOrder) {
  TDetectionFixture f;
  // The setup has to run before Sources(), because it creates the folders and sets javaHome. The
  // maps are compared whole, so an extra key fails the test just as a missing one does.
  const Keys expected = GetParam().setup(f);
  EXPECT_EQ(OrvDetectJDKs(f.Sources()), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvJDKDetection, ::testing::ValuesIn(kDetectRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading from a store without a list detects through the environment and writes the options file.
class OrvJDKDetectionAtLoad : public ::testing::Test {
protected:
  // The overrides below take their paths from f, so it has to be declared first. They lead
  // detection to the fixture's folders when options are loaded without sources being passed in.
  TDetectionFixture f;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", f.tree.Path(QStringLiteral("machine")).toUtf8()};
  TOrvScopedEnv jvm{"ORV_JVM_FOLDER", f.tree.Path(QStringLiteral("jvm")).toUtf8()};
  TOrvScopedEnv path{"PATH", f.tree.Path(QStringLiteral("bin")).toUtf8()};
  std::optional<TOrvScopedEnv> javaHome;
};

TEST_F(OrvJDKDetectionAtLoad, FillsAnEmptyListFromJavaHomeAndTheRegistry) {
  f.JavaSoft(QStringLiteral("1.7"), kWinHome);
  const QString a = f.Jdk(QStringLiteral("jdk-a"), "17.0.2");
  javaHome.emplace("JAVA_HOME", a.toUtf8());
  // The file has a section for Ant but no JDK list, which is what makes loading start detection.
  TStoredJdks jdks("[ant]\nAntLocation=/usr/bin/ant\n");
  EXPECT_EQ(jdks.Names(), (QStringList{"JDK 1.7", "JDK 17.0.2"}));
  // The registry names no current version here, so JAVA_HOME decides the default although its JDK
  // is second.
  EXPECT_EQ(jdks.options->getDefaultJDK()->getName(), QStringLiteral("JDK 17.0.2"));
  // Load has already written the detected list to the file, so there is nothing left for the user
  // to save.
  EXPECT_FALSE(jdks.options->Modified());
  const QString file = QString::fromUtf8(jdks.tree.Read(QStringLiteral("options.ini")));
  EXPECT_TRUE(file.contains(QStringLiteral("Name1=JDK 17.0.2"))) << file.toStdString();
  EXPECT_TRUE(file.contains(QStringLiteral("AntLocation=/usr/bin/ant")));

  // A stored list is left alone, however many JDKs the machine has since.
  f.JavaSoft(QStringLiteral("1.8"), QStringLiteral("C:\\jdk8"));
  jdks.Reload();
  EXPECT_EQ(jdks.Names(), (QStringList{"JDK 1.7", "JDK 17.0.2"}));
}

// A JDK is there to be found, yet the list stays empty: writing a detected list would destroy the
// content of a file that could not be read. The file must stay as it was, byte for byte, with no
// backup beside it.
TEST_F(OrvJDKDetectionAtLoad, AnOptionsFileThatIsNotValidIsNotWrittenInto) {
  f.Jdk(QStringLiteral("jdk-a"), "17.0.2");
  const QByteArray bad("this is not an options file\n");
  TStoredJdks jdks(bad);
  EXPECT_TRUE(jdks.Names().isEmpty());
  EXPECT_EQ(jdks.tree.Read(QStringLiteral("options.ini")), bad);
  EXPECT_FALSE(jdks.tree.Exists(QStringLiteral("options.ini.bak")));
}

// Ant: $ANT_HOME, then Debian's folder, then the first ant on PATH.
struct TAntMachine {
  TAntMachine() {
    for (const char* launcher : {"home/bin/ant", "share/bin/ant", "path1/ant", "path2/ant"}) {
      tree.Add(QString::fromLatin1(launcher), "#!/bin/sh\n");
      QFile::setPermissions(tree.Path(QString::fromLatin1(launcher)), QFile::ReadOwner | QFile::ExeOwner);
    }
    // Has the right name but no execute right, so a search that only asks whether the file exists
    // would wrongly take it.
    tree.Add(QStringLiteral("plain/ant"), "not executable");
    tree.Add(QStringLiteral("empty/"));
  }
  TOrvTempTree tree;
};

// Folders are given relative to the tree. An empty antHome or share means that this source is not
// set, and the path is a colon-separated list.
struct AntRow {
  const char* name;
  const char* antHome;
  const char* share;
  const char* path;
  const char* found;  // below the tree; empty: none
};

// "empty" is an existing folder without a launcher, so the search has to go on past it. In the
// third row plain/ant is passed over as not executable, and path1 then wins over path2 by its
// place.
const AntRow kAntRows[] = {
    {"AntHomeFirst", "home", "share", "path1", "home/bin/ant"},
    {"ThenDebiansFolder", "empty", "share", "path1", "share/bin/ant"},
    {"ThenTheFirstOnPath", "", "empty", "plain:path1:path2", "path1/ant"},
    {"ARelativePathEntryIsSkipped", "", "", "relative:path2", "path2/ant"},
    {"NothingFound", "empty", "empty", "plain:empty", ""},
};

class OrvAntDetection : public ::testing::TestWithParam<AntRow> {};

TEST_P(OrvAntDetection, TakesTheFirstLauncherFound) {
  const AntRow& row = GetParam();
  TAntMachine m;
  // An empty text must become an empty string and not the tree's own folder, both for a source
  // that is not set and for a row that expects nothing.
  const auto at = [&](const char* relative) {
    return *relative ? m.tree.Path(QString::fromLatin1(relative)) : QString();
  };
  TOrvAntSources sources;
  sources.antHome = at(row.antHome);
  sources.shareFolder = at(row.share);
  QStringList path;
  // The word "relative" goes in unchanged to make an entry that is not absolute; the others become
  // full paths in the tree.
  for (const QString& dir : QString::fromLatin1(row.path).split(u':'))
    path << (dir == QStringLiteral("relative") ? dir : m.tree.Path(dir));
  sources.path = path.join(u':');
  EXPECT_EQ(OrvDetectAnt(sources), at(row.found));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvAntDetection, ::testing::ValuesIn(kAntRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Options that name no Ant take the detected one once and store it; a stored one stays.
TEST(OrvAntDetectionAtLoad, FillsAnEmptyLocationAndKeepsAStoredOne) {
  TAntMachine m;
  TOrvScopedEnv home("ANT_HOME", m.tree.Path(QStringLiteral("home")).toUtf8());
  // Points the shared folder at one without a launcher, so that an Ant installed on the test
  // machine cannot be picked up.
  TOrvScopedEnv share("ORV_ANT_FOLDER", m.tree.Path(QStringLiteral("empty")).toUtf8());
  TOrvScopedEnv path("PATH", m.tree.Path(QStringLiteral("path1")).toUtf8());
  TOrvTempTree files;
  files.Add(QStringLiteral("options.ini"), "[JDK]\nName0=A\n");
  // Each call opens the file with a new store and new options, so the answer depends only on the
  // file and the environment at that moment.
  const auto load = [&] {
    TOrvOptionsStore store(files.Path(QStringLiteral("options.ini")));
    TOrvAntOptions ant;
    ant.SetStore(&store);
    ant.Load();
    EXPECT_FALSE(ant.Modified());
    return ant.GetAntLocation();
  };
  EXPECT_EQ(load(), m.tree.Path(QStringLiteral("home/bin/ant")));
  const QString file = QString::fromUtf8(files.Read(QStringLiteral("options.ini")));
  EXPECT_TRUE(file.contains(QStringLiteral("AntLocation=") + m.tree.Path(QStringLiteral("home/bin/ant"))))
      << file.toStdString();
  EXPECT_TRUE(file.contains(QStringLiteral("Name0=A"))) << file.toStdString();

  // ANT_HOME still offers a launcher here, so getting the stored path back shows that detection
  // does not replace it.
  files.Add(QStringLiteral("options.ini"), "[ant]\nAntLocation=/opt/ant/bin/ant\n");
  EXPECT_EQ(load(), QStringLiteral("/opt/ant/bin/ant"));
  // Nothing to find: nothing written.
  TOrvScopedEnv noHome("ANT_HOME", QByteArray());
  // Together with the empty ANT_HOME and the shared folder set above, this closes the last source.
  TOrvScopedEnv noPath("PATH", m.tree.Path(QStringLiteral("empty")).toUtf8());
  files.Add(QStringLiteral("options.ini"), "[ant]\n");
  EXPECT_EQ(load(), QString());
  EXPECT_FALSE(QString::fromUtf8(files.Read(QStringLiteral("options.ini"))).contains(QStringLiteral("AntLocation")));
}

// Written by the hand-coded reads and writes the options had before their settings were stored as properties.
TEST(OrvAntOptions, AFileWrittenByEarlierVersionsLoadsAndSavesUnchanged) {
  TOrvAntOptions options;
  OrvExpectStoredOptionsUnchanged(options, "[ant]\nAntLocation=/opt/ant\n", {{"AntLocation", "/opt/ant"}});
}

}  // namespace
