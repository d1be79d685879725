// Build Delphi through a real orvrun against fake IDE tools: version numbers
// from a named property set, the project's resources and type library for
// Delphi 2009 and later, and the compiler's time-out.
#include "OrvDelphiDetectionFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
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


// A project file of configurations Base, Debug and Release with these Base settings.
QByteArray Dproj(const QByteArray& base) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n  <ItemGroup>\n"
         "    <BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>\n"
         "    <BuildConfiguration Include=\"Release\"><Key>Cfg_2</Key><CfgParent>Base</CfgParent></BuildConfiguration>\n"
         "  </ItemGroup>\n  <PropertyGroup Condition=\"'$(Base)'!=''\">\n" + base +
         "  </PropertyGroup>\n</Project>\n";
}

// Each event script changes or skips what it is there for; the rows without a
// script show what the build does on its own.
TEST(OrvRunDelphiBuildSteps, EventScriptsChangeOrSkipTheirStep) {
  const QByteArray versionInfo = "<property name=\"IncludeVerInfo\">True</property>"
                                 "<property name=\"AutoIncBuild\">False</property>"
                                 "<property name=\"MajorVersion\">7</property>"
                                 "<property name=\"KeepCFG\">True</property>";
  struct Case {
    const char* name;
    const char* script;  // "Event|text", or empty
    std::function<void(BuildFixture&)> check;
  };
  const auto rc = [](BuildFixture& f) { return f.files.Tree().Read(QStringLiteral("src/App.rc")); };
  const auto cfg = [](BuildFixture& f) { return f.files.Tree().Read(QStringLiteral("src/App.used")); };
  const Case cases[] = {
      {"no script", "",
       [&](BuildFixture& f) {
         EXPECT_TRUE(rc(f).contains("1 VERSIONINFO")) << rc(f).constData();
         EXPECT_TRUE(rc(f).contains("VALUE \"ProductVersion\", \"0.0.0.0\"")) << rc(f).constData();
         EXPECT_TRUE(f.files.Tree().Exists(QStringLiteral("cgrc.exe.txt")));
         EXPECT_TRUE(f.files.Tree().Read(QStringLiteral("src/App.dproj")).contains("<VerInfo_MajorVer>3<"));
       }},
      {"resource script gets a product version", "OnGenerateResourceScript|ProductVersion = '9.8.7';",
       [&](BuildFixture& f) {
         EXPECT_TRUE(rc(f).contains("VALUE \"ProductVersion\", \"9.8.7\"")) << rc(f).constData();
         EXPECT_TRUE(rc(f).contains("PRODUCTVERSION 9,8,7,0")) << rc(f).constData();
       }},
      {"resource script skips the version", "OnGenerateResourceScript|SkipResource = true; ProductVersion = '9.8.7';",
       [&](BuildFixture& f) {
         EXPECT_FALSE(rc(f).contains("VERSIONINFO")) << rc(f).constData();
         EXPECT_TRUE(f.files.Tree().Exists(QStringLiteral("cgrc.exe.txt")));
       }},
      {"resource compile skipped", "OnBeforeCompileResource|SkipResource = true;",
       [&](BuildFixture& f) {
         EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("cgrc.exe.txt")));
         EXPECT_TRUE(f.log.contains(QLatin1String("Skipped Running Resource compiler due to OnBeforeCompileResource script")))
             << f.log.toStdString();
       }},
      {"version written back after the resource compile", "OnAfterCompileResource|UpdateDOF = true;",
       [&](BuildFixture& f) {
         EXPECT_TRUE(f.files.Tree().Read(QStringLiteral("src/App.dproj")).contains("<VerInfo_MajorVer>7<"))
             << f.files.Tree().Read(QStringLiteral("src/App.dproj")).constData();
       }},
      {"library path rewritten", "OnGenerateCFG|LibraryPath = '/from/script';",
       [&](BuildFixture& f) { EXPECT_TRUE(cfg(f).startsWith("-U\"/from/script\";\r\n")) << cfg(f).constData(); }},
      {"option model set through CompilerOpt",
       "OnSetVersionNumbers|Action.CompilerOpt.Conditionals = Action.CompilerOpt.UnitOutputDir + 'SCRIPTED';",
       [&](BuildFixture& f) { EXPECT_TRUE(cfg(f).contains("\r\n-D\"SCRIPTED\"\r\n")) << cfg(f).constData(); }},
      {"IDE variables come expanded", "OnBeforeCompile|SendMessage('lib=' + GetVariable('BDSLIB'), stInformation);",
       [&](BuildFixture& f) {
         EXPECT_TRUE(f.log.contains(QLatin1String("lib=") + f.Path("ide") + QLatin1String("/lib")))
             << f.log.toStdString();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildFixture f;
    f.files.Tree().Add(QStringLiteral("src/App.dproj"), Dproj("    <VerInfo_MajorVer>3</VerInfo_MajorVer>\n"));
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--exit 0"));
    f.AddTool(QStringLiteral("cgrc.exe"), QStringLiteral("--exit 0"));
    QByteArray script;
    if (const QByteArray text = c.script; !text.isEmpty()) {
      const qsizetype bar = text.indexOf('|');
      script = "<script event=\"" + text.left(bar) + "\">" + text.mid(bar + 1) + "</script>";
    }
    ASSERT_EQ(f.Build(versionInfo + script), 0) << f.log.toStdString();
    EXPECT_TRUE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
    c.check(f);
  }
}

