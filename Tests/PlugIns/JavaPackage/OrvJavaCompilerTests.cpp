/*
 * Checks how a Java compile action turns into a compiler run, in layers from plain text to real
 * classes. The first tests ask an adapter for its command line and for the lines of an argument
 * file, without starting a process. The next ones run the action against fake compilers that
 * record what they received, and the last ones use a real JDK and start the resulting program.
 * Most tests share one path: list a JDK in a TJavaHost, create an action that names it, set
 * options, then run or inspect. Long class paths recur because they force the temporary argument
 * file whose removal is checked.
 */
#include "Core/Host/OrvProject.h"
#include "OrvJavaTestSupport.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "PlugIns/JavaPackage/OrvBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/OrvJavaCompiler.h"
#include "PlugIns/JavaPackage/OrvJikesCompiler.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <thread>

namespace {

using OrvJava::doLines;
using OrvJava::doSource;
using OrvJava::doVars;
using OrvTest::PrintTo;

// One command line case. The setup runs after the common options are in place, so it can override
// them or add variables to the host, and expected is the complete line rather than a fragment.
struct LineRow {
  const char* name;
  const char* compiler;
  std::function<void(TCustomJavaCompilerAction&, TJavaHost&)> setup;
  const char* expected;
};

// The expected lines are compared character by character, so the double blanks after a bare -g and
// before A.java are part of the result. The class path starts with the current folder, then the
// JDK's own entry, then what the action adds.
const LineRow kLineRows[] = {
    {"Javac14Defaults", "Sun Javac 1.4", [](auto&, auto&) {},
     R"(-classpath ".:/j/lib/tools.jar" -g:source,lines -nowarn -source 1.4 -target 1.4  A.java)"},
    {"Javac16TargetBelowItsDefaultWritesSource", "Sun Javac 1.6", [](auto& a, auto&) { a.SetAssertions(false); },
     R"(-classpath ".:/j/lib/tools.jar" -g:source,lines -nowarn -source 1.4 -target 1.4  A.java)"},
    {"Javac14Target13WritesNoSource", "Sun Javac 1.4", [](auto& a, auto&) { a.SetTarget(OrvJava::jt13); },
     R"(-classpath ".:/j/lib/tools.jar" -g:source,lines -nowarn -target 1.3  A.java)"},
    {"AllDebugOptionsWriteBareG", "Sun Javac 1.4",
     [](auto& a, auto&) { a.SetDebugOptions(doSource | doLines | doVars); },
     R"(-classpath ".:/j/lib/tools.jar" -g  -nowarn -source 1.4 -target 1.4  A.java)"},
    {"OnlyVars", "Sun Javac 1.4", [](auto& a, auto&) { a.SetDebugOptions(doVars); },
     R"(-classpath ".:/j/lib/tools.jar" -g:vars -nowarn -source 1.4 -target 1.4  A.java)"},
    {"NoDebugWritesNothing", "Sun Javac 1.4", [](auto& a, auto&) { a.SetDebugOptions({}); },
     R"(-classpath ".:/j/lib/tools.jar" -nowarn -source 1.4 -target 1.4  A.java)"},
    {"JikesHasNoTargetNorDebugKeywords", "Jikes",
     [](auto& a, auto&) {
       // Target 1.5 comes out as -source 1.5 with no -target beside it, and choosing doSource
       // alone leaves no -g switch. The next row shows that the full set of debug options does
       // produce -g for the same compiler.
       a.SetTarget(OrvJava::jt15);
       a.SetDebugOptions(doSource);
     },
     R"(-classpath ".:/j/lib/tools.jar" -nowarn -source 1.5  A.java)"},
    {"JikesAllDebugStillWritesBareG", "Jikes", [](auto& a, auto&) { a.SetDebugOptions(doSource | doLines | doVars); },
     R"(-classpath ".:/j/lib/tools.jar" -g  -nowarn -source 1.4  A.java)"},
    {"EmptyClassPathEntriesDisappear", "Sun Javac 1.4",
     [](auto& a, auto&) {
       // Empty pieces between semicolons are dropped and the rest joined with colons: ";;/a;;/b;"
       // adds "/a:/b". An empty entry left in would read as "::" in the result.
       a.SetClassPath(QStringLiteral(";;/a;;/b;"));
       a.SetDebugOptions({});
       a.SetDisableWarnings(false);
     },
     R"(-classpath ".:/j/lib/tools.jar:/a:/b" -source 1.4 -target 1.4  A.java)"},
    {"DestinationJoinsTheClassPath", "Sun Javac 1.4",
     [](auto& a, auto&) {
       // The outer blanks go and the inner ones stay, so " /o u t " becomes "/o u t". The same
       // trimmed folder must show up twice, at the end of the class path and after -d.
       a.SetDestDirectory(QStringLiteral(" /o u t "));
       a.SetTarget(OrvJava::jtDefault);
       a.SetDebugOptions({});
     },
     R"(-classpath ".:/j/lib/tools.jar:/o u t" -d "/o u t" -nowarn  A.java)"},
    {"PathsAreQuotedAndSwitchesInOrder", "Sun Javac 1.4",
     [](auto& a, auto&) {
       // The default target and the empty debug set keep -source, -target and -g out of the line,
       // which leaves the switches under test. Their expected order is fixed and differs from the
       // order of the setters here: deprecation, encoding, source path, verbose, boot class path,
       // extension folders, JVM options, additional arguments.
       a.SetTarget(OrvJava::jtDefault);
       a.SetDebugOptions({});
       a.SetDisableWarnings(false);
       a.SetDeprecation(true);
       a.SetVerbose(true);
       a.SetEncoding(QStringLiteral(" UTF-8 "));
       a.SetSourcePath(QStringLiteral("/s rc"));
       a.SetBootClassPath(QStringLiteral("/b/rt.jar"));
       a.SetExtDirs(QStringLiteral("/e"));
       // The -J prefix is joined to the trimmed text, giving -J-Xmx64m, while the additional
       // arguments are written after it without a prefix.
       a.SetJVMOptions(QStringLiteral(" -Xmx64m "));
       a.SetAdditionalArgs(QStringLiteral(" -Xlint "));
     },
     R"(-classpath ".:/j/lib/tools.jar" -deprecation -encoding UTF-8 -sourcepath "/s rc" -verbose -bootclasspath "/b/rt.jar" -extdirs "/e" -J-Xmx64m -Xlint  A.java)"},
    {"JvmOptionsExpandingToNothingStillWriteJ", "Sun Javac 1.4",
     [](auto& a, auto& host) {
       // The option text is not empty before expansion but is empty after it. The row pins down
       // that the switch depends on the text as typed, so a bare -J is still written.
       host.SetVar(QStringLiteral("EMPTY"), QString());
       a.SetJVMOptions(QStringLiteral("%EMPTY%"));
       a.SetTarget(OrvJava::jtDefault);
       a.SetDebugOptions({});
     },
     R"(-classpath ".:/j/lib/tools.jar" -nowarn -J  A.java)"},
    {"JikesSettingsFollowTheJvmOption", "Jikes",
     [](auto& a, auto&) {
       a.SetTarget(OrvJava::jtDefault);
       a.SetDebugOptions({});
       // The object is handed to the action and not deleted here. Properties are set by name
       // through Qt, where a name the class doesn't declare becomes a dynamic property without an
       // error, so a misspelling would show up only as a missing switch in the expected line.
       auto* s = new TOrvJikesCompilerSettings();
       s->setProperty("Pedantic", true);
       s->setProperty("KeyWordMap", QStringLiteral(" map "));
       s->setProperty("NoLineNumberTable", true);
       // A TabValue of 8 adds nothing to the expected line; the three switches there come from the
       // other three properties, and not in the order they are set.
       s->setProperty("TabValue", 8);
       a.SetCompilerSettings(s);
     },
     R"(-classpath ".:/j/lib/tools.jar" -nowarn -O +Kmap +P  A.java)"},
    {"BcjSettingsIgnoreABlankExclude", "Borland Java Compiler",
     [](auto& a, auto&) {
       a.SetTarget(OrvJava::jtDefault);
       a.SetDebugOptions({});
       auto* s = new TOrvBorlandJavaCompilerSettings();
       // Three blanks count as no value, so no -exclude switch appears, while the flag set after
       // it still does.
       s->setProperty("Exclude", QStringLiteral("   "));
       s->setProperty("Obfuscate", true);
       a.SetCompilerSettings(s);
     },
     R"(-classpath ".:/j/lib/tools.jar" -nowarn -obfuscate  A.java)"},
};

class OrvJavaCommandLine : public ::testing::TestWithParam<LineRow> {};

// Calls the adapter directly, so the text is checked before any process or log is involved. The
// paths under /j need not exist for this.
TEST_P(OrvJavaCommandLine, IsBuiltInTheOrderOfItsSteps) {
  const LineRow& row = GetParam();
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QString::fromLatin1(row.compiler),
              QStringLiteral("/j/lib/tools.jar"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("J"));
  action->SetSourceFiles(QStringLiteral("A.java"));
  // Clears the settings before the row's setup, so a row that sets none is tested without them and
  // a row that sets its own keeps them. Swapping the two calls would wipe the row's settings.
  action->SetCompilerSettings(nullptr);
  row.setup(*action, host);
  // The adapter gets a bare pointer to the action. It is declared after the action and therefore
  // destroyed first.
  auto adapter = OrvJavaCompilerFactory().CreateAdapter(QString::fromLatin1(row.compiler), action.get());
  ASSERT_TRUE(adapter);
  QStringList config;
  EXPECT_EQ(adapter->GetCommandLine(action->GetCompilerSettings(), config), QString::fromUtf8(row.expected));
  // These class paths are short, so nothing may be moved into the argument file.
  EXPECT_TRUE(config.isEmpty());
}

// The row name becomes part of the test name. GoogleTest needs such names to be unique and made of
// letters, digits or underscores, so a new row can't have blanks or dashes in its name.
INSTANTIATE_TEST_SUITE_P(Rows, OrvJavaCommandLine, ::testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ".;" + ";" + the action's class path: 3 characters besides it.
QString ClassPathOfLength(const QString& start, int length) { return start + QString(length - 3 - start.size(), u'a'); }

// The upper side of the limit that still fits. The helper returns 252 characters for 255, because
// the other 3 are counted for the prefix. On the command line the backslashes of the path stay
// single.
TEST(OrvJavaLongClassPath, Of255CharactersStaysOnTheCommandLine) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Sun Javac 1.2"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("J"));
  const QString cp = ClassPathOfLength(QStringLiteral("C:\\lib\\"), 255);
  action->SetClassPath(cp);
  auto adapter = OrvJavaCompilerFactory().CreateAdapter(QStringLiteral("Sun Javac 1.2"), action.get());
  QStringList config;
  const QString line = adapter->GetCommandLine(nullptr, config);
  EXPECT_TRUE(line.startsWith(QStringLiteral("-classpath \".:") + cp + u'"')) << line.toStdString();
  EXPECT_TRUE(config.isEmpty());
}

// One character past the limit. The network path has 17 characters and the separator 1, so the
// helper is asked for 238 and returns 235; 17 + 1 + 235 + 3 gives 256. The switch must then be
// absent from the line and present in config instead.
TEST(OrvJavaLongClassPath, Of256CharactersMovesToTheArgumentFileWithEveryBackslashDoubled) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Sun Javac 1.2"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("J"));
  const QString unc = QStringLiteral("\\\\srv\\share\\x.jar");
  const QString rest = ClassPathOfLength(QStringLiteral("C:\\lib\\"), 256 - unc.size() - 1);
  action->SetClassPath(unc + u';' + rest);
  auto adapter = OrvJavaCompilerFactory().CreateAdapter(QStringLiteral("Sun Javac 1.2"), action.get());
  QStringList config;
  const QString line = adapter->GetCommandLine(nullptr, config);
  EXPECT_FALSE(line.contains(QStringLiteral("-classpath")));
  // javac reads "\\" inside quotes as one backslash, so a UNC entry is escaped like the rest.
  QString doubled = unc + u':' + rest;
  // Applied to the whole expected path, so the two leading backslashes of the network path become
  // four and the single ones become two.
  doubled.replace(u'\\', QStringLiteral("\\\\"));
  // The argument file gets a single line, with a blank in front of the switch and the class path
  // inside one pair of quotes.
  EXPECT_EQ(config, QStringList{QStringLiteral(" -classpath \".:") + doubled + u'"'});
}

