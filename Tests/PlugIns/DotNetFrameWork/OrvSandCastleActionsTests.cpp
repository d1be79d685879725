/*
 * Runs the three SandCastle actions against a fake tool and checks what reaches it: the arguments
 * and their order, the working folder and the log. The fixture points the tool options at one fake
 * executable and gives the host a fake store of file sets and a few variables. A test creates an
 * action from a map of settings, runs or validates it, and then reads what the fake recorded. The
 * failure tests tell an action that stopped before the tool started from one whose tool returned a
 * failing code.
 */
#include "Core/Sdk/OrvProjectObjects.h"
#include "OrvAnalysisFixture.h"
#include "OrvRowName.h"
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Options/OrvSandCastleOptions.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using OrvTest::PrintTo;
using TMRef = TOrvSandCastleMRefBuilderAction;
using TBuild = TOrvSandCastleBuildAssemblerAction;
using TXsl = TOrvSandCastleXslTransformAction;

// The project's file sets by name; counts what was acquired and given back.
class TFakeFileSets : public IOrvProjectObjectService {
  // A file set reduced to a name and its text; its type is the constant that AcquireObject
  // compares with.
  class TSet : public IOrvProjectObject {
  public:
    TSet(QString name, QString text) : m_name(std::move(name)), m_text(std::move(text)) {}
    QString ObjectName() const override { return m_name; }
    QString ObjectType() const override { return QString::fromLatin1(OrvFileSetObjectType); }
    QString AsText() override { return m_text; }

