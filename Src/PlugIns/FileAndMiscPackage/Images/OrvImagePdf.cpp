// The PDF side of the image kit, on libharu: linked only into the kit, so a
// command-line run loads it with ImageMagick, on first use.
#include "PlugIns/FileAndMiscPackage/Images/OrvImagePdf.h"

#include <hpdf.h>

#include <array>
#include <memory>
#include <type_traits>

namespace {

struct TReasonRow {
  HPDF_STATUS code;
  const char* text;
};
// The library reports numbers only; these are the ones an image can cause.
constexpr std::array<TReasonRow, 10> kReasons = {{
    {HPDF_FAILD_TO_ALLOC_MEM, "not enough memory"},
    {HPDF_INVALID_PNG_IMAGE, "the PNG data is not valid"},
    {HPDF_LIBPNG_ERROR, "the PNG data could not be read"},
    {HPDF_INVALID_JPEG_DATA, "the JPEG data is not valid"},
    {HPDF_UNSUPPORTED_JPEG_FORMAT, "the JPEG variant is not supported"},
    {HPDF_INVALID_IMAGE, "the image is not valid"},
    {HPDF_INVALID_COLOR_SPACE, "the colour space is not supported"},
    {HPDF_PAGE_INVALID_SIZE, "the page size is out of range"},
    {HPDF_STREAM_EOF, "the image data ends early"},
    {HPDF_FILE_IO_ERROR, "the image data could not be read"},
}};

QString Reason(HPDF_Doc doc, const char* step) {
  const HPDF_STATUS code = doc ? HPDF_GetError(doc) : HPDF_FAILD_TO_ALLOC_MEM;
  QString text = QStringLiteral("PDF library error 0x%1").arg(qulonglong(code), 4, 16, QLatin1Char('0'));
  for (const TReasonRow& row : kReasons)
    if (row.code == code) text = QString::fromLatin1(row.text) + QStringLiteral(" (") + text + QLatin1Char(')');
  return QStringLiteral("%1: %2").arg(QLatin1String(step), text);
}

struct TDocFree {
  void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

bool OrvWritePicturePdf(const TOrvPdfPicture& picture, QByteArray& pdf, QString* error) {
  if (picture.width <= 0 || picture.height <= 0 || !(picture.xDpi > 0) || !(picture.yDpi > 0)) {
    SetError(error, QStringLiteral("no image size or resolution for the PDF page"));
    return false;
  }
  const double width = picture.width * 72.0 / picture.xDpi;
  const double height = picture.height * 72.0 / picture.yDpi;
  // The library holds pages to the format's limits; say which side breaks them.
  if (width < HPDF_MIN_PAGE_SIZE || height < HPDF_MIN_PAGE_SIZE || width > HPDF_MAX_PAGE_SIZE ||
      height > HPDF_MAX_PAGE_SIZE) {
    SetError(error, QStringLiteral("a page of %1 x %2 points is outside the PDF limits of %3 to %4 points a side")
                        .arg(width, 0, 'f', 1)
                        .arg(height, 0, 'f', 1)
                        .arg(HPDF_MIN_PAGE_SIZE)
                        .arg(HPDF_MAX_PAGE_SIZE));
    return false;
  }

  // Without an error handler every call returns its status and the document keeps the code.
  const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, TDocFree> doc(HPDF_New(nullptr, nullptr));
  if (!doc) {
    SetError(error, Reason(nullptr, "creating the document"));
    return false;
  }
  HPDF_Doc d = doc.get();
  if (HPDF_SetCompressionMode(d, HPDF_COMP_ALL) != HPDF_OK) {
    SetError(error, Reason(d, "setting the compression"));
    return false;
  }
  const auto* bytes = reinterpret_cast<const HPDF_BYTE*>(picture.data.constData());
  const auto size = HPDF_UINT(picture.data.size());
  HPDF_Image image = picture.encoding == TOrvPdfPicture::pdfJpeg ? HPDF_LoadJpegImageFromMem(d, bytes, size)
                                                                 : HPDF_LoadPngImageFromMem(d, bytes, size);
  if (!image) {
    SetError(error, Reason(d, "embedding the image"));
    return false;
  }
  if (HPDF_Image_GetWidth(image) != HPDF_UINT(picture.width) ||
      HPDF_Image_GetHeight(image) != HPDF_UINT(picture.height)) {
    SetError(error, QStringLiteral("the embedded image is not %1 x %2 pixels").arg(picture.width).arg(picture.height));
    return false;
  }
  // The library leaves a PNG's alpha channel uncompressed; it is as large as the
  // picture's grey version, so it gets the same lossless compression.
  if (auto* mask = static_cast<HPDF_Dict>(HPDF_Dict_GetItem(image, "SMask", HPDF_OCLASS_DICT)))
    mask->filter |= HPDF_STREAM_FILTER_FLATE_DECODE;

  HPDF_Page page = HPDF_AddPage(d);
  if (!page || HPDF_Page_SetWidth(page, HPDF_REAL(width)) != HPDF_OK ||
      HPDF_Page_SetHeight(page, HPDF_REAL(height)) != HPDF_OK ||
      HPDF_Page_DrawImage(page, image, 0, 0, HPDF_REAL(width), HPDF_REAL(height)) != HPDF_OK) {
    SetError(error, Reason(d, "laying out the page"));
    return false;
  }
  if (HPDF_SaveToStream(d) != HPDF_OK) {
    SetError(error, Reason(d, "writing the document"));
    return false;
  }
  QByteArray out(qsizetype(HPDF_GetStreamSize(d)), Qt::Uninitialized);
  HPDF_UINT32 length = HPDF_UINT32(out.size());
  const HPDF_STATUS read = HPDF_ReadFromStream(d, reinterpret_cast<HPDF_BYTE*>(out.data()), &length);
  // The whole stream in one read ends at its end, which the library reports as such.
  if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || length != HPDF_UINT32(out.size())) {
    SetError(error, Reason(d, "reading the document back"));
    return false;
  }
  pdf = std::move(out);
  return true;
}
