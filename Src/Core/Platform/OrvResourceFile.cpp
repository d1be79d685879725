/*
 * Reads a compiled resource file into a flat list of entries, finds entries by type and name, and
 * turns icon resources into .ico bytes and a manifest into text. Both ways in, from a file or from
 * bytes in memory, fill a result through the same parser, which writes entries or a status and
 * error text straight into it. Parsing is all or nothing: the first malformed header empties the
 * list. Lookups and conversions then work on that list alone and never go back to the file.
 */
#include "Core/Platform/OrvResourceFile.h"

#include <QFile>
#include <QtEndian>

namespace {

// Header fields after the type and name: DataVersion, MemoryFlags,
// LanguageId, Version, Characteristics.
constexpr qint64 kHeaderTail = 16;
constexpr qint64 kIconDirSize = 6;
// A group entry and an .ico entry share their first 8 bytes; the group ends in a 2-byte icon id
// where the .ico has a 4-byte file offset, hence 14 against 16.
constexpr qint64 kGroupEntrySize = 14;
constexpr qint64 kIcoEntrySize = 16;

// These readers check no bounds, so callers must first make sure that the bytes are there. The
// pointer need not be aligned.
quint16 U16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }
qint32 I32(const char* p) { return qFromLittleEndian<qint32>(p); }

// The type of the value decides how many bytes are written. Put16 and Put32 pin it, since a plain
// literal such as 0 would go out as a 4-byte int.
template <class T>
void Put(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}
void Put16(QByteArray& out, quint16 v) { Put(out, v); }
void Put32(QByteArray& out, quint32 v) { Put(out, v); }

// Rounds up to a multiple of 4: 18 becomes 20, and 20 stays 20.
qint64 Align4(qint64 n) { return (n + 3) & ~qint64(3); }

}  // namespace

// "101" and "#101" both give ordinal 101. "70000" is over 16 bits and stays a text, as does "+5",
// because the first character must be a digit. A text keeps its "#".
TOrvResourceId TOrvResourceId::Named(const QString& name) {
  const QString digits = name.startsWith(QLatin1Char('#')) ? name.mid(1) : name;
  bool ok = false;
  const uint value = digits.toUInt(&ok, 10);
  if (ok && value <= 0xFFFF && !digits.isEmpty() && digits.at(0).isDigit()) return Ordinal(quint16(value));
  return {false, 0, name};
}

// An ordinal never equals a text, even one with the same digits; texts compare without case.
bool TOrvResourceId::Matches(const TOrvResourceId& other) const {
  if (isOrdinal != other.isOrdinal) return false;
  return isOrdinal ? ordinal == other.ordinal : text.compare(other.text, Qt::CaseInsensitive) == 0;
}

QString TOrvResourceId::ToString() const { return isOrdinal ? QString::number(ordinal) : text; }

// Walks the bytes once from front to back. It holds only a view of the input and a reference to
// the result, so both must outlive it.
class TOrvResourceParser {
public:
  TOrvResourceParser(QByteArrayView bytes, TOrvResourceFile& out) : m_bytes(bytes), m_out(out) {}

  bool Parse() {
    qint64 at = 0;
    const qint64 size = m_bytes.size();
    while (at < size) {
      // Trailing alignment bytes are allowed; anything else must be a whole header.
      if (size - at < 8) return Fail(QStringLiteral("a resource header at offset %1 is cut short").arg(at));
      const quint32 dataSize = U32(m_bytes.data() + at);
      const quint32 headerSize = U32(m_bytes.data() + at + 4);
      // The least header is 32 bytes: 8 for the two sizes, 4 each for type and name, and 16 for
      // the fixed tail.
      if (headerSize < 8 + 4 + 4 + kHeaderTail || headerSize > quint64(size - at))
        return Fail(QStringLiteral("the resource header at offset %1 has a size of %2 bytes, which does not fit")
                        .arg(at)
                        .arg(headerSize));
      const qint64 headerEnd = at + headerSize;
      qint64 cursor = at + 8;
      TOrvResourceEntry entry;
      if (!ReadId(cursor, headerEnd, entry.type) || !ReadId(cursor, headerEnd, entry.name))
        return Fail(QStringLiteral("the type or name of the resource at offset %1 runs past its header").arg(at));
      // The names are 2-byte units, so the tail may need padding before it. Offsets count from the
      // start of the file, which works for the header too because each one starts on a multiple of
      // 4.
      cursor = Align4(cursor);
      if (cursor + kHeaderTail > headerEnd)
        return Fail(QStringLiteral("the header of the resource at offset %1 is cut short").arg(at));
      // The language follows DataVersion (4 bytes) and MemoryFlags (2 bytes).
      entry.language = U16(m_bytes.data() + cursor + 6);
      const qint64 dataStart = Align4(headerEnd);
      // The order matters: once dataStart is known to be within the file, the difference cannot be
      // negative and the unsigned comparison holds.
      if (dataStart > size || dataSize > quint64(size - dataStart))
        return Fail(QStringLiteral("the data of resource %1 (%2 bytes at offset %3) runs past the end of the file")
                        .arg(entry.name.ToString())
                        .arg(dataSize)
                        .arg(dataStart));
      // This constructor copies the bytes, so entries stay valid after the input buffer is gone.
      entry.data = QByteArray(m_bytes.data() + dataStart, qsizetype(dataSize));
      // The file starts with an empty entry of type and name 0 that marks the 32-bit format.
      if (!(dataSize == 0 && entry.type.isOrdinal && entry.type.ordinal == 0)) m_out.m_entries << entry;
      // May land past the end when the last data is unpadded; the loop then simply ends.
      at = Align4(dataStart + dataSize);
    }
    return true;
  }

