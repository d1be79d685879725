// The main icon and manifest taken out of a project's compiled resources,
// made for real with windres.
#include "PlugIns/DelphiPackage/Resources/OrvDelphiProjectResources.h"

#include "OrvResFixture.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

namespace {

// App.res is copied to App.rsb on the first lookup, and from then on the copy is returned and left
// alone, so putting "second" into App.res does not reach it. With neither file present the answer
// is an empty string.
TEST(DelphiProjectResources, TheResIsCopiedToAnRsbOnceAndTheRsbIsPreferred) {
  TOrvTempTree tree;
  EXPECT_EQ(DelphiProjectIconResourceFile(tree.Path("App.dpr")), "");
  tree.Add("App.res", "first");
  EXPECT_EQ(DelphiProjectIconResourceFile(tree.Path("App.dpr")), tree.Path("App.rsb"));
  EXPECT_EQ(tree.Read("App.rsb"), "first");
  tree.Add("App.res", "second");
  EXPECT_EQ(DelphiProjectIconResourceFile(tree.Path("App.dpr")), tree.Path("App.rsb"));
  EXPECT_EQ(tree.Read("App.rsb"), "first");  // never overwritten
  EXPECT_EQ(DelphiManifestCandidate("/src/App.dpr"), "/src/AppManifest.xml");
  // The dot in the folder name must survive: the extension is replaced in the last path part, not
  // at the first dot found.
  EXPECT_EQ(DelphiProjectResFile("/src/my.app/App.dpr"), "/src/my.app/App.res");
}

TEST(DelphiProjectResources, AnIconGroupOrASingleIconIsSavedAsMainicon) {
  TOrvTempTree tree;
  tree.Add("two.ico", OrvRes::IcoFile({16, 32}));
  // The bare image bytes, without the directory that an .ico file starts with.
  tree.Add("image.bin", OrvRes::IconImage(32, 0xFF0000FFu));
  ASSERT_TRUE(OrvRes::Compile(tree, "MAINICON ICON \"two.ico\"\n", "Group.res"));
  // Type 3 is a single icon image, so this resource has no icon group and the extractor has to
  // build the .ico directory itself.
  ASSERT_TRUE(OrvRes::Compile(tree, "MAINICON 3 \"image.bin\"\n", "Single.res"));
  ASSERT_TRUE(OrvRes::Compile(tree, "OTHER ICON \"two.ico\"\n", "None.res"));
  QString error;
  EXPECT_EQ(ExtractDelphiMainIcon(tree.Path("Group.res"), tree.Path("g/mainicon.ico"), &error),
            TDelphiIconExtract::Failed);  // no such folder
  EXPECT_TRUE(error.startsWith("Unable to load MAINICON resource : ")) << error.toStdString();
  ASSERT_EQ(ExtractDelphiMainIcon(tree.Path("Group.res"), tree.Path("mainicon.ico"), &error),
            TDelphiIconExtract::Saved)
      << error.toStdString();
  EXPECT_EQ(tree.Read("mainicon.ico"), tree.Read("two.ico"));
  ASSERT_EQ(ExtractDelphiMainIcon(tree.Path("Single.res"), tree.Path("single.ico"), &error),
            TDelphiIconExtract::Saved)
      << error.toStdString();
  // An .ico with one image starts with a 6-byte header and one 16-byte entry, so the image itself
  // begins at byte 22.
  EXPECT_EQ(tree.Read("single.ico").mid(22), tree.Read("image.bin"));
  // A readable file without MAINICON gives None, which is kept apart from Failed, and no output
  // file is left behind.
  EXPECT_EQ(ExtractDelphiMainIcon(tree.Path("None.res"), tree.Path("none.ico"), &error), TDelphiIconExtract::None);
  EXPECT_FALSE(tree.Exists("none.ico"));
}

TEST(DelphiProjectResources, ACutResIsReportedWithItsName) {
  TOrvTempTree tree;
  tree.Add("two.ico", OrvRes::IcoFile({16}));
  ASSERT_TRUE(OrvRes::Compile(tree, "MAINICON ICON \"two.ico\"\n", "App.res"));
  // Losing the last 10 bytes makes the data end before the sizes in its headers say it should.
  tree.Add("Cut.rsb", tree.Read("App.res").chopped(10));
  QString error;
  EXPECT_EQ(ExtractDelphiMainIcon(tree.Path("Cut.rsb"), tree.Path("mainicon.ico"), &error),
            TDelphiIconExtract::Failed);
  EXPECT_TRUE(error.startsWith("Unable to load MAINICON resource : ")) << error.toStdString();
  EXPECT_TRUE(error.contains(tree.Path("Cut.rsb"))) << error.toStdString();
  EXPECT_FALSE(tree.Exists("mainicon.ico"));
  EXPECT_EQ(ExtractDelphiManifest(tree.Path("Cut.rsb"), tree.Path("m.xml"), &error), TDelphiManifestExtract::Failed);
  EXPECT_TRUE(error.contains(tree.Path("Cut.rsb"))) << error.toStdString();
}

}  // namespace