// The path holds a quote, a line break, a tab and a backslash, each of which means something in
// javac's argument file. They must come out as two-character escapes inside the quotes, so that
// the "-d /evil" in the middle remains part of the path. The 300 trailing letters push it over the
// limit.
TEST(OrvJavaLongClassPath, QuotesAndLineBreaksAreEscapedForTheArgumentFile) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Sun Javac 1.2"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("J"));
  action->SetClassPath(QStringLiteral("/a\"b\n -d /evil \t\\") + QString(300, u'x'));
  auto adapter = OrvJavaCompilerFactory().CreateAdapter(QStringLiteral("Sun Javac 1.2"), action.get());
  QStringList config;
  adapter->GetCommandLine(nullptr, config);
  EXPECT_EQ(config,
            QStringList{QStringLiteral(" -classpath \".:/a\\\"b\\n -d /evil \\t\\\\") + QString(300, u'x') + u'"'});
}

// The lookup has two stages with different rules. A full match ignores case, so "sun javac 1.6" is
// found. A request that merely begins with a known name must match its case, so "Sun Javac 1.6.0"
// is found and "sun javac 1.6.0" is not.
TEST(OrvJavaFactory, FindsByExactNameThenByTheNameARequestBeginsWith) {
  TJavaHost host;
  const auto name = [](const QString& request) {
    // No action is needed here, since the adapter is asked for its name and nothing else.
    auto adapter = OrvJavaCompilerFactory().CreateAdapter(request, nullptr);
    return adapter ? adapter->CompilerName() : QStringLiteral("none");
  };
  EXPECT_EQ(name(QStringLiteral("sun javac 1.6")), QStringLiteral("Sun Javac 1.6"));
  EXPECT_EQ(name(QStringLiteral("Sun Javac 1.6.0")), QStringLiteral("Sun Javac 1.6"));
  EXPECT_EQ(name(QStringLiteral("sun javac 1.6.0")), QStringLiteral("none"));
  EXPECT_EQ(name(QStringLiteral("Sun Javac 1.8")), QStringLiteral("none"));
  EXPECT_EQ(name(QStringLiteral("Oracle Javac 1.8")), QStringLiteral("Oracle Javac 1.8"));
  // The old entry shows that GetCompilerNames replaces the list it is given instead of appending
  // to it.
  QStringList names{QStringLiteral("stale")};
  OrvJavaCompilerFactory().GetCompilerNames(names);
  EXPECT_EQ(names,
            (QStringList{"Borland Java Compiler", "Sun Javac 1.2", "Sun Javac 1.3", "Sun Javac 1.4", "Sun Javac 1.5",
                         "Sun Javac 1.6", "Sun Javac 1.7", "Oracle Javac 1.8", "Symantec Java Compiler", "Jikes"}));
  EXPECT_EQ(OrvJavaCompilerFactory().GetSettingsPageClass(QStringLiteral("TOrvJikesCompilerSettings")), nullptr)
      << "the run-time package holds no pages";
  std::unique_ptr<TOrvJavaCompilerSettings> jikes(OrvJavaCompilerFactory().CreateSettings(QStringLiteral("JIKES")));
  EXPECT_TRUE(qobject_cast<TOrvJikesCompilerSettings*>(jikes.get()));
  // Settings are looked up by full name, ignoring case, without the second stage adapters have:
  // "JIKES" gives an object and "Jikes 1.22" gives null.
  EXPECT_EQ(OrvJavaCompilerFactory().CreateSettings(QStringLiteral("Jikes 1.22")), nullptr);
}