// UseProjectSettings is stored by its members' names; a list with "," and an
// older number load as well.
TEST(OrvRunDelphiBuildSteps, ProjectSettingGroupsLoadByNameOrNumber) {
  struct Case {
    const char* stored;
    bool loads;
    bool compilerGroup;  // the unit aliases come from the project file
  };
  for (const Case& c : {Case{"usCompiler,usLinker", true, true}, Case{"usCompiler|usLinker", true, true},
                        Case{"2", true, true}, Case{"usLinker", true, false}, Case{"usCompiler,usBogus", false, false}}) {
    SCOPED_TRACE(c.stored);
    BuildFixture f;
    f.files.Tree().Add(QStringLiteral("src/App.dproj"), Dproj("    <DCC_UnitAlias>Old=New</DCC_UnitAlias>\n"));
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--exit 0"));
    const int exitCode = f.Build("<property name=\"RegenerateResource\">False</property>"
                                 "<property name=\"KeepCFG\">True</property>"
                                 "<property name=\"UseProjectSettings\">" + QByteArray(c.stored) + "</property>");
    if (!c.loads) {
      EXPECT_NE(exitCode, 0);
      EXPECT_TRUE(f.log.contains(QLatin1String("UseProjectSettings"))) << f.log.toStdString();
      EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
      continue;
    }
    ASSERT_EQ(exitCode, 0) << f.log.toStdString();
    EXPECT_EQ(f.files.Tree().Read(QStringLiteral("src/App.used")).contains("\r\n-AOld=New\r\n"), c.compilerGroup)
        << f.files.Tree().Read(QStringLiteral("src/App.used")).constData();
  }
}

// A line break in a setting written as a line of the configuration file, typed
// or from the project file, is refused naming the setting; nothing is left.
TEST(OrvRunDelphiBuildSteps, ALineBreakInAConfigurationSettingIsRefused) {
  struct Case {
    const char* name;
    QByteArray properties;
    QByteArray base;  // of the project file
    const char* setting;
  };
  const Case cases[] = {
      {"unit aliases typed", "<property name=\"UnitAliases\">A=B&#10;-$O-</property>", "", "UnitAliases"},
      {"output folder typed", "<property name=\"OutputDir\">%OUT%/bin&#13;-U/etc</property>", "", "OutputDir"},
      {"library path typed", "<property name=\"LibraryPath\">/lib&#10;-Evil</property>", "", "LibraryPath"},
      {"unit aliases from the project file", "<property name=\"UseProjectSettings\">usCompiler</property>",
       "    <DCC_UnitAlias>A=B\n-$O-</DCC_UnitAlias>\n", "UnitAliases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildFixture f;
    f.files.Tree().Add(QStringLiteral("src/App.dproj"), Dproj(c.base));
    f.AddTool(QStringLiteral("dcc32.exe"), QStringLiteral("--exit 0"));
    EXPECT_NE(f.Build("<property name=\"RegenerateResource\">False</property>" + c.properties), 0) << f.log.toStdString();
    EXPECT_TRUE(f.log.contains(QStringLiteral("Error creating cfg file : ") + f.Path("src/App.cfg"))) << f.log.toStdString();
    EXPECT_TRUE(f.log.contains(QStringLiteral("--> %1 holds a line break").arg(QLatin1String(c.setting))))
        << f.log.toStdString();
    EXPECT_FALSE(f.files.Tree().Exists(QStringLiteral("dcc32.exe.txt")));
    EXPECT_EQ(f.SourceFiles(), (QStringList{"App.dpr", "App.dproj"}));
  }
}

}  // namespace
