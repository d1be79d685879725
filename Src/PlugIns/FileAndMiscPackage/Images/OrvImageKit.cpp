// The image kit: the only code that calls ImageMagick, loaded by the package on
// first use through OrvCreateImageEngine.
#include "PlugIns/FileAndMiscPackage/Images/OrvImageEngine.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvImagePdf.h"
#include "PlugIns/FileAndMiscPackage/Images/OrvJpegTransform.h"

#include <Magick++.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <array>
#include <cmath>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

void InitialiseLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { Magick::InitializeMagick(nullptr); });
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString Reason(const std::exception& e) { return QString::fromLocal8Bit(e.what()).trimmed(); }

// The library's filters standing in for each resize algorithm. Bell is the
// quadratic B-spline, and the bicubic of image editors is Catmull-Rom; the
// two "project" algorithms have no filter of their own (see Resample).
struct TFilterRow {
  TOrvImage::TFilter filter;
  Magick::FilterTypes type;
  const char* name;
};
constexpr std::array<TFilterRow, 14> kFilters = {{
    {TOrvImage::rfNone, Magick::PointFilter, "Point"},
    {TOrvImage::rfTriangle, Magick::TriangleFilter, "Triangle"},
    {TOrvImage::rfHermite, Magick::HermiteFilter, "Hermite"},
    {TOrvImage::rfBell, Magick::QuadraticFilter, "Quadratic"},
    {TOrvImage::rfBSpline, Magick::SplineFilter, "Spline"},
    {TOrvImage::rfLanczos3, Magick::LanczosFilter, "Lanczos"},
    {TOrvImage::rfMitchell, Magick::MitchellFilter, "Mitchell"},
    {TOrvImage::rfNearest, Magick::PointFilter, "Point"},
    {TOrvImage::rfLinear, Magick::TriangleFilter, "Triangle"},
    {TOrvImage::rfFastLinear, Magick::TriangleFilter, "Triangle"},
    {TOrvImage::rfBilinear, Magick::TriangleFilter, "Triangle"},
    {TOrvImage::rfBicubic, Magick::CatromFilter, "Catrom"},
    {TOrvImage::rfProjectBW, Magick::PointFilter, "Point"},
    {TOrvImage::rfProjectWB, Magick::PointFilter, "Point"},
}};

// Only plain raster coders are read or written: the library's other coders
// run outside programs or scripts, and a file's content or name must never
// choose one of those.
bool IsReadableCoder(const QString& magick) {
  static const QSet<QString> coders = {
      QStringLiteral("GIF"),   QStringLiteral("GIF87"), QStringLiteral("JPEG"),   QStringLiteral("PJPEG"),
      QStringLiteral("BMP"),   QStringLiteral("BMP2"),  QStringLiteral("BMP3"),   QStringLiteral("PNG"),
      QStringLiteral("PNG8"),  QStringLiteral("PNG24"), QStringLiteral("PNG32"),  QStringLiteral("PNG48"),
      QStringLiteral("PNG64"), QStringLiteral("TIFF"),  QStringLiteral("TIFF64"), QStringLiteral("WEBP"),
      QStringLiteral("PNM"),   QStringLiteral("PPM"),   QStringLiteral("PGM"),    QStringLiteral("PBM"),
      QStringLiteral("PAM"),   QStringLiteral("TGA"),   QStringLiteral("ICO"),    QStringLiteral("PCX")};
  return coders.contains(magick.toUpper());
}

bool IsJpegCoder(const QString& magick) {
  return magick.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0 ||
         magick.compare(QLatin1String("PJPEG"), Qt::CaseInsensitive) == 0;
}

QString CoderForExtension(const QString& extension) {
  const QString ext = extension.toLower();
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("jpe") ||
      ext == QLatin1String("jfif"))
    return QStringLiteral("JPEG");
  if (ext == QLatin1String("tif") || ext == QLatin1String("tiff")) return QStringLiteral("TIFF");
  static const QSet<QString> same = {QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("png"),
                                     QStringLiteral("pdf"), QStringLiteral("webp"), QStringLiteral("ppm"),
                                     QStringLiteral("pgm"), QStringLiteral("pbm"),  QStringLiteral("pnm"),
                                     QStringLiteral("tga"), QStringLiteral("ico"),  QStringLiteral("pcx")};
  return same.contains(ext) ? ext.toUpper() : QString();
}

QString CoderFor(TOrvImage::TFormat format, const QString& file) {
  switch (format) {
    case TOrvImage::ifGIF: return QStringLiteral("GIF");
    case TOrvImage::ifJPEG: return QStringLiteral("JPEG");
    case TOrvImage::ifBMP: return QStringLiteral("BMP");
    case TOrvImage::ifPNG: return QStringLiteral("PNG");
    case TOrvImage::ifPDF: return QStringLiteral("PDF");
    case TOrvImage::ifTIFF: return QStringLiteral("TIFF");
    case TOrvImage::ifByExtension: break;
  }
  return CoderForExtension(QFileInfo(file).suffix());
}

