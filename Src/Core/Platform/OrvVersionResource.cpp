/*
 * Finds the version resource of a PE image and reads its fixed numbers, string tables and
 * translations into a TOrvVersionInfo. ReadFile and ReadImage wrap their input in a TByteSource
 * for ReadPE, which goes from the headers through the section table and the resource directories
 * to the version block and hands it to ParseBlock; ParseVersionBlock enters at that last step.
 * ReadBlockHeader measures each block, and ParseChildren walks the tree and stores what it finds.
 * The first failure sets status and error text and ends the parse, but values stored before it
 * stay.
 */
#include "Core/Platform/OrvVersionResource.h"

#include "Core/Platform/OrvFileNameCodec.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr quint32 kRtVersion = 16;
constexpr quint32 kHighBit = 0x80000000u;
constexpr int kResourceDirectoryIndex = 2;
constexpr qint64 kDosHeaderSize = 0x40;
constexpr qint64 kCoffHeaderSize = 20;
constexpr qint64 kSectionHeaderSize = 40;
// Thirteen fields of four bytes, in the order in which ParseBlock lists them.
constexpr qint64 kFixedInfoSize = 52;
// wLength is 16 bits: no version block is larger.
constexpr qint64 kMaxVersionBlock = 0xFFFF;

// The casts to quint8 stop a byte from 0x80 up from being sign-extended: the bytes BD 04 give
// 0x04BD. Both readers need the caller to have checked the range.
quint16 U16(const char* p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }
quint32 U32(const char* p) { return quint32(U16(p)) | quint32(U16(p + 2)) << 16; }

// Each half holds two 16-bit numbers: 0x00060001 and 0x1DB10000 give "6.1.7601.0".
QString VersionText(quint32 ms, quint32 ls) {
  return QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xFFFF).arg(ls >> 16).arg(ls & 0xFFFF);
}

// Bytes of a file or of memory, read only within their size.
class TByteSource {
public:
  virtual ~TByteSource() = default;
  virtual qint64 Size() const = 0;
  // False when the range is not wholly inside the source.
  virtual bool Read(qint64 offset, qint64 length, char* out) const = 0;
};

class TMemorySource : public TByteSource {
public:
  // Keeps only a view, so the bytes must outlive the source.
  explicit TMemorySource(QByteArrayView bytes) : m_bytes(bytes) {}
  qint64 Size() const override { return m_bytes.size(); }
  bool Read(qint64 offset, qint64 length, char* out) const override {
    // The length is compared with what is left, as a sum of offset and length could overflow. With
    // 100 bytes, offset 96 and length 8, 8 > 4 is refused.
    if (offset < 0 || length < 0 || offset > Size() || length > Size() - offset) return false;
    std::memcpy(out, m_bytes.data() + offset, size_t(length));
    return true;
  }

private:
  QByteArrayView m_bytes;
};

// Reads through the file rather than mapping it, so a file that shrinks while
// it is read gives a short read instead of a fault.
class TFileSource : public TByteSource {
public:
  // The size is taken once, here; the file must stay open for as long as the source is used.
  explicit TFileSource(QFile& file) : m_file(file), m_size(file.size()) {}
  qint64 Size() const override { return m_size; }
  bool Read(qint64 offset, qint64 length, char* out) const override {
    if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset) return false;
    // A short read gives False, although part of out may have been written by then.
    return m_file.seek(offset) && m_file.read(out, length) == length;
  }

private:
  QFile& m_file;
  qint64 m_size;
};

// The raw size, not the size in memory, limits a section: what lies beyond it has no bytes in the
// file.
struct TSection {
  quint32 virtualAddress;
  quint32 rawSize;
  quint32 rawPointer;
};

// One block of the version tree: header, key, value and the children's range.
struct TBlock {
  // All positions count from the start of the version data. ReadBlockHeader leaves valueStart <=
  // valueEnd <= childrenStart <= end.
  qint64 start = 0;
  qint64 end = 0;
  quint16 valueLength = 0;
  quint16 type = 0;
  QString key;
  qint64 valueStart = 0;
  qint64 valueEnd = 0;
  qint64 childrenStart = 0;
};

