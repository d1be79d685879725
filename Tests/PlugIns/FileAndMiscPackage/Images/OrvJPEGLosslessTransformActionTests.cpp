/*
 * Runs the lossless JPEG action on small grey images in a temporary folder and checks the written
 * bytes, the decoded pixels and the log. The fixture owns folder, host and action; a test adds
 * input files, sets the action's properties by name, runs it through the host and reads the result
 * back from disk. Two parameterised suites cover the fixed transforms, each with its inverse, and
 * inputs that must be accepted or refused. Other tests call the transform and EXIF functions
 * directly on byte arrays, to reach trimming and damaged segments that are awkward to set up
 * through the action.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvJPEGLosslessTransformAction.h"

#include "Core/Sdk/OrvFileSets.h"
#include "OrvImageTestFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJpegTransform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <cstdlib>
#include <functional>

using namespace OrvImageTest;
using TAction = TOrvJPEGLosslessTransformAction;

namespace {

using OrvTest::PrintTo;
// GoogleTest allows only letters, digits and underscores in these names and wants them unique
// within a suite, so each row's name field has to keep to that.
const auto kRowName = [](const auto& info) { return std::string(info.param.name); };

// Where output pixel (x, y) comes from in a w x h input.
using TMapping = std::function<QPoint(int x, int y, int w, int h)>;

// A grey JPEG whose sides are whole blocks, so every transform is exact.
QByteArray GreyJpeg(int width = 64, int height = 48) { return Encode(Textured(width, height), "JPEG", 92); }

// Both sides of a comparison end up in the same pixel format. QImage::fromData does not apply the
// EXIF orientation, so these are the stored pixels, and bytes that cannot be decoded give a null
// image of size 0x0.
QImage Decode(const QByteArray& jpeg) {
  return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_Grayscale8);
}

// Decoding the transformed file gives the input's decoded pixels, moved.
// Where rows become columns the decoder's two passes swap places and round
// differently, so those may differ by one level; exactness of the moved
// coefficients is shown by the round trips below.
void ExpectMoved(const QImage& in, const QImage& out, const TMapping& from, int tolerance = 1) {
  // The loop walks the output, not the input, so input pixels that were trimmed away are never
  // asked for.
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      // The mapping gets the input's size. For a quarter turn this is the output's size with the
      // sides exchanged.
      const QPoint p = from(x, y, in.width(), in.height());
      // A failed ASSERT leaves only this helper, at the first wrong pixel; the calling test
      // carries on with the failure recorded.
      ASSERT_LE(std::abs(qGray(out.pixel(x, y)) - qGray(in.pixel(p))), tolerance) << "at " << x << "," << y;
    }
}

// Every test gets its own folder, host and action, so settings and log lines do not carry over
// from one test to another.
class JpegActionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    action = host.Create<TAction>();
  }
  QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
  // Creates missing parent folders first, because QFile does not. An existing file of that name is
  // replaced, which the loops below use to restore their input.
  QString Add(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(Path(relative)).path());
    EXPECT_TRUE(WriteFile(Path(relative), bytes));
    return Path(relative);
  }
  // QObject::setProperty returns false for a name the class does not declare, so a misspelt or
  // renamed property fails here instead of being silently ignored.
  void Set(const char* name, const QVariant& value) { ASSERT_TRUE(action->setProperty(name, value)) << name; }
  bool Run() { return host.Run(*action); }
  QString Log() { return host.Log().Dump(); }

  // Members are destroyed in reverse order: the action goes first, then the host, and the folder
  // is removed last.
  QTemporaryDir dir;
  TOrvTestHost host;
  std::unique_ptr<TAction> action;
};

// Several tests below set no Transform or OutputLocation and so rely on the EXIF transform and
// in-place editing checked here.
TEST_F(JpegActionTest, DefaultsAreThoseOfANewAction) {
  EXPECT_EQ(action->property("Transform").toInt(), TAction::jptExifAuto);
  EXPECT_EQ(action->property("InputImage").toInt(), TAction::SingleImage);
  EXPECT_EQ(action->property("OutputLocation").toInt(), TAction::EditInputImages);
  EXPECT_FALSE(action->property("OutputPreserveDirs").toBool());
  EXPECT_FALSE(action->property("FailIfFileExistsInDir").toBool());
}

// One fixed transform with what it should do to pixels, size and log text.
struct TTransformRow {
  const char* name;
  TAction::TJpegTransform transform;
  // True for the transforms that turn rows into columns; it selects both the expected size and the
  // pixel tolerance.
  bool swapsSides;
  TMapping from;
  const char* text;
  // Given in the transform function's own enum, not the action's. Only the quarter turns need a
  // different inverse, since flips, both transposes and the half turn undo themselves.
  TOrvJpegTransform inverse;
};

class JpegTransformTest : public JpegActionTest, public ::testing::WithParamInterface<TTransformRow> {};

// Edits the file in place, then checks in turn size, pixels, the way back, the kept segments and
// the log.
TEST_P(JpegTransformTest, MovesTheDecodedPixelsExactly) {
  const TTransformRow& row = GetParam();
  // Orientation 3 is put in on purpose: a fixed transform must turn by its own setting and not by
  // this tag.
  const QByteArray original = WithSegments(GreyJpeg(), ExifSegment(3) + CommentSegment("kept-comment"));
  const QString file = Add(QStringLiteral("photo.jpg"), original);
  Set("InputFilename", file);
  Set("Transform", row.transform);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QByteArray result = ReadFile(file);
  const QImage out = Decode(result);
  EXPECT_EQ(out.size(), row.swapsSides ? QSize(48, 64) : QSize(64, 48));
  // Flips and the half turn keep rows as rows, so no rounding difference is allowed there.
  ExpectMoved(Decode(original), out, row.from, row.swapsSides ? 1 : 0);
  // Undone, the transform gives back the very pixels: nothing was decoded and encoded again.
  QByteArray undone;
  // The round trip can be exact only because 64 and 48 are multiples of 8, so neither pass has a
  // partial block to trim.
  ASSERT_TRUE(OrvJpegLosslessTransform(result, row.inverse, undone, nullptr));
  EXPECT_EQ(Decode(undone), Decode(original));
  // The markers travel along; a fixed transform leaves the orientation as it was.
  EXPECT_TRUE(result.contains("kept-comment"));
  EXPECT_EQ(OrvJpegExifOrientation(result), 3);
  EXPECT_TRUE(host.Log().Has(
      QStringLiteral("Processed image: ") + file + QStringLiteral(", ") + QLatin1String(row.text), stSuccess))
      << qPrintable(Log());
}

// Each lambda answers where an output pixel came from, which is the reverse of the movement. For
// Rotate90 with h = 48, output (47, 0) comes from input (0, 48 - 1 - 47) = (0, 0): the top-left
// corner has gone to the top right, a clockwise turn.
INSTANTIATE_TEST_SUITE_P(
    Transforms, JpegTransformTest,
    ::testing::Values(
        TTransformRow{"HorizFlip", TAction::jptHorizFlip, false,
                      [](int x, int y, int w, int) { return QPoint(w - 1 - x, y); }, "flip horizontal (mirror)",
                      jtHorizFlip},
        TTransformRow{"VertFlip", TAction::jptVertFlip, false,
                      [](int x, int y, int, int h) { return QPoint(x, h - 1 - y); }, "flip vertical", jtVertFlip},
        TTransformRow{"Transpose", TAction::jptTranspose, true, [](int x, int y, int, int) { return QPoint(y, x); },
                      "transpose", jtTranspose},
        TTransformRow{"Transverse", TAction::jptTransverse, true,
                      [](int x, int y, int w, int h) { return QPoint(w - 1 - y, h - 1 - x); }, "transverse transpose",
                      jtTransverse},
        TTransformRow{"Rotate90", TAction::jptRotate90, true,
                      [](int x, int y, int, int h) { return QPoint(y, h - 1 - x); }, "rotate 90 deg", jtRotate270},
        TTransformRow{"Rotate180", TAction::jptRotate180, false,
                      [](int x, int y, int w, int h) { return QPoint(w - 1 - x, h - 1 - y); }, "rotate 180 deg",
                      jtRotate180},
        TTransformRow{"Rotate270", TAction::jptRotate270, true,
                      [](int x, int y, int w, int) { return QPoint(w - 1 - y, x); }, "rotate 270 deg", jtRotate90}),
    kRowName);

// Leaves Transform at its default, so the turn is chosen from the tag alone. The segment is
// big-endian here, while the other tests use little-endian ones.
TEST_F(JpegActionTest, ExifSixIsTurnedClockwiseAndMarkedUpright) {
  const QByteArray original = WithSegments(GreyJpeg(), ExifSegment(6, true));
  const QString file = Add(QStringLiteral("photo.jpg"), original);
  Set("InputFilename", file);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QByteArray result = ReadFile(file);
  // The tag must become 1 along with the turn; with 6 left in place, a viewer that honours it
  // would turn the picture a second time.
  EXPECT_EQ(OrvJpegExifOrientation(result), 1);
  ExpectMoved(Decode(original), Decode(result), [](int x, int y, int, int h) { return QPoint(y, h - 1 - x); });
  // Compares the whole list of success messages, so a second one would fail the test too.
  EXPECT_EQ(host.Log().Messages(stSuccess),
            QStringList{QStringLiteral("Processed image: ") + file +
                        QStringLiteral(", Auto EXIF transform: top right side - rotate 90\u00B0")});
}

// Covers the two ways the EXIF transform can have nothing to do: a tag that says upright, and no
// tag.
TEST_F(JpegActionTest, UprightOrUnmarkedFilesAreLeftAsTheyAre) {
  struct {
    QByteArray bytes;
    const char* text;
  } cases[] = {{WithSegments(GreyJpeg(), ExifSegment(1)), "top left side - no rotation necessary"},
               {GreyJpeg(), "unknown (no orientation informaion in jpg file)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The file name is the same in both cases, so lines from the earlier case must not be left in
    // the log.
    host.Log().Clear();
    const QString file = Add(QStringLiteral("photo.jpg"), c.bytes);
    // Equal bytes alone would not show whether the file had been rewritten with the same content;
    // the time stamp is checked for that.
    const QDateTime modified = QFileInfo(file).lastModified();
    Set("InputFilename", file);
    ASSERT_TRUE(Run()) << qPrintable(Log());
    EXPECT_EQ(ReadFile(file), c.bytes);
    EXPECT_EQ(QFileInfo(file).lastModified(), modified);
    EXPECT_TRUE(host.Log().Has(
        QStringLiteral("Processed image: ") + file + QStringLiteral(", Auto EXIF transform: ") + QLatin1String(c.text),
        stSuccess))
        << qPrintable(Log());
  }
}

// A square image gives both results the same size, so only the pixels can tell them apart.
TEST_F(JpegActionTest, TransposeAndVerticalFlipDiffer) {
  const QByteArray square = GreyJpeg(48, 48);
  QByteArray transposed, flipped;
  ASSERT_TRUE(OrvJpegLosslessTransform(square, jtTranspose, transposed, nullptr));
  ASSERT_TRUE(OrvJpegLosslessTransform(square, jtVertFlip, flipped, nullptr));
  EXPECT_NE(Decode(transposed), Decode(flipped));
}

// Sides that are not whole blocks lose their partial edge blocks, which no
// lossless transform can move, instead of keeping them unturned.
TEST_F(JpegActionTest, PartialEdgeBlocksAreTrimmed) {
  // 44 is five blocks and 4 pixels, 28 is three blocks and 4 pixels, so both sides end in a
  // partial block.
  const QByteArray original = Encode(Textured(44, 28), "JPEG", 92);
  QByteArray result;
  QString error;
  ASSERT_TRUE(OrvJpegLosslessTransform(original, jtRotate90, result, &error)) << qPrintable(error);
  const QImage out = Decode(result);
  // The bottom rows would land on the left edge, where a partial block cannot stand, so 28 shrinks
  // to 24. The right columns land on the bottom edge, where one may stay, so 44 is kept.
  EXPECT_EQ(out.size(), QSize(24, 44));
  const QImage in = Decode(original);
  // The mapping counts from 23, the last row kept, and not from h - 1 = 27: output x = 0 shows
  // input row 23.
  ExpectMoved(in, out, [](int x, int y, int, int) { return QPoint(y, 23 - x); });
}

// Runs one action twice with different output locations; the input must keep its bytes both times.
TEST_F(JpegActionTest, ToANewFolderOrANameTheInputStays) {
  const QByteArray original = GreyJpeg();
  const QString file = Add(QStringLiteral("in/photo.jpg"), original);
  Set("InputFilename", file);
  Set("Transform", TAction::jptRotate180);
  Set("OutputLocation", TAction::ToNewDir);
  Set("OutputDir", Path(QStringLiteral("out")));
  Set("OutputPreserveDirs", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(ReadFile(file), original);
  EXPECT_EQ(Decode(ReadFile(Path(QStringLiteral("out/photo.jpg")))).size(), QSize(64, 48));
  // A half turn keeps the size, so differing bytes are what shows that the copy was transformed.
  EXPECT_NE(ReadFile(Path(QStringLiteral("out/photo.jpg"))), original);

  // OutputDir keeps its value from the first run; the location setting decides which of the two
  // targets is used.
  Set("OutputLocation", TAction::ToNewFilename);
  Set("OutputFilename", Path(QStringLiteral("in/turned.jpg")));
  Set("Transform", TAction::jptRotate90);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(Decode(ReadFile(Path(QStringLiteral("in/turned.jpg")))).size(), QSize(48, 64));
  EXPECT_EQ(ReadFile(file), original);
}

// The same run is made twice, and only the flag decides whether the existing target stops it or is
// overwritten.
TEST_F(JpegActionTest, AnExistingTargetFailsTheCopyWhenAsked) {
  const QString file = Add(QStringLiteral("photo.jpg"), GreyJpeg());
  const QString target = Add(QStringLiteral("taken.jpg"), "already here");
  Set("InputFilename", file);
  Set("Transform", TAction::jptRotate90);
  Set("OutputLocation", TAction::ToNewFilename);
  Set("OutputFilename", target);
  Set("FailIfFileExistsInDir", true);
  EXPECT_FALSE(Run());
  EXPECT_EQ(host.Log().Messages(stError), QStringList{QStringLiteral("Error copying file")});
  // The target must be untouched after the failure, not merely reported.
  EXPECT_EQ(ReadFile(target), QByteArray("already here"));
  Set("FailIfFileExistsInDir", false);
  EXPECT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(Decode(ReadFile(target)).size(), QSize(48, 64));
}

// The default EXIF transform finds no orientation here. In place that means no write, but a new
// folder must still receive the file, byte for byte.
TEST_F(JpegActionTest, AnUnturnedCopyIsStillWritten) {
  const QByteArray original = GreyJpeg();
  const QString file = Add(QStringLiteral("photo.jpg"), original);
  Set("InputFilename", file);
  Set("OutputLocation", TAction::ToNewDir);
  Set("OutputDir", Path(QStringLiteral("out")));
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(ReadFile(Path(QStringLiteral("out/photo.jpg"))), original);
}

// One kind of input file and whether the action should accept it.
struct TInputRow {
  const char* name;
  // A function instead of the bytes, so that no image is encoded while the rows are being
  // registered, only when the test runs.
  QByteArray (*content)();
  bool readable;
  bool turnedByExif;  // sides swap under the EXIF transform
};

QByteArray Text() { return "no picture here"; }
QByteArray Empty() { return {}; }
// A valid picture under a .jpg name, which shows that the content decides and not the extension or
// mere readability as an image.
QByteArray NotJpeg() { return Encode(Marked(16, 16), "PNG"); }
// The cut falls in the compressed pixel data, after intact headers. libjpeg by itself only warns
// about such a file and fills in the rest, so the action has to treat that as a failure.
QByteArray Truncated() {
  const QByteArray jpeg = GreyJpeg(256, 256);
  return jpeg.left(jpeg.size() * 2 / 3);
}
QByteArray Unmarked() { return GreyJpeg(); }
QByteArray MarkedSix() { return WithSegments(GreyJpeg(), ExifSegment(6)); }

class JpegInputTest : public JpegActionTest, public ::testing::WithParamInterface<TInputRow> {};

// Every transform, in place or onto a copy, refuses what is not a whole JPEG,
// naming it, leaving it whole and writing nothing; whole JPEGs go through.
TEST_P(JpegInputTest, OnlyWholeJpegsAreProcessed) {
  const TInputRow& row = GetParam();
  const QByteArray content = row.content();
  for (const auto transform : {TAction::jptExifAuto, TAction::jptRotate90}) {
    for (const auto location : {TAction::EditInputImages, TAction::ToNewDir}) {
      SCOPED_TRACE(::testing::Message() << "transform " << transform << ", location " << location);
      // Removes what the previous round wrote, so that a copy found later belongs to this round.
      QDir(Path(QStringLiteral("out"))).removeRecursively();
      host.Log().Clear();
      // Written anew each round, because an in-place run changes it: the file with orientation 6
      // would come back already turned and marked 1.
      const QString file = Add(QStringLiteral("in/photo.jpg"), content);
      const QString copy = Path(QStringLiteral("out/photo.jpg"));
      Set("InputFilename", file);
      Set("Transform", transform);
      Set("OutputLocation", location);
      Set("OutputDir", Path(QStringLiteral("out")));
      const QString written = location == TAction::EditInputImages ? file : copy;
      // The fixed quarter turn swaps the sides of every readable input, the EXIF transform only
      // where the tag asks for it.
      const bool swaps = transform == TAction::jptRotate90 || row.turnedByExif;
      if (row.readable) {
        ASSERT_TRUE(Run()) << qPrintable(Log());
        EXPECT_EQ(host.Log().Messages(stSuccess).size(), 1) << qPrintable(Log());
        EXPECT_EQ(Decode(ReadFile(written)).size(), swaps ? QSize(48, 64) : QSize(64, 48));
        continue;
      }
      EXPECT_FALSE(Run());
      const QStringList errors = host.Log().Messages(stError);
      // One line names the file and a second gives the reason; the reason's wording is left open,
      // but it may not be empty.
      ASSERT_EQ(errors.size(), 2) << qPrintable(Log());
      // The EXIF transform finds nothing to turn in these files and only reads them.
      EXPECT_EQ(errors[0], (transform == TAction::jptExifAuto ? QStringLiteral("Error reading image file: ")
                                                              : QStringLiteral("Error transforming image file: ")) +
                               file);
      EXPECT_FALSE(errors[1].isEmpty());
      EXPECT_TRUE(host.Log().Messages(stSuccess).isEmpty()) << qPrintable(Log());
      EXPECT_EQ(ReadFile(file), content);
      // The input must be the only file in its folder. Hidden files are counted as well, so a
      // leftover temporary file would show.
      EXPECT_EQ(QDir(Path(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
      EXPECT_FALSE(QFileInfo::exists(copy));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, JpegInputTest,
                         ::testing::Values(TInputRow{"TextFile", Text, false, false},
                                           TInputRow{"EmptyFile", Empty, false, false},
                                           TInputRow{"Png", NotJpeg, false, false},
                                           TInputRow{"TruncatedJpeg", Truncated, false, false},
                                           TInputRow{"JpegWithoutOrientation", Unmarked, true, false},
                                           TInputRow{"JpegWithOrientationSix", MarkedSix, true, true}),
                         kRowName);

// The middle one of three files is broken, so the files before and after it show where the run
// stopped.
TEST_F(JpegActionTest, AFileSetKeepsItsFoldersAndStopsAtTheFirstFailure) {
  TOrvFileSetList sets;
  host.Context().SetProjectObjects(&sets);
  Add(QStringLiteral("in/a.jpg"), GreyJpeg());
  Add(QStringLiteral("in/b/b.jpg"), "broken");
  Add(QStringLiteral("in/c/c.jpg"), GreyJpeg());
  // The total of 3 expected below includes a.jpg, so the pattern also matches files directly in
  // the base folder.
  sets.Add(std::make_unique<TOrvFileSet>(QStringLiteral("Shots"), Path(QStringLiteral("in")),
                                         QStringList{QStringLiteral("**/*.jpg")}));
  Set("InputImage", TAction::UseFileSet);
  Set("InputFileset", QStringLiteral("Shots"));
  Set("Transform", TAction::jptRotate90);
  Set("OutputLocation", TAction::ToNewDir);
  Set("OutputDir", Path(QStringLiteral("out")));
  Set("OutputPreserveDirs", true);
  EXPECT_FALSE(Run());
  EXPECT_TRUE(
      host.Log().Has(QStringLiteral("Processing FileSet \"Shots\".  Total images in FileSet: 3"), stInformation));
  // Output written before the failure stays; nothing is rolled back.
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("out/a.jpg"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/b/b.jpg"))));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/c/c.jpg"))));

  QFile::remove(Path(QStringLiteral("in/b/b.jpg")));
  Add(QStringLiteral("in/b/b.jpg"), GreyJpeg());
  // out/a.jpg is still there from the failed run. It does not stop this one, because
  // FailIfFileExistsInDir is off by default.
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_EQ(Decode(ReadFile(Path(QStringLiteral("out/c/c.jpg")))).size(), QSize(48, 64));
}

