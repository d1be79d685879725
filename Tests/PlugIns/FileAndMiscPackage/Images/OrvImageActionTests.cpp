/*
 * Runs the image action on small generated pictures in a temporary folder and judges it by the
 * files it writes and the lines it logs. A marked picture has a red corner at the top left; where
 * that corner ends up, together with the size, tells which turn was made. Fixtures derived from
 * the common one add tables of cases or a file set, while two tests skip the action and call the
 * image class directly to compare resize filters. Settings stay on the action between runs, so a
 * test that runs it twice builds on what it set before.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"

#include "Core/Sdk/OrvFileSets.h"
#include "OrvImageTestFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageKit.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJpegTransform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

using namespace OrvImageTest;
using TAction = TOrvImagesAction;

namespace {

// Google Test builds a new fixture for each test and each table row, so folder, log and settings
// start fresh.
class ImageActionTest : public ::testing::Test {
protected:
  // The action is created here, so a derived SetUp has to call this one before it sets properties.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    action = host.Create<TAction>();
  }

  QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }

  // Creates missing parent folders, writes the encoded picture and returns its full path. It uses
  // EXPECT because an ASSERT cannot be used in a function that returns a value.
  QString AddImage(const QString& relative, const QImage& image, const char* format = "PNG") {
    QDir().mkpath(QFileInfo(Path(relative)).path());
    EXPECT_TRUE(WriteFile(Path(relative), Encode(image, format)));
    return Path(relative);
  }

  // Fails on a name the action does not declare. The ASSERT leaves just this helper; the test
  // itself goes on and is reported as failed.
  void Set(const char* name, const QVariant& value) { ASSERT_TRUE(action->setProperty(name, value)) << name; }

  bool Run() { return host.Run(*action); }
  // The cast is there because the log is reached through a host that is const in this function.
  QString Log() const { return const_cast<TOrvTestHost&>(host).Log().Dump(); }

  // Members are destroyed from the bottom up: the action goes before its host, and the folder is
  // removed last.
  QTemporaryDir dir;
  TOrvTestHost host;
  std::unique_ptr<TAction> action;
};

// Other tests lean on these values without setting them: the output folder as target, preserved
// subfolders, failure on an existing file and the 640 by 480 size.
TEST_F(ImageActionTest, DefaultsAreThoseOfANewAction) {
  EXPECT_EQ(action->property("InputImage").toInt(), TAction::SingleImage);
  EXPECT_EQ(action->property("OutputLocation").toInt(), TAction::ToNewDir);
  EXPECT_TRUE(action->property("OutputPreserveDirs").toBool());
  EXPECT_EQ(action->property("OutputFormat").toInt(), TAction::ofNoChange);
  EXPECT_EQ(action->property("ResizePixelWidth").toInt(), 640);
  EXPECT_EQ(action->property("ResizePixelHeight").toInt(), 480);
  EXPECT_EQ(action->property("ResizePercent").toInt(), 100);
  EXPECT_EQ(action->property("ResizeAlgorithm").toInt(), TAction::rfBilinear);
  EXPECT_TRUE(action->property("MaintainAspectRatio").toBool());
  EXPECT_TRUE(action->property("FailIfFileExistsInDir").toBool());
  EXPECT_FALSE(action->property("DetailedOutput").toBool());
}

// One turn and its expected result. The mark starts at the top left, and the corner is named by
// two letters, such as "BR" for bottom right.
struct TTurnRow {
  const char* name;
  bool mirror, flip;
  TAction::TRotateType rotate;
  // The angle for FreeRotate; rows with another rotation pass 0.
  int custom;
  const char* corner;
  // True when width and height trade places, as after a quarter turn.
  bool swapsSides;
  const char* message;  // the detailed line of the turn, if any
};

using OrvTest::PrintTo;
// Turns the name field of a row into the test name. Google Test accepts just letters, digits and
// underscores there, and the names must be unique within a table.
const auto kRowName = [](const auto& info) { return std::string(info.param.name); };

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring a second
// fixture base.
class ImageTurnTest : public ImageActionTest, public ::testing::WithParamInterface<TTurnRow> {};

TEST_P(ImageTurnTest, TheMarkedCornerEndsWhereTheTurnPutsIt) {
  const TTurnRow& row = GetParam();
  const QString input = AddImage(QStringLiteral("in/photo.png"), Marked(40, 20));
  Set("InputFilename", input);
  // The result replaces the input, so the same path is read back below.
  Set("OutputLocation", TAction::EditInputImages);
  Set("MirrorImage", row.mirror);
  Set("FlipImage", row.flip);
  Set("RotateImage", row.rotate);
  Set("CustomRotate", row.custom);
  Set("DetailedOutput", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QImage out(input);
  // The picture is not square, so a quarter turn shows in its size as well as in the corner.
  EXPECT_EQ(out.size(), row.swapsSides ? QSize(20, 40) : QSize(40, 20));
  EXPECT_EQ(RedCorner(out), QLatin1String(row.corner));
  // An empty message means the row checks the result alone.
  if (*row.message) { EXPECT_TRUE(host.Log().Has(QLatin1String(row.message), stSuccess)) << qPrintable(Log()); }
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Saved to ") + input, stSuccess));
}

// The corner can be followed by hand. Mirroring moves the mark from top left to top right, and
// flipping then takes it to bottom right. The last row fixes the order: mirror first gives top
// right, and the clockwise quarter turn takes that to bottom right, whereas turning first would
// bring the mark back to top left. A custom angle of -90 gives the same picture as 90, though the
// log line keeps the sign.
INSTANTIATE_TEST_SUITE_P(
    Turns, ImageTurnTest,
    ::testing::Values(
        TTurnRow{"Mirror", true, false, TAction::NoRotate, 0, "TR", false, "Mirrored image"},
        TTurnRow{"Flip", false, true, TAction::NoRotate, 0, "BL", false, "Flipped image"},
        TTurnRow{"MirrorAndFlip", true, true, TAction::NoRotate, 0, "BR", false, "Flipped image"},
        TTurnRow{"Rotate90Clockwise", false, false, TAction::Rotate90, 0, "TR", true, "Rotate image 90 degrees"},
        TTurnRow{"Rotate180", false, false, TAction::Rotate180, 0, "BR", false, "Rotate image 180 degrees"},
        TTurnRow{"Rotate270TurnsAnticlockwise", false, false, TAction::Rotate270, 0, "BL", true,
                 "Rotate image 270 degrees"},
        TTurnRow{"Custom90TurnsLikeRotate90", false, false, TAction::FreeRotate, 90, "TR", true,
                 "Rotate image 90 degrees"},
        TTurnRow{"CustomMinus90TurnsLikePlus90", false, false, TAction::FreeRotate, -90, "TR", true,
                 "Rotate image -90 degrees"},
        TTurnRow{"Custom270", false, false, TAction::FreeRotate, 270, "BL", true, "Rotate image 270 degrees"},
        TTurnRow{"MirrorThenRotate90", true, false, TAction::Rotate90, 0, "BR", true, ""}),
    kRowName);

// A stored orientation from 1 to 8 and what the picture must look like once it has been turned
// upright.
struct TAutoRow {
  const char* name;
  int orientation;
  const char* corner;
  bool swapsSides;
  const char* message;
};

class ImageAutoRotateTest : public ImageActionTest, public ::testing::WithParamInterface<TAutoRow> {};

// The EXIF orientation says how the stored pixels must be turned to stand
// upright; after the turn the file says it is upright.
TEST_P(ImageAutoRotateTest, TurnsByTheOrientationAndResetsIt) {
  const TAutoRow& row = GetParam();
  const QString input = Path(QStringLiteral("photo.jpg"));
  // The encoded picture carries no such orientation itself, so a segment holding the value from
  // the row is inserted into the JPEG bytes.
  ASSERT_TRUE(WriteFile(input, WithSegments(Encode(Marked(64, 32), "JPEG", 95), ExifSegment(row.orientation))));
  Set("InputFilename", input);
  Set("OutputLocation", TAction::EditInputImages);
  Set("RotateImage", TAction::AutoRotate);
  Set("DetailedOutput", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QImage out(input);
  EXPECT_EQ(out.size(), row.swapsSides ? QSize(32, 64) : QSize(64, 32));
  EXPECT_EQ(RedCorner(out), QLatin1String(row.corner));
  EXPECT_TRUE(host.Log().Has(QLatin1String(row.message), stSuccess)) << qPrintable(Log());
  // Had the old value stayed, a viewer that honours it would turn the already upright picture a
  // second time.
  EXPECT_EQ(OrvJpegExifOrientation(ReadFile(input)), 1);
}

// Corner and size have to be read together. Orientations 1 and 5 both leave the mark at the top
// left, and 3 and 7 both put it at the bottom right; what separates them is that 5 to 8 swap the
// sides. The eight rows thus give eight different results, and no orientation can pass for
// another.
INSTANTIATE_TEST_SUITE_P(
    Orientations, ImageAutoRotateTest,
    ::testing::Values(TAutoRow{"Upright", 1, "TL", false, "Autorotate - No rotation necessary"},
                      TAutoRow{"TopRight", 2, "TR", false, "Autorotate - Top right side - flip horizontal"},
                      TAutoRow{"BottomRight", 3, "BR", false, "Autorotate - Bottom right side - rotate 180"},
                      TAutoRow{"BottomLeft", 4, "BL", false, "Autorotate - Bottom left side - flip vertical"},
                      TAutoRow{"Transpose", 5, "TL", true, "Autorotate - Top left side - transpose"},
                      TAutoRow{"Rotate90", 6, "TR", true, "Autorotate - Top right side - rotate 90"},
                      TAutoRow{"Transverse", 7, "BR", true, "Autorotate - Bottom right side - transverse"},
                      TAutoRow{"Rotate270", 8, "BL", true, "Autorotate - Bottom left side - rotate 270"}),
    kRowName);

// One resize with its expected size. Width and height matter in the pixel mode and percent in the
// percentage mode, but a row fills in both.
struct TResizeRow {
  const char* name;
  QSize input;
  TAction::TImageResize mode;
  TAction::TResizeWhen when;
  int width, height, percent;
  bool aspect;
  QSize output;
  const char* message;  // an information or success line expected
};

class ImageResizeTest : public ImageActionTest, public ::testing::WithParamInterface<TResizeRow> {};

TEST_P(ImageResizeTest, GivesTheSizeTheSettingsAskFor) {
  const TResizeRow& row = GetParam();
  const QString input = AddImage(QStringLiteral("in.png"), Marked(row.input.width(), row.input.height()));
  Set("InputFilename", input);
  Set("OutputLocation", TAction::EditInputImages);
  Set("ResizeImage", row.mode);
  Set("ResizeWhen", row.when);
  Set("ResizePixelWidth", row.width);
  Set("ResizePixelHeight", row.height);
  Set("ResizePercent", row.percent);
  Set("MaintainAspectRatio", row.aspect);
  Set("DetailedOutput", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(QImage(input).size(), row.output);
  // Searches messages of all kinds, because some of the expected lines are information and others
  // success.
  EXPECT_TRUE(host.Log().Messages().contains(QLatin1String(row.message))) << qPrintable(Log());
}

// One side over the limit is enough: 700 by 400 is too wide for 640 by 480 although its height
// would fit. With the aspect ratio kept, the height is passed as -1 and worked out as 400 * 640 /
// 700 = 365.7, which gives 366. Without it both sides are forced, so 400 is stretched to 480.
// Percentages truncate: half of 101 by 51 is 50.5 by 25.5 and becomes 50 by 25. With the ratio
// kept, 51 * 50 / 101 = 25.2 also gives 25.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageResizeTest,
                         ::testing::Values(TResizeRow{"SmallEnoughIsLeftAlone",
                                                      {600, 400},
                                                      TAction::PixelResize,
                                                      TAction::ResizeWhenTooBig,
                                                      640,
                                                      480,
                                                      100,
                                                      true,
                                                      {600, 400},
                                                      "Image not resized because it's already small enough"},
                                           TResizeRow{"TooWideGetsTheWidthAndTheAspectHeight",
                                                      {700, 400},
                                                      TAction::PixelResize,
                                                      TAction::ResizeWhenTooBig,
                                                      640,
                                                      480,
                                                      100,
                                                      true,
                                                      {640, 366},
                                                      "Resize image: New Width: 640, New Height: -1"},
                                           TResizeRow{"TooWideWithoutAspectGetsBothSides",
                                                      {700, 400},
                                                      TAction::PixelResize,
                                                      TAction::ResizeWhenTooBig,
                                                      640,
                                                      480,
                                                      100,
                                                      false,
                                                      {640, 480},
                                                      "Resize image: New Width: 640, New Height: 480"},
                                           TResizeRow{"BigEnoughIsLeftAlone",
                                                      {700, 500},
                                                      TAction::PixelResize,
                                                      TAction::ResizeWhenTooSmall,
                                                      640,
                                                      480,
                                                      100,
                                                      true,
                                                      {700, 500},
                                                      "Image not resized because it's already big enough"},
                                           TResizeRow{"TooSmallGrows",
                                                      {320, 240},
                                                      TAction::PixelResize,
                                                      TAction::ResizeWhenTooSmall,
                                                      640,
                                                      480,
                                                      100,
                                                      false,
                                                      {640, 480},
                                                      "Resize image: New Width: 640, New Height: 480"},
                                           TResizeRow{"PercentTruncatesBothSides",
                                                      {101, 51},
                                                      TAction::PercentageResize,
                                                      TAction::ResizeAlways,
                                                      640,
                                                      480,
                                                      50,
                                                      false,
                                                      {50, 25},
                                                      "Resize image: New Width: 50, New Height: 25"},
                                           TResizeRow{
                                               "PercentWithAspect",
                                               {101, 51},
                                               TAction::PercentageResize,
                                               TAction::ResizeAlways,
                                               640,
                                               480,
                                               50,
                                               true,
                                               {50, 25},
                                               "Maintain aspect ratio, new height will be calculated automatically"}),
                         kRowName);

// Works on the image class directly. A height of -1 asks for the one that keeps the ratio: 60 * 30
// / 90 = 20.
TEST_F(ImageActionTest, EveryAlgorithmResizesToTheAskedSize) {
  const QString input = AddImage(QStringLiteral("in.png"), Marked(90, 60));
  // Walks the filters by number, which needs the enum to have no gaps and the action's values to
  // match those of the image class. A filter added after the last one here is not covered until
  // the bound is moved.
  for (int filter = TAction::rfNone; filter <= TAction::rfProjectWB; ++filter) {
    // Adds the filter name to a failure message, as the loop runs inside one test.
    SCOPED_TRACE(qPrintable(TOrvImage::FilterName(TOrvImage::TFilter(filter))));
    // Loaded anew for each filter, since resampling changes the picture in place.
    TOrvImage image;
    QString error;
    ASSERT_TRUE(image.Load(input, &error)) << qPrintable(error);
    ASSERT_TRUE(image.Resample(30, -1, TOrvImage::TFilter(filter), &error)) << qPrintable(error);
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 20);
  }
}

// Black on white keeps a one-pixel line that a blending filter would fade to grey.
TEST_F(ImageActionTest, ProjectFiltersKeepThinLines) {
  QImage lineOnWhite(100, 100, QImage::Format_RGB32);
  lineOnWhite.fill(Qt::white);
  // Shrinking 100 columns to 10 puts columns 50 to 59 into output column 5, so the line is one
  // column in ten there and averaging would nearly erase it.
  for (int y = 0; y < 100; ++y) lineOnWhite.setPixelColor(52, y, Qt::black);
  const QString bw = AddImage(QStringLiteral("bw.png"), lineOnWhite);
  QImage lineOnBlack = lineOnWhite;
  // The same line with the colours exchanged, for the filter that keeps white on black.
  lineOnBlack.invertPixels();
  const QString wb = AddImage(QStringLiteral("wb.png"), lineOnBlack);

  // Shrinks the file to 10 by 10, saves it beside the source and scans one row of the result. It
  // returns the darkest grey found, or the lightest if the flag is set.
  auto darkestColumn = [](const QString& file, TOrvImage::TFilter filter, bool lightest) {
    TOrvImage image;
    QString error;
    EXPECT_TRUE(image.Load(file, &error));
    EXPECT_TRUE(image.Resample(10, 10, filter, &error)) << qPrintable(error);
    EXPECT_TRUE(image.Save(file + QStringLiteral(".out.png"), TOrvImage::ifByExtension, &error));
    const QImage out(file + QStringLiteral(".out.png"));
    // Starts at the opposite end of the scale, so the first pixel read can replace it.
    int extreme = lightest ? 0 : 255;
    for (int x = 0; x < out.width(); ++x) {
      const int v = qGray(out.pixel(x, 5));
      extreme = lightest ? std::max(extreme, v) : std::min(extreme, v);
    }
    return extreme;
  };
  // Grey runs from 0 for black to 255 for white. The limits for the inverted picture mirror the
  // first pair: 255 - 40 = 215 and 255 - 120 = 135. The bilinear checks show that the picture
  // really tells the two kinds of filter apart.
  EXPECT_LT(darkestColumn(bw, TOrvImage::rfProjectBW, false), 40);
  EXPECT_GT(darkestColumn(bw, TOrvImage::rfBilinear, false), 120);
  EXPECT_GT(darkestColumn(wb, TOrvImage::rfProjectWB, true), 215);
  EXPECT_LT(darkestColumn(wb, TOrvImage::rfBilinear, true), 135);
}

// One output format, with the file name it must produce from photo.jpg.
struct TFormatRow {
  const char* name;
  TAction::TOutputFormat format;
  const char* target;    // relative to the output folder
  const char* qtFormat;  // how to decode it, empty: through the image kit
};

class ImageFormatTest : public ImageActionTest, public ::testing::WithParamInterface<TFormatRow> {};

// The input is a JPEG in each row, so all but two of the rows convert. The output location is left
// at its default, which is why a folder is set.
TEST_P(ImageFormatTest, SavesInTheFormatUnderItsExtension) {
  const TFormatRow& row = GetParam();
  const QString input = AddImage(QStringLiteral("in/photo.jpg"), Marked(48, 32), "JPEG");
  Set("InputFilename", input);
  Set("OutputDir", Path(QStringLiteral("out")));
  Set("OutputFormat", row.format);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QString target = Path(QStringLiteral("out/")) + QLatin1String(row.target);
  ASSERT_TRUE(QFileInfo::exists(target)) << qPrintable(target);
  // Where no Qt format is named, the file is read through the image class and just its size is
  // compared, not the corner.
  if (*row.qtFormat) {
    const QImage out(target, row.qtFormat);
    EXPECT_EQ(out.size(), QSize(48, 32));
    EXPECT_EQ(RedCorner(out), QStringLiteral("TL"));
  } else {
    TOrvImage out;
    QString error;
    ASSERT_TRUE(out.Load(target, &error)) << qPrintable(error);
    EXPECT_EQ(out.Width(), 48);
    EXPECT_EQ(out.Height(), 32);
  }
  // Comparing the whole listing also catches a second file, such as one written under the old
  // extension.
  EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::Files), QStringList{QLatin1String(row.target)});
}

// Keeping the format and asking for JPEG both give photo.jpg here, because the input is already
// one.
INSTANTIATE_TEST_SUITE_P(Formats, ImageFormatTest,
                         ::testing::Values(TFormatRow{"SameFormat", TAction::ofNoChange, "photo.jpg", "JPEG"},
                                           TFormatRow{"Gif", TAction::ofGIF, "photo.gif", "GIF"},
                                           TFormatRow{"Jpeg", TAction::ofJPG, "photo.jpg", "JPEG"},
                                           TFormatRow{"Bitmap", TAction::ofBMP, "photo.bmp", "BMP"},
                                           TFormatRow{"Png", TAction::ofPNG, "photo.png", "PNG"},
                                           TFormatRow{"TiffHasFourLetters", TAction::ofTIF, "photo.tiff", ""}),
                         kRowName);

TEST_F(ImageActionTest, OutputLocations) {
  // To a new name, with the extension the format asks for.
  const QString input = AddImage(QStringLiteral("in/photo.png"), Marked(40, 20));
  Set("InputFilename", input);
  Set("OutputLocation", TAction::ToNewFilename);
  // The extension typed here loses to the chosen format: result.img is saved as result.bmp.
  Set("OutputFilename", Path(QStringLiteral("named/result.img")));
  // The test makes this folder itself before the run. The output folder used further down is not
  // made beforehand.
  QDir().mkpath(Path(QStringLiteral("named")));
  Set("OutputFormat", TAction::ofBMP);
  Set("MirrorImage", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(RedCorner(QImage(Path(QStringLiteral("named/result.bmp")))), QStringLiteral("TR"));
  // The mark is still at the top left, so writing elsewhere left the input alone.
  EXPECT_EQ(RedCorner(QImage(input)), QStringLiteral("TL"));

  // A single image with preserved folders lands straight in the output folder.
  Set("OutputLocation", TAction::ToNewDir);
  // Mirroring is still switched on from the first run, so the mark is expected at the top right
  // again. The file goes directly into this folder, without the "in" folder of its source.
  Set("OutputDir", Path(QStringLiteral("out/deeper")));
  Set("OutputFormat", TAction::ofNoChange);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(RedCorner(QImage(Path(QStringLiteral("out/deeper/photo.png")))), QStringLiteral("TR"));
}

// The existing target is 8 by 8 and the input 40 by 20, so the size tells whether the old file
// survived or was replaced. The first run relies on the default, which is to fail.
TEST_F(ImageActionTest, AnExistingTargetFailsOnlyWhenAsked) {
  const QString input = AddImage(QStringLiteral("in/photo.png"), Marked(40, 20));
  const QString target = AddImage(QStringLiteral("out/photo.png"), Marked(8, 8));
  Set("InputFilename", input);
  Set("OutputDir", Path(QStringLiteral("out")));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("File already exists: ") + target, stError)) << qPrintable(Log());
  EXPECT_EQ(QImage(target).size(), QSize(8, 8));
  Set("FailIfFileExistsInDir", false);
  EXPECT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(QImage(target).size(), QSize(40, 20));
}

// Switches the action to a file set named "Photos". The set itself is added by the tests, so one
// of them can also run without it.
class ImageFileSetTest : public ImageActionTest {
protected:
  void SetUp() override {
    // The action must exist before Set is used below.
    ImageActionTest::SetUp();
    // The context gets a pointer to the list, so sets added after this call are found when the
    // action runs.
    host.Context().SetProjectObjects(&sets);
    Set("InputImage", TAction::UseFileSet);
    Set("InputFileset", QStringLiteral("Photos"));
  }
  // The base folder is "in"; the include patterns are relative to it.
  void AddSet(const QStringList& includes) {
    sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Photos"), Path(QStringLiteral("in")), includes));
  }
  TOrvFileSetList sets;
};

TEST_F(ImageFileSetTest, KeepsTheSubFoldersBelowTheBaseFolder) {
  AddImage(QStringLiteral("in/a.png"), Marked(40, 20));
  AddImage(QStringLiteral("in/trip/day1/b.png"), Marked(40, 20));
  // The double star also matches no folder at all, so a.png in the base folder is found along with
  // the nested b.png.
  AddSet({QStringLiteral("**/*.png")});
  Set("OutputDir", Path(QStringLiteral("out")));
  Set("FlipImage", true);
  Set("DetailedOutput", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(RedCorner(QImage(Path(QStringLiteral("out/a.png")))), QStringLiteral("BL"));
  // The part of the path below the base folder is repeated under the output folder:
  // in/trip/day1/b.png becomes out/trip/day1/b.png.
  EXPECT_EQ(RedCorner(QImage(Path(QStringLiteral("out/trip/day1/b.png")))), QStringLiteral("BL"));
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("Processing FileSet \"Photos\".  Total images in FileSet: 2"), stInformation));
  // Progress is reported per image: one of two is 50 percent, two of two is 100.
  std::vector<int> percents;
  for (const auto& line : host.Log().Lines())
    if (line.kind == TOrvRecordingLog::kProgress) percents.push_back(line.percent);
  EXPECT_EQ(percents, (std::vector<int>{50, 100}));

  // Without preserved folders both files land side by side. Their names differ, which matters
  // because an existing target still counts as a failure.
  Set("OutputPreserveDirs", false);
  Set("OutputDir", Path(QStringLiteral("flat")));
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(QDir(Path(QStringLiteral("flat"))).entryList(QDir::Files), (QStringList{"a.png", "b.png"}));
}

