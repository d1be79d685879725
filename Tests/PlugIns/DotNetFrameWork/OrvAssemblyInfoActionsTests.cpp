/*
 * Runs the property set list, the action that loads a set from an AssemblyInfo file and the action
 * that updates such files from a set. TFixture registers a set list with the test host, so an
 * action finds its set by name when it runs. The cases then compare three results: the numbers in
 * the set, the bytes in a temporary folder and the messages in the host's log. The set tests at
 * the top fix the defaults and the name rules on which the action tests build.
 */
#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvProject.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoActions.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <sys/resource.h>

#include <csignal>

namespace {

using OrvTest::PrintTo;
using P = TAssemblyInfoToPropSetAction;
using U = TOrvAssemblyInfoUpdaterAction;

// The host is given a plain pointer to sets, which stays a member here. Members are destroyed in
// reverse order, so sets goes before host; the destructor body therefore unregisters it first,
// while both still exist.
struct TFixture {
  TOrvTestHost host;
  TOrvTempTree tree;
  TOrvPropertySetList sets;
  TFixture() {
    host.Services().Register(&sets);
    sets.Add(std::make_unique<TOrvPropertySet>(QStringLiteral("Ver"), QLatin1String(OrvDotNetAssemblyNumbersKind)));
  }
  ~TFixture() { host.Services().Unregister(&sets); }
  // Find ignores case, so "ver" reaches the set added as "Ver". The result is dereferenced
  // unchecked, which relies on the constructor having added that set.
  TOrvPropertySet& Ver() { return *sets.Find(QStringLiteral("ver")); }
  template <class T>
  std::unique_ptr<T> Create(const QVariantMap& settings) {
    auto action = host.Create<T>();
    // Settings reach the action as Qt properties, in the map's key order and not in the order a
    // test lists them. The result of setProperty is ignored: a name the class doesn't declare
    // becomes a dynamic property and the action keeps its default.
    for (auto it = settings.begin(); it != settings.end(); ++it) action->setProperty(it.key().toLatin1(), *it);
    return action;
  }
  QStringList Errors() { return host.Log().Messages(stError); }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

TEST(OrvPropertySets, DotNetKindsCarryTheVersionNumbersAndListByKind) {
  TOrvPropertySetList sets;
  ASSERT_TRUE(sets.Add(std::make_unique<TOrvPropertySet>(QStringLiteral("Ver"), QStringLiteral(".Net Assembly Info"))));
  ASSERT_TRUE(sets.Add(std::make_unique<TOrvPropertySet>(QStringLiteral("Other"), QStringLiteral("Plain"))));
  // Names are unique without regard to case, so "VER" collides with "Ver" and Add refuses it.
  EXPECT_FALSE(sets.Add(std::make_unique<TOrvPropertySet>(QStringLiteral("VER"), QStringLiteral("Plain"))));
  const TOrvPropertySet& ver = *sets.Find(QStringLiteral("ver"));
  // The list comparison fixes the order of the names as well as the names themselves.
  EXPECT_EQ(ver.PropertyNames(),
            (QStringList{"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion", "FileMajorVersion",
                         "FileMinorVersion", "FileBuildVersion", "FileRevisionVersion", "LinkFileVersion"}));
  EXPECT_EQ(ver.VersionText(), QStringLiteral("0.0.0.0"));
  EXPECT_EQ(ver.Property(QStringLiteral("LinkFileVersion")), QStringLiteral("False"));
  // Index 1 is "Other", which also shows that the refused "VER" took no place in the list. A kind
  // outside the .Net ones brings no properties of its own.
  EXPECT_TRUE(sets.At(1)->PropertyNames().isEmpty());
  EXPECT_EQ(sets.PropertySetNames(OrvDotNetPropertySetKinds()), QStringList{"Ver"});
  EXPECT_EQ(sets.PropertySetNames(), (QStringList{"Ver", "Other"}));
}

TEST(OrvPropertySets, TheProjectFileKeepsThemBesideTheFileSets) {
  TOrvHost host;
  TOrvProject project;
  QString error;
  const QByteArray text =
      "<project><propertysets><propertyset name=\"Ver\" kind=\".Net Assembly Numbers\">"
      "<property name=\"MajorVersion\">3</property><property name=\"Extra\">x</property></propertyset>"
      "</propertysets><actions/></project>\n";
  ASSERT_TRUE(project.LoadFromText(text, QStringLiteral("p.orvproj"), host.ActionService(), &error))
      << error.toStdString();
  const TOrvPropertySet* ver = project.PropertySets().Find(QStringLiteral("Ver"));
  ASSERT_NE(ver, nullptr);
  EXPECT_EQ(ver->VersionText(), QStringLiteral("3.0.0.0"));
  EXPECT_EQ(ver->Property(QStringLiteral("Extra")), QStringLiteral("x"));
  TOrvProject again;
  // The saved text is loaded into a fresh project, so nothing left over in the first one can hide
  // a property that was not written.
  ASSERT_TRUE(again.LoadFromText(project.SaveToText(), QStringLiteral("p.orvproj"), host.ActionService(), &error));
  EXPECT_EQ(again.PropertySets().Find(QStringLiteral("Ver"))->PropertyNames(), ver->PropertyNames());

  // Three ways to break the section: a set without a name, two names that differ only in case, and
  // an element that is not a propertyset. Each has to fail the load with a message that names the
  // project file.
  for (const char* bad : {"<project><propertysets><propertyset kind=\"x\"/></propertysets></project>",
                          "<project><propertysets><propertyset name=\"A\"/><propertyset name=\"a\"/></propertysets>"
                          "</project>",
                          "<project><propertysets><set name=\"A\"/></propertysets></project>"}) {
    EXPECT_FALSE(project.LoadFromText(bad, QStringLiteral("p.orvproj"), host.ActionService(), &error)) << bad;
    EXPECT_TRUE(error.contains(QLatin1String("p.orvproj"))) << error.toStdString();
  }
}

// --- PropertySet load from AssemblyInfo ----------------------------------------------------

struct LoadCase {
  const char* name;
  QByteArray file;
  // Settings on top of the action's defaults. With an empty map both an incomplete version and a
  // file without a version end the run, as the cases below show.
  QVariantMap settings;
  const char* failure;  // the error that ends the run; empty: success
  QString version;      // of the set afterwards
};

const LoadCase kLoads[] = {
    {"full_version",
     "[assembly: AssemblyVersion(\"1.2.3.4\")]\n[assembly: AssemblyFileVersion(\"5.6.7.8\")]\n",
     {},
     "",
     "1.2.3.4"},
    {"wildcard_allowed", "[assembly: AssemblyVersion(\"1.0.*\")]\n", {{"FailIncompleteVersion", false}}, "", "1.0.0.0"},
    {"wildcard_refused",
     "[assembly: AssemblyVersion(\"1.0.*\")]\n",
     {},
     "Failing because AssemblyVersion string is not a complete version number : \"1.0.*\"",
     "0.0.0.0"},
    {"unparsable",
     "[assembly: AssemblyVersion(\"x\")]\n",
     {},
     "Unable to parse AssemblyVersion string : \"x\"",
     "0.0.0.0"},
    {"no_version", "[assembly: AssemblyTitle(\"T\")]\n", {}, "No AssemblyVersion attribute was found.", "0.0.0.0"},
    {"nothing_assigned",
     "[assembly: AssemblyTitle(\"T\")]\n",
     {{"FailIncompleteVersion", false}},
     "No properties were found to update.",
     "0.0.0.0"},
    {"nothing_assigned_warns",
     "[assembly: AssemblyTitle(\"T\")]\n",
     {{"FailIncompleteVersion", false}, {"FailNoProperties", false}},
     "",
     "0.0.0.0"},
};

class OrvPropSetLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(OrvPropSetLoad, CopiesTheVersionIntoTheSet) {
  const LoadCase& c = GetParam();
  TFixture f;
  f.tree.Add(QStringLiteral("AssemblyInfo.cs"), c.file);
  QVariantMap settings = c.settings;
  // The set and the path are filled in here because the temporary folder is only known at run
  // time; they would replace values of the same name in a case.
  settings[QStringLiteral("PropertySetName")] = QStringLiteral("Ver");
  settings[QStringLiteral("AssemblyInfoPath")] = f.tree.Path(QStringLiteral("AssemblyInfo.cs"));
  auto action = f.Create<P>(settings);
  const bool ok = f.host.Run(*action);
  // The failure text doubles as the expected result: an empty string starts with a zero character,
  // so !*c.failure is true and the run must succeed.
  EXPECT_EQ(ok, !*c.failure) << f.Dump();
  // Joining the messages turns the check into a substring search. QStringList::contains would
  // demand that a whole message equals the text.
  if (*c.failure) EXPECT_TRUE(f.Errors().join(u'\n').contains(QLatin1String(c.failure))) << f.Dump();
  EXPECT_EQ(f.Ver().VersionText(), c.version);
  // Loading only reads: the file must keep its bytes whether the run succeeded or failed.
  EXPECT_EQ(f.tree.Read(QStringLiteral("AssemblyInfo.cs")), c.file);
}

// The name field becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OrvPropSetLoad, ::testing::ValuesIn(kLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvPropSetLoadAction, OtherAttributesGoUnderTheirShortNamesAsWritten) {
  TFixture f;
  // Company and Title both exist before the load, so the checks below can tell a replaced value
  // from one left alone.
  f.Ver().SetProperty(QStringLiteral("Company"), QString());
  f.Ver().SetProperty(QStringLiteral("Title"), QStringLiteral("unchanged"));
  f.tree.Add(QStringLiteral("AssemblyInfo.vb"),
             "<Assembly: AssemblyCompany(\"X\")>\n<Assembly: System.Reflection.AssemblyTitle(\"T\")>\n"
             "<Assembly: AssemblyFileVersionAttribute(\"9.8\")>\n");
  // The file has no plain AssemblyVersion, which would end the run as in the no_version case, so
  // that check is switched off.
  auto action = f.Create<P>({{"PropertySetName", "Ver"},
                             {"AssemblyInfoPath", f.tree.Path(QStringLiteral("AssemblyInfo.vb"))},
                             {"FailIncompleteVersion", false}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The value is copied as it stands between the brackets, quotes included.
  EXPECT_EQ(f.Ver().Property(QStringLiteral("Company")), QStringLiteral("\"X\""));
  // The title in the file carries the prefix System.Reflection, and with it the attribute isn't
  // matched to Title, so the old value stays.
  EXPECT_EQ(f.Ver().Property(QStringLiteral("Title")), QStringLiteral("unchanged"));
  // The suffix Attribute doesn't hide the file version. "9.8" has two parts: the first gives 9,
  // and the build number, which the text doesn't mention, reads 0.
  EXPECT_EQ(f.Ver().Property(QStringLiteral("FileMajorVersion")), QStringLiteral("9"));
  EXPECT_EQ(f.Ver().Property(QStringLiteral("FileBuildVersion")), QStringLiteral("0"));
}

TEST(OrvPropSetLoadAction, AMissingSetOrFileIsNamed) {
  TFixture f;
  // Both the set and the file are missing here, and the message about the set has to be there even
  // so.
  auto action = f.Create<P>({{"PropertySetName", "Nope"}, {"AssemblyInfoPath", "x.cs"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.Errors().contains(QStringLiteral("Could not find PropertySet: Nope"))) << f.Dump();
  action = f.Create<P>({{"PropertySetName", "Ver"}, {"AssemblyInfoPath", f.tree.Path(QStringLiteral("x.cs"))}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.Errors().join(u'\n').contains(QStringLiteral("AssemblyInfo file not found : ") +
                                              f.tree.Path(QStringLiteral("x.cs"))))
      << f.Dump();
}

// --- AssemblyInfo Updater -------------------------------------------------------------------

TEST(OrvAssemblyInfoUpdater, VersionsEveryMatchingFileFromTheSet) {
  TFixture f;
  f.Ver().SetProperty(QStringLiteral("MajorVersion"), QStringLiteral("2"));
  f.Ver().SetProperty(QStringLiteral("MinorVersion"), QStringLiteral("5"));
  f.Ver().SetProperty(QStringLiteral("FileMajorVersion"), QStringLiteral("7"));
  const QByteArray text = "[assembly: AssemblyVersion(\"1.0.0.0\")]\n[assembly: AssemblyFileVersion(\"1.0.0.0\")]\n";
  f.tree.Add(QStringLiteral("src/AssemblyInfo.cs"), text);
  f.tree.Add(QStringLiteral("src/sub/AssemblyInfo.cs"), text);
  // Same text under a name outside the pattern AssemblyInfo.*: it shows that the pattern also
  // limits the files found in subfolders.
  f.tree.Add(QStringLiteral("src/sub/Other.cs"), text);
  // The lists hold entries that must do no harm: an empty file name, an attribute with a blank
  // name, and AssemblyVersion=9.9, which competes with the version from the set.
  auto action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("src/AssemblyInfo.*")), ""}},
                             {"Recurse", true},
                             {"UpdateAssemblyVersion", true},
                             {"UpdateAssemblyFileVersion", true},
                             {"PropertySetForVersion", "Ver"},
                             {"Attributes", QStringList{"AssemblyVersion=9.9", "AssemblyCompany=\"Orv\"", " =x"}}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The set wins over 9.9, and both versions are rewritten in their own lines. AssemblyCompany has
  // no line yet and goes into the added region; its quotes come from the attribute text itself.
  const QByteArray want =
      "[assembly: AssemblyVersion(\"2.5.0.0\")]\n[assembly: AssemblyFileVersion(\"7.0.0.0\")]\n"
      "#region Assembly Information Added By Orvanto\n[assembly: AssemblyCompany(\"Orv\")]\n"
      "#endregion\n\n";
  EXPECT_EQ(f.tree.Read(QStringLiteral("src/AssemblyInfo.cs")), want);
  EXPECT_EQ(f.tree.Read(QStringLiteral("src/sub/AssemblyInfo.cs")), want);
  EXPECT_EQ(f.tree.Read(QStringLiteral("src/sub/Other.cs")), text);
  // BackupFiles isn't set in this test, so the backup with the old text comes from the default.
  EXPECT_EQ(f.tree.Read(QStringLiteral("src/sub/AssemblyInfo.cs.bak")), text);
  EXPECT_TRUE(f.host.Log().Messages(stWarning).join(u'\n').contains(QLatin1String("AssemblyVersion is specified")));
}

TEST(OrvAssemblyInfoUpdater, LinkedFileVersionAndQualifiedNames) {
  TFixture f;
  f.Ver().SetProperty(QStringLiteral("MajorVersion"), QStringLiteral("4"));
  f.Ver().SetProperty(QStringLiteral("LinkFileVersion"), QStringLiteral("true"));
  // No attribute line exists to rewrite, so the file version has to be added, and
  // FullyQualifyPropSet puts the namespace before its name.
  f.tree.Add(QStringLiteral("AssemblyInfo.fs"), "module M\n");
  auto action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("AssemblyInfo.fs"))}},
                             {"UpdateAssemblyFileVersion", true},
                             {"FullyQualifyPropSet", true},
                             {"BackupFiles", false},
                             {"PropertySetForVersion", "Ver"}});
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  EXPECT_TRUE(f.tree.Read(QStringLiteral("AssemblyInfo.fs"))
                  .contains("[<assembly: System.Reflection.AssemblyFileVersion(\"4.0.0.0\")>]"));
  EXPECT_FALSE(f.tree.Exists(QStringLiteral("AssemblyInfo.fs.bak")));
}