// The next multiple of four: 38 gives 40, and 40 stays 40.
qint64 Align4(qint64 offset) { return (offset + 3) & ~qint64(3); }

}  // namespace

class TOrvVersionParser {
public:
  // Writes into out directly, so out must outlive the parser. m_sections is not emptied between
  // runs, so each image needs a parser of its own.
  TOrvVersionParser(TOrvVersionInfo& out, const QString& name) : m_out(out), m_name(name) {}

  void ReadPE(const TByteSource& source);
  bool ParseBlock(QByteArrayView block);

private:
  bool Fail(TOrvVersionInfo::TStatus status, const QString& why);
  bool Malformed(const QString& why) {
    return Fail(TOrvVersionInfo::vsMalformed, QStringLiteral("%1 is a malformed PE file: %2").arg(m_name, why));
  }
  bool BadBlock(const QString& why) {
    return Fail(TOrvVersionInfo::vsMalformed,
                QStringLiteral("%1 has a malformed version resource: %2").arg(m_name, why));
  }
  // The file offset of rva .. rva+length, which must lie in one section's raw data.
  bool MapRva(qint64 rva, qint64 length, qint64& offset) const;
  bool ReadRva(const TByteSource& source, qint64 rva, qint64 length, char* out) const;
  bool ReadBlockHeader(QByteArrayView data, qint64 pos, qint64 limit, TBlock& block);
  bool ParseChildren(QByteArrayView data, const TBlock& parent, int depth, int kind);
  QString TextValue(QByteArrayView data, const TBlock& block) const;

  TOrvVersionInfo& m_out;
  QString m_name;
  std::vector<TSection> m_sections;
};

// The False lets a caller report and leave in a single return statement.
bool TOrvVersionParser::Fail(TOrvVersionInfo::TStatus status, const QString& why) {
  m_out.m_status = status;
  m_out.m_error = why;
  return false;
}

bool TOrvVersionParser::MapRva(qint64 rva, qint64 length, qint64& offset) const {
  if (rva < 0 || rva > 0xFFFFFFFFll || length < 0) return false;
  for (const TSection& s : m_sections) {
    if (rva < s.virtualAddress) continue;
    const qint64 into = qint64(rva) - s.virtualAddress;
    // The range must fit in one section; it is not joined across two. With a section at 0x4000,
    // raw size 0x600 and raw pointer 0x1A00, RVA 0x4210 maps to 0x1C10 and may span at most 0x3F0
    // bytes.
    if (into >= s.rawSize || length > qint64(s.rawSize) - into) continue;
    offset = qint64(s.rawPointer) + into;
    return true;
  }
  return false;
}

bool TOrvVersionParser::ReadRva(const TByteSource& source, qint64 rva, qint64 length, char* out) const {
  qint64 offset = 0;
  return MapRva(rva, length, offset) && source.Read(offset, length, out);
}