// The files are handled in the order a, b, c. What was finished before the failure stays on disk,
// the broken one leaves no output, and the missing "Processing image" line shows that c was not
// even begun.
TEST_F(ImageFileSetTest, AFailingImageStopsTheRest) {
  AddImage(QStringLiteral("in/a.png"), Marked(40, 20));
  ASSERT_TRUE(WriteFile(Path(QStringLiteral("in/b.png")), "this is not an image"));
  AddImage(QStringLiteral("in/c.png"), Marked(40, 20));
  AddSet({QStringLiteral("*")});
  Set("OutputDir", Path(QStringLiteral("out")));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("out/a.png"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/b.png"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/c.png"))));
  EXPECT_FALSE(host.Log().Has(QStringLiteral("Processing image: ") + Path(QStringLiteral("in/c.png")), stInformation));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Error loading image file: ") + Path(QStringLiteral("in/b.png")), stError));
}

TEST_F(ImageFileSetTest, SetProblemsFailTheAction) {
  // No such set.
  EXPECT_FALSE(Run());
  // No set has been added yet, so the lookup by name fails with this one line.
  EXPECT_EQ(host.Log().Messages(stError), QStringList{QStringLiteral("File set \"Photos\" not found.")});
  // An empty set fails without a word.
  host.Log().Clear();
  // The folder exists but holds nothing, so the set is found and matches no file.
  QDir().mkpath(Path(QStringLiteral("in")));
  AddSet({QStringLiteral("*.png")});
  Set("OutputDir", Path(QStringLiteral("out")));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Messages().isEmpty()) << qPrintable(Log());
  // One name for many files.
  Set("OutputLocation", TAction::ToNewFilename);
  // The set is still empty at this point, so the complaint comes from using a set with a single
  // name, not from the number of files found.
  Set("OutputFilename", Path(QStringLiteral("one.png")));
  EXPECT_FALSE(Run());
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Cannot output multiple files to same filename"), stError));
}