class TOrvMagickImage : public IOrvImageEngine {
public:
  TOrvMagickImage() { InitialiseLibrary(); }
  bool Load(const QString& file, QString* error) override;
  bool Save(const QString& file, TOrvImage::TFormat format, QString* error) override;
  bool Flip(TOrvImage::TFlip direction, QString* error) override;
  bool Rotate(double anticlockwiseDegrees, bool antiAlias, QString* error) override;
  bool Resample(int width, int height, TOrvImage::TFilter filter, QString* error) override;
  int ExifOrientation() const override;
  void ResetExifOrientation() override;
  int Width() const override;
  int Height() const override;
  QString FilterName(TOrvImage::TFilter filter) const override {
    return QString::fromLatin1(kFilters[std::size_t(filter)].name);
  }

private:
  bool SavePdf(QByteArray& pdf, QString* error) const;

  std::unique_ptr<Magick::Image> m_image;
  // The file as read when it is a JPEG, and whether the pixels were changed since:
  // an unchanged JPEG goes into a PDF as it is.
  QByteArray m_jpeg;
  bool m_changed = false;
};

// The image in a format's file, encoded in memory; the image itself is left as it is.
bool Encode(const Magick::Image& image, const QString& coder, QByteArray& bytes, QString* error) {
  Magick::Blob blob;
  try {
    Magick::Image copy(image);
    copy.magick(coder.toStdString());
    copy.write(&blob);
  } catch (const Magick::Warning&) {
    // Warnings while encoding (a dropped profile, say) leave a sound file.
    if (blob.length() == 0) {
      SetError(error, QStringLiteral("the encoder wrote nothing"));
      return false;
    }
  } catch (const std::exception& e) {
    SetError(error, Reason(e));
    return false;
  }
  bytes = QByteArray(static_cast<const char*>(blob.data()), qsizetype(blob.length()));
  return true;
}

// Pixels per inch on each axis, or 72 (what the library assumes for every
// format) when the file states none.
std::pair<double, double> Resolution(const Magick::Image& image) {
  double x = image.xResolution();
  double y = image.yResolution();
  switch (image.resolutionUnits()) {
    case Magick::PixelsPerInchResolution: break;
    case Magick::PixelsPerCentimeterResolution: x *= 2.54, y *= 2.54; break;
    default: return {72.0, 72.0};  // an aspect ratio at most
  }
  if (!(x > 0) || !(y > 0)) return {72.0, 72.0};
  return {x, y};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) IOrvImageEngine* OrvCreateImageEngine() {
  return new TOrvMagickImage;
}

bool TOrvMagickImage::Load(const QString& file, QString* error) {
  m_image.reset();
  m_jpeg.clear();
  // Read through memory, so the library never parses the name (it would take
  // "fmt:name" or "|command" as instructions).
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    SetError(error, in.errorString());
    return false;
  }
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) {
    SetError(error, in.errorString());
    return false;
  }
  if (bytes.isEmpty()) {
    SetError(error, QStringLiteral("the file is empty"));
    return false;
  }
  try {
    const Magick::Blob blob(bytes.constData(), std::size_t(bytes.size()));
    Magick::Image probe;
    probe.ping(blob);
    const QString coder = QString::fromStdString(probe.magick());
    if (!IsReadableCoder(coder)) {
      SetError(error, QStringLiteral("unsupported image format %1").arg(coder));
      return false;
    }
    auto image = std::make_unique<Magick::Image>();
    image->read(blob);
    m_image = std::move(image);
    m_jpeg = IsJpegCoder(coder) ? bytes : QByteArray();
    m_changed = false;
    return true;
  } catch (const Magick::Warning& w) {
    // A damaged file still decodes to something; that is not the image.
    SetError(error, Reason(w));
  } catch (const std::exception& e) {
    SetError(error, Reason(e));
  }
  return false;
}

// The library's own PDF coder is forbidden by the usual security policy and
// re-encodes; the PDF library embeds the picture without loss instead.
bool TOrvMagickImage::SavePdf(QByteArray& pdf, QString* error) const {
  TOrvPdfPicture picture;
  picture.width = int(m_image->columns());
  picture.height = int(m_image->rows());
  std::tie(picture.xDpi, picture.yDpi) = Resolution(*m_image);
  const Magick::ColorspaceType space = m_image->colorSpace();
  // CMYK and other JPEG variants are decoded and stored losslessly instead.
  const bool plainJpeg =
      !m_jpeg.isEmpty() && !m_changed && m_image->depth() == 8 &&
      (space == Magick::sRGBColorspace || space == Magick::RGBColorspace || space == Magick::GRAYColorspace);
  if (plainJpeg) {
    picture.data = m_jpeg;
    picture.encoding = TOrvPdfPicture::pdfJpeg;
    if (OrvWritePicturePdf(picture, pdf, nullptr)) return true;
  }
  // PNG holds the decoded pixels as they are, alpha included.
  if (!Encode(*m_image, QStringLiteral("PNG"), picture.data, error)) return false;
  picture.encoding = TOrvPdfPicture::pdfPng;
  return OrvWritePicturePdf(picture, pdf, error);
}

