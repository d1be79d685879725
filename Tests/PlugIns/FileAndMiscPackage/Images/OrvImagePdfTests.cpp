// PDF output of Image Manipulation, read back with poppler's tools: the page
// size follows the resolution, the page holds the one image at its pixel size,
// and the pixels come back as they went in.
#include "PlugIns/FileAndMiscPackage/Images/OrvImageAction.h"

#include "OrvImageTestFiles.h"
#include "OrvRowName.h"
#include "OrvTestHost.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImageEngine.h"
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace OrvImageTest;
using TAction = TOrvImagesAction;

namespace {

using OrvTest::PrintTo;
const auto kRowName = [](const auto& info) { return std::string(info.param.name); };

// Runs one of poppler's tools; a missing tool fails the test, naming the package.
QString Poppler(const QString& tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) {
    ADD_FAILURE() << tool.toStdString() << " not found: install poppler-utils (scripts/setup.sh does)";
    return {};
  }
  QProcess p;
  p.start(program, arguments);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// One row of `pdfimages -list`.
struct TPdfImage {
  int page = 0;
  QString type, color, encoding;
  int width = 0, height = 0, bits = 0;
  int xPpi = 0, yPpi = 0;
};

std::vector<TPdfImage> ListImages(const QString& pdf) {
  std::vector<TPdfImage> images;
  const QStringList lines = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split('\n');
  // Two header lines, then: page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < 14) continue;
    images.push_back(
        {f[0].toInt(), f[2], f[5], f[8], f[3].toInt(), f[4].toInt(), f[7].toInt(), f[12].toInt(), f[13].toInt()});
  }
  return images;
}

QSizeF PageSize(const QString& pdf) {
  const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QString PageCount(const QString& pdf) {
  const auto m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler(QStringLiteral("pdfinfo"), {pdf}));
  return m.captured(1);
}

// The page rendered at `dpi`, one output pixel per image pixel. pdftoppm's
// renderer loses a level in its colour conversion (5 comes back as 4); the
// cairo one gives the image's values back exactly.
QImage Render(const QString& pdf, int dpi) {
  const QString stem = pdf + QStringLiteral(".render");
  Poppler(QStringLiteral("pdftocairo"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, stem});
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// A picture with a different colour in every pixel, so any resampling, shift
// or lossy step shows.
QImage Gradient(int width, int height, bool alpha = false) {
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, qRgba((x * 5) % 256, (y * 9) % 256, (x * y) % 256, alpha ? (x * 3 + y) % 256 : 255));
  return image;
}

// The first pixel where two pictures of one size differ, or an empty text.
std::string FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "the sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
        return QStringLiteral("at %1,%2: %3 against %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .arg(b.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
            .toStdString();
  return {};
}

QImage WithDpi(QImage image, double dpi) {
  image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  return image;
}

class ImagePdfTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    action = host.Create<TAction>();
    Set("OutputDir", Path(QStringLiteral("out")));
    Set("OutputFormat", TAction::ofPDF);
  }
  QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
  QString Add(const QString& relative, const QByteArray& bytes) {
    EXPECT_TRUE(WriteFile(Path(relative), bytes));
    return Path(relative);
  }
  void Set(const char* name, const QVariant& value) { ASSERT_TRUE(action->setProperty(name, value)) << name; }
  bool Run() { return host.Run(*action); }
  QString Log() { return host.Log().Dump(); }

  QTemporaryDir dir;
  TOrvTestHost host;
  std::unique_ptr<TAction> action;
};

struct TPdfRow {
  const char* name;
  const char* file;
  QByteArray (*content)();
  bool mirror;
  QSize pixels;
  int dpi;               // the resolution the file states, or 72 when it states none
  QSizeF page;           // points
  const char* encoding;  // as pdfimages names it: "image" (Flate) or "jpeg" (DCT)
};

QByteArray PngAt127Dpi() { return Encode(WithDpi(Gradient(254, 127), 127), "PNG"); }
// PPM states no resolution.
QByteArray PpmWithoutResolution() { return Encode(Gradient(60, 30), "PPM"); }
QByteArray JpegAt150Dpi() { return Encode(WithDpi(Marked(300, 150), 150), "JPEG", 90); }
// 50 pixels a centimetre, stored by PNG as 5000 a metre.
QByteArray PngInCentimetres() { return Encode(WithDpi(Gradient(127, 254), 127), "PNG"); }

class ImagePdfLayoutTest : public ImagePdfTest, public ::testing::WithParamInterface<TPdfRow> {};