TEST_F(JpegActionTest, ExifReaderStaysInsideTheData) {
  const QByteArray good = WithSegments(GreyJpeg(16, 16), ExifSegment(8));
  EXPECT_EQ(OrvJpegExifOrientation(good), 8);
  // Every cut of the EXIF segment reads as no orientation, never beyond the data.
  const QByteArray segment = ExifSegment(8);
  // The segment is 36 bytes long and its orientation value sits at bytes 28 and 29. Cuts from 30
  // on still contain the value, yet must read as 0 because the segment is shorter than its length
  // field says.
  for (qsizetype cut = 0; cut < segment.size(); ++cut) {
    const QByteArray bytes = QByteArray("\xFF\xD8", 2) + segment.left(cut);
    EXPECT_EQ(OrvJpegExifOrientation(bytes), 0) << cut;
  }
  // An IFD offset pointing past the end.
  QByteArray wild = segment;
  // Index 14 skips the marker and length (4), the Exif header (6) and the byte order with the
  // number 42 (4). It is the low byte of the IFD offset, which goes from 8 to 240 in a TIFF part
  // of only 26 bytes.
  wild[4 + 6 + 4] = char(0xF0);
  EXPECT_EQ(OrvJpegExifOrientation(QByteArray("\xFF\xD8", 2) + wild), 0);
  QByteArray editable = good;
  ASSERT_TRUE(OrvSetJpegExifOrientation(editable, 1));
  EXPECT_EQ(OrvJpegExifOrientation(editable), 1);
  // The value is overwritten where it stands, so the size may not change.
  EXPECT_EQ(editable.size(), good.size());
  QByteArray none = GreyJpeg(16, 16);
  // Without an EXIF segment there is nothing to overwrite; the function reports false and does not
  // add one.
  EXPECT_FALSE(OrvSetJpegExifOrientation(none, 1));
}

TEST_F(JpegActionTest, DescriptionShowsTheInput) {
  Set("InputFilename", QStringLiteral("/p/a.jpg"));
  EXPECT_EQ(action->GetFormattedDescription(), QStringLiteral("JPEG Lossless Transform [ /p/a.jpg ]"));
}

}  // namespace