bool TOrvMagickImage::Save(const QString& file, TOrvImage::TFormat format, QString* error) {
  if (!m_image) {
    SetError(error, QStringLiteral("no image loaded"));
    return false;
  }
  const QString coder = CoderFor(format, file);
  if (coder.isEmpty()) {
    SetError(error, QStringLiteral("unsupported output format \"%1\"").arg(QFileInfo(file).suffix()));
    return false;
  }
  QByteArray bytes;
  if (coder == QLatin1String("PDF")) {
    if (!SavePdf(bytes, error)) return false;
  } else if (!Encode(*m_image, coder, bytes, error)) {
    return false;
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() || !out.commit()) {
    SetError(error, out.errorString());
    return false;
  }
  return true;
}

bool TOrvMagickImage::Flip(TOrvImage::TFlip direction, QString* error) {
  m_changed = true;
  try {
    if (direction == TOrvImage::fdHorizontal)
      m_image->flop();
    else
      m_image->flip();
    return true;
  } catch (const std::exception& e) {
    SetError(error, Reason(e));
  }
  return false;
}

bool TOrvMagickImage::Rotate(double anticlockwiseDegrees, bool antiAlias, QString* error) {
  m_changed = true;
  try {
    // The library turns clockwise for positive angles. Right angles are exact
    // either way; other angles without anti-aliasing move whole pixels.
    const double clockwise = -anticlockwiseDegrees;
    if (antiAlias || std::fmod(clockwise, 90.0) == 0.0) {
      m_image->rotate(clockwise);
    } else {
      m_image->interpolate(Magick::NearestNeighborInterpolatePixel);
      m_image->virtualPixelMethod(Magick::BackgroundVirtualPixelMethod);
      const double args[] = {clockwise};
      m_image->distort(Magick::ScaleRotateTranslateDistortion, 1, args, true);
      m_image->page(Magick::Geometry(0, 0));
    }
    return true;
  } catch (const std::exception& e) {
    SetError(error, Reason(e));
  }
  return false;
}

bool TOrvMagickImage::Resample(int width, int height, TOrvImage::TFilter filter, QString* error) {
  const double w0 = double(Width());
  const double h0 = double(Height());
  if (width < 0 && height < 0) return true;
  if (width < 0) width = int(std::lround(w0 * height / h0));
  if (height < 0) height = int(std::lround(h0 * width / w0));
  if (width <= 0 || height <= 0) {
    SetError(error, QStringLiteral("cannot resize to %1 x %2 pixels").arg(width).arg(height));
    return false;
  }
  m_changed = true;
  try {
    if (filter == TOrvImage::rfProjectBW || filter == TOrvImage::rfProjectWB) {
      // Thin dark lines on white (or light on black) survive a reduction when
      // each new pixel takes the darkest (lightest) pixel it covers.
      const int fw = int(std::ceil(w0 / width));
      const int fh = int(std::ceil(h0 / height));
      if (fw > 1 || fh > 1)
        m_image->morphology(filter == TOrvImage::rfProjectBW ? Magick::ErodeMorphology : Magick::DilateMorphology,
                            QStringLiteral("Rectangle:%1x%2").arg(fw).arg(fh).toStdString());
    }
    m_image->filterType(kFilters[std::size_t(filter)].type);
    Magick::Geometry size{std::size_t(width), std::size_t(height)};
    size.aspect(true);
    m_image->resize(size);
    return true;
  } catch (const std::exception& e) {
    SetError(error, Reason(e));
  }
  return false;
}

int TOrvMagickImage::ExifOrientation() const {
  if (!m_image) return 0;
  const int orientation = int(m_image->orientation());
  return orientation >= 0 && orientation <= 8 ? orientation : 0;
}

void TOrvMagickImage::ResetExifOrientation() {
  if (!m_image) return;
  m_image->orientation(Magick::TopLeftOrientation);
  // The library writes its EXIF block back as it was read: mend the tag there too.
  try {
    const Magick::Blob exif = m_image->profile("exif");
    if (exif.length() == 0) return;
    QByteArray block(static_cast<const char*>(exif.data()), qsizetype(exif.length()));
    if (OrvExifBlockOrientation(block) > 1 && OrvSetExifBlockOrientation(block, 1))
      m_image->profile("exif", Magick::Blob(block.constData(), std::size_t(block.size())));
  } catch (const std::exception&) {
    // No EXIF block: nothing to mend.
  }
}

int TOrvMagickImage::Width() const { return m_image ? int(m_image->columns()) : 0; }

int TOrvMagickImage::Height() const { return m_image ? int(m_image->rows()) : 0; }