  // Drops the entries gathered so far, so a caller never sees part of a damaged file.
  bool Fail(const QString& why) {
    m_out.m_status = TOrvResourceFile::rsMalformed;
    m_out.m_error = QStringLiteral("%1 is not a valid compiled resource file: %2").arg(m_out.m_name, why);
    m_out.m_entries.clear();
    return false;
  }

private:
  // An ordinal (0xFFFF, then the value) or a text ended by a 0, inside the header.
  bool ReadId(qint64& cursor, qint64 end, TOrvResourceId& id) {
    if (cursor + 2 > end) return false;
    if (U16(m_bytes.data() + cursor) == 0xFFFF) {
      if (cursor + 4 > end) return false;
      id = TOrvResourceId::Ordinal(U16(m_bytes.data() + cursor + 2));
      cursor += 4;
      return true;
    }
    QString text;
    for (;;) {
      if (cursor + 2 > end) return false;
      const quint16 c = U16(m_bytes.data() + cursor);
      cursor += 2;
      if (c == 0) break;
      text.append(QChar(c));
    }
    id = {false, 0, text};
    return true;
  }

  QByteArrayView m_bytes;
  TOrvResourceFile& m_out;
};

TOrvResourceFile TOrvResourceFile::ReadFile(const QString& fileName) {
  TOrvResourceFile result;
  result.m_name = fileName;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    result.m_status = rsCannotOpen;
    result.m_error = QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString());
    return result;
  }
  if (file.size() > kMaxFileSize) {
    result.m_status = rsMalformed;
    result.m_error = QStringLiteral("%1 is too large for a compiled resource file").arg(fileName);
    return result;
  }
  // The size reported above need not match what can be read, for instance when the file grows.
  // Asking for one byte over the limit bounds the memory used and still shows an excess.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) {
    result.m_status = rsMalformed;
    result.m_error = QStringLiteral("%1 is too large for a compiled resource file").arg(fileName);
    return result;
  }
  // The return value can be ignored, as Fail has already put the status and message into result.
  TOrvResourceParser(bytes, result).Parse();
  return result;
}

TOrvResourceFile TOrvResourceFile::ReadBytes(QByteArrayView bytes, const QString& name) {
  TOrvResourceFile result;
  result.m_name = name;
  TOrvResourceParser(bytes, result).Parse();
  return result;
}

// The first match in file order wins, whatever its language. The pointer leads into m_entries and
// is good only while that list is unchanged.
const TOrvResourceEntry* TOrvResourceFile::Find(const TOrvResourceId& type, const TOrvResourceId& name) const {
  for (const TOrvResourceEntry& entry : m_entries)
    if (entry.type.Matches(type) && entry.name.Matches(name)) return &entry;
  return nullptr;
}

const TOrvResourceEntry* TOrvResourceFile::Find(quint16 type, const QString& name) const {
  return Find(TOrvResourceId::Ordinal(type), TOrvResourceId::Named(name));
}

