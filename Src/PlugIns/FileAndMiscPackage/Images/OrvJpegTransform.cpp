/*
 * Transforms JPEG data through TurboJPEG and reads or patches the EXIF orientation by walking the
 * bytes itself. The orientation calls work in two stages: TiffOfJpeg or TiffOfBlock locates the
 * TIFF structure, then OrientationOffset locates the value inside it. Reading and writing share
 * both stages, so they reach the same two bytes. No state is kept between calls.
 */
#include "PlugIns/FileAndMiscPackage/Images/OrvJpegTransform.h"

#include <turbojpeg.h>

#include <cstring>
#include <optional>

namespace {

constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kTypeShort = 3;
// The length is given because the header contains zero bytes; as a plain C string it would end
// after "Exif".
const QByteArray kExifHeader("Exif\0\0", 6);

// The bytes 01 12 read as 0x0112 in big-endian order and as 0x1201 otherwise. Neither reader
// checks bounds, so callers make sure the bytes exist first.
quint16 Read16(const uchar* p, bool bigEndian) {
  return bigEndian ? quint16((p[0] << 8) | p[1]) : quint16((p[1] << 8) | p[0]);
}

// Each shifted byte is widened first: as a plain int, a top byte of 0x80 or more would not fit
// when shifted by 24.
quint32 Read32(const uchar* p, bool bigEndian) {
  return bigEndian ? (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]
                   : (quint32(p[3]) << 24) | (quint32(p[2]) << 16) | (quint32(p[1]) << 8) | p[0];
}

// Where the orientation value sits in a TIFF structure of `size` bytes.
std::optional<qsizetype> OrientationOffset(const uchar* tiff, qsizetype size, bool& bigEndian) {
  // The TIFF header takes 8 bytes: the byte order mark, the number 42 and the offset of the first
  // directory.
  if (size < 8) return std::nullopt;
  if (tiff[0] == 'I' && tiff[1] == 'I')
    bigEndian = false;
  else if (tiff[0] == 'M' && tiff[1] == 'M')
    bigEndian = true;
  else
    return std::nullopt;
  if (Read16(tiff + 2, bigEndian) != 42) return std::nullopt;
  // Held in 64 bits so that the sums below cannot wrap. An offset of 0xFFFFFFFF plus 2 stays
  // larger than the data and is refused, where 32 bits would give 1.
  const quint64 ifd = Read32(tiff + 4, bigEndian);
  if (ifd + 2 > quint64(size)) return std::nullopt;
  const quint64 count = Read16(tiff + ifd, bigEndian);
  // The whole directory is checked at once, so the loop needs no further bounds checks. With the
  // directory at 8 and 3 entries, 8 + 2 + 36 = 46 bytes must be present.
  if (ifd + 2 + count * 12 > quint64(size)) return std::nullopt;
  for (quint64 i = 0; i < count; ++i) {
    const uchar* entry = tiff + ifd + 2 + i * 12;
    if (Read16(entry, bigEndian) != kOrientationTag) continue;
    // A single SHORT is stored inside the entry itself. With another type or count the value field
    // could not be read that way, so the tag is treated as absent.
    if (Read16(entry + 2, bigEndian) != kTypeShort || Read32(entry + 4, bigEndian) != 1) return std::nullopt;
    // The value follows the tag (2 bytes), type (2) and count (4). For the first entry of a
    // directory at 8 that is 8 + 2 + 0 + 8 = 18.
    return qsizetype(ifd + 2 + i * 12 + 8);
  }
  return std::nullopt;
}

// The start of the TIFF structure inside an EXIF block, and its size.
std::optional<std::pair<qsizetype, qsizetype>> TiffOfBlock(const QByteArray& block) {
  const qsizetype start = block.startsWith(kExifHeader) ? kExifHeader.size() : 0;
  if (block.size() - start < 8) return std::nullopt;
  return std::pair{start, block.size() - start};
}

// The first APP1 segment holding EXIF data, up to the start of the scan: the
// offset of its TIFF structure and that structure's size.
std::optional<std::pair<qsizetype, qsizetype>> TiffOfJpeg(const QByteArray& jpeg) {
  const auto* data = reinterpret_cast<const uchar*>(jpeg.constData());
  const qsizetype size = jpeg.size();
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  qsizetype pos = 2;
  while (pos + 4 <= size) {
    if (data[pos] != 0xFF) return std::nullopt;
    const uchar marker = data[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // At the start of a scan or the end of the image the search is over; compressed data is not
    // laid out as segments with lengths.
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;
    // These markers stand alone without a length field, so only their own two bytes are skipped.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    // The length is big-endian whatever order the EXIF data uses, and it counts its own two bytes.
    // A segment at 2 with length 16 has 14 bytes of payload from 6, and the next marker is at 20.
    const qsizetype length = Read16(data + pos + 2, true);
    if (length < 2 || pos + 2 + length > size) return std::nullopt;
    const qsizetype payload = pos + 4;
    const qsizetype payloadSize = length - 2;
    // APP1 also carries other data, such as XMP, which fails this comparison and is skipped like
    // other segments. The size check guarantees room for a TIFF header.
    if (marker == 0xE1 && payloadSize >= kExifHeader.size() + 8 &&
        std::memcmp(data + payload, kExifHeader.constData(), std::size_t(kExifHeader.size())) == 0)
      return std::pair{payload + kExifHeader.size(), payloadSize - kExifHeader.size()};
    pos += 2 + length;
  }
  return std::nullopt;
}

// Returns the stored number unchecked, so it can lie outside 1 to 8; callers that use it as an
// index must test it. 0 stands for every way of not finding the tag.
int OrientationAt(const QByteArray& bytes, std::optional<std::pair<qsizetype, qsizetype>> tiff) {
  if (!tiff) return 0;
  const auto* base = reinterpret_cast<const uchar*>(bytes.constData()) + tiff->first;
  bool bigEndian = false;
  const auto at = OrientationOffset(base, tiff->second, bigEndian);
  return at ? Read16(base + *at, bigEndian) : 0;
}

// Overwrites two bytes in the file's own byte order and changes no length, so offsets and segment
// sizes stay valid. data() detaches the array first, which leaves other copies of it unchanged.
bool SetOrientationAt(QByteArray& bytes, std::optional<std::pair<qsizetype, qsizetype>> tiff, int orientation) {
  if (!tiff) return false;
  auto* base = reinterpret_cast<uchar*>(bytes.data()) + tiff->first;
  bool bigEndian = false;
  const auto at = OrientationOffset(base, tiff->second, bigEndian);
  if (!at) return false;
  const auto value = quint16(orientation);
  base[*at] = uchar(bigEndian ? value >> 8 : value & 0xFF);
  base[*at + 1] = uchar(bigEndian ? value & 0xFF : value >> 8);
  return true;
}

int TurboOperation(TOrvJpegTransform transform) {
  switch (transform) {
    case jtHorizFlip: return TJXOP_HFLIP;
    case jtVertFlip: return TJXOP_VFLIP;
    case jtTranspose: return TJXOP_TRANSPOSE;
    case jtTransverse: return TJXOP_TRANSVERSE;
    case jtRotate90: return TJXOP_ROT90;
    case jtRotate180: return TJXOP_ROT180;
    case jtRotate270: return TJXOP_ROT270;
    case jtNone: break;
  }
  return TJXOP_NONE;
}

}  // namespace

// The result is assigned only on success; on failure it keeps its former content and the reason
// goes to error, which may be null.
bool OrvJpegLosslessTransform(const QByteArray& jpeg, TOrvJpegTransform transform, QByteArray& result, QString* error) {
  tjhandle handle = tjInitTransform();
  if (!handle) {
    if (error) *error = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
    return false;
  }
  tjtransform options{};
  options.op = TurboOperation(transform);
  // Trimming can make the picture smaller. With 16-pixel blocks, a width of 1000 holds 62 whole
  // blocks, so a horizontal flip leaves 992 pixels.
  options.options = TJXOPT_TRIM;
  // A null pointer makes the library allocate the output buffer, which is why it is released with
  // tjFree below.
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // Stopping on warnings turns a truncated or corrupt file into an error.
  const int rc =
      tjTransform(handle, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                  static_cast<unsigned long>(jpeg.size()), 1, &out, &outSize, &options, TJFLAG_STOPONWARNING);
  bool ok = rc == 0 && out && outSize > 0;
  if (ok)
    result = QByteArray(reinterpret_cast<const char*>(out), qsizetype(outSize));
  else if (error)
    *error = QString::fromLocal8Bit(tjGetErrorStr2(handle)).trimmed();
  // By now the output has been copied into the result, or the error text has been taken from the
  // handle, so both can be released.
  tjFree(out);
  tjDestroy(handle);
  return ok;
}

// Runs the transform that changes nothing and throws the output away, so it takes about as much
// extra memory as the file is large.
bool OrvJpegIsReadable(const QByteArray& jpeg, QString* error) {
  QByteArray unused;
  return OrvJpegLosslessTransform(jpeg, jtNone, unused, error);
}

int OrvJpegExifOrientation(const QByteArray& jpeg) { return OrientationAt(jpeg, TiffOfJpeg(jpeg)); }

bool OrvSetJpegExifOrientation(QByteArray& jpeg, int orientation) {
  return SetOrientationAt(jpeg, TiffOfJpeg(jpeg), orientation);
}

int OrvExifBlockOrientation(const QByteArray& block) { return OrientationAt(block, TiffOfBlock(block)); }

bool OrvSetExifBlockOrientation(QByteArray& block, int orientation) {
  return SetOrientationAt(block, TiffOfBlock(block), orientation);
}