// One unusable input and the error it must cause.
struct TBadRow {
  const char* name;
  const char* file;
  // A function rather than the bytes themselves, so the picture is encoded when the test runs and
  // not while the table is being built.
  QByteArray (*content)();
  TAction::TRotateType rotate;
  const char* error;  // the first error line, before the file name
};

QByteArray NotAnImage() { return "plain text, no picture"; }
// Keeps the first half of a valid JPEG, so the file begins correctly and then breaks off. The
// whole picture has to be decoded to notice it.
QByteArray TruncatedJpeg() {
  const QByteArray jpeg = Encode(Textured(256, 256), "JPEG");
  return jpeg.left(jpeg.size() / 2);
}
// Valid PNG data that gets stored under an extension no format belongs to, so loading works and
// saving fails.
QByteArray PngUnderUnknownName() { return Encode(Marked(16, 16), "PNG"); }
QByteArray Empty() { return {}; }

class ImageBadInputTest : public ImageActionTest, public ::testing::WithParamInterface<TBadRow> {};

// The input is never touched and no output, partial or whole, appears.
TEST_P(ImageBadInputTest, FailsNamingTheFileAndTheReason) {
  const TBadRow& row = GetParam();
  const QString input = Path(QLatin1String(row.file));
  const QByteArray content = row.content();
  ASSERT_TRUE(WriteFile(input, content));
  Set("InputFilename", input);
  // The input is also the target here, the case in which a failed save could destroy the user's
  // picture.
  Set("OutputLocation", TAction::EditInputImages);
  Set("RotateImage", row.rotate);
  EXPECT_FALSE(Run());
  const QStringList errors = host.Log().Messages(stError);
  // Two lines are expected: the first names the file and the second gives a reason, whose wording
  // is left open.
  ASSERT_EQ(errors.size(), 2) << qPrintable(Log());
  EXPECT_EQ(errors[0], QLatin1String(row.error) + input);
  EXPECT_FALSE(errors[1].isEmpty());
  // Compared byte by byte with what was written, not just by size.
  EXPECT_EQ(ReadFile(input), content);
  // Hidden files are counted too, so a temporary file left beside the input would be noticed.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Three rows fail while loading and the last one while saving. The cut JPEG is combined with a
// quarter turn, which must not get past the damaged data.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImageBadInputTest,
    ::testing::Values(TBadRow{"NotAnImage", "notes.png", NotAnImage, TAction::NoRotate, "Error loading image file: "},
                      TBadRow{"Empty", "empty.jpg", Empty, TAction::NoRotate, "Error loading image file: "},
                      TBadRow{"TruncatedJpeg", "cut.jpg", TruncatedJpeg, TAction::Rotate90,
                              "Error loading image file: "},
                      TBadRow{"UnknownOutputExtension", "picture.xyz", PngUnderUnknownName, TAction::NoRotate,
                              "Error saving image file: "}),
    kRowName);