TEST_P(ImagePdfLayoutTest, OnePageOfTheImageSizeAtItsResolution) {
  const TPdfRow& row = GetParam();
  const QString input = Add(QLatin1String(row.file), row.content());
  Set("InputFilename", input);
  Set("MirrorImage", row.mirror);
  Set("DetailedOutput", true);
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QString pdf = Path(QStringLiteral("out/") + QFileInfo(input).completeBaseName() + QStringLiteral(".pdf"));
  EXPECT_TRUE(host.Log().Has(QStringLiteral("Saved to ") + pdf, stSuccess)) << qPrintable(Log());
  EXPECT_EQ(PageCount(pdf), QStringLiteral("1"));
  const QSizeF page = PageSize(pdf);
  EXPECT_NEAR(page.width(), row.page.width(), 0.01);
  EXPECT_NEAR(page.height(), row.page.height(), 0.01);
  const auto images = ListImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].type, QStringLiteral("image"));
  EXPECT_EQ(QSize(images[0].width, images[0].height), row.pixels);
  EXPECT_EQ(images[0].encoding, QLatin1String(row.encoding));
  EXPECT_EQ(images[0].xPpi, row.dpi);
  EXPECT_EQ(images[0].yPpi, row.dpi);
  // Rendered at the image's own resolution, the page is the image pixel for pixel.
  QImage expected = QImage::fromData(row.content()).convertToFormat(QImage::Format_RGB32);
  if (row.mirror) expected = expected.mirrored(true, false);
  const QImage rendered = Render(pdf, row.dpi);
  ASSERT_EQ(rendered.size(), row.pixels);
  if (QLatin1String(row.encoding) == QLatin1String("image"))
    EXPECT_EQ(FirstDifference(rendered, expected), "");
  else
    EXPECT_EQ(RedCorner(rendered), row.mirror ? QStringLiteral("TR") : QStringLiteral("TL"));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ImagePdfLayoutTest,
    ::testing::Values(
        TPdfRow{"PngAtItsResolution", "wide.png", PngAt127Dpi, false, {254, 127}, 127, {144, 72}, "image"},
        TPdfRow{"PngInCentimetres", "tall.png", PngInCentimetres, false, {127, 254}, 127, {72, 144}, "image"},
        TPdfRow{"NoResolutionMeans72Dpi", "plain.ppm", PpmWithoutResolution, false, {60, 30}, 72, {60, 30}, "image"},
        TPdfRow{"MirroredPngIsTheMirroredPixels", "wide.png", PngAt127Dpi, true, {254, 127}, 127, {144, 72}, "image"},
        TPdfRow{"UnchangedJpegPassesThrough", "photo.jpg", JpegAt150Dpi, false, {300, 150}, 150, {144, 72}, "jpeg"},
        TPdfRow{
            "MirroredJpegIsStoredLosslessly", "photo.jpg", JpegAt150Dpi, true, {300, 150}, 150, {144, 72}, "image"}),
    kRowName);

// The JPEG's own bytes are the image stream: nothing was decoded and encoded again.
TEST_F(ImagePdfTest, AnUnchangedJpegIsEmbeddedByteForByte) {
  const QByteArray jpeg = JpegAt150Dpi();
  Set("InputFilename", Add(QStringLiteral("photo.jpg"), jpeg));
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QString stem = Path(QStringLiteral("extracted"));
  Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-j"), Path(QStringLiteral("out/photo.pdf")), stem});
  EXPECT_EQ(ReadFile(stem + QStringLiteral("-000.jpg")), jpeg);
}

// Colour and alpha come back exactly as separate image and soft mask, both compressed.
TEST_F(ImagePdfTest, AlphaBecomesALosslessSoftMask) {
  const QImage source = Gradient(64, 40, true);
  Set("InputFilename", Add(QStringLiteral("clear.png"), Encode(source, "PNG")));
  ASSERT_TRUE(Run()) << qPrintable(Log());
  const QString pdf = Path(QStringLiteral("out/clear.pdf"));
  const auto images = ListImages(pdf);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].type, QStringLiteral("image"));
  EXPECT_EQ(images[1].type, QStringLiteral("smask"));
  for (const auto& image : images) {
    EXPECT_EQ(QSize(image.width, image.height), QSize(64, 40));
    EXPECT_EQ(image.encoding, QStringLiteral("image"));
  }
  const QString stem = Path(QStringLiteral("parts"));
  Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, stem});
  const QImage colour(stem + QStringLiteral("-000.png"));
  const QImage alpha(stem + QStringLiteral("-001.png"));
  ASSERT_EQ(colour.size(), source.size());
  ASSERT_EQ(alpha.size(), source.size());
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) {
      const QRgb want = source.pixel(x, y);
      ASSERT_EQ(colour.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
      ASSERT_EQ(qGray(alpha.pixel(x, y)), qAlpha(want)) << x << "," << y;
    }
  // The mask is compressed like the colour, not stored raw.
  EXPECT_LT(QFileInfo(pdf).size(), 64 * 40 * 4);
}

