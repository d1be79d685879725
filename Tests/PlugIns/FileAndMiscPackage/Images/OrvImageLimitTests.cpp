#include "OrvImageTestFiles.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace OrvImageTest;

// A program of its own: the library reads its limits once, when it starts,
// and this one is lowered so that a turned image no longer fits.
TEST(ImageLimits, ARotationBeyondTheLibraryLimitsFailsAndLeavesTheInput) {
  qputenv("MAGICK_WIDTH_LIMIT", "1000");
  qputenv("MAGICK_HEIGHT_LIMIT", "1000");
  QTemporaryDir dir;
  const QString input = dir.path() + QStringLiteral("/big.png");
  const QByteArray content = Encode(Marked(900, 900), "PNG");
  ASSERT_TRUE(WriteFile(input, content));
  TOrvTestHost host;
  auto action = host.Create<TOrvImagesAction>();
  action->setProperty("InputFilename", input);
  action->setProperty("OutputLocation", TOrvImagesAction::EditInputImages);
  action->setProperty("RotateImage", TOrvImagesAction::FreeRotate);
  action->setProperty("CustomRotate", 45);
  EXPECT_FALSE(host.Run(*action));
  const QStringList errors = host.Log().Messages(stError);
  ASSERT_EQ(errors.size(), 2) << qPrintable(host.Log().Dump());
  EXPECT_EQ(errors[0], QStringLiteral("Error rotating image file: ") + input);
  EXPECT_TRUE(errors[1].contains(QStringLiteral("limit"), Qt::CaseInsensitive)) << qPrintable(errors[1]);
  EXPECT_EQ(ReadFile(input), content);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
