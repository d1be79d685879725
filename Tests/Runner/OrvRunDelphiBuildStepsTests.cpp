// Build Delphi through a real orvrun against fake IDE tools: version numbers
// from a named property set, the project's resources and type library for
// Delphi 2009 and later, and the compiler's time-out.
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

const char* const kDproj =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n  <ItemGroup>\n"
    "    <RcItem Include=\"res\\logo.png\"><ResourceType>RCDATA</ResourceType><ResourceId>LOGO</ResourceId></RcItem>\n"
    "    <RidlCompile Include=\"App.ridl\"/>\n  </ItemGroup>\n</Project>\n";

// A fresh tree per build: the IDE's registry key, its tools and the project.
struct BuildFixture {
  BuildFixture() {
    files.Tree().Add(QStringLiteral("src/App.dpr"), "program App;\r\nbegin\r\nend.\r\n");
    files.Installed("Embarcadero\\BDS\\20.0", Path("ide").toUtf8() + "\\");
  }

  QString Path(const char* relative) { return files.Tree().Path(QString::fromLatin1(relative)); }

  // An IDE tool that records its arguments in <name>.txt, then runs the fake tool with fakeArgs.
  void AddTool(const QString& name, const QString& fakeArgs) {
    const QString path = QStringLiteral("ide/bin/") + name;
    files.Tree().Add(path, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/%2.txt'\nexec '%3' %4\n")
                               .arg(files.Tree().Path(), name, QStringLiteral(ORV_FAKE_TOOL), fakeArgs)
                               .toUtf8());
    QFile::setPermissions(files.Tree().Path(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QStringList Recorded(const QString& name) {
    return QString::fromUtf8(files.Tree().Read(name + QStringLiteral(".txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  QStringList SourceFiles() {
    QStringList names;
    for (const QString& file : files.Tree().Files())
      if (file.startsWith(QStringLiteral("src/"))) names << file.mid(4);
    return names;
  }

  // One Build Delphi of src/App.dpr for Delphi 10.3 with these properties.
  int Build(const QByteArray& properties, const QByteArray& beforeActions = {}) {
    files.Write();
    files.Tree().Add(QStringLiteral("options.ini"));
    files.Tree().Add(QStringLiteral("p.orvproj"),
                     "<project>" + beforeActions +
                         "<actions><action type=\"action.delphi.build\">"
                         "<property name=\"DelphiVersion\">Delphi10_3</property>"
                         "<property name=\"ProjectFile\">%OUT%/src/App.dpr</property>" +
                         properties + "</action></actions></project>\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), files.ConfigHome());
    env.insert(QStringLiteral("ORV_MACHINE_REGISTRY"), files.MachineFolder());
    env.remove(QStringLiteral("ORV_OPTIONS_FILE"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ORVRUN_PATH), {Path("p.orvproj"), QStringLiteral("--var"), QStringLiteral("OUT=") + Path(""),
                                          QStringLiteral("--options"), Path("options.ini")});
    p.waitForFinished(120000);
    log = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  TDelphiRegistryFiles files;
  QString log;
};

TEST(OrvRunDelphiBuildSteps, VersionNumbersOfTheNamedPropertySetReachTheResourceScript) {
  const QByteArray sets =
      "<propertysets><propertyset name=\"Ver\"><property name=\"MajorVersion\">3</property>"
      "<property name=\"MinorVersion\">4</property><property name=\"BuildVersion\">5</property>"
      "<property name=\"RevisionVersion\">6</property><property name=\"CompanyName\">Acme</property>"
      "</propertyset></propertysets>";
  struct Case {
    const char* name;
    const char* setName;
    const char* error;  // null: the build succeeds
  };
  for (const Case& c : {Case{"named set", "Ver", nullptr}, Case{"unknown set", "Other", "Unable to find property set: Other"},
                        Case{"blank name", "", "PropertySet name is blank"}}) {
    SCOPED_TRACE(c.name);
    BuildFixture f;
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--exit 0"));
    f.AddTool(QStringLiteral("cgrc.exe"), QStringLiteral("--exit 0"));
    const int exitCode = f.Build("<property name=\"IncludeVerInfo\">True</property>"
                               "<property name=\"UsePropertySet\">True</property>"
                               "<property name=\"AutoIncBuild\">False</property>"
                               "<property name=\"VersionInfoPropertySetName\">" +
                                   QByteArray(c.setName) + "</property>",
                               sets);
    if (c.error) {
      EXPECT_NE(exitCode, 0) << f.log.toStdString();
      EXPECT_TRUE(f.log.contains(QLatin1String(c.error))) << f.log.toStdString();
      EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
      EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("cgrc.exe.txt")));
      EXPECT_EQ(f.SourceFiles(), QStringList{"App.dpr"});
      continue;
    }
    ASSERT_EQ(exitCode, 0) << f.log.toStdString();
    const QByteArray script = f.files.Tree().Read(QStringLiteral("src/App.rc"));
    EXPECT_TRUE(script.contains("FILEVERSION 3,4,5,6\r\n")) << script.constData();
    EXPECT_TRUE(script.contains("VALUE \"CompanyName\", \"Acme\"\r\n")) << script.constData();
    EXPECT_EQ(f.Recorded(QStringLiteral("cgrc.exe")).last(), f.Path("src/App.rc"));
    EXPECT_EQ(f.Recorded(QStringLiteral("dcc32.exe")), (QStringList{"/B", f.Path("src/App.dpr"), "/Q"}));
  }
}

TEST(OrvRunDelphiBuildSteps, ProjectResourcesAndTheTypeLibraryAreBuiltBeforeTheCompiler) {
  for (const int gentlbExit : {0, 1}) {
    SCOPED_TRACE(gentlbExit);
    BuildFixture f;
    f.files.Tree().Add(QStringLiteral("src/App.dproj"), kDproj);
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--exit 0"));
    f.AddTool(QStringLiteral("cgrc.exe"), QStringLiteral("--out 'resources compiled' --exit 0"));
    f.AddTool(QStringLiteral("gentlb.exe"), QStringLiteral("--exit %1").arg(gentlbExit));
    const int exitCode = f.Build("<property name=\"RegenerateResource\">False</property>"
                               "<property name=\"CompileProjectResources\">True</property>"
                               "<property name=\"CompileRIDL\">True</property>");
    EXPECT_EQ(f.files.Tree().Read(QStringLiteral("src/AppResource.rc")), "LOGO RCDATA \"res\\\\logo.png\"\r\n");
    const QStringList rc = f.Recorded(QStringLiteral("cgrc.exe"));
    ASSERT_FALSE(rc.isEmpty()) << f.log.toStdString();
    EXPECT_EQ(rc.mid(rc.size() - 2), (QStringList{f.Path("src") + "/AppResource.rc", "-foApp.dres"}));
    EXPECT_TRUE(f.log.contains(QLatin1String("resources compiled"))) << f.log.toStdString();
    EXPECT_EQ(f.Recorded(QStringLiteral("gentlb.exe")), (QStringList{"-P", "-TApp.tlb", "-D" + f.Path("src"), "App.ridl"}));
    if (gentlbExit == 0) {
      EXPECT_EQ(exitCode, 0) << f.log.toStdString();
      EXPECT_TRUE(f.log.contains(QLatin1String("Type Library Generated OK."))) << f.log.toStdString();
      EXPECT_TRUE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
    } else {
      EXPECT_NE(exitCode, 0);
      EXPECT_TRUE(f.log.contains(QLatin1String("Type Library Generation Failed."))) << f.log.toStdString();
      EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
    }
    // No configuration file or backup is left either way.
    EXPECT_EQ(f.SourceFiles(), (QStringList{"App.dpr", "App.dproj", "AppResource.rc"}));
  }
}

TEST(OrvRunDelphiBuildSteps, TheTimeoutStopsAHangingCompiler) {
  struct Case {
    const char* name;
    bool enable;
    int minutes;
    int sleepMs;
    bool ok;
  };
  // A limit of 0 minutes has passed before the compiler starts: it gets 1 ms.
  for (const Case& c : {Case{"hangs past its limit", true, 0, 60000, false},
                        Case{"finishes within a minute", true, 1, 1500, true},
                        Case{"no limit", false, 0, 1500, true}}) {
    SCOPED_TRACE(c.name);
    BuildFixture f;
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--sleep %1 --out done --exit 0").arg(c.sleepMs));
    QElapsedTimer timer;
    timer.start();
    const int exitCode = f.Build("<property name=\"RegenerateResource\">False</property>"
                               "<property name=\"EnableTimeout\">" +
                               QByteArray(c.enable ? "True" : "False") +
                               "</property><property name=\"TimeoutLength\">" + QByteArray::number(c.minutes) +
                               "</property>");
    EXPECT_EQ(exitCode == 0, c.ok) << f.log.toStdString();
    EXPECT_EQ(f.log.contains(QStringLiteral("Action timed out after %1 minutes.").arg(c.minutes)), !c.ok)
        << f.log.toStdString();
    EXPECT_EQ(f.log.contains(QLatin1String("done")), c.ok) << f.log.toStdString();
    if (!c.ok) { EXPECT_LT(timer.elapsed(), 30000); }
    EXPECT_EQ(f.SourceFiles(), QStringList{"App.dpr"});
  }
}

}  // namespace
