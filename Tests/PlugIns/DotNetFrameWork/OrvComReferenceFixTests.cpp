/*
 * Runs the action that points a project's COM reference at the registered type library and checks
 * the project file and the log afterwards. The fixture keeps its registry and projects in a
 * temporary tree and stores the chain the action follows: ProgID to class id, class id to type
 * library GUID, and that GUID to its version keys. The successful runs compare the whole rewritten
 * file, the failing ones compare the leading errors and expect the project untouched. The ranking
 * of version keys is also tested on its own.
 */
#include "Core/Platform/OrvRegistryStore.h"
#include "OrvRowName.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"
#include "PlugIns/DotNetFrameWork/ComReference/OrvComReferenceFix.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using OrvTest::PrintTo;
using TStore = TOrvRegistryStore;
using A = TOrvDotNetComReferenceFixAction;

const QString kClsid = QStringLiteral("{000209FF-0000-0000-C000-000000000046}");
const QString kGuid = QStringLiteral("{00020905-0000-0000-C000-000000000046}");

// A machine registry of the test's own with Word.Document's class and type library.
struct TFixture {
  // Declared first because machine and registry take their paths from it while they are
  // initialised; moving it below them would use a tree that is not built yet.
  TOrvTempTree tree;
  TOrvScopedEnv machine{"ORV_MACHINE_REGISTRY", tree.Path(QStringLiteral("machine")).toUtf8()};
  TOrvTestHost host;
  TStore registry{tree.Path(QStringLiteral("user")), tree.Path(QStringLiteral("machine"))};

  // The newest default version, 8.4, stands in the middle on purpose, so taking the first or the
  // last key would give a wrong result.
  explicit TFixture(const QStringList& versions = {QStringLiteral("1.0"), QStringLiteral("8.4"),
                                                   QStringLiteral("8.3")}) {
    tree.Add(QStringLiteral("machine/"));
    registry.WriteValue(TStore::HKCR, TStore::vw32, QStringLiteral("Word.Document\\Clsid"), QString(),
                        TOrvRegValue::String(kClsid), true);
    registry.WriteValue(TStore::HKCR, TStore::vw32, QStringLiteral("CLSID\\") + kClsid + QStringLiteral("\\TypeLib"),
                        QString(), TOrvRegValue::String(kGuid), true);
    // A version is only a key name with no values under it. With an empty list the TypeLib key
    // itself is not created either, which is what the no_versions case runs on.
    for (const QString& v : versions)
      registry.CreateKey(TStore::HKCR, TStore::vw32, QStringLiteral("TypeLib\\") + kGuid + u'\\' + v);
  }
  std::unique_ptr<A> Create(const QString& project) {
    auto action = host.Create<A>();
    action->setProperty("ProgID", QStringLiteral("Word.Document"));
    action->setProperty("ReferenceName", QStringLiteral("Word"));
    action->setProperty("ProjectFile", tree.Path(project));
    return action;
  }
  QStringList Errors() { return host.Log().Messages(stError); }
  std::string Dump() { return host.Log().Dump().toStdString(); }
};

// The Guid and the minor version differ from what the default registry leads to, so an update has
// something visible to change; the major version is already 8.
const QByteArray kVsProject =
    "<VisualStudioProject>\n  <CSHARP>\n    <Build>\n      <References>\n"
    "        <Reference Name = \"Word\" Guid = \"{old}\" VersionMajor = \"8\" VersionMinor = \"0\" "
    "WrapperTool = \"tlbimp\" />\n      </References>\n    </Build>\n  </CSHARP>\n</VisualStudioProject>\n";

const QByteArray kMSBuildProject =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project "
    "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
    "  <ItemGroup>\n    <COMReference Include=\"Word\">\n      <Guid>{old}</Guid>\n      "
    "<VersionMajor>8</VersionMajor>\n"
    "      <VersionMinor>0</VersionMinor>\n    </COMReference>\n  </ItemGroup>\n</Project>\n";