TEST_F(ImageActionTest, AMissingFileFails) {
  // No output folder is set either, yet the missing input is the single error reported.
  Set("InputFilename", Path(QStringLiteral("gone.png")));
  EXPECT_FALSE(Run());
  EXPECT_EQ(host.Log().Messages(stError),
            QStringList{QStringLiteral("File missing: ") + Path(QStringLiteral("gone.png"))});
}

TEST_F(ImageActionTest, ValidateNamesEachMissingSetting) {
  // A new action uses a single image and an output folder, and both are still empty.
  EXPECT_EQ(host.Validate(*action),
            (QStringList{QStringLiteral("Input Image: The input image has not been set"),
                         QStringLiteral("Output Directory: The output directory has not been set")}));
  // The checks follow the chosen kinds: the image and the folder are no longer asked for, but the
  // set is. A name is given, so what remains wrong with the output is one name for many files.
  Set("InputImage", TAction::UseFileSet);
  Set("OutputLocation", TAction::ToNewFilename);
  Set("OutputFilename", QStringLiteral("x.png"));
  EXPECT_EQ(host.Validate(*action),
            (QStringList{QStringLiteral("Input FileSet: The input file set has not been set"),
                         QStringLiteral("Output Filename: Cannot output multiple files to same filename")}));
}