void TOrvVersionParser::ReadPE(const TByteSource& source) {
  const qint64 size = source.Size();
  std::array<char, kDosHeaderSize> dos{};
  // Two bytes are read before the whole header, so a short file of another kind is reported as no
  // PE file rather than as a truncated one.
  if (size < 2 || !source.Read(0, 2, dos.data()) || dos[0] != 'M' || dos[1] != 'Z') {
    Fail(TOrvVersionInfo::vsNotPE, QStringLiteral("%1 is not a PE file (no DOS header)").arg(m_name));
    return;
  }
  if (!source.Read(0, kDosHeaderSize, dos.data())) {
    Malformed(QStringLiteral("the DOS header is truncated"));
    return;
  }
  // The DOS header keeps the place of the PE signature at 0x3C. Read as unsigned into 64 bits, it
  // cannot become negative.
  const qint64 peOffset = U32(dos.data() + 0x3C);
  std::array<char, 4 + kCoffHeaderSize> pe{};
  if (!source.Read(peOffset, qint64(pe.size()), pe.data())) {
    // The full header does not fit, but four bytes may. If they are there and are no signature,
    // this is another kind of program; otherwise it is a PE file that was cut short.
    if (source.Read(peOffset, 4, pe.data()) && std::memcmp(pe.data(), "PE\0\0", 4) != 0)
      Fail(TOrvVersionInfo::vsNotPE, QStringLiteral("%1 is not a PE file (no PE signature)").arg(m_name));
    else
      Malformed(QStringLiteral("the PE header at offset %1 passes the end of the file").arg(peOffset));
    return;
  }
  if (std::memcmp(pe.data(), "PE\0\0", 4) != 0) {
    Fail(TOrvVersionInfo::vsNotPE, QStringLiteral("%1 is not a PE file (no PE signature)").arg(m_name));
    return;
  }
  const char* coff = pe.data() + 4;
  const quint16 sectionCount = U16(coff + 2);
  const quint16 optionalSize = U16(coff + 16);
  const qint64 optionalStart = peOffset + 4 + kCoffHeaderSize;

  QByteArray optional(optionalSize, '\0');
  if (!source.Read(optionalStart, optionalSize, optional.data())) {
    Malformed(QStringLiteral("the optional header passes the end of the file"));
    return;
  }
  if (optionalSize < 2) {
    Malformed(QStringLiteral("the optional header is missing"));
    return;
  }
  qint64 countAt = 0;
  // The magic tells where the directory count lies: in PE32+ the four stack and heap sizes take
  // eight bytes instead of four, which moves it by 16.
  switch (U16(optional.constData())) {
    case 0x10B: countAt = 92; break;   // PE32
    case 0x20B: countAt = 108; break;  // PE32+
    default:
      Malformed(QStringLiteral("unknown optional header magic 0x%1").arg(U16(optional.constData()), 0, 16));
      return;
  }
  const qint64 directoriesAt = countAt + 4;
  if (optionalSize < directoriesAt) {
    Malformed(QStringLiteral("the optional header is too short for its data directories"));
    return;
  }
  const quint32 directoryCount = U32(optional.constData() + countAt);
  // The index counts from 0, so a count of 2 covers entries 0 and 1 and leaves the resource entry
  // out.
  if (directoryCount <= quint32(kResourceDirectoryIndex)) {
    Fail(TOrvVersionInfo::vsNoVersionResource, QStringLiteral("%1 has no version resource").arg(m_name));
    return;
  }
  // For PE32 this is 96 + 16 = 112, so the header needs 120 bytes. The count above is only a claim
  // of the file, hence the separate test against the header's real size.
  const qint64 resourceEntry = directoriesAt + 8 * kResourceDirectoryIndex;
  if (resourceEntry + 8 > optionalSize) {
    Malformed(QStringLiteral("the data directories pass the end of the optional header"));
    return;
  }
  const quint32 resourceRva = U32(optional.constData() + resourceEntry);
  const quint32 resourceSize = U32(optional.constData() + resourceEntry + 4);
  // An empty directory entry is the normal sign of an image without resources, not an error in it.
  if (resourceRva == 0 || resourceSize == 0) {
    Fail(TOrvVersionInfo::vsNoVersionResource, QStringLiteral("%1 has no version resource").arg(m_name));
    return;
  }

  // The table follows the optional header by its declared size, whatever the magic says.
  const qint64 sectionsStart = optionalStart + optionalSize;
  // The count has 16 bits, so this allocates at most 65535 * 40 = 2621400 bytes before the read is
  // checked.
  QByteArray table(qint64(sectionCount) * kSectionHeaderSize, '\0');
  if (!source.Read(sectionsStart, table.size(), table.data())) {
    Malformed(QStringLiteral("the section table passes the end of the file"));
    return;
  }
  for (int i = 0; i < sectionCount; ++i) {
    const char* s = table.constData() + i * kSectionHeaderSize;
    m_sections.push_back({U32(s + 12), U32(s + 16), U32(s + 20)});
  }

  // The resource tree: type, then name, then language; the first name and
  // the first language of RT_VERSION are the ones the system uses too.
  quint32 directory = 0;
  // directory is an offset from the start of the resource data. Each round moves it to the chosen
  // entry's target, so after the third it points at the data entry. The fixed number of rounds
  // also ends a tree that refers back to itself.
  for (int level = 0; level < 3; ++level) {
    std::array<char, 16> header{};
    if (!ReadRva(source, qint64(resourceRva) + directory, 16, header.data())) {
      Malformed(QStringLiteral("resource directory at offset %1 lies outside the resource section").arg(directory));
      return;
    }
    // Named and numbered entries are counted apart but stored in one list, the named ones first.
    const qint64 entries = qint64(U16(header.data() + 12)) + U16(header.data() + 14);
    QByteArray list(entries * 8, '\0');
    if (!ReadRva(source, qint64(resourceRva) + directory + 16, list.size(), list.data())) {
      Malformed(QStringLiteral("resource directory entries at offset %1 pass the resource section").arg(directory));
      return;
    }
    qint64 chosen = -1;
    for (qint64 i = 0; i < entries && chosen < 0; ++i) {
      const quint32 id = U32(list.constData() + i * 8);
      // A type with a text name has the high bit set in its id, so it cannot equal 16. Below the
      // type level the first entry is taken; an empty directory leaves chosen at -1.
      if (level > 0 || id == kRtVersion) chosen = i;
    }
    if (chosen < 0) {
      Fail(TOrvVersionInfo::vsNoVersionResource, QStringLiteral("%1 has no version resource").arg(m_name));
      return;
    }
    const quint32 target = U32(list.constData() + chosen * 8 + 4);
    const bool subdirectory = (target & kHighBit) != 0;
    // The high bit marks a subdirectory. Levels 0 and 1 must have it and level 2 must not, or a
    // data entry would be read as a directory or the reverse.
    if (subdirectory != (level < 2)) {
      Malformed(QStringLiteral("the version resource's directory is not three levels deep"));
      return;
    }
    directory = target & ~kHighBit;
  }

  std::array<char, 16> leaf{};
  if (!ReadRva(source, qint64(resourceRva) + directory, 16, leaf.data())) {
    Malformed(QStringLiteral("the version resource's data entry lies outside the resource section"));
    return;
  }
  // Unlike the directory offsets this is an RVA of the image, so resourceRva is not added, and the
  // data may lie in another section.
  const quint32 dataRva = U32(leaf.data());
  const quint32 dataSize = U32(leaf.data() + 4);
  qint64 dataOffset = 0;
  // MapRva checks only against the section table, which may itself promise more bytes than the
  // file has.
  if (!MapRva(dataRva, dataSize, dataOffset) || dataOffset + qint64(dataSize) > size) {
    Malformed(QStringLiteral("the version resource (%1 bytes at RVA 0x%2) passes the end of its section or the file")
                  .arg(dataSize)
                  .arg(dataRva, 0, 16));
    return;
  }
  QByteArray block(std::min<qint64>(dataSize, kMaxVersionBlock), '\0');
  if (!source.Read(dataOffset, block.size(), block.data())) {
    Malformed(QStringLiteral("the version resource could not be read"));
    return;
  }
  // The result can be dropped: status and error text are already in m_out.
  ParseBlock(block);
}