// Uses a factory of its own, so the shared one keeps its registrations. The first entry has no
// settings class and its replacement has one; getting settings back therefore proves the
// replacement, while the name list proves that the position did not move and no duplicate
// appeared.
TEST(OrvJavaFactory, ASecondRegistrationReplacesTheFirstInItsPlace) {
  TOrvJavaCompilerFactory factory;
  factory.RegisterCompiler(TOrvJavaCompilerAdapterClass::Of<TOrvJavac12Adapter>(), nullptr, nullptr);
  factory.RegisterCompiler(TOrvJavaCompilerAdapterClass::Of<TOrvJikesAdapter>(), nullptr, nullptr);
  factory.RegisterCompiler(TOrvJavaCompilerAdapterClass::Of<TOrvJavac12Adapter>(),
                           &TOrvJikesCompilerSettings::staticMetaObject, nullptr);
  QStringList names;
  factory.GetCompilerNames(names);
  EXPECT_EQ(names, (QStringList{"Sun Javac 1.2", "Jikes"}));
  std::unique_ptr<TOrvJavaCompilerSettings> settings(factory.CreateSettings(QStringLiteral("Sun Javac 1.2")));
  EXPECT_TRUE(settings);
}

// Runs the action against the fake compilers; TMPDIR is the test's own, so a left argument file shows.
class OrvJavaFakeRun : public ::testing::Test {
protected:
  TJavaHost host;
  TFakeJdk fake;
  QTemporaryDir temp;
  // Must stay below temp, because members are initialised in declaration order and this one reads
  // the folder's path. In reverse order of destruction, the variable's guard goes before the
  // folder does.
  TOrvScopedEnv tmpdir{"TMPDIR", temp.path().toUtf8()};
};

// Here args is the list of separate arguments the process received, so quotes are gone and a file
// name with a blank is a single item.
struct FakeRow {
  const char* name;
  const char* compiler;
  std::function<void(TCustomJavaCompilerAction&)> setup;
  QStringList args;
};