  private:
    QString m_name;
    QString m_text;
  };

public:
  void Add(const QString& name, const QStringList& files) {
    // Each name is followed by a line break, the last one too, so {"a", "b"} becomes "a\r\nb\r\n".
    // A reader of the text has to cope with the empty piece after the final break. A second Add
    // under the same name leaves the first set in place, because emplace does not overwrite.
    m_sets.emplace(name, std::make_unique<TSet>(name, files.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  IOrvProjectObject* AcquireObject(const QString& name, const QString& type) override {
    // Counted before the lookup, so a request for a set that does not exist counts as well.
    ++acquired;
    auto it = m_sets.find(name);
    // An unknown name or another object type gives null. The set stays owned by m_sets, so the
    // caller gets a borrowed pointer and must not delete it.
    return it == m_sets.end() || type != QLatin1String(OrvFileSetObjectType) ? nullptr : it->second.get();
  }
  // There is nothing to free, as the map keeps the sets; counting is enough to check that callers
  // pair their calls.
  void ReleaseObject(IOrvProjectObject*) override { ++released; }
  int acquired = 0;
  int released = 0;

private:
  std::map<QString, std::unique_ptr<TSet>> m_sets;
};

// One fake executable serves as all three tools, so fake records whichever of them the action
// starts. The exit code is the one that executable returns.
struct TSandCastleFixture : TOrvToolFixture<TOrvSandCastleOptions> {
  TFakeFileSets sets;
  explicit TSandCastleFixture(int exitCode = 0) {
    const QString exe = Tool(QStringLiteral("SandCastleTool.exe"), {}, exitCode);
    Options().SetMRefBuilderPath(exe);
    Options().SetBuildAssemblerPath(exe);
    Options().SetXslTransformPath(exe);
    host.Context().SetProjectObjects(&sets);
    // Empty expands to an empty string, which a list is expected to skip. Loop refers to itself,
    // so its expansion fails, which must stop the action. Undefined, used further down, is
    // deliberately not set here.
    host.SetVar(QStringLiteral("Empty"), QString());
    host.SetVar(QStringLiteral("Loop"), QStringLiteral("$(Loop)"));
    // The folder names contain a space, so a path that was split at the blank would show up in the
    // arguments or in the working folder.
    fake.Tree().Add(QStringLiteral("out dir/"));
    fake.Tree().Add(QStringLiteral("cfg dir/"));
  }
};

TEST(OrvSandCastleMRefBuilder, PassesAssembliesDependenciesAndTheOutputAndStartsInTheOutputsFolder) {
  TSandCastleFixture f;
  const QString out = f.Path(QStringLiteral("out dir/reflection.xml"));
  // Three lines go in and two arguments come out: the line $(Empty) expands to nothing and is
  // dropped, while "b c.dll" stays one argument despite its space.
  auto action = f.Create<TMRef>({{"Assemblies", QStringList{"a.dll", "b c.dll", "$(Empty)"}},
                                 {"DependencyAssemblies", QStringList{"dep.dll"}}, {"OutputFile", out}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{"a.dll", "b c.dll", "/dep:dep.dll", "/out:" + out, "/internal-"})) << f.ArgsText();
  // The working folder is taken from the output file's path.
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("out dir")));
  // The log shows the command line with quotes round the values, as in /dep:"dep.dll", while the
  // tool received them without.
  EXPECT_EQ(f.host.Log().Messages().first(),
            QStringLiteral("Calling MRefBuilder with parameters: \"a.dll\" \"b c.dll\" /dep:\"dep.dll\" /out:\"") + out +
                QStringLiteral("\" /internal-"));
}

TEST(OrvSandCastleMRefBuilder, TakesFileSetsAndAMissingSetAddsNothing) {
  TSandCastleFixture f;
  f.sets.Add(QStringLiteral("Inputs"), {"/bin/one.dll", "/bin/two words.dll"});
  auto action = f.Create<TMRef>({{"UseInputFileSet", true}, {"InputFileSetName", "Inputs"},
                                 {"UseDependencyFileSet", true}, {"DependencyFileSetName", "Missing"},
                                 {"OutputFile", "r.xml"}, {"IncludeInternal", true}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{"/bin/one.dll", "/bin/two words.dll", "/out:r.xml", "/internal+"}));
  // Both names are asked for, but only Inputs yields an object. The null for Missing must not be
  // released, hence two requests and one release.
  EXPECT_EQ(f.sets.acquired, 2);
  EXPECT_EQ(f.sets.released, 1);
  // A missing set is passed over without an error line, and the run still succeeds.
  EXPECT_TRUE(f.host.Log().Messages(stError).isEmpty());
}

TEST(OrvSandCastleXslTransform, PassesTransformsInOrderInputArgumentsAndOutput) {
  TSandCastleFixture f;
  const QString input = f.Path(QStringLiteral("cfg dir/in.xml"));
  // The empty line and the one that expands to nothing produce no /xsl: switch. The order of the
  // other two must survive, since transforms are applied one after the other.
  auto action = f.Create<TXsl>({{"TransformFiles", QStringList{"t1.xsl", "", "$(Empty)", "t 2.xsl"}},
                                {"InputFile", input},
                                {"Arguments", QStringList{"key=value", "", "k=a b"}},
                                {"OutputFile", "o.xml"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{"/xsl:t1.xsl", "/xsl:t 2.xsl", input, "/arg:key=value", "/arg:k=a b", "/out:o.xml"}))
      << f.ArgsText();
  // The folder comes from the input file here, not from the output, which is a bare name.
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("cfg dir")));
  EXPECT_TRUE(f.host.Log().Messages().first().startsWith(
      QStringLiteral("Calling XslTransform with parameteres: /xsl:\"t1.xsl\" /xsl:\"t 2.xsl\"")));
}