// A block starts with three 16-bit numbers, its length, value length and type, followed by a
// null-terminated UTF-16 key. limit is the end of the parent, which no child may pass.
bool TOrvVersionParser::ReadBlockHeader(QByteArrayView data, qint64 pos, qint64 limit, TBlock& block) {
  if (limit - pos < 6) return BadBlock(QStringLiteral("block header at offset %1 passes its parent").arg(pos));
  const char* p = data.data();
  const quint16 length = U16(p + pos);
  // The minimum of 6 also makes sure that the loop in ParseChildren moves forward with each block.
  if (length < 6) return BadBlock(QStringLiteral("block at offset %1 has a length of %2").arg(pos).arg(length));
  if (length > limit - pos)
    return BadBlock(QStringLiteral("block of %1 bytes at offset %2 passes the end of its parent").arg(length).arg(pos));
  block.start = pos;
  block.end = pos + length;
  block.valueLength = U16(p + pos + 2);
  block.type = U16(p + pos + 4);
  block.key.clear();
  qint64 at = pos + 6;
  for (;; at += 2) {
    if (block.end - at < 2)
      return BadBlock(QStringLiteral("the key of the block at offset %1 is not terminated").arg(pos));
    const quint16 c = U16(p + at);
    if (c == 0) break;
    block.key.append(QChar(c));
  }
  // "VS_VERSION_INFO" with its null takes 32 bytes, so the key of a root block ends at 6 + 32 = 38
  // and the value starts at 40. A block without a value may end before that padding, hence the
  // min.
  block.valueStart = std::min(Align4(at + 2), block.end);
  // Type 1 is text, whose length counts UTF-16 units: "1.0" with its null has a length of 4 and
  // takes 8 bytes.
  const qint64 valueBytes = block.type == 1 ? 2 * qint64(block.valueLength) : qint64(block.valueLength);
  if (valueBytes > block.end - block.valueStart) {
    // Some tools count text values in bytes, not characters: the text ends at its null anyway.
    if (block.type != 1)
      return BadBlock(QStringLiteral("the value of \"%1\" passes the end of its block").arg(block.key));
    block.valueEnd = block.end;
  } else {
    block.valueEnd = block.valueStart + valueBytes;
  }
  // With a value length of 0 this equals valueStart: the children follow the key directly.
  block.childrenStart = std::min(Align4(block.valueEnd), block.end);
  return true;
}