const FakeRow kFakeRows[] = {
    {"Symantec",
     "Symantec Java Compiler",
     [](auto&) {},
     {"-classpath", ".", "-g:source,lines", "-nowarn", "-source", "1.4", "-target", "1.4", "A.java", "B c.java"}},
    {"JikesWithItsSettings",
     "Jikes",
     [](auto& a) {
       auto* s = new TOrvJikesCompilerSettings();
       s->setProperty("IncrementalMode", true);
       // The spelling is the property's real name as far as the expected +DR=deps.txt shows;
       // changing it here alone would set a different, dynamic property and lose the switch.
       s->setProperty("DependancyReportFile", QStringLiteral("deps.txt"));
       s->setProperty("DoNotDiscardComments", true);
       a.SetCompilerSettings(s);
     },
     {"-classpath", ".", "-nowarn", "-source", "1.4", "++", "+DR=deps.txt", "+c", "A.java", "B c.java"}},
    {"BcjWithItsSettings",
     "Borland Java Compiler",
     [](auto& a) {
       auto* s = new TOrvBorlandJavaCompilerSettings();
       s->setProperty("Exclude", QStringLiteral(" old/*.java "));
       s->setProperty("Quiet", true);
       a.SetCompilerSettings(s);
     },
     {"-classpath", ".", "-g:source,lines", "-nowarn", "-source", "1.4", "-target", "1.4", "-exclude", "old/*.java",
      "-quiet", "A.java", "B c.java"}},
};

class OrvJavaFakeCompilers : public OrvJavaFakeRun, public ::testing::WithParamInterface<FakeRow> {};