TEST(OrvSandCastleBuildAssembler, PassesTheManifestAndConfigurationAndStartsInTheConfigurationsFolder) {
  TSandCastleFixture f;
  const QString config = f.Path(QStringLiteral("cfg dir/sandcastle.config"));
  auto action = f.Create<TBuild>({{"ManifestFile", "manifest.xml"}, {"ConfigFile", config}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_EQ(f.fake.Args(), (QStringList{"manifest.xml", "/config:" + config}));
  EXPECT_EQ(f.fake.WorkingFolder(), f.Path(QStringLiteral("cfg dir")));
}

TEST(OrvSandCastleActions, AFailedExpansionEndsTheActionBeforeTheToolStarts) {
  TSandCastleFixture f;
  // Each of the five actions breaks in a different setting: ConfigFile, Assemblies,
  // DependencyAssemblies, TransformFiles and OutputFile. The other settings given are plain
  // values, so the failure can be put down to the one that does not expand.
  std::vector<std::unique_ptr<TOrvAction>> actions;
  actions.push_back(f.Create<TBuild>({{"ManifestFile", "m.xml"}, {"ConfigFile", "$(Undefined)"}}));
  // A list line that does not expand would otherwise run the tool without that input.
  actions.push_back(f.Create<TMRef>({{"Assemblies", QStringList{"a.dll", "$(Loop)"}}, {"OutputFile", "r.xml"}}));
  actions.push_back(f.Create<TMRef>({{"Assemblies", QStringList{"a.dll"}}, {"DependencyAssemblies", QStringList{"$(Loop)"}},
                                     {"OutputFile", "r.xml"}}));
  actions.push_back(f.Create<TXsl>({{"TransformFiles", QStringList{"$(Loop)"}}, {"InputFile", "i.xml"}, {"OutputFile", "o.xml"}}));
  actions.push_back(f.Create<TXsl>({{"TransformFiles", QStringList{"t.xsl"}}, {"InputFile", "i.xml"}, {"OutputFile", "$(Loop)"}}));
  for (auto& action : actions) {
    EXPECT_FALSE(f.host.Run(*action)) << action->metaObject()->className();
    // The actions share one fixture, so this also confirms that none of the earlier ones started
    // the tool.
    EXPECT_FALSE(f.fake.Ran()) << action->metaObject()->className();
  }
}

TEST(OrvSandCastleActions, AFailingCodeFailsWithoutALineOfItsOwn) {
  TSandCastleFixture f(2);
  auto action = f.Create<TBuild>({{"ManifestFile", "m.xml"}, {"ConfigFile", "c.config"}});
  EXPECT_FALSE(f.host.Run(*action));
  // The tool did start and returned 2, so it is the exit code that fails the action and not a
  // check made beforehand.
  EXPECT_TRUE(f.fake.Ran());
}

TEST(OrvSandCastleActions, ValidationListsEachActionsProblems) {
  TSandCastleFixture f;
  auto mref = f.Create<TMRef>({});
  EXPECT_EQ(f.host.Validate(*mref), (QStringList{"Assemblies: One or more input assemblies must be specified",
                                                 "Output File: An output file must be specified"}));
  // With the file set switched on, the missing set name is reported and the empty Assemblies list
  // is not.
  auto fromSet = f.Create<TMRef>({{"UseInputFileSet", true}, {"OutputFile", "r.xml"}});
  EXPECT_EQ(f.host.Validate(*fromSet),
            QStringList{"Input File Set: The file set to retrieve the input assemblies from must be specified"});
  auto build = f.Create<TBuild>({});
  EXPECT_EQ(f.host.Validate(*build), (QStringList{"Manifest: The Manifest file must be specified",
                                                  "Configuration: The Configuration file must be specified"}));
  auto xsl = f.Create<TXsl>({});
  // The order of the problems is part of the comparison: output first, then input, then the
  // transforms.
  EXPECT_EQ(f.host.Validate(*xsl), (QStringList{"Output File: An output file must be specified",
                                                "Input File: An input file must be specified",
                                                "Transform Files: One or more transform files need to be specified"}));
  // An action that lists its assemblies shows their count, 0 here. One that uses a file set shows
  // no count, and as no set is named the brackets hold only blanks.
  EXPECT_EQ(fromSet->GetFormattedDescription(), QStringLiteral("SandCastle - MRefBuilder [  ]"));
  EXPECT_EQ(mref->GetFormattedDescription(), QStringLiteral("SandCastle - MRefBuilder [ Assemblies: 0 ]"));
}

}  // namespace
