// The framework tool actions in a real orvrun, against Mono's sn, al, gacutil,
// resgen and ilasm through the framework tree that scripts/dotnet-mono-tree.sh writes.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

// Runs orvrun on small generated project files and checks what its .NET tool actions leave on disk
// and print. The fixture builds a framework tree and a work folder for each test; a test puts
// sources there, prepares inputs with Tool, then hands a list of TAction to Run, which turns it
// into XML, starts the process and returns a RunResult. Actions of one list share the work folder
// and run in order, so a later one can use the files of an earlier one.
struct RunResult {
  int exitCode = -1;
  QString out;
};

// One action of a project file: its type id and settings.
struct TAction {
  const char* type;
  // The pairs keep their order, and a name ending in [] marks a list setting that Run splits at
  // line breaks.
  QList<std::pair<const char*, QString>> settings;
};

// gtest makes a new fixture object for each test, so each has a tree of its own and no key, cache
// or project file carries over.
class OrvRunDotNetTools : public ::testing::Test {
protected:
  void SetUp() override {
    QProcess script;
    script.start(QStringLiteral("bash"),
                 {QStringLiteral(ORV_SOURCE_DIR "/scripts/dotnet-mono-tree.sh"), tree.Path(QStringLiteral("dotnet"))});
    script.waitForFinished(60000);
    // A fatal failure in SetUp makes gtest skip the test body, so without Mono a test stops here
    // with the install hint instead of failing later on a missing tool.
    ASSERT_EQ(script.exitCode(), 0) << "Mono is needed (bash scripts/setup.sh installs it): "
                                    << script.readAllStandardError().toStdString();
    tree.Add(QStringLiteral("work/"));
  }
  // Runs a tool of its own in the work folder (the test's fixtures).
  void Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(Path(QString()));
    p.start(program, args);
    ASSERT_TRUE(p.waitForFinished(60000));
    // Fixtures must build without error, or a failed compile would show up later as a fault of the
    // action under test.
    ASSERT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
  }
  // An empty name gives the work folder itself, which Tool and the StartDir settings use.
  QString Path(const QString& name) { return tree.Path(QStringLiteral("work/") + name); }
  RunResult Run(const QList<TAction>& actions, const QByteArray& before = {}) {
    // The text in before lands ahead of the actions element, which is where a test declares what
    // the actions refer to, such as a property set.
    QByteArray xml = "<project>" + before + "<actions>";
    for (const TAction& a : actions) {
      xml += "<action type=\"" + QByteArray(a.type) + "\">";
      for (const auto& [name, value] : a.settings) {
        // A list setting ("[]" after its name) holds one item per line.
        QByteArray key(name), text;
        // InputFiles[] with two lines a and b becomes the property InputFiles holding two item
        // elements; a name without the brackets gets its escaped value as plain text.
        if (key.endsWith("[]")) {
          key.chop(2);
          for (const QString& item : value.split(u'\n')) text += "<item>" + item.toHtmlEscaped().toUtf8() + "</item>";
        } else {
          text = value.toHtmlEscaped().toUtf8();
        }
        xml += "<property name=\"" + key + "\">" + text + "</property>";
      }
      xml += "</action>";
    }
    xml += "</actions></project>\n";
    tree.Add(QStringLiteral("p.orvproj"), xml);
    QProcess p;
    // The child keeps the real environment, PATH included, and only its settings folder and .NET
    // root are pointed into the tree.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_DOTNET_ROOT"), tree.Path(QStringLiteral("dotnet")));
    env.remove(QStringLiteral("ORV_DOTNET_DEFAULT"));
    p.setProcessEnvironment(env);
    // With the channels merged a test can search one text, whichever stream a message came
    // through.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ORVRUN_PATH), {tree.Path(QStringLiteral("p.orvproj"))});
    p.waitForFinished(120000);
    // A crashed orvrun gives -1, so it can't pass for exit code 0. Tests that expect a failure
    // accept any nonzero value and therefore check the message too.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  TOrvTempTree tree;
};