// Runs the action in full and checks both ends: what the fake compiler recorded, and what the host
// logged.
TEST_P(OrvJavaFakeCompilers, GetTheArgumentVectorInTheBaseFolder) {
  const FakeRow& row = GetParam();
  host.AddJdk(QStringLiteral("Fake"), fake.Home(), QString::fromLatin1(row.compiler));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Fake"));
  action->SetBaseDirectory(fake.Tree().Path());
  // Blanks separate the files unless they are inside quotes, so this text stands for two files,
  // and the second must reach the compiler as "B c.java".
  action->SetSourceFiles(QStringLiteral("A.java \"B c.java\""));
  row.setup(*action);
  EXPECT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(fake.Args(), row.args);
  // Both sides are resolved first, since a temporary folder may be reached through a symbolic link
  // and the process may report the real path.
  EXPECT_EQ(QDir(fake.WorkingFolder()).canonicalPath(), QDir(fake.Tree().Path()).canonicalPath());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Using Compiler : ") + QString::fromLatin1(row.compiler), stInformation));
  const QStringList info = host.Log().Messages(stInformation);
  // Stops the test here if nothing was logged, because last() on an empty list is not allowed.
  ASSERT_FALSE(info.isEmpty());
  // The header stands before the compiler's own output, all in one message.
  EXPECT_TRUE(info.last().startsWith(QStringLiteral("Using compiler : ") + fake.Home() + u'/'));
  EXPECT_TRUE(info.last().contains(QStringLiteral("\n  with command line  : -classpath")));
  EXPECT_TRUE(info.last().endsWith(QStringLiteral("compiler says hello")));
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvJavaFakeCompilers, ::testing::ValuesIn(kFakeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A javac that writes each argument it gets, NUL-terminated, so line breaks show.
class TArgvJdk {
public:
  // Builds a small shell script in place of bin/javac. The loop's output goes to one file that is
  // opened once per run, so a later run replaces the earlier record. Only %1 is filled in by
  // arg(); the %s belongs to the shell's printf.
  TArgvJdk() {
    m_tree.Add(QStringLiteral("jdk/bin/"));
    const QString path = m_tree.Path(QStringLiteral("jdk/bin/javac"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '%1'\n")
                .arg(m_tree.Path(QStringLiteral("argv")))
                .toUtf8());
    // Closing writes out what is still buffered, so the shell finds the complete script. The
    // execute permission set next is what lets it be started as a program.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString Home() const { return m_tree.Path(QStringLiteral("jdk")); }
  QStringList Args() const {
    // The terminator after each argument leaves one empty piece at the end of the split: "a", NUL,
    // "b", NUL gives "a", "b" and "". Dropping exactly one piece keeps a final argument that is
    // itself empty, and turns an empty record into an empty list.
    QStringList args = QString::fromUtf8(m_tree.Read(QStringLiteral("argv"))).split(QChar(u'\0'));
    if (!args.isEmpty() && args.last().isEmpty()) args.removeLast();
    return args;
  }

private:
  TOrvTempTree m_tree;
};

// The value is plain text after C++ unescaping; "a\\" in the table is the letter a and one
// backslash.
struct HostileRow {
  const char* name;
  const char* value;
};

// Each value would change the argument list if quoting went wrong: blanks and line breaks could
// split it, quotes and backslash runs could end it early, and shell syntax could be carried out.
// Odd runs of backslashes have their own rows because their effect depends on whether a quote
// follows.
const HostileRow kHostileRows[] = {
    {"Blank", "UTF-8 -EVIL2"},
    {"QuotedParts", "\"UTF-8\" -EVIL2 \"x\""},
    {"InnerQuote", "a\"b -x"},
    {"EscapedQuote", "a\\\" -x \\\"b"},
    {"TrailingBackslash", "a\\"},
    {"BackslashRun", "a\\\\\\ -x"},
    {"OddBackslashesBeforeQuote", "a\\\\\\\"b"},
    {"LineBreak", "UTF-8\n-EVIL"},
    {"LeadingDash", "-J-Xevil"},
    {"ArgumentFile", "@/etc/passwd"},
    {"Semicolon", "a;b"},
    {"CommandSubstitution", "$(touch /tmp/orv-evil)"},
    {"Backquotes", "`touch /tmp/orv-evil`"},
};

class OrvJavaHostileValues : public ::testing::TestWithParam<HostileRow> {};

// Puts the same value into up to four options and compares the recorded arguments exactly, so a
// split, a lost character or an additional argument fails the test.
TEST_P(OrvJavaHostileValues, StayOneArgumentEach) {
  TJavaHost host;
  TArgvJdk jdk;
  host.AddJdk(QStringLiteral("Argv"), jdk.Home(), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Argv"));
  // Together with the next two calls this removes the switches that would otherwise stand between
  // the class path and the values under test.
  action->SetTarget(OrvJava::jtDefault);
  action->SetDebugOptions({});
  action->SetDisableWarnings(false);
  const QString value = QString::fromUtf8(GetParam().value);
  action->SetEncoding(value);
  // The paths are expanded, where "$(" is the host's own syntax; the encoding is taken as typed.
  const bool paths = !value.contains(QStringLiteral("$("));
  // The value goes in through a variable, so it appears after expansion and must still be quoted
  // then. The row with "$(" skips this part and tests the encoding alone.
  if (paths) {
    host.SetVar(QStringLiteral("HOSTILE"), value);
    action->SetSourcePath(QStringLiteral("%HOSTILE%"));
    action->SetBootClassPath(QStringLiteral("%HOSTILE%"));
    action->SetExtDirs(QStringLiteral("%HOSTILE%"));
  }
  action->SetSourceFiles(QStringLiteral("A.java"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  // javac takes "@@" for a literal "@".
  const QString seen = value.startsWith(u'@') ? u'@' + value : value;
  // The expected list follows the order in which the switches are written, not the order of the
  // setters. For the value "@/etc/passwd" each occurrence is expected as "@@/etc/passwd".
  QStringList expected{QStringLiteral("-classpath"), QStringLiteral("."), QStringLiteral("-encoding"), seen};
  if (paths)
    expected << QStringLiteral("-sourcepath") << seen << QStringLiteral("-bootclasspath") << seen
             << QStringLiteral("-extdirs") << seen;
  expected << QStringLiteral("A.java");
  EXPECT_EQ(jdk.Args(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvJavaHostileValues, ::testing::ValuesIn(kHostileRows),
                         [](const auto& info) { return std::string(info.param.name); });

// One pair of quotes around the whole value is taken off before the value is quoted again, so
// javac sees /s rc. Compare the QuotedParts row, which also begins and ends with a quote but has
// others in between and must arrive unchanged.
TEST(OrvJavaQuotedValues, AValueTheUserQuotedSoundlyCountsByItsInside) {
  TJavaHost host;
  TArgvJdk jdk;
  host.AddJdk(QStringLiteral("Argv"), jdk.Home(), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Argv"));
  action->SetTarget(OrvJava::jtDefault);
  action->SetDebugOptions({});
  action->SetDisableWarnings(false);
  action->SetSourcePath(QStringLiteral("\"/s rc\""));
  action->SetSourceFiles(QStringLiteral("A.java"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(jdk.Args(), (QStringList{QStringLiteral("-classpath"), QStringLiteral("."), QStringLiteral("-sourcepath"),
                                     QStringLiteral("/s rc"), QStringLiteral("A.java")}));
}

// The non-ASCII letter shows the encoding of the file, and the 260 letters after it make the path
// long enough to need one. The content is compared as bytes, including the line break at its end.
TEST_F(OrvJavaFakeRun, TheArgumentFileIsUtf8AndRemovedAfterTheRun) {
  host.AddJdk(QStringLiteral("Fake"), fake.Home(), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Fake"));
  const QString folder = QStringLiteral("/lib/na\u00efve/") + QString(260, u'x');
  action->SetClassPath(folder);
  action->SetSourceFiles(QStringLiteral("A.java"));
  EXPECT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_EQ(fake.ArgumentFile(), (QStringLiteral(" -classpath \".:") + folder + QStringLiteral("\"\n")).toUtf8());
  const QStringList args = fake.Args();
  ASSERT_FALSE(args.isEmpty());
  // The reference to the argument file is expected as the last argument, with the file created in
  // the test's own temporary folder.
  EXPECT_TRUE(args.last().startsWith(u'@' + temp.path() + QStringLiteral("/orvt")));
  EXPECT_TRUE(FilesStartingWith(temp.path(), QStringLiteral("orvt")).isEmpty());
}

// Uses a second fake built with 2 instead of the fixture's own. The action must fail, yet the
// compiler's text stays an information message, and the argument file forced by the long class
// path must be gone on this path too.
TEST_F(OrvJavaFakeRun, AFailingCompilerFailsTheActionWithItsOutputAsInformation) {
  TFakeJdk failing(2);
  host.AddJdk(QStringLiteral("Fake"), failing.Home(), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Fake"));
  action->SetClassPath(QString(300, u'y'));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(failing.Ran());
  EXPECT_TRUE(host.Log().Messages(stInformation).last().endsWith(QStringLiteral("compiler says hello")));
  EXPECT_TRUE(FilesStartingWith(temp.path(), QStringLiteral("orvt")).isEmpty());
}

// The run blocks this thread, so a second one sends the stop. The compiler would sleep for 30
// seconds; finishing in under 15 shows that it was ended and not waited for.
TEST_F(OrvJavaFakeRun, AStopEndsTheCompilerAndFailsTheAction) {
  TFakeJdk slow(0, QStringLiteral("--sleep 30000"));
  host.AddJdk(QStringLiteral("Slow"), slow.Home(), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Slow"));
  action->SetClassPath(QString(300, u'w'));
  EXPECT_TRUE(action->CanTerminate());
  QElapsedTimer timer;
  timer.start();
  std::thread stopper([&] {
    // Waits until the compiler has started, so that the stop meets a running process. After 500
    // rounds of 20 ms, about 10 seconds, it signals anyway and the test can't hang on a compiler
    // that never starts.
    for (int i = 0; i < 500 && !slow.Ran(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.Context().SignalStop();
  });
  const bool ok = host.Run(*action);
  // The thread uses locals by reference and must end before they do. Destroying a thread that was
  // not joined would also terminate the program, so no fatal assertion may be placed between its
  // creation and this call.
  stopper.join();
  EXPECT_FALSE(ok);
  EXPECT_LT(timer.elapsed(), 15000);
  EXPECT_TRUE(FilesStartingWith(temp.path(), QStringLiteral("orvt")).isEmpty());
}

// The error is the beginning of the expected message, since some messages continue with details of
// the failed expansion.
struct BadRow {
  const char* name;
  std::function<void(TCustomJavaCompilerAction&)> setup;
  const char* error;
};

const BadRow kBadRows[] = {
    {"JdkNotListed", [](auto& a) { a.SetJDK(QStringLiteral("Gone")); },
     "JDK Configuration : Gone was not found. Check JDK settings"},
    {"CompilerTypeWithoutAdapter", [](auto& a) { a.SetJDK(QStringLiteral("Old")); },
     "Compiler Adapter for : Sun Javac 1.8 was not found. Check JDK settings"},
    {"SourcePathDoesNotExpand", [](auto& a) { a.SetSourcePath(QStringLiteral("%NO_SUCH_VAR_J%")); },
     "Error Expanding Source Path : "},
    {"SourceFilesDoNotExpand", [](auto& a) { a.SetSourceFiles(QStringLiteral("$(NO_SUCH_VAR_J)")); },
     "Error expanding Source Files : "},
    {"JdkHomeDoesNotExpand", [](auto& a) { a.SetJDK(QStringLiteral("Unexpanded")); }, "Error expanding JDKDir : "},
};

class OrvJavaBadInput : public OrvJavaFakeRun, public ::testing::WithParamInterface<BadRow> {};

// Lists three JDKs and starts from the one that works, so each row breaks a single thing. Two of
// them point to the fake compiler's folder, which means a missed check would start it and be
// noticed.
TEST_P(OrvJavaBadInput, FailsWithItsMessageAndRunsNoCompiler) {
  const BadRow& row = GetParam();
  host.AddJdk(QStringLiteral("Fake"), fake.Home(), QStringLiteral("Sun Javac 1.7"));
  host.AddJdk(QStringLiteral("Old"), fake.Home(), QStringLiteral("Sun Javac 1.8"));
  host.AddJdk(QStringLiteral("Unexpanded"), QStringLiteral("%NO_SUCH_HOME_J%"), QStringLiteral("Sun Javac 1.7"));
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("Fake"));
  // Long enough for the argument file, which must not stay behind either.
  action->SetClassPath(QString(300, u'z'));
  // Runs after the working JDK and the class path are set, so a row can replace either.
  row.setup(*action);
  EXPECT_FALSE(host.Run(*action));
  const QStringList errors = host.Log().Messages(stError);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const QString& e) {
    return e.startsWith(QString::fromUtf8(row.error));
  })) << host.Log().Dump().toStdString();
  EXPECT_FALSE(fake.Ran());
  EXPECT_TRUE(FilesStartingWith(temp.path(), QStringLiteral("orvt")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, OrvJavaBadInput, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Validation looks for a JDK name and not for the JDK: this host lists none, and "x" still passes.
// An unknown name is reported when the action runs.
TEST(OrvJavaAction, ValidationAsksForAJdk) {
  TJavaHost host;
  auto action = host.Create<TOrvJavaCompilerAction>();
  EXPECT_EQ(host.Validate(*action), QStringList{QStringLiteral("JDK: A JDK has not been specified")});
  action->SetJDK(QStringLiteral("x"));
  EXPECT_TRUE(host.Validate(*action).isEmpty());
}

TEST(OrvJavaAction, ANewActionTakesTheDefaultJdkWhileItsHostLives) {
  {
    TJavaHost host;
    host.AddJdk(QStringLiteral("A"), QStringLiteral("/a"), QStringLiteral("Sun Javac 1.6"));
    host.AddJdk(QStringLiteral("B"), QStringLiteral("/b"), QStringLiteral("Jikes"), {}, true);
    // Constructed directly instead of through host.Create, so it has to find the living host's
    // options by itself. The last argument of the second AddJdk marks that JDK as the default, and
    // its compiler type decides which settings the action starts with.
    const TOrvJavaCompilerAction action;
    EXPECT_EQ(action.GetJDK(), QStringLiteral("B"));
    EXPECT_TRUE(qobject_cast<TOrvJikesCompilerSettings*>(action.GetCompilerSettings()));
  }
  // The host and its options are gone; nothing is left pointing at them.
  const TOrvJavaCompilerAction orphan;
  EXPECT_TRUE(orphan.GetJDK().isEmpty());
  EXPECT_EQ(orphan.GetCompilerSettings(), nullptr);
}

// A target below 1.4 switches assertions off, and asking for them while such a target is set has
// no effect. The target therefore has to be raised before they are switched on, as the last step
// does.
TEST(OrvJavaAction, AssertionsNeedATargetOf14OrLater) {
  TJavaHost host;
  auto action = host.Create<TOrvJavaCompilerAction>();
  EXPECT_TRUE(action->GetAssertions());
  action->SetTarget(OrvJava::jt13);
  EXPECT_FALSE(action->GetAssertions());
  action->SetTarget(OrvJava::jt12);
  action->SetAssertions(true);
  EXPECT_FALSE(action->GetAssertions());
  action->SetTarget(OrvJava::jt15);
  action->SetAssertions(true);
  EXPECT_TRUE(action->GetAssertions());
}

// Saves the action in a project file and loads it back through the host.
std::unique_ptr<TOrvProject> SaveAndLoad(TJavaHost& host, TOrvAction* action, const QTemporaryDir& dir) {
  const QString file = dir.filePath(QStringLiteral("p.orvproj"));
  TOrvProject saved;
  saved.AddAction(action);
  QString error;
  // Non-fatal checks are used because GoogleTest's ASSERT macros can't be used in a function that
  // returns a value.
  EXPECT_TRUE(saved.Save(file, &error)) << error.toStdString();
  auto loaded = std::make_unique<TOrvProject>();
  QStringList warnings;
  // Warnings are required to be empty as well, so a property that loads with a complaint fails the
  // test even if Load returns true.
  EXPECT_TRUE(loaded->Load(file, host.Host().ActionService(), &error, &warnings)) << error.toStdString();
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
  return loaded;
}

// The settings are changed in place on the object the new action made for the default JDK. Reading
// them back from the loaded action shows that they were written to the file and not just replaced
// by new defaults.
TEST(OrvJavaAction, SettingsSetOnANewActionSurviveSavingAndLoading) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Jikes"), {}, true);
  QTemporaryDir dir;
  auto* action = new TOrvJavaCompilerAction();
  EXPECT_EQ(action->GetJDK(), QStringLiteral("J"));
  EXPECT_EQ(action->GetCompilerType(), QStringLiteral("Jikes"));
  ASSERT_TRUE(qobject_cast<TOrvJikesCompilerSettings*>(action->GetCompilerSettings()));
  action->GetCompilerSettings()->setProperty("Pedantic", true);
  action->GetCompilerSettings()->setProperty("TabValue", 4);
  auto project = SaveAndLoad(host, action, dir);
  // The pointer comes from the project, so project must outlive its use. value(0) gives null for
  // an empty list, which the next check catches.
  auto* loaded = qobject_cast<TOrvJavaCompilerAction*>(project->Actions().value(0));
  ASSERT_TRUE(loaded);
  auto* settings = qobject_cast<TOrvJikesCompilerSettings*>(loaded->GetCompilerSettings());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->property("Pedantic").toBool());
  EXPECT_EQ(settings->property("TabValue").toInt(), 4);
}

TEST(OrvJavaAction, AProjectFileWithBcjSettingsLoadsThemIntoTheirClass) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Jikes"), {}, true);
  host.AddJdk(QStringLiteral("B"), QStringLiteral("/b"), QStringLiteral("Borland Java Compiler"));
  QTemporaryDir dir;
  auto* action = new TOrvJavaCompilerAction();
  action->SetJDK(QStringLiteral("B"));
  // Set to the compiler type of JDK B so that the two agree. When they differ, Loaded discards the
  // stored settings for fresh defaults, as a later test shows.
  action->SetCompilerType(QStringLiteral("Borland Java Compiler"));
  auto* bcj = new TOrvBorlandJavaCompilerSettings();
  bcj->setProperty("Exclude", QStringLiteral("x/*"));
  action->SetCompilerSettings(bcj);
  auto project = SaveAndLoad(host, action, dir);
  auto* loaded = qobject_cast<TOrvJavaCompilerAction*>(project->Actions().value(0));
  ASSERT_TRUE(loaded);
  auto* settings = qobject_cast<TOrvBorlandJavaCompilerSettings*>(loaded->GetCompilerSettings());
  ASSERT_TRUE(settings) << "a new action starts with Jikes settings; the file's bcj settings replace them";
  EXPECT_EQ(settings->property("Exclude").toString(), QStringLiteral("x/*"));
}

// Calls Loaded by hand in three situations, reusing one action. Each stage sets the JDK, compiler
// type or settings it depends on, because the previous call has changed them.
TEST(OrvJavaAction, LoadedFollowsTheJdkCompilerType) {
  TJavaHost host;
  host.AddJdk(QStringLiteral("Javac"), QStringLiteral("/j"), QStringLiteral("Sun Javac 1.6"));
  host.AddJdk(QStringLiteral("J"), QStringLiteral("/j"), QStringLiteral("Jikes"), {}, true);
  auto action = host.Create<TOrvJavaCompilerAction>();
  auto* jikes = new TOrvJikesCompilerSettings();
  // Serves as a marker: if it is still true after Loaded, the old settings object or its values
  // were kept. The result is read through the action, since this pointer refers to the replaced
  // object.
  jikes->setProperty("Pedantic", true);
  action->SetCompilerSettings(jikes);

  // Stored under another compiler type: fresh defaults of the JDK's compiler.
  action->SetCompilerType(QStringLiteral("Borland Java Compiler"));
  action->Loaded();
  EXPECT_EQ(action->GetCompilerType(), QStringLiteral("Jikes"));
  ASSERT_TRUE(qobject_cast<TOrvJikesCompilerSettings*>(action->GetCompilerSettings()));
  EXPECT_FALSE(action->GetCompilerSettings()->property("Pedantic").toBool());

  // A deleted JDK: the name stays, the rest follows the default JDK, and the run says so.
  action->SetJDK(QStringLiteral("Deleted"));
  action->SetCompilerType(QStringLiteral("Sun Javac 1.6"));
  // With no settings left, the Jikes settings found after Loaded must have been created by it.
  action->SetCompilerSettings(nullptr);
  action->Loaded();
  EXPECT_EQ(action->GetJDK(), QStringLiteral("Deleted"));
  EXPECT_EQ(action->GetCompilerType(), QStringLiteral("Jikes"));
  EXPECT_TRUE(qobject_cast<TOrvJikesCompilerSettings*>(action->GetCompilerSettings()));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("JDK Configuration : Deleted was not found. Check JDK settings"), stError));

  // A javac JDK carries no settings, whatever the file held.
  action->SetJDK(QStringLiteral("Javac"));
  action->SetCompilerSettings(new TOrvJikesCompilerSettings());
  action->Loaded();
  EXPECT_EQ(action->GetCompilerSettings(), nullptr);
}

// There is no listed JDK and so no default to follow. Loaded then leaves the name and the settings
// alone, so opening a project on such a machine doesn't lose them.
TEST(OrvJavaAction, WithoutAnyJdkLoadedKeepsWhatTheFileHeld) {
  TJavaHost host;
  auto action = host.Create<TOrvJavaCompilerAction>();
  action->SetJDK(QStringLiteral("JDK 1.7"));
  action->SetCompilerType(QStringLiteral("Jikes"));
  action->SetCompilerSettings(new TOrvJikesCompilerSettings());
  action->Loaded();
  EXPECT_EQ(action->GetJDK(), QStringLiteral("JDK 1.7"));
  EXPECT_TRUE(action->GetCompilerSettings());
}

// The machine's javac 17, for real.
class OrvJavaRealJavac : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on home being set
  // and the source being in place.
  void SetUp() override {
    home = RealJdkHome();
    ASSERT_FALSE(home.isEmpty());
    tree.Add(QStringLiteral("src/hello/Hello.java"),
             "package hello;\n"
             "public class Hello {\n"
             "  public static void main(String[] args) {\n"
             "    assert args.length == 0;\n"
             "    System.out.println(\"Hello from a compiled project\");\n"
             "  }\n"
             "}\n");
    tree.Add(QStringLiteral("out/"));
    // The JDK is listed under the newest name in the factory's list, as there is no adapter named
    // for its own version.
    host.AddJdk(QStringLiteral("JDK 17"), home, QStringLiteral("Oracle Javac 1.8"));
    action = host.Create<TOrvJavaCompilerAction>();
    action->SetJDK(QStringLiteral("JDK 17"));
    action->SetBaseDirectory(tree.Path());
    // Relative like the source file below; both are resolved from the base directory set above.
    action->SetDestDirectory(QStringLiteral("out"));
    action->SetSourceFiles(QStringLiteral("src/hello/Hello.java"));
  }
  // Starts the compiled class with the output folder as its class path. If Java can't start or
  // prints nothing the result is empty, and the comparison in the test fails.
  QString RunJava() {
    QProcess java;
    java.start(home + QStringLiteral("/bin/java"),
               {QStringLiteral("-cp"), tree.Path(QStringLiteral("out")), QStringLiteral("hello.Hello")});
    java.waitForFinished(60000);
    return QString::fromUtf8(java.readAllStandardOutput()).trimmed();
  }

  QTemporaryDir temp;
  TOrvScopedEnv tmpdir{"TMPDIR", temp.path().toUtf8()};
  // javac reads its argument file in the locale's encoding.
  TOrvScopedEnv locale{"LC_ALL", QByteArray("C.UTF-8")};
  QString home;
  TOrvTempTree tree;
  TJavaHost host;
  // Declared last, so the action is destroyed before the host that created it and before the
  // folders it worked in.
  std::unique_ptr<TOrvJavaCompilerAction> action;
};

TEST_F(OrvJavaRealJavac, CompilesClassesThatRun) {
  // Needed for success: without a target the action asks for 1.4, which this javac refuses, as the
  // last test shows.
  action->SetTarget(OrvJava::jt18);
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(tree.Exists(QStringLiteral("out/hello/Hello.class")));
  EXPECT_EQ(RunJava(), QStringLiteral("Hello from a compiled project"));
}

TEST_F(OrvJavaRealJavac, CompilesThroughTheArgumentFile) {
  action->SetTarget(OrvJava::jt18);
  // Past 255 characters, with a letter the argument file must carry in UTF-8.
  action->SetClassPath(QStringLiteral("/nowhere/na\u00efve/") + QString(250, u'q') + QStringLiteral(";lib"));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  // Proves that the run took the argument file route; a successful compilation alone would not,
  // since the added folders aren't needed by the source.
  EXPECT_TRUE(host.Log().Dump().contains(QStringLiteral(" @") + temp.path() + QStringLiteral("/orvt")));
  EXPECT_EQ(RunJava(), QStringLiteral("Hello from a compiled project"));
  EXPECT_TRUE(FilesStartingWith(temp.path(), QStringLiteral("orvt")).isEmpty());
}

// If the quote were written unescaped, javac would read the rest of the folder name as a separate
// -d option and put its classes elsewhere. The test looks for both effects: the class must be
// found through the odd folder, and no folder named evil may appear.
TEST_F(OrvJavaRealJavac, AQuoteInALongClassPathStaysInsideTheArgumentFile) {
  // A class the source needs, in a folder whose name tries to end javac's quoted token.
  const QString lib = QStringLiteral("lib/dep\" -d \"evil");
  tree.Add(QStringLiteral("dep/dep/Dep.java"),
           "package dep;\npublic class Dep { public static String text() { return \"Hello through a quote\"; } }\n");
  tree.Add(lib + u'/');
  // The library class is compiled without the action. QProcess passes each list item as one
  // argument, so the folder name needs no quoting here.
  QProcess javac;
  javac.setWorkingDirectory(tree.Path(QStringLiteral("dep")));
  javac.start(home + QStringLiteral("/bin/javac"),
              {QStringLiteral("-d"), tree.Path(lib), QStringLiteral("dep/Dep.java")});
  ASSERT_TRUE(javac.waitForFinished(120000) && javac.exitCode() == 0) << javac.readAllStandardError().toStdString();
  // Uses the same path as the source from SetUp, so the action's file list still fits, but this
  // version compiles only if the dependency is found.
  tree.Add(QStringLiteral("src/hello/Hello.java"),
           "package hello;\n"
           "public class Hello {\n"
           "  public static void main(String[] args) { System.out.println(dep.Dep.text()); }\n"
           "}\n");
  action->SetTarget(OrvJava::jt18);
  // The 260 letters of the first entry force the argument file, and the folder with the quotes
  // follows in the same long value.
  action->SetClassPath(QStringLiteral("/nowhere/") + QString(260, u'q') + u';' + tree.Path(lib));
  ASSERT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
  EXPECT_TRUE(host.Log().Dump().contains(QStringLiteral(" @") + temp.path() + QStringLiteral("/orvt")));
  EXPECT_TRUE(tree.Exists(QStringLiteral("out/hello/Hello.class")));
  EXPECT_FALSE(tree.Exists(QStringLiteral("evil")));
  // RunJava is not enough here, because its class path has the output folder alone and the program
  // also needs the library folder.
  QProcess java;
  java.start(
      home + QStringLiteral("/bin/java"),
      {QStringLiteral("-cp"), tree.Path(QStringLiteral("out")) + u':' + tree.Path(lib), QStringLiteral("hello.Hello")});
  java.waitForFinished(60000);
  EXPECT_EQ(QString::fromUtf8(java.readAllStandardOutput()).trimmed(), QStringLiteral("Hello through a quote"));
}

// The compiler's own message is the evidence: it repeats the whole value as the name of the
// encoding. Had the value been split, UTF-8 would have been accepted and the second half treated
// as an option.
TEST_F(OrvJavaRealJavac, AnEncodingWithABlankReachesJavacAsOneName) {
  action->SetTarget(OrvJava::jt18);
  action->SetEncoding(QStringLiteral("UTF-8 -EVIL2"));
  EXPECT_FALSE(host.Run(*action));
  EXPECT_TRUE(host.Log().Dump().contains(QStringLiteral("unsupported encoding: UTF-8 -EVIL2")))
      << host.Log().Dump().toStdString();
}

// One information message must hold both the command line with the default 1.4 and javac's
// complaint about it, so a user can see the cause next to the options that led to it.
TEST_F(OrvJavaRealJavac, TheDefaultTargetFailsWithJavacsLinesAsInformation) {
  EXPECT_FALSE(host.Run(*action));
  const QStringList info = host.Log().Messages(stInformation);
  ASSERT_FALSE(info.isEmpty());
  EXPECT_TRUE(info.last().contains(QStringLiteral("-source 1.4 -target 1.4")));
  EXPECT_TRUE(info.last().contains(QStringLiteral("Source option 1.4 is no longer supported")))
      << info.last().toStdString();
  EXPECT_FALSE(tree.Exists(QStringLiteral("out/hello/Hello.class")));
}

}  // namespace