TEST(OrvAssemblyInfoUpdater, FailuresAreNamed) {
  TFixture f;
  auto action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("none.cs"))}},
                             {"UpdateAssemblyVersion", true},
                             {"PropertySetForVersion", "Missing"}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.Errors().contains(QStringLiteral("PropertySet not found : Missing"))) << f.Dump();

  // No set is involved now, so the missing file alone fails the run. The message is compared
  // whole, including the absent space before the hyphen.
  action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("none.cs"))}}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.host.Log()
                  .Messages(stInformation)
                  .contains(QStringLiteral("File : ") + f.tree.Path(QStringLiteral("none.cs")) +
                            QStringLiteral("- does not exist!")));

  // A unit with neither an implementation line nor an attribute offers no place for the new
  // region, so the update has to fail and leave the text alone.
  f.tree.Add(QStringLiteral("U.pas"), "unit U;\nend.\n");
  action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("U.pas"))}},
                        {"Attributes", QStringList{"AssemblyTitle='T'"}}});
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_TRUE(f.Errors().contains(QStringLiteral("Could not update AssemblyInfo file."))) << f.Dump();
  EXPECT_EQ(f.tree.Read(QStringLiteral("U.pas")), QByteArray("unit U;\nend.\n"));

  // A wildcard in the folder part is taken as written: nothing is found, and that is no failure.
  action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("*/AssemblyInfo.cs"))}}});
  EXPECT_TRUE(f.host.Run(*action)) << f.Dump();
}

