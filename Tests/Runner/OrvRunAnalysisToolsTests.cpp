// The managed analysis, obfuscation and documentation actions in a real
// orvrun. The tools are Windows programs: each is a fake here that records its
// arguments and working folder, prints what the test chose and exits with its code.
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSettings>

namespace {

// Shell scripts installed under the Windows tool names stand in for the analysis programs while a
// real orvrun process works through a generated project. A test first installs its tools and
// writes the options file, then builds the project from action snippets and starts orvrun;
// afterwards it reads what each script left in runs/ and compares it with the expected command
// line. The temporary tree is the shared state: projects, tools, registry data and records all
// live in it, and the child's environment points there too. The second test installs no tool and
// looks at the validation messages alone.
struct RunResult {
  int exitCode = -1;
  QString out;
};

class OrvRunAnalysisTools : public ::testing::Test {
protected:
  // A fake tool under its Windows name in a folder with a blank.
  QString Tool(const QString& folder, const QString& name, const QStringList& output = {}, int exitCode = 0) {
    // QFile creates a file but not its parent folders, so both folders must exist before the two
    // opens below.
    tree.Add(folder + u'/');
    tree.Add(QStringLiteral("runs/"));
    // This stem is shared by the .out, .args and .cwd files of one tool. It holds the tool's name
    // but not its folder, so two tools of the same name in one test would overwrite each other's
    // records.
    const QString runs = tree.Path(QStringLiteral("runs/")) + name;
    QFile out(runs + QStringLiteral(".out"));
    out.open(QIODevice::WriteOnly);
    // The output file is written even when there are no lines, so the script's cat finds an empty
    // file instead of failing.
    for (const QString& line : output) out.write(line.toUtf8() + '\n');
    out.close();
    const QString path = tree.Path(folder + u'/' + name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The quoted "$@" with printf puts one argument on a line, so an argument with a blank such as
    // "b c.dll" stays whole. The redirections overwrite, so a tool that runs twice leaves the
    // record of its last run. The exit comes last and hands the chosen code to orvrun, whatever
    // cat returned.
    f.write(QStringLiteral("#!/bin/sh\npwd > '%1.cwd'\nprintf '%s\\n' \"$@\" > '%1.args'\ncat '%1.out'\nexit %2\n")
                .arg(runs)
                .arg(exitCode)
                .toUtf8());
    f.close();
    // The execute bit together with the #!/bin/sh line is what lets a file named .exe start as a
    // program here.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  // The text ends with a newline, so splitting "/c\n" gives "/c" and an empty string. Exactly one
  // empty entry is taken off the end, so an argument that is really empty and last still shows up
  // in the comparison.
  QStringList Args(const QString& name) {
    QStringList lines = QString::fromUtf8(tree.Read(QStringLiteral("runs/") + name + QStringLiteral(".args"))).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // Trimming removes the newline that pwd prints, so the result can be compared with a path from
  // the tree.
  QString Cwd(const QString& name) {
    return QString::fromUtf8(tree.Read(QStringLiteral("runs/") + name + QStringLiteral(".cwd"))).trimmed();
  }
  RunResult Run(const QStringList& args) {
    QProcess p;
    // The child starts from the full environment, because the fake tools need the usual PATH to
    // find cat. The entries set next steer its lookups into the tree: the user registry file is
    // placed under config, and the SandCastle tools under Program Files.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tree.Path(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), tree.Path(QStringLiteral("machine")));
    env.insert(QStringLiteral("PROGRAMFILES"), tree.Path(QStringLiteral("Program Files")));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVRUN_PATH), args);
    p.waitForFinished(60000);
    // An exit code means something only after a normal exit; a crash becomes -1, which no expected
    // code equals. Standard error is not captured, so texts checked through this result must have
    // been printed to standard output.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }
  // A value that starts with '[' becomes a list: the brackets are cut off and the rest is split at
  // '|', so "[A.B|C D]" gives the items "A.B" and "C D". Other values go in as they are. Nothing
  // is escaped, so a value must already be valid XML text.
  static QByteArray Action(const char* type, const QList<std::pair<const char*, QByteArray>>& properties) {
    QByteArray xml = "<action type=\"" + QByteArray(type) + "\">";
    for (const auto& [name, value] : properties) {
      xml += "<property name=\"" + QByteArray(name) + "\">";
      if (value.startsWith('[')) {
        for (const QByteArray& item : value.mid(1, value.size() - 2).split('|')) xml += "<item>" + item + "</item>";
      } else {
        xml += value;
      }
      xml += "</property>";
    }
    return xml + "</action>";
  }
  QString Project(const QByteArray& actions) {
    tree.Add(QStringLiteral("p.orvproj"), "<project><actions>" + actions + "</actions></project>\n");
    return tree.Path(QStringLiteral("p.orvproj"));
  }
  // The XML, the options file and the registry file are put together as bytes, so paths are needed
  // as UTF-8 here.
  QByteArray P(const QString& relative) { return tree.Path(relative).toUtf8(); }
  TOrvTempTree tree;
};

// Eight actions run in one build, so a single exit code covers them all and each tool's record is
// checked afterwards.
TEST_F(OrvRunAnalysisTools, RunsEachToolFoundThroughOptionsRegistryAndInstallFolder) {
  // FxCop through the current user's registry; SandCastle from its install folder; the rest from the options file.
  Tool(QStringLiteral("FxCop 1.36"), QStringLiteral("FxCopCmd.exe"), {"Messages  : 3 ", "done"});
  // The file goes below config because Run makes that the user's configuration folder. InstallRoot
  // names a folder with a blank in it, and the action has to add FxCopCmd.exe to it on its own.
  tree.Add(QStringLiteral("config/orvanto/registry/HKEY_CURRENT_USER.reg"),
           "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\FxCop]\r\n"
           "\"InstallRoot\"=\"" + P(QStringLiteral("FxCop 1.36")) + "\"\r\n");
  const QString sandcastle = QStringLiteral("Program Files/Sandcastle/ProductionTools");
  for (const char* tool : {"MRefBuilder.exe", "BuildAssembler.exe", "XslTransform.exe"})
    Tool(sandcastle, QLatin1String(tool));
  const QString dotfuscator = Tool(QStringLiteral("tools"), QStringLiteral("Dotfuscator.exe"));
  const QString demeanor = Tool(QStringLiteral("tools"), QStringLiteral("Demeanor.exe"));
  const QString xeno = Tool(QStringLiteral("tools"), QStringLiteral("xbuild.exe"));
  const QString ndoc = Tool(QStringLiteral("tools"), QStringLiteral("NDocConsole.exe"));
  // FxCop and SandCastle have no entry here on purpose: a path in this file would hide whether the
  // registry and the install folder are searched.
  tree.Add(QStringLiteral("options.ini"), "[Dotfuscator]\nDotfuscatorExe=" + dotfuscator.toUtf8() +
                                              "\n[Demeanor]\nDemeanorExe=" + demeanor.toUtf8() +
                                              "\n[XenoCode]\nXenoCode2007Location=" + xeno.toUtf8() +
                                              "\nXenoCodeVersion=XenoCode2007\n[NDoc]\nNDocLocation=" +
                                              ndoc.toUtf8() + "\n");
  // Both configuration files are put in work, which is also the working folder expected for
  // Dotfuscator further down. Other inputs, such as m.xml, are never created; the fakes do not
  // open them.
  tree.Add(QStringLiteral("work/app.xml"), "<dotfuscator/>");
  tree.Add(QStringLiteral("work/app.postbuild"), "<x/>");
  const QByteArray work = P(QStringLiteral("work"));
  // The values mix several kinds of reference: %VER% and %OUT% come from the --var arguments,
  // while $(FxCopDir) stands for the folder where FxCop was found and ends up as "/r:" plus that
  // folder and "Rules".
  const QString project = Project(
      Action("action.fxcop", {{"Targets", "a.dll,\"b c.dll\""}, {"Rules", "$(FxCopDir)Rules"}}) +
      Action("action.dotfuscator.execute", {{"ConfigurationFile", work + "/app.xml"}, {"Properties", "[v=%VER%]"}}) +
      Action("action.demeanor.execute", {{"AssemblyName", "%OUT%/app.exe"}, {"ReportFile", "%OUT%/rep/r.xml"},
                                         {"Exclude", "[A.B|C D]"}}) +
      Action("action.xenocode.execute", {{"ConfigFile", work + "/app.postbuild"}, {"OutputFolder", "%OUT%/xeno"},
                                         {"PassPhrase", "hush hush"}, {"XenoCodeVersion", "XenoCode2007"}}) +
      Action("action.ndoc.execute", {{"NDocMode", "ndocAssemblies"}, {"Assemblies", "[a.dll=a.xml]"},
                                     {"Documenter", "docXML"}, {"XMLProps", "[OutputFile=%OUT%/doc.xml]"}}) +
      Action("action.sandcastle.mrefbuilder", {{"Assemblies", "[a.dll]"}, {"OutputFile", work + "/r.xml"}}) +
      Action("action.sandcastle.buildassembler", {{"ManifestFile", "m.xml"}, {"ConfigFile", work + "/s.config"}}) +
      Action("action.sandcastle.xsltransform",
             {{"TransformFiles", "[t.xsl]"}, {"InputFile", work + "/in.xml"}, {"OutputFile", "out.xml"}}));
  const QString out = tree.Path(QStringLiteral("out"));
  const RunResult r = Run({project, QStringLiteral("--var"), QStringLiteral("OUT=") + out, QStringLiteral("--var"),
                           QStringLiteral("VER=1.0"), QStringLiteral("--options"), tree.Path(QStringLiteral("options.ini"))});
  // A fatal check, since the records read below would be absent or incomplete if the build had
  // stopped early.
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();

  // The target text is split at the comma and loses its quotes, so one setting turns into two /f:
  // arguments.
  EXPECT_EQ(Args(QStringLiteral("FxCopCmd.exe")),
            (QStringList{"/f:a.dll", "/f:b c.dll", "/r:" + tree.Path(QStringLiteral("FxCop 1.36/Rules")), "/c"}));
  // The number is taken from the line "Messages  : 3 " that the fake printed, with its extra
  // blanks dropped.
  EXPECT_TRUE(r.out.contains(QStringLiteral("metric: Static_Analysis.Messages = 3"))) << r.out.toStdString();
  // The detected FxCop is kept for the next run.
  EXPECT_EQ(QSettings(tree.Path(QStringLiteral("options.ini")), QSettings::IniFormat).value("FxCop/FxCopExe").toString(),
            tree.Path(QStringLiteral("FxCop 1.36/FxCopCmd.exe")));
  EXPECT_EQ(Args(QStringLiteral("Dotfuscator.exe")), (QStringList{"/p=v=1.0", QString::fromUtf8(work) + "/app.xml"}));
  // The action has no working folder setting here, so the folder of the configuration file is
  // expected.
  EXPECT_EQ(Cwd(QStringLiteral("Dotfuscator.exe")), QString::fromUtf8(work));
  // The exclude list's quotes belong to the command line: the names arrive without them.
  EXPECT_EQ(Args(QStringLiteral("Demeanor.exe")), (QStringList{"/x:A.B,C D", "/names:alpha", "/report:" + out + "/rep/r.xml", out + "/app.exe"}));
  EXPECT_EQ(Args(QStringLiteral("xbuild.exe")), (QStringList{QString::fromUtf8(work) + "/app.postbuild", "/o", out + "/xeno",
                                                             "/passphrase", "hush hush"}));
  // The pass phrase has to reach the tool as one argument but must not appear in the log, not even
  // within a logged command line.
  EXPECT_FALSE(r.out.contains(QStringLiteral("hush"))) << r.out.toStdString();
  // The list item "a.dll=a.xml" is handed over as "a.dll,a.xml", and the documenter docXML loses
  // its prefix.
  EXPECT_EQ(Args(QStringLiteral("NDocConsole.exe")), (QStringList{"a.dll,a.xml", "-documenter=XML", "-OutputFile=" + out + "/doc.xml"}));
  EXPECT_EQ(Args(QStringLiteral("MRefBuilder.exe")), (QStringList{"a.dll", "/out:" + QString::fromUtf8(work) + "/r.xml", "/internal-"}));
  EXPECT_EQ(Args(QStringLiteral("BuildAssembler.exe")), (QStringList{"m.xml", "/config:" + QString::fromUtf8(work) + "/s.config"}));
  EXPECT_EQ(Cwd(QStringLiteral("BuildAssembler.exe")), QString::fromUtf8(work));
  // The relative out.xml is passed on unchanged, without being joined to a folder.
  EXPECT_EQ(Args(QStringLiteral("XslTransform.exe")), (QStringList{"/xsl:t.xsl", QString::fromUtf8(work) + "/in.xml", "/out:out.xml"}));
  // These texts are matched letter for letter, spelling included, so a change to orvrun's wording
  // has to be made here as well.
  for (const char* line : {"Calling FxCop with command line: ", "Using commandline: ", "Calling MRefBuilder with parameters: ",
                           "Calling XslTransform with parameteres: "})
    EXPECT_TRUE(r.out.contains(QLatin1String(line))) << line;
}

// One validation run has to report the problems of all the actions together instead of stopping at
// the first.
TEST_F(OrvRunAnalysisTools, ValidationListsEveryMissingSetting) {
  const QString project = Project(
      Action("action.fxcop", {}) + Action("action.dotfuscator.execute", {}) + Action("action.demeanor.execute", {}) +
      Action("action.xenocode.execute", {{"PathPrefix", "C:\\src"}}) + Action("action.ndoc.execute", {}) +
      Action("action.sandcastle.mrefbuilder", {}) + Action("action.sandcastle.buildassembler", {}) +
      Action("action.sandcastle.xsltransform", {}));
  // An empty options file leaves the tool paths unset, and no tool is installed in the tree for
  // the search to find.
  tree.Add(QStringLiteral("options.ini"), "");
  const RunResult r = Run({QStringLiteral("--validate"), project, QStringLiteral("--options"),
                           tree.Path(QStringLiteral("options.ini"))});
  EXPECT_EQ(r.exitCode, 1);
  // The check looks for a text anywhere in the output and does not tell which action printed it.
  // Each miss is reported separately, so one failed run shows all the messages that are absent.
  for (const char* line :
       {"FxCop Options: The path to FxCopCmd.exe has not been set in the options",
        "ProjectFile: Either ProjectFile or both Targets and Rules must be specified",
        "Dotfuscation Option: Dotfuscator Executable path not set", "Configuration File: Configuration file is not set",
        "Demeanor Options: Path to demeanor.exe not specified or not found",
        "Assembly Name: Assembly name has not been set", "XenoCode Option: XenoCode Executable path not set",
        "Path Replacement: You must specify a path replacement pattern if you specify a path prefix pattern",
        "NDoc Options: Path to NDocConsole.exe not defined", "Project File: Project file has not been set",
        "Assemblies: One or more input assemblies must be specified", "Manifest: The Manifest file must be specified",
        "Transform Files: One or more transform files need to be specified"})
    EXPECT_TRUE(r.out.contains(QLatin1String(line))) << line << "\n" << r.out.toStdString();
}

}  // namespace