TEST_F(ImageActionTest, DescriptionListsTheChanges) {
  Set("InputFilename", QStringLiteral("/p/a.jpg"));
  // With no changes to list, the place for them stays empty and two blanks follow the bracket.
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("Image Manipulation [  /p/a.jpg ]"));
  Set("MirrorImage", true);
  Set("FlipImage", true);
  Set("RotateImage", TAction::FreeRotate);
  Set("CustomRotate", 45);
  Set("ResizeImage", TAction::PercentageResize);
  Set("ResizePercent", 50);
  Set("OutputFormat", TAction::ofTIF);
  // The changes come in a fixed order, separated by commas. A colon leads to the input, and the
  // arrow with the format appears because one was chosen.
  EXPECT_EQ(action->GetFormattedDescription(),
            QStringLiteral("Image Manipulation [ mirror, flip, rotate 45 deg, resize to 50% : /p/a.jpg -> tiff ]"));
  Set("InputImage", TAction::UseFileSet);
  Set("InputFileset", QStringLiteral("Photos"));
  Set("MirrorImage", false);
  Set("FlipImage", false);
  Set("RotateImage", TAction::AutoRotate);
  Set("ResizeImage", TAction::PixelResize);
  Set("OutputFormat", TAction::ofGIF);
  // The file set now stands in place of the path, although the file name is still set. The size
  // comes from the default width and height.
  EXPECT_EQ(action->GetFormattedDescription(),
            QStringLiteral("Image Manipulation [ auto rotate, resize to 640x480 : Photos -> gif ]"));
}

}  // namespace