// The rewrite cannot be written (the file may grow no larger than it is): the file stays as it
// was, the failure is named, and the backup made for it goes again.
TEST(OrvAssemblyInfoUpdater, AFailedWriteLeavesTheFileAndNoBackup) {
  TFixture f;
  const QByteArray text = "[assembly: AssemblyVersion(\"1.0.0.0\")]\n";
  f.tree.Add(QStringLiteral("AssemblyInfo.cs"), text);
  // An older backup is in the way on purpose. The failed run may leave neither this one nor a new
  // one.
  f.tree.Add(QStringLiteral("AssemblyInfo.cs.bak"), "an older backup");
  auto action = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("AssemblyInfo.cs"))}},
                             {"Attributes", QStringList{"AssemblyCompany=\"A company name longer than the file\""}}});
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error the code can report, so this must come before the limit is lowered.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  // The limit equals the file's size, 39 bytes: a backup of the same length still fits, the
  // rewrite with the added company doesn't. Only the soft limit changes, so it can be raised again
  // without special rights.
  limited.rlim_cur = rlim_t(text.size());
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool ran = f.host.Run(*action);
  // The limit covers the whole process, including test output sent to a file, so it is lifted
  // before the first check. The signal handler follows after that, as a write over the limit would
  // otherwise end the process.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(f.Errors().contains(QStringLiteral("Could not update AssemblyInfo file."))) << f.Dump();
  EXPECT_TRUE(f.Errors().join(u'\n').contains(QLatin1String("Unable to write file"))) << f.Dump();
  EXPECT_EQ(f.tree.Read(QStringLiteral("AssemblyInfo.cs")), text);
  EXPECT_FALSE(f.tree.Exists(QStringLiteral("AssemblyInfo.cs.bak")));

  // Written, the backup stays.
  auto again = f.Create<U>({{"Selection", QStringList{f.tree.Path(QStringLiteral("AssemblyInfo.cs"))}},
                            {"Attributes", QStringList{"AssemblyCompany=\"A company name longer than the file\""}}});
  ASSERT_TRUE(f.host.Run(*again)) << f.Dump();
  // The backup holds the text from just before this run.
  EXPECT_EQ(f.tree.Read(QStringLiteral("AssemblyInfo.cs.bak")), text);
}

TEST(OrvAssemblyInfoUpdater, ValidateAndRename) {
  TFixture f;
  // Neither files nor a set are given, so each of the two version switches adds its own message
  // after the one about the files.
  auto action = f.Create<U>({{"UpdateAssemblyVersion", true}, {"UpdateAssemblyFileVersion", true}});
  EXPECT_EQ(f.host.Validate(*action),
            (QStringList{"Files: No files have been added for updating",
                         "PropertySet Name: No property set has been specified for the AssemblyVersion.",
                         "PropertySet Name: No property set has been specified for the AssemblyFileVersion."}));
  action->setProperty("Attributes", QStringList{"AssemblyVersion=%BUILD%.$(BUILD)"});
  // The pair reads old name, then new name. Both ways to write a variable, %BUILD% and $(BUILD),
  // have to follow the rename.
  action->RenameVariableReference({QStringLiteral("BUILD=VER")});
  EXPECT_EQ(action->property("Attributes").toStringList(), QStringList{"AssemblyVersion=%VER%.$(VER)"});
}

}  // namespace
