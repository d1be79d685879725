/*
 * Checks how the package is split into shared libraries and what happens when one cannot be
 * resolved. The first tests look at the built files and at the dependency list ldd prints for
 * them; the later ones ask for missing files and symbols and read the error text. The kit file
 * name is state shared across TOrvImage, so the fixture puts it back after its test.
 */
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include "Images/OrvImageTestFiles.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageEngine.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString PackageFile() { return OrvPackageFolder() + QStringLiteral("/libOrvCommonActions.so"); }

// What the dynamic loader pulls in with a file, its dependencies' dependencies included.
QString LoadedWith(const QString& file) {
  // ldd resolves dependencies recursively, so a library pulled in indirectly shows up too.
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {file});
  EXPECT_TRUE(ldd.waitForFinished(30000));
  return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

TEST(CommonActionsLibrariesTest, TheCompanionsLieBesideThePackage) {
  ASSERT_TRUE(QFileInfo(PackageFile()).isFile()) << PackageFile().toStdString();
  EXPECT_TRUE(QFileInfo(OrvPackageFolder() + QLatin1Char('/') + QLatin1String(kOrvDesignCompanion)).isFile());
  EXPECT_TRUE(QFileInfo(OrvPackageFolder() + QLatin1Char('/') + QLatin1String(kOrvImageKitFile)).isFile());
}

// A command-line run loads the package; widgets and ImageMagick cost it most of its start-up.
TEST(CommonActionsLibrariesTest, ThePackageLoadsNoWidgetOrImageLibraries) {
  const QString loaded = LoadedWith(PackageFile());
  // Guards the checks below: an empty ldd output would contain none of the unwanted names and pass
  // them all.
  ASSERT_TRUE(loaded.contains(QLatin1String("libOrvCore"))) << loaded.toStdString();
  // Names match as substrings: "libMagick" also catches libMagick++, while the ".so" in
  // "libOrvDialogs.so" keeps longer names from matching.
  for (const char* library :
       {"libQt6Widgets", "libQt6Gui", "libQt6DBus", "libMagick", "libOrvCoreGui", "libOrvDialogs.so"})
    EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library;
  EXPECT_TRUE(LoadedWith(OrvPackageFolder() + QLatin1Char('/') + QLatin1String(kOrvImageKitFile))
                  .contains(QLatin1String("libMagick++")));
}

TEST(CommonActionsLibrariesTest, AMissingLibraryIsNamedAndNothingResolved) {
  struct TRow {
    const char* file;
    const char* symbol;
    const char* reason;
  };
  // The first row fails at finding the file, the second finds the package itself but not the
  // symbol.
  for (const TRow& row : {TRow{"design/libNone.so", "OrvRegisterDesign", "was not found"},
                          TRow{"libOrvCommonActions.so", "NoSuchEntry", "does not export NoSuchEntry"}}) {
    QString error;
    EXPECT_EQ(OrvResolveBesidePackage(QString::fromLatin1(row.file), row.symbol, &error), nullptr) << row.file;
    EXPECT_TRUE(error.contains(QLatin1String(row.file)) && error.contains(QLatin1String(row.reason)))
        << error.toStdString();
  }
}

class ImageKitMissingTest : public ::testing::Test {
protected:
  // Runs even after a failed ASSERT, so later tests do not inherit the missing kit's name.
  void TearDown() override { TOrvImage::SetKitFile(QString::fromLatin1(kOrvImageKitFile)); }
};

TEST_F(ImageKitMissingTest, TheImageActionFailsNamingTheKit) {
  QTemporaryDir dir;
  const QString input = dir.path() + QStringLiteral("/in.png");
  // The input is a real 4 by 3 PNG, so the failure below comes from the kit and not from the
  // picture.
  ASSERT_TRUE(OrvImageTest::WriteFile(input, OrvImageTest::Encode(OrvImageTest::Marked(4, 3), "PNG")));
  TOrvImage::SetKitFile(QStringLiteral("kits/libGone.so"));
  TOrvTestHost host;
  auto action = host.Create<TOrvImagesAction>();
  action->setProperty("InputFilename", input);
  action->setProperty("OutputLocation", TOrvImagesAction::EditInputImages);
  action->setProperty("MirrorImage", true);
  EXPECT_FALSE(host.Run(*action));
  const QString log = host.Log().Dump();
  EXPECT_TRUE(log.contains(QLatin1String("the image library could not be loaded")) &&
              log.contains(QLatin1String("kits/libGone.so")))
      << log.toStdString();

  // With the kit back the same action runs.
  TOrvImage::SetKitFile(QString::fromLatin1(kOrvImageKitFile));
  // Reusing the same action shows that the failed load is not remembered.
  EXPECT_TRUE(host.Run(*action)) << host.Log().Dump().toStdString();
}

}  // namespace