QString TOrvVersionParser::TextValue(QByteArrayView data, const TBlock& block) const {
  QString text;
  // Ends at the first null or at the end of the value, so a text without a null is read too and an
  // odd last byte is left out.
  for (qint64 at = block.valueStart; block.valueEnd - at >= 2; at += 2) {
    const quint16 c = U16(data.data() + at);
    if (c == 0) break;
    text.append(QChar(c));
  }
  return text;
}

namespace {
// What a key means depends on the parent's kind: "Translation" counts only below VarFileInfo and
// is an ordinary string in a string table. Blocks of kind bkOther are still walked and checked.
enum TBlockKind : int { bkRoot, bkStringFileInfo, bkStringTable, bkVarFileInfo, bkOther };
}

// Recurses into each child after storing what it holds. ParseBlock starts at depth 1, and the
// limit keeps crafted nesting from using up the stack.
bool TOrvVersionParser::ParseChildren(QByteArrayView data, const TBlock& parent, int depth, int kind) {
  if (depth > TOrvVersionInfo::kMaxBlockDepth)
    return BadBlock(QStringLiteral("blocks are nested deeper than %1 levels").arg(TOrvVersionInfo::kMaxBlockDepth));
  for (qint64 pos = parent.childrenStart; pos < parent.end;) {
    // What remains after the last child is padding.
    if (parent.end - pos < 6 || U16(data.data() + pos) == 0) break;
    TBlock child;
    if (!ReadBlockHeader(data, pos, parent.end, child)) return false;
    int childKind = bkOther;
    if (kind == bkRoot && child.key == QLatin1String("StringFileInfo")) {
      childKind = bkStringFileInfo;
    } else if (kind == bkRoot && child.key == QLatin1String("VarFileInfo")) {
      childKind = bkVarFileInfo;
    } else if (kind == bkStringFileInfo) {
      // The key is eight hex digits: "040904B0" means language 0x0409 and code page 0x04B0, which
      // is 1200.
      bool ok = child.key.size() == 8;
      const uint language = ok ? child.key.left(4).toUInt(&ok, 16) : 0;
      const uint codePage = ok ? child.key.mid(4).toUInt(&ok, 16) : 0;
      if (!ok)
        return BadBlock(QStringLiteral("string table \"%1\" does not name a language and code page").arg(child.key));
      // Appended before the recursion, because the strings found there go into the last table.
      m_out.m_tables.append({quint16(language), quint16(codePage), {}});
      childKind = bkStringTable;
    } else if (kind == bkStringTable) {
      m_out.m_tables.last().strings.append({child.key, TextValue(data, child)});
    } else if (kind == bkVarFileInfo && child.key == QLatin1String("Translation")) {
      // Each translation takes four bytes: 09 04 B0 04 gives 0x0409 and 1200. A rest of fewer than
      // four is ignored.
      for (qint64 at = child.valueStart; child.valueEnd - at >= 4; at += 4)
        m_out.m_translations.append({U16(data.data() + at), U16(data.data() + at + 2)});
    }
    if (!ParseChildren(data, child, depth + 1, childKind)) return false;
    // The last child may lack its padding, so pos can pass parent.end; the loop condition then
    // ends the walk.
    pos = Align4(child.end);
  }
  return true;
}