// Collects every image before writing anything, so on failure ico is left as it was.
bool TOrvResourceFile::IconGroupToIco(const TOrvResourceEntry& group, QByteArray& ico, QString* error) const {
  const auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("%1: icon group %2 %3").arg(m_name, group.name.ToString(), why);
    return false;
  };
  const QByteArray& d = group.data;
  if (d.size() < kIconDirSize) return fail(QStringLiteral("is cut short"));
  const quint16 type = U16(d.data() + 2);
  const quint16 count = U16(d.data() + 4);
  if (U16(d.data()) != 0 || type != 1) return fail(QStringLiteral("is not an icon directory"));
  if (count == 0) return fail(QStringLiteral("holds no icon"));
  if (kIconDirSize + qint64(count) * kGroupEntrySize > d.size())
    return fail(QStringLiteral("lists %1 icons but is cut short").arg(count));

  QList<const TOrvResourceEntry*> images;
  for (int i = 0; i < count; ++i) {
    const quint16 id = U16(d.data() + kIconDirSize + i * kGroupEntrySize + 12);
    const TOrvResourceEntry* image = Find(TOrvResourceId::Ordinal(kRtIcon), TOrvResourceId::Ordinal(id));
    if (!image) return fail(QStringLiteral("names icon %1, which the file does not hold").arg(id));
    images << image;
  }
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, count);
  // Image data starts after the whole directory: with 2 icons at 6 + 2 * 16 = 38, and if the first
  // image has 100 bytes, the second starts at 138.
  quint32 offset = quint32(kIconDirSize + count * kIcoEntrySize);
  for (int i = 0; i < count; ++i) {
    // Width, height, colours, reserved, planes and bit count as the group gives them;
    // the size is the image's own, whatever the group claims.
    out.append(d.constData() + kIconDirSize + i * kGroupEntrySize, 8);
    Put32(out, quint32(images[i]->data.size()));
    Put32(out, offset);
    offset += quint32(images[i]->data.size());
  }
  // Must follow the same order as the directory loop, or the offsets would point at the wrong
  // images.
  for (const TOrvResourceEntry* image : images) out.append(image->data);
  ico = out;
  return true;
}

// Wraps one image in a directory with a single entry, taking the dimensions from the image itself
// because no group is at hand.
bool TOrvResourceFile::IconToIco(const TOrvResourceEntry& icon, QByteArray& ico, QString* error) const {
  const QByteArray& d = icon.data;
  quint32 width = 0;
  quint32 height = 0;
  quint16 planes = 1;
  quint16 bits = 32;
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  if (d.size() >= 24 && d.startsWith(QByteArrayView(kPng, 8))) {
    // PNG stores numbers big-endian, so U32 does not fit here. Width and height are at bytes 16 to
    // 23, hence the minimum of 24.
    width = quint32(quint8(d[16])) << 24 | quint32(quint8(d[17])) << 16 | quint32(quint8(d[18])) << 8 | quint8(d[19]);
    height = quint32(quint8(d[20])) << 24 | quint32(quint8(d[21])) << 16 | quint32(quint8(d[22])) << 8 | quint8(d[23]);
  } else if (d.size() >= 40 && U32(d.data()) >= 40 && quint64(U32(d.data())) <= quint64(d.size())) {
    const qint32 w = I32(d.data() + 4);
    const qint32 h = I32(d.data() + 8);
    if (w <= 0 || h <= 0) {
      if (error) *error = QStringLiteral("%1: icon %2 has no size").arg(m_name, icon.name.ToString());
      return false;
    }
    width = quint32(w);
    // A stored height of 64 means a 32-pixel icon.
    height = quint32(h) / 2;  // the image and its mask
    planes = U16(d.data() + 12);
    bits = U16(d.data() + 14);
  } else {
    if (error) *error = QStringLiteral("%1: icon %2 is neither a bitmap nor a PNG image").arg(m_name, icon.name.ToString());
    return false;
  }
  QByteArray out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, 1);
  // 256 and more are written as 0, as the format has it.
  out.append(char(width >= 256 ? 0 : width));
  out.append(char(height >= 256 ? 0 : height));
  // The colour count: 4 bits give 16, while 8 bits or more are written as 0.
  out.append(char(bits < 8 ? 1 << bits : 0));
  out.append('\0');
  Put16(out, planes);
  Put16(out, bits);
  Put32(out, quint32(d.size()));
  Put32(out, quint32(kIconDirSize + kIcoEntrySize));
  out.append(d);
  ico = out;
  return true;
}

// A name of digits is looked up as an ordinal. Without a match text is left untouched.
bool TOrvResourceFile::ManifestText(const QString& name, QString& text) const {
  const TOrvResourceEntry* manifest = Find(kRtManifest, name);
  if (!manifest) return false;
  QByteArrayView bytes(manifest->data);
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  text = QString::fromUtf8(bytes);
  return true;
}