TEST(OrvComReferenceFix, AVisualStudioReferenceGetsTheNewestLibrary) {
  TFixture f;
  f.tree.Add(QStringLiteral("app.csproj"), kVsProject);
  auto action = f.Create(QStringLiteral("app.csproj"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  // The expected text is the input with one replacement, so everything outside the reference must
  // come back unchanged. Inside it the blanks around the equals signs and before the closing slash
  // go, since the attributes are written anew.
  QByteArray want = kVsProject;
  want.replace(
      "Name = \"Word\" Guid = \"{old}\" VersionMajor = \"8\" VersionMinor = \"0\" WrapperTool = \"tlbimp\" /",
      "Name=\"Word\" Guid=\"" + kGuid.toUtf8() + "\" VersionMajor=\"8\" VersionMinor=\"4\" WrapperTool=\"tlbimp\"/");
  EXPECT_EQ(f.tree.Read(QStringLiteral("app.csproj")).toStdString(), want.toStdString());
  EXPECT_TRUE(f.host.Log().Messages(stSuccess).contains(QStringLiteral("Project Reference for Word Updated OK.")));
}

TEST(OrvComReferenceFix, AnMSBuildReferenceGetsItsElementsSet) {
  // Version parts are hexadecimal: a.0 ranks as 10.0 and beats 1.9. The project then gets the
  // major version in decimal, 10, while its minor version 0 already fits and needs no replacement
  // below.
  TFixture f({QStringLiteral("a.0"), QStringLiteral("1.9")});
  f.tree.Add(QStringLiteral("app.vbproj"), kMSBuildProject);
  auto action = f.Create(QStringLiteral("app.vbproj"));
  ASSERT_TRUE(f.host.Run(*action)) << f.Dump();
  QByteArray want = kMSBuildProject;
  want.replace("{old}", kGuid.toUtf8()).replace("<VersionMajor>8", "<VersionMajor>10");
  EXPECT_EQ(f.tree.Read(QStringLiteral("app.vbproj")).toStdString(), want.toStdString());
}

TEST(OrvComReferenceFix, VersionRanksReadHexadecimalParts) {
  EXPECT_DOUBLE_EQ(A::VersionRank(QStringLiteral("2.4")), 2.4);
  EXPECT_DOUBLE_EQ(A::VersionRank(QStringLiteral("1.a")), 1.1);
  EXPECT_DOUBLE_EQ(A::VersionRank(QStringLiteral("1.10")), 1.16);
  EXPECT_DOUBLE_EQ(A::VersionRank(QStringLiteral("a.0")), 10.0);
  EXPECT_DOUBLE_EQ(A::VersionRank(QStringLiteral("nodot")), 0.0);
}

// The name labels the test and also selects the special reference name in the test body. An empty
// file name means that no project is written.
struct FailCase {
  const char* name;
  const char* file;
  QByteArray content;
  QStringList versions;
  QStringList errors;  // the leading error lines
};

// In an expected error $P stands for the project's full path. The version x has no dot, ranks as 0
// and so counts as no version at all. The minor_missing project lacks both the Guid and the
// VersionMinor element and expects an error for each, so the first missing element must not end
// the check.
const FailCase kFailures[] = {
    {"unsupported_type", "app.proj", "<Project/>", {"1.0"}, {"Project type is not supported by this action!"}},
    {"missing_file", "", {}, {"1.0"}, {"Project file not found : $P"}},
    {"no_versions",
     "app.csproj",
     kVsProject,
     {},
     {"No version keys found under : TypeLib\\" + kGuid, "Unable to update reference!"}},
    {"no_ranked_version",
     "app.csproj",
     kVsProject,
     {"x"},
     {"Unable to determine current version of TypeLib...", "Unable to update reference!"}},
    {"not_xml", "app.csproj", "<VisualStudioProject>", {"1.0"}, {"Error Loading project file"}},
    {"reference_missing",
     "app.csproj",
     "<Project><ItemGroup/></Project>",
     {"1.0"},
     {"Unable to locate reference in project file!"}},
    {"minor_missing",
     "app.csproj",
     "<Project><ItemGroup><COMReference Include=\"Word\"><VersionMajor>1</VersionMajor></COMReference></ItemGroup>"
     "</Project>",
     {"1.0"},
     {"Unable to locate guid key in reference!", "Unable to locate VersionMinor key in reference!"}},
    {"name_cannot_change_the_query",
     "app.csproj",
     "<Project><ItemGroup><COMReference Include=\"Other\"><Guid/><VersionMajor/><VersionMinor/></COMReference>"
     "</ItemGroup></Project>",
     {"1.0"},
     {"Unable to locate reference in project file!"}},
};

class OrvComReferenceFixFailure : public ::testing::TestWithParam<FailCase> {};

TEST_P(OrvComReferenceFixFailure, LeavesTheProjectAsItWas) {
  const FailCase& c = GetParam();
  TFixture f(c.versions);
  const QString file = *c.file ? QLatin1String(c.file) : QStringLiteral("none.csproj");
  if (*c.file) f.tree.Add(file, c.content);
  auto action = f.Create(file);
  // The quote in this name would end a string literal in the query and let the rest match the
  // reference called Other. It has to count as a plain name, which the project does not contain.
  if (QLatin1String(c.name) == QLatin1String("name_cannot_change_the_query"))
    action->setProperty("ReferenceName", QStringLiteral("x' or @Include!='"));
  EXPECT_FALSE(f.host.Run(*action));
  QStringList expect;
  for (const QString& e : c.errors) expect << QString(e).replace(QLatin1String("$P"), f.tree.Path(file));
  // Compares only as many errors as the case lists; further ones may follow.
  EXPECT_EQ(f.Errors().mid(0, expect.size()), expect) << f.Dump();
  if (*c.file) EXPECT_EQ(f.tree.Read(file), c.content);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrvComReferenceFixFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrvComReferenceFix, AReadOnlyProjectIsRefusedBeforeTheRegistry) {
  TFixture f;
  f.tree.Add(QStringLiteral("app.csproj"), kVsProject);
  QFile::setPermissions(f.tree.Path(QStringLiteral("app.csproj")), QFile::ReadOwner);
  auto action = f.Create(QStringLiteral("app.csproj"));
  // An unregistered ProgID would bring an error of its own. As the read-only message must be the
  // only error, this shows that the file is checked before the registry is read.
  action->setProperty("ProgID", QStringLiteral("Not.Registered"));
  EXPECT_FALSE(f.host.Run(*action));
  EXPECT_EQ(f.Errors(), QStringList{"Cannot update project file, file is read only"});
}

}  // namespace