bool TOrvVersionParser::ParseBlock(QByteArrayView data) {
  TBlock root;
  // Bytes after the root's own length are not looked at.
  if (!ReadBlockHeader(data, 0, data.size(), root)) return false;
  if (root.key != QLatin1String("VS_VERSION_INFO"))
    return BadBlock(QStringLiteral("the root block is \"%1\", not \"VS_VERSION_INFO\"").arg(root.key));
  // A value length of 0 is accepted: the strings are then the only source of the version texts.
  if (root.valueLength != 0) {
    // Both tests are needed: for a root of type 1 the length counts characters, and its value may
    // have been cut at the end of the block.
    if (root.valueLength < kFixedInfoSize || root.valueEnd - root.valueStart < kFixedInfoSize)
      return BadBlock(QStringLiteral("VS_FIXEDFILEINFO is %1 bytes, not %2").arg(root.valueLength).arg(kFixedInfoSize));
    const char* f = data.data() + root.valueStart;
    TOrvFixedFileInfo& fixed = m_out.m_fixed;
    // The order is the layout of the structure in the file; moving an entry would put values into
    // the wrong fields.
    quint32* fields[] = {&fixed.signature,        &fixed.structVersion,    &fixed.fileVersionMS, &fixed.fileVersionLS,
                         &fixed.productVersionMS, &fixed.productVersionLS, &fixed.fileFlagsMask, &fixed.fileFlags,
                         &fixed.fileOS,           &fixed.fileType,         &fixed.fileSubtype,   &fixed.fileDateMS,
                         &fixed.fileDateLS};
    for (quint32* field : fields) {
      *field = U32(f);
      f += 4;
    }
    // The fields are filled by now, but m_hasFixed is set only after this test, so the version
    // texts do not use numbers with a wrong signature.
    if (fixed.signature != TOrvFixedFileInfo::kSignature)
      return BadBlock(QStringLiteral("VS_FIXEDFILEINFO signature is 0x%1, not 0xFEEF04BD")
                          .arg(fixed.signature, 8, 16, QLatin1Char('0')));
    m_out.m_hasFixed = true;
  }
  if (!ParseChildren(data, root, 1, bkRoot)) return false;
  // Set last, so vsOk means that the whole tree was walked without an error.
  m_out.m_status = TOrvVersionInfo::vsOk;
  m_out.m_error.clear();
  return true;
}

QString TOrvFixedFileInfo::FileVersionText() const { return VersionText(fileVersionMS, fileVersionLS); }
QString TOrvFixedFileInfo::ProductVersionText() const { return VersionText(productVersionMS, productVersionLS); }

// Rebuilds the key form of the file: 0x0409 and 1200 give "040904B0".
QString TOrvVersionStringTable::Key() const {
  return QStringLiteral("%1%2").arg(language, 4, 16, QLatin1Char('0')).arg(codePage, 4, 16, QLatin1Char('0')).toUpper();
}

// The first match wins when a name occurs twice; an absent name gives a null string.
QString TOrvVersionStringTable::Value(const QString& key) const {
  for (const auto& [name, value] : strings)
    if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
  return {};
}