TEST_F(OrvRunDotNetTools, SnMakesChecksExtractsAndResignsKeysAroundAnAlLink) {
  tree.Add(QStringLiteral("work/a.cs"), "public class A {}\n");
  // al links modules rather than finished assemblies, so the class is compiled to a netmodule for
  // it. The second build of the same source has no key and serves as the unsigned counterpart.
  Tool(QStringLiteral("mcs"), {QStringLiteral("-nologo"), QStringLiteral("-target:module"),
                               QStringLiteral("-out:a.netmodule"), QStringLiteral("a.cs")});
  Tool(QStringLiteral("mcs"), {QStringLiteral("-nologo"), QStringLiteral("-target:library"),
                               QStringLiteral("-out:unsigned.dll"), QStringLiteral("a.cs")});
  const QString work = Path(QString());
  // The order matters: the key pair must exist before al signs with it, and signed.dll before it
  // is verified, read and signed again. The space in the key's name checks that a path reaches the
  // tools as one argument. With FailIfValid the unsigned library is the passing case, so exit code
  // 0 needs that step to find no valid signature.
  const RunResult r = Run({
      {"action.dotnet.sn.keypair.generate", {{"OutputFile", Path("my key.snk")}}},
      {"action.dotnet.al", {{"Options", "/out:signed.dll\n\"/keyfile:my key.snk\"\na.netmodule"}, {"StartDir", work}}},
      {"action.dotnet.sn.verify", {{"Assembly", Path("signed.dll")}}},
      {"action.dotnet.sn.verify", {{"Assembly", Path("unsigned.dll")}, {"FailIfValid", "True"}}},
      {"action.dotnet.sn.publickey.extract", {{"FromKeyFile", Path("my key.snk")}, {"ToKeyFile", Path("pub.snk")}}},
      {"action.dotnet.sn.publickey.extract",
       {{"FromKeyFile", Path("my key.snk")}, {"ToCSV", Path("pub.csv")}, {"ExtractToType", "extractToCSV"}}},
      {"action.dotnet.sn.publickey.extract",
       {{"FromAssembly", Path("signed.dll")},
        {"ToKeyFile", Path("fromasm.snk")},
        {"ExtractFromType", "extractFromAssembly"}}},
      {"action.dotnet.sn.resign", {{"Assembly", Path("signed.dll")}, {"KeyFile", Path("my key.snk")}}},
      {"action.dotnet.sn.execute", {{"Options", "-q -v signed.dll"}, {"StartDir", work}}},
  });
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  for (const char* file : {"my key.snk", "signed.dll", "pub.snk", "pub.csv", "fromasm.snk"})
    EXPECT_TRUE(tree.Exists(QStringLiteral("work/") + QLatin1String(file))) << file;
  // The public key is the same whether taken from the pair or from the assembly signed with it, so
  // the two files must match byte for byte.
  EXPECT_EQ(tree.Read(QStringLiteral("work/pub.snk")), tree.Read(QStringLiteral("work/fromasm.snk")));
  // The key is new on each run, so only the start of the list can be compared.
  EXPECT_TRUE(tree.Read(QStringLiteral("work/pub.csv")).startsWith("7, 2, 0, 0"))
      << tree.Read("work/pub.csv").left(40).toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("Assembly ") + Path("signed.dll") + QLatin1String(" signed.")))
      << r.out.toStdString();
}

TEST_F(OrvRunDotNetTools, AVerifyOfAnUnsignedAssemblyFails) {
  tree.Add(QStringLiteral("work/a.cs"), "public class A {}\n");
  Tool(QStringLiteral("mcs"), {QStringLiteral("-nologo"), QStringLiteral("-target:library"),
                               QStringLiteral("-out:unsigned.dll"), QStringLiteral("a.cs")});
  // Without FailIfValid the missing strong name is a failure, the reverse of the same check in the
  // test above.
  const RunResult r = Run({{"action.dotnet.sn.verify", {{"Assembly", Path("unsigned.dll")}}}});
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("is not a strongly named assembly"))) << r.out.toStdString();
}

TEST_F(OrvRunDotNetTools, AlRefusesAnUnknownSwitch) {
  const RunResult r = Run({{"action.dotnet.al", {{"Options", "/nosuchswitch"}, {"StartDir", Path(QString())}}}});
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("ALINK: error A1013"))) << r.out.toStdString();
}

TEST_F(OrvRunDotNetTools, GacutilInstallsAndRemovesAnAssemblyInTheTestsCache) {
  // gacutil installs into the machine's cache unless told a root of its own.
  const QString cache = tree.Path(QStringLiteral("gac"));
  for (const char* leaf : {"SDK", "SDK64"}) {
    // Both SDK folders get the wrapper, so the run stays in the test's cache whichever of them the
    // action uses. The QFile closes at the end of each round, which puts the script on disk before
    // orvrun starts.
    QFile wrapper(tree.Path(QStringLiteral("dotnet/v4.0/") + QLatin1String(leaf) + QStringLiteral("/gacutil.exe")));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    // The script passes its arguments on unchanged and adds the root after them. exec replaces the
    // shell with gacutil, whose exit code is then the wrapper's own.
    wrapper.write("#!/bin/sh\nexec gacutil \"$@\" -root '" + cache.toUtf8() + "'\n");
  }
  tree.Add(QStringLiteral("work/a.cs"), "public class GacSample {}\n");
  // The global assembly cache takes only strongly named assemblies, so the library is built with a
  // key.
  Tool(QStringLiteral("sn"), {QStringLiteral("-q"), QStringLiteral("-k"), QStringLiteral("k.snk")});
  Tool(QStringLiteral("mcs"),
       {QStringLiteral("-nologo"), QStringLiteral("-target:library"), QStringLiteral("-keyfile:k.snk"),
        QStringLiteral("-out:GacSample.dll"), QStringLiteral("a.cs")});
  RunResult r = Run({{"action.dotnet.gac.install", {{"AssemblyPath", Path("GacSample.dll")}, {"Force", "True"}}}});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(QFile::exists(cache + QStringLiteral("/mono/gac/GacSample"))) << r.out.toStdString();
  // Uninstalling goes by assembly name, without the .dll ending or a path.
  r = Run({{"action.dotnet.gac.uninstall", {{"AssemblyName", "GacSample"}}}});
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("Assemblies uninstalled = 1"))) << r.out.toStdString();
  EXPECT_FALSE(QFile::exists(cache + QStringLiteral("/mono/gac/GacSample")));
}

