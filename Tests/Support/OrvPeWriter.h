/*
 * Builds a PE file in memory from the inside out. The little-endian writers fill byte arrays,
 * Block nests these into a version resource tree, ResourceSection puts the directories in front of
 * that data, and Image adds the headers and file padding. A test either fills TVersionFields and
 * lets VersionBlock encode it, or passes ready-made version bytes in TImage. The functions share
 * no state, but the offsets and sizes they write depend on each other's layout.
 */
#pragma once

// Minimal PE images for tests of the version reader: a DOS header, a PE
// header (PE32 or PE32+), one .rsrc section and a version resource built from
// a table of fields. Nothing here comes from a real product's files.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace OrvPe {

inline void PutU16(QByteArray& b, quint16 v) {
  b.append(char(v & 0xFF));
  b.append(char(v >> 8));
}
inline void PutU32(QByteArray& b, quint32 v) {
  PutU16(b, quint16(v & 0xFFFF));
  PutU16(b, quint16(v >> 16));
}
// Overwrites bytes that already exist and doesn't grow the array, so `at + 1` must lie inside it.
inline void SetU16(QByteArray& b, qsizetype at, quint16 v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
inline void SetU32(QByteArray& b, qsizetype at, quint32 v) {
  SetU16(b, at, quint16(v & 0xFFFF));
  SetU16(b, at + 2, quint16(v >> 16));
}
// Alignment counts from the start of `b`. It holds in the finished file because each nested block
// and the resource data itself begin at a multiple of 4.
inline void Pad4(QByteArray& b) {
  while (b.size() % 4) b.append('\0');
}
inline QByteArray Utf16z(const QString& text) {
  QByteArray b;
  for (QChar c : text) PutU16(b, c.unicode());
  PutU16(b, 0);
  return b;
}

// One version block: header, key, value, then the children, each on a 4-byte boundary.
inline QByteArray Block(const QString& key, quint16 type, const QByteArray& value, quint16 valueLength,
                        const QList<QByteArray>& children = {}) {
  QByteArray b(6, '\0');
  b += Utf16z(key);
  Pad4(b);
  b += value;
  for (const QByteArray& child : children) {
    Pad4(b);
    b += child;
  }
  // The length is known only now, so it is patched into the zeroed header. It leaves out padding
  // after the block, which the parent adds before the next child. It is 16 bits wide, so a block
  // must stay under 65536 bytes.
  SetU16(b, 0, quint16(b.size()));
  SetU16(b, 2, valueLength);
  SetU16(b, 4, type);
  return b;
}

// A text value's length is counted in UTF-16 units with the terminator, not in bytes: "B" gives 2.
// Key "A" with value "B" makes a 16-byte block: 6 header, 4 key, 2 padding, 4 value.
inline QByteArray StringBlock(const QString& key, const QString& value) {
  const QByteArray text = Utf16z(value);
  return Block(key, 1, text, quint16(text.size() / 2));
}

struct TStringTable {
  quint16 language = 0x0409;
  quint16 codePage = 1200;
  QList<std::pair<QString, QString>> strings;
};

// The fields of a version resource as a test lists them.
struct TVersionFields {
  bool fixed = true;
  quint16 fileVersion[4] = {1, 2, 3, 4};
  quint16 productVersion[4] = {5, 6, 7, 8};
  quint32 signature = 0xFEEF04BD;
  quint32 fileFlags = 0;
  quint32 fileOS = 0x40004;  // VOS_NT_WINDOWS32
  quint32 fileType = 1;      // VFT_APP
  // One table without strings by default. Tables and translations are written independently, so a
  // test can make them disagree.
  QList<TStringTable> tables = {{}};
  QList<std::pair<quint16, quint16>> translations = {{0x0409, 1200}};
};

inline QByteArray VersionBlock(const TVersionFields& f) {
  QByteArray fixed;
  if (f.fixed) {
    PutU32(fixed, f.signature);
    PutU32(fixed, 0x00010000);
    // The high word comes first within each pair: 1, 2, 3, 4 becomes 0x00010002 and 0x00030004.
    PutU32(fixed, quint32(f.fileVersion[0]) << 16 | f.fileVersion[1]);
    PutU32(fixed, quint32(f.fileVersion[2]) << 16 | f.fileVersion[3]);
    PutU32(fixed, quint32(f.productVersion[0]) << 16 | f.productVersion[1]);
    PutU32(fixed, quint32(f.productVersion[2]) << 16 | f.productVersion[3]);
    PutU32(fixed, 0x3F);
    PutU32(fixed, f.fileFlags);
    PutU32(fixed, f.fileOS);
    PutU32(fixed, f.fileType);
    PutU32(fixed, 0);
    PutU32(fixed, 0);
    PutU32(fixed, 0);
  }
  QList<QByteArray> tables;
  for (const TStringTable& t : f.tables) {
    QList<QByteArray> strings;
    for (const auto& [key, value] : t.strings) strings << StringBlock(key, value);
    // Language and code page as four hex digits each: 0x0409 and 1200 give "040904b0", upper-cased
    // below to "040904B0".
    const QString name =
        QStringLiteral("%1%2").arg(t.language, 4, 16, QLatin1Char('0')).arg(t.codePage, 4, 16, QLatin1Char('0'));
    tables << Block(name.toUpper(), 1, {}, 0, strings);
  }
  QByteArray translation;
  for (const auto& [language, codePage] : f.translations) {
    PutU16(translation, language);
    PutU16(translation, codePage);
  }
  QList<QByteArray> children;
  if (!tables.isEmpty()) children << Block(QStringLiteral("StringFileInfo"), 1, {}, 0, tables);
  children << Block(QStringLiteral("VarFileInfo"), 1, {}, 0,
                    {Block(QStringLiteral("Translation"), 0, translation, quint16(translation.size()))});
  return Block(QStringLiteral("VS_VERSION_INFO"), 0, fixed, quint16(fixed.size()), children);
}

struct TImage {
  bool pe32Plus = false;
  // Null: the resource section holds a manifest and no RT_VERSION.
  std::optional<QByteArray> version;
  // False: the data directory names no resources at all.
  bool resources = true;
};

constexpr quint32 kSectionRva = 0x1000;
constexpr quint32 kFileAlign = 0x200;

// The resource section: type, name and language directories, one data entry, the data.
inline QByteArray ResourceSection(quint32 type, const QByteArray& data) {
  // Each directory with its single entry takes 24 bytes, so the three start at 0, 0x18 and 0x30.
  // The data entry follows at 0x48 and the data at 0x58. The high bit of a target marks another
  // directory; without it the target is a data entry.
  QByteArray s;
  auto directory = [&s](quint32 id, quint32 target) {
    PutU32(s, 0);
    PutU32(s, 0);
    PutU16(s, 4);
    PutU16(s, 0);
    PutU16(s, 0);  // named entries
    PutU16(s, 1);  // id entries
    PutU32(s, id);
    PutU32(s, target);
  };
  directory(type, 0x80000000u | 0x18);
  directory(1, 0x80000000u | 0x30);
  directory(0x0409, 0x48);
  // Unlike the directory targets, which count from the section start, this is an RVA, hence the
  // added section base.
  PutU32(s, kSectionRva + 0x58);
  PutU32(s, quint32(data.size()));
  PutU32(s, 0);
  PutU32(s, 0);
  s += data;
  return s;
}

inline QByteArray Image(const TImage& image) {
  const QByteArray rsrc =
      image.version ? ResourceSection(16, *image.version) : ResourceSection(24, QByteArray("<assembly/>"));
  const quint16 optionalSize = image.pe32Plus ? 240 : 224;
  QByteArray b(0x40, '\0');
  b[0] = 'M';
  b[1] = 'Z';
  SetU32(b, 0x3C, 0x40);
  // The explicit length keeps the two NUL bytes, which would otherwise end the string.
  b += QByteArray("PE\0\0", 4);
  PutU16(b, image.pe32Plus ? 0x8664 : 0x14C);
  PutU16(b, 1);  // sections
  PutU32(b, 0);
  PutU32(b, 0);
  PutU32(b, 0);
  PutU16(b, optionalSize);
  PutU16(b, 0x2102);  // executable DLL
  const qsizetype optionalStart = b.size();
  b += QByteArray(optionalSize, '\0');
  SetU16(b, optionalStart, image.pe32Plus ? 0x20B : 0x10B);
  const qsizetype countAt = optionalStart + (image.pe32Plus ? 108 : 92);
  SetU32(b, countAt, 16);
  if (image.resources) {
    // Directory entries are 8 bytes each and follow the 4-byte count, so 16 bytes in is the third
    // one, the resources. When skipped it stays zero, though the section is still written.
    SetU32(b, countAt + 4 + 16, kSectionRva);
    SetU32(b, countAt + 4 + 20, quint32(rsrc.size()));
  }
  // Rounds up to whole file blocks: 99 bytes of resources take 512.
  const quint32 rawSize = quint32((rsrc.size() + kFileAlign - 1) / kFileAlign * kFileAlign);
  QByteArray section(40, '\0');
  section.replace(0, 5, ".rsrc");
  SetU32(section, 8, quint32(rsrc.size()));
  SetU32(section, 12, kSectionRva);
  SetU32(section, 16, rawSize);
  SetU32(section, 20, kFileAlign);
  SetU32(section, 36, 0x40000040);  // initialised data, readable
  b += section;
  // The section's raw data starts at this offset, so the headers must fit in 512 bytes. They end
  // at 352 for PE32 and 368 for PE32+; a longer header would be cut off here.
  b.resize(kFileAlign, '\0');
  b += rsrc;
  b.resize(kFileAlign + rawSize, '\0');
  return b;
}

inline QByteArray Image(const TVersionFields& fields, bool pe32Plus = false) {
  return Image(TImage{pe32Plus, VersionBlock(fields), true});
}

}  // namespace OrvPe