// "Same as input image file" writes a PDF when the target's name says so.
TEST_F(ImagePdfTest, APdfTargetNameChoosesPdf) {
  Set("InputFilename", Add(QStringLiteral("wide.png"), PngAt127Dpi()));
  Set("OutputFormat", TAction::ofNoChange);
  Set("OutputLocation", TAction::ToNewFilename);
  Set("OutputFilename", Path(QStringLiteral("named.pdf")));
  ASSERT_TRUE(Run()) << qPrintable(Log());
  EXPECT_TRUE(ReadFile(Path(QStringLiteral("named.pdf"))).startsWith("%PDF-"));
  EXPECT_EQ(ListImages(Path(QStringLiteral("named.pdf"))).size(), 1u);
}

// A page beyond what PDF allows fails with the sizes, and nothing is written.
TEST_F(ImagePdfTest, APageOutsideThePdfLimitsFailsWithTheReason) {
  struct {
    const char* name;
    QSize pixels;
  } cases[] = {{"TooWide", {15000, 8}}, {"TooSmall", {2, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.Log().Clear();
    const QString input = Add(QStringLiteral("odd.ppm"), Encode(Gradient(c.pixels.width(), c.pixels.height()), "PPM"));
    Set("InputFilename", input);
    EXPECT_FALSE(Run());
    const QStringList errors = host.Log().Messages(stError);
    ASSERT_EQ(errors.size(), 2) << qPrintable(Log());
    EXPECT_EQ(errors[0], QStringLiteral("Error saving image file: ") + input);
    EXPECT_TRUE(errors[1].contains(QStringLiteral("outside the PDF limits of 3 to 14400 points")))
        << qPrintable(errors[1]);
    EXPECT_TRUE(QDir(Path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }
}

// A run without images never pays for the PDF library: it comes with the image kit.
TEST(ImagePdfLibrary, IsLoadedWithTheKitNotWithThePackage) {
  auto loadedWith = [](const QString& file) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {file});
    EXPECT_TRUE(ldd.waitForFinished(30000));
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
  };
  const QString package = loadedWith(OrvPackageFolder() + QStringLiteral("/libOrvCommonActions.so"));
  ASSERT_TRUE(package.contains(QLatin1String("libOrvCore"))) << package.toStdString();
  EXPECT_FALSE(package.contains(QLatin1String("libhpdf"))) << package.toStdString();
  EXPECT_TRUE(loadedWith(OrvPackageFolder() + QLatin1Char('/') + QLatin1String(kOrvImageKitFile))
                  .contains(QLatin1String("libhpdf")));
}

// The whole road: a project file, the real runner, the kit loaded on first use.
TEST(ImagePdfRun, AProjectTurnsAnImageIntoAPdf) {
  TOrvTempTree tree;
  tree.Add("in/photo.png", Encode(WithDpi(Gradient(254, 127), 127), "PNG"));
  const QString root = tree.Path();
  tree.Add("p.orvproj",
           "<project><actions><action type=\"action.image.manipulate\">"
           "<property name=\"InputFilename\">" +
               root.toHtmlEscaped().toUtf8() +
               "/in/photo.png</property>"
               "<property name=\"OutputDir\">" +
               root.toHtmlEscaped().toUtf8() +
               "/out</property>"
               "<property name=\"OutputFormat\">ofPDF</property>"
               "</action></actions></project>");
  QProcess p;
  p.start(QStringLiteral(ORVRUN_PATH), {tree.Path("p.orvproj")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << out.toStdString() << p.readAllStandardError().toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Processing image: ") + root + QStringLiteral("/in/photo.png")))
      << out.toStdString();
  const QString pdf = tree.Path("out/photo.pdf");
  const auto images = ListImages(pdf);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(QSize(images[0].width, images[0].height), QSize(254, 127));
  const QSizeF page = PageSize(pdf);
  EXPECT_NEAR(page.width(), 144, 0.01);
  EXPECT_NEAR(page.height(), 72, 0.01);
  EXPECT_EQ(FirstDifference(Render(pdf, 127), Gradient(254, 127)), "");
}

}  // namespace