TEST_F(OrvRunDotNetTools, ResgenAndIlasmMakeResourcesAndAProgramMonoRuns) {
  tree.Add(QStringLiteral("work/strings.txt"), "Greeting=Hello\n");
  tree.Add(QStringLiteral("work/hi.il"),
           ".assembly extern mscorlib {}\n.assembly hi {}\n"
           ".method static void main() { .entrypoint\n ldstr \"hi from il\"\n"
           " call void [mscorlib]System.Console::WriteLine(string)\n ret }\n");
  const RunResult r = Run({
      {"action.dotnet.resgen", {{"InputFiles[]", Path("strings.txt")}, {"OutputFile", Path("my strings.resources")}}},
      {"action.dotnet.msil.assember", {{"SourceFile", Path("hi.il")}, {"OutputFile", Path("hi.exe")}}},
  });
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(tree.Exists(QStringLiteral("work/my strings.resources"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("Operation completed successfully"))) << r.out.toStdString();
  // Running the program proves that ilasm wrote a working executable, which its exit code and log
  // alone would not.
  QProcess mono;
  mono.start(QStringLiteral("mono"), {Path(QStringLiteral("hi.exe"))});
  ASSERT_TRUE(mono.waitForFinished(60000));
  EXPECT_EQ(mono.readAllStandardOutput().trimmed(), QByteArray("hi from il"));
}

TEST_F(OrvRunDotNetTools, IlasmFailsOnBadIl) {
  tree.Add(QStringLiteral("work/bad.il"),
           ".assembly bad {}\n.method static void main() { .entrypoint\n nosuchop\n }\n");
  const RunResult r = Run({{"action.dotnet.msil.assember", {{"SourceFile", Path("bad.il")}}}});
  EXPECT_NE(r.exitCode, 0) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("***** FAILURE *****"))) << r.out.toStdString();
}

TEST_F(OrvRunDotNetTools, APropertySetLoadedFromOneAssemblyInfoVersionsAnother) {
  tree.Add(QStringLiteral("work/lib/AssemblyInfo.cs"), "[assembly: AssemblyVersion(\"3.4.5.6\")]\r\n");
  const QByteArray vb = "<Assembly: AssemblyVersion(\"1.0.0.0\")>\r\n";
  tree.Add(QStringLiteral("work/app/AssemblyInfo.vb"), vb);
  const RunResult r = Run({{"action.propertyset.loadfrom.assemblyinfo",
                            {{"PropertySetName", "Ver"}, {"AssemblyInfoPath", Path("lib/AssemblyInfo.cs")}}},
                           {"action.assemblyinfo.update",
                            {{"Selection[]", Path("app/AssemblyInfo.*")},
                             {"UpdateAssemblyVersion", "True"},
                             {"PropertySetForVersion", "Ver"},
                             {"Attributes[]", "AssemblyCompany=\"Orv\""}}}},
                          "<propertysets><propertyset name=\"Ver\" kind=\".Net Assembly Numbers\"/></propertysets>");
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();
  // The version is replaced in place, while AssemblyCompany, which the file lacked, is added in a
  // region at the end, in VB attribute syntax and with CRLF line ends.
  EXPECT_EQ(
      tree.Read(QStringLiteral("work/app/AssemblyInfo.vb")),
      QByteArray("<Assembly: AssemblyVersion(\"3.4.5.6\")>\r\n#region \"Assembly Information Added By Orvanto\"\r\n"
                 "<assembly: AssemblyCompany(\"Orv\")>\r\n#end region\r\n\r\n"));
  EXPECT_EQ(tree.Read(QStringLiteral("work/app/AssemblyInfo.vb.bak")), vb);
}

}  // namespace