TOrvVersionInfo TOrvVersionInfo::ReadFile(const QString& fileName) {
  TOrvVersionInfo info;
  QFile file;
  QString reason;
  if (!OrvOpenFile(file, fileName, QIODevice::ReadOnly, &reason)) {
    info.m_status = vsCannotOpen;
    info.m_error = QStringLiteral("Cannot open %1: %2").arg(OrvDisplayFileName(fileName), reason);
    return info;
  }
  // The source lives until this statement ends, and the texts are built as new strings, so the
  // result does not need the open file.
  TOrvVersionParser(info, fileName).ReadPE(TFileSource(file));
  return info;
}

TOrvVersionInfo TOrvVersionInfo::ReadImage(QByteArrayView image, const QString& name) {
  TOrvVersionInfo info;
  TOrvVersionParser(info, name).ReadPE(TMemorySource(image));
  return info;
}

TOrvVersionInfo TOrvVersionInfo::ParseVersionBlock(QByteArrayView block, const QString& name) {
  TOrvVersionInfo info;
  TOrvVersionParser(info, name).ParseBlock(block);
  return info;
}

// Tries the translations in file order, then 0x0409 with 1200 and with 1252, then the first table.
// If only 0x0407/1200 is declared but the sole table is 0x0409/1252, the second step finds it. The
// pointer leads into m_tables and is valid only as long as this object is unchanged.
const TOrvVersionStringTable* TOrvVersionInfo::PreferredTable() const {
  auto find = [this](quint16 language, quint16 codePage) -> const TOrvVersionStringTable* {
    for (const TOrvVersionStringTable& t : m_tables)
      if (t.language == language && t.codePage == codePage) return &t;
    return nullptr;
  };
  for (const TOrvVersionTranslation& t : m_translations)
    if (const TOrvVersionStringTable* table = find(t.language, t.codePage)) return table;
  for (quint16 codePage : {quint16(1200), quint16(1252)})
    if (const TOrvVersionStringTable* table = find(0x0409, codePage)) return table;
  return m_tables.isEmpty() ? nullptr : &m_tables.first();
}

// Looks in the preferred table only; a key that is missing there is not sought in the others.
QString TOrvVersionInfo::StringValue(const QString& key) const {
  const TOrvVersionStringTable* table = PreferredTable();
  return table ? table->Value(key) : QString();
}

// The fixed numbers come first, so a "FileVersion" string that differs from them does not show
// here.
QString TOrvVersionInfo::FileVersionText() const {
  return m_hasFixed ? m_fixed.FileVersionText() : StringValue(QStringLiteral("FileVersion"));
}

QString TOrvVersionInfo::ProductVersionText() const {
  return m_hasFixed ? m_fixed.ProductVersionText() : StringValue(QStringLiteral("ProductVersion"));
}

TVersionRec TOrvVersionInfo::Record() const {
  TVersionRec r;
  r.hasVersionInfo = HasVersionResource();
  // Without a version resource the remaining members keep their defaults.
  if (!r.hasVersionInfo) return r;
  r.fileVersion = FileVersionText();
  r.productVersion = ProductVersionText();
  r.companyName = StringValue(QStringLiteral("CompanyName"));
  r.productName = StringValue(QStringLiteral("ProductName"));
  r.fileDescription = StringValue(QStringLiteral("FileDescription"));
  r.legalCopyright = StringValue(QStringLiteral("LegalCopyright"));
  r.legalTrademarks = StringValue(QStringLiteral("LegalTrademarks"));
  r.internalName = StringValue(QStringLiteral("InternalName"));
  r.originalFilename = StringValue(QStringLiteral("OriginalFilename"));
  r.comments = StringValue(QStringLiteral("Comments"));
  // m_hasFixed implies that the signature was checked, so this is kSignature as eight upper-case
  // hex digits.
  if (m_hasFixed) r.signature = QStringLiteral("%1").arg(m_fixed.signature, 8, 16, QLatin1Char('0')).toUpper();
  return r;
}
