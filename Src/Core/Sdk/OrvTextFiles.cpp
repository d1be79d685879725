#include "Core/Sdk/OrvTextFiles.h"

#include "Core/Platform/OrvFileWalker.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Sdk/OrvFileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Offset of the first byte that is not part of valid UTF-8, or -1.
qsizetype InvalidUtf8Offset(QByteArrayView data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const qsizetype n = data.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra = 0;
    unsigned min = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      min = 0x10000;
    } else {
      return i;
    }
    if (i + extra >= n) return i;
    unsigned code = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      code = (code << 6) | (p[i + k] & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += extra + 1;
  }
  return -1;
}

// Offset (from the start of data) of the first unit that is not valid UTF-16, or -1.
qsizetype InvalidUtf16Offset(QByteArrayView data, bool bigEndian) {
  const qsizetype units = data.size() / 2;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  auto unit = [&](qsizetype k) -> unsigned {
    return bigEndian ? (p[2 * k] << 8) | p[2 * k + 1] : (p[2 * k + 1] << 8) | p[2 * k];
  };
  for (qsizetype k = 0; k < units; ++k) {
    const unsigned u = unit(k);
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (k + 1 >= units || unit(k + 1) < 0xDC00 || unit(k + 1) > 0xDFFF) return 2 * k;
      ++k;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return 2 * k;
    }
  }
  return data.size() % 2 ? data.size() - 1 : -1;
}

[[noreturn]] void ThrowUndecodable(const QString& name, TOrvTextEncoding encoding, qsizetype offset) {
  throw EOrvTextFileError(QStringLiteral("The file %1 is not valid %2 text at byte offset %3")
                              .arg(Quoted(name), QString::fromLatin1(OrvTextEncodingName(encoding)))
                              .arg(offset));
}

// Holds a shared advisory lock while a file is read, so a writer holding an
// exclusive one (another orvrun) is reported instead of read half-written.
class TShareLock {
public:
  TShareLock(int fd, int shareMode) : m_fd(shareMode == fmShareDenyNone ? -1 : fd) {
    if (m_fd >= 0 && ::flock(m_fd, LOCK_SH | LOCK_NB) != 0) {
      m_error = errno;
      m_fd = -1;
    }
  }
  ~TShareLock() {
    if (m_fd >= 0) ::flock(m_fd, LOCK_UN);
  }
  bool Busy() const { return m_error == EWOULDBLOCK; }

private:
  int m_fd;
  int m_error = 0;
};

thread_local const std::atomic<bool>* t_readStop = nullptr;

bool ReadStopped() { return t_readStop && t_readStop->load(std::memory_order_relaxed); }

[[noreturn]] void ThrowReadError(const QString& path, const QString& why) {
  throw EOrvTextFileError(QStringLiteral("Unable to read file %1: %2").arg(Quoted(path), why));
}

[[noreturn]] void ThrowTooLarge(const QString& path) {
  ThrowReadError(path, QStringLiteral("larger than 2 GiB, the most a text file read whole may hold"));
}

// A regular file opened for reading. Opened non-blocking, so that a FIFO
// nobody writes to is refused instead of waited on; regular files ignore it.
struct TOpenFile {
  int fd = -1;
  struct stat st {};
  TOpenFile(const QString& path) {
    fd = ::open(OrvEncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
      throw EOrvTextFileError(
          QStringLiteral("Unable to open file %1: %2").arg(Quoted(path), QString::fromLocal8Bit(std::strerror(errno))));
    if (::fstat(fd, &st) != 0) ThrowReadError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode)) throw EOrvTextFileError(OrvNotRegularFileText(path, st.st_mode));
  }
  ~TOpenFile() {
    if (fd >= 0) ::close(fd);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
};

QByteArray ReadAll(const QString& path, int shareMode) {
  if (ReadStopped()) throw EOrvReadStopped(QStringLiteral("Reading file %1 was stopped").arg(Quoted(path)));
  const TOpenFile file(path);
  const TShareLock lock(file.fd, shareMode);
  if (lock.Busy())
    throw EOrvTextFileError(
        QStringLiteral("Unable to open file %1: it is locked by another process").arg(Quoted(path)));
  if (file.st.st_size > kOrvMaxTextFileSize) ThrowTooLarge(path);
  // One buffer of the file's size, in huge pages where the kernel has them:
  // faulting in a large file page by page costs as much as reading it. A
  // byte more tells a file that grew since; it is still cut at the limit.
  QByteArray bytes(qsizetype(file.st.st_size) + 1, Qt::Uninitialized);
  OrvAdviseHugePages(bytes.data(), bytes.size());
  // Read in slices, so that a stop ends a large read soon.
  constexpr qsizetype kSlice = qsizetype(64) * 1024 * 1024;
  qsizetype got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > kOrvMaxTextFileSize) ThrowTooLarge(path);
      bytes.resize(qMin<qint64>(kOrvMaxTextFileSize + 1, qMax<qint64>(got * 2, 4096)));
    }
    if (ReadStopped()) throw EOrvReadStopped(QStringLiteral("Reading file %1 was stopped").arg(Quoted(path)));
    const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(qMin(kSlice, bytes.size() - got)));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowReadError(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (n == 0) break;
    got += n;
  }
  if (got > kOrvMaxTextFileSize) ThrowTooLarge(path);
  bytes.resize(got);
  return bytes;
}

// True when every byte decodes alone to one character that encodes back to
// it. Multi-byte code pages fail on their lead bytes, and so do code pages
// with undefined bytes, whose decoding could fail.
bool IsByteTransparent(const QByteArray& encoding) {
  static std::mutex mutex;
  static QHash<QByteArray, bool> known;
  const std::lock_guard lock(mutex);
  const auto found = known.constFind(encoding);
  if (found != known.constEnd()) return *found;
  bool transparent = QStringDecoder(encoding.constData()).isValid() && QStringEncoder(encoding.constData()).isValid();
  for (int b = 0; transparent && b < 256; ++b) {
    const char byte = char(b);
    QStringDecoder decoder(encoding.constData(), QStringDecoder::Flag::Stateless);
    const QString character = decoder.decode(QByteArrayView(&byte, 1));
    QStringEncoder encoder(encoding.constData(), QStringEncoder::Flag::Stateless);
    transparent = !decoder.hasError() && character.size() == 1 && encoder.encode(character) == QByteArray(1, byte) &&
                  !encoder.hasError();
  }
  known.insert(encoding, transparent);
  return transparent;
}

}  // namespace

TOrvReadStopScope::TOrvReadStopScope(const std::atomic<bool>* flag) : m_previous(t_readStop) { t_readStop = flag; }

TOrvReadStopScope::~TOrvReadStopScope() { t_readStop = m_previous; }

const std::atomic<bool>* TOrvReadStopScope::Current() { return t_readStop; }

void OrvAdviseHugePages(char* data, qsizetype size) {
  constexpr quintptr kHuge = 2 * 1024 * 1024;
  const quintptr begin = (quintptr(data) + kHuge - 1) & ~(kHuge - 1);
  const quintptr end = (quintptr(data) + quintptr(size)) & ~(kHuge - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

qsizetype OrvUtf16Length(QByteArrayView utf8) {
  // One unit per byte, less the continuation bytes (10xxxxxx), plus one for
  // each four-byte lead (11110xxx); eight bytes at a time.
  constexpr quint64 kHigh = 0x8080808080808080ULL;
  constexpr quint64 kOnes = 0x0101010101010101ULL;
  const auto countHigh = [](quint64 mask) { return qsizetype(((mask >> 7) * kOnes) >> 56); };
  const char* p = utf8.data();
  const qsizetype n = utf8.size();
  qsizetype units = n;
  qsizetype i = 0;
  for (; i + 8 <= n; i += 8) {
    quint64 w;
    std::memcpy(&w, p + i, 8);
    if (!(w & kHigh)) continue;
    units -= countHigh(w & ~(w << 1) & kHigh);
    units += countHigh(w & (w << 1) & (w << 2) & (w << 3) & kHigh);
  }
  for (; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    units += -((b & 0xC0) == 0x80) + (b >= 0xF0);
  }
  return units;
}

QStringList OrvSplitTextLines(const QString& text) {
  QStringList lines;
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] != u'\r' && p[i] != u'\n') continue;
    lines << QString(p + start, i - start);
    if (p[i] == u'\r' && i + 1 < n && p[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines << QString(p + start, n - start);
  return lines;
}

QString TFileReader::Decode(QByteArrayView bytes, const QString& name, TOrvTextEncoding& encoding, bool& hadBom,
                            std::optional<TOrvTextEncoding> fallback) {
  const TOrvBomResult bom = OrvDetectBom(bytes);
  hadBom = bom.hasBom;
  const QByteArrayView body = bytes.sliced(bom.length);
  if (bom.hasBom) {
    encoding = bom.encoding;
  } else if (fallback) {
    encoding = *fallback;
  } else {
    // The platform's decoder is the fast test of valid UTF-8.
    QStringDecoder probe(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = probe.decode(body);
    if (!probe.hasError()) {
      encoding = TOrvTextEncoding::Utf8;
      return text;
    }
    encoding = TOrvTextEncoding::Ansi;
  }
  switch (encoding) {
    case TOrvTextEncoding::Utf8: {
      QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      QString text = decoder.decode(body);
      if (decoder.hasError())
        ThrowUndecodable(name, encoding, bom.length + qMax<qsizetype>(0, InvalidUtf8Offset(body)));
      return text;
    }
    case TOrvTextEncoding::Utf16LE:
    case TOrvTextEncoding::Utf16BE: {
      const qsizetype bad = InvalidUtf16Offset(body, encoding == TOrvTextEncoding::Utf16BE);
      if (bad >= 0) ThrowUndecodable(name, encoding, bom.length + bad);
      QStringDecoder decoder(encoding == TOrvTextEncoding::Utf16BE ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                             QStringDecoder::Flag::Stateless);
      return decoder.decode(body);
    }
    case TOrvTextEncoding::Ansi: break;
  }
  QStringDecoder decoder(OrvTextEncodingName(TOrvTextEncoding::Ansi).constData(), QStringDecoder::Flag::Stateless);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Latin1);
  QString text = decoder.decode(body);
  if (decoder.hasError()) {
    // Single-byte code pages decode byte by byte: find the first one refused.
    for (qsizetype i = 0; i < body.size(); ++i) {
      QStringDecoder probe(OrvTextEncodingName(TOrvTextEncoding::Ansi).constData(), QStringDecoder::Flag::Stateless);
      (void)probe.decode(body.sliced(i, 1));
      if (probe.hasError()) ThrowUndecodable(name, encoding, i);
    }
  }
  return text;
}

QString TFileReader::LoadFromFile(const QString& path, TOrvTextEncoding& encoding, bool& hadBom, int shareMode,
                                  std::optional<TOrvTextEncoding> fallback) {
  return Decode(ReadAll(path, shareMode), path, encoding, hadBom, fallback);
}

TOrvRawTextFile TFileReader::LoadRaw(const QString& path, int shareMode) {
  TOrvRawTextFile file;
  file.bytes = ReadAll(path, shareMode);
  const TOrvBomResult bom = OrvDetectBom(file.bytes);
  file.hadBom = bom.hasBom;
  file.bomLength = bom.length;
  const QByteArrayView body = file.Body();
  // Valid UTF-8 is checked once, for the choice and the check alike.
  const bool validUtf8 = (!bom.hasBom || bom.encoding == TOrvTextEncoding::Utf8) && body.isValidUtf8();
  file.encoding = bom.hasBom ? bom.encoding : validUtf8 ? TOrvTextEncoding::Utf8 : TOrvTextEncoding::Ansi;
  switch (file.encoding) {
    case TOrvTextEncoding::Utf8:
      if (!validUtf8) ThrowUndecodable(path, file.encoding, bom.length + qMax<qsizetype>(0, InvalidUtf8Offset(body)));
      // The decoder drops a mark at the start of what it decodes: a second
      // mark would not be written back.
      file.byteTransparent = !body.startsWith(OrvByteOrderMark(TOrvTextEncoding::Utf8));
      if (file.byteTransparent) file.utf16Length = OrvUtf16Length(body);
      break;
    case TOrvTextEncoding::Ansi:
      file.byteTransparent = IsByteTransparent(OrvTextEncodingName(TOrvTextEncoding::Ansi));
      if (file.byteTransparent) file.utf16Length = body.size();
      break;
    case TOrvTextEncoding::Utf16LE:
    case TOrvTextEncoding::Utf16BE: break;
  }
  return file;
}

QString TFileReader::Decode(const TOrvRawTextFile& file, const QString& name) {
  if (!file.byteTransparent) {
    TOrvTextEncoding encoding = file.encoding;
    bool hadBom = false;
    // The encoding LoadRaw chose stands in for a mark: no second test of UTF-8.
    return Decode(file.bytes, name, encoding, hadBom, file.encoding);
  }
  QStringDecoder decoder(OrvTextEncodingName(file.encoding).constData(), QStringDecoder::Flag::Stateless);
  return decoder.decode(file.Body());
}

QString TFileReader::LoadFromFile(const QString& path, int shareMode) {
  TOrvTextEncoding encoding;
  bool hadBom = false;
  return LoadFromFile(path, encoding, hadBom, shareMode);
}

QString TFileReader::LoadFromFile(const QString& path, int shareMode, TOrvTextEncoding& encoding) {
  bool hadBom = false;
  return LoadFromFile(path, encoding, hadBom, shareMode);
}

TOrvBomResult TFileReader::DetectFileEncoding(const QString& path) {
  const TOpenFile file(path);
  QByteArray head(4, '\0');
  qsizetype got = 0;
  while (got < head.size()) {
    const ssize_t n = ::read(file.fd, head.data() + got, size_t(head.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowReadError(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (n == 0) break;
    got += n;
  }
  return OrvDetectBom(head);
}

QByteArray TFileReader::LoadBytes(const QString& path, int shareMode) { return ReadAll(path, shareMode); }

namespace {

// Bytes go straight to the file's descriptor, so that a full disc or a size limit is reported by
// its own name; Qt's buffered write says only "Unknown error".
void WriteOrThrow(QFileDevice& out, const QString& path, const char* data, qsizetype size) {
  QString why;
  if (!TOrvSystemError::WriteAll(out.handle(), data, size, &why))
    throw EOrvTextFileError(QStringLiteral("Unable to write file %1: %2").arg(Quoted(path), why));
}

void CommitOrThrow(QSaveFile& out, const QString& path) {
  if (!out.commit())
    throw EOrvTextFileError(QStringLiteral("Unable to write file %1: %2").arg(Quoted(path), out.errorString()));
}

}  // namespace

void TFileWriter::SaveBytes(const QString& path, QByteArrayView bytes) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw EOrvTextFileError(QStringLiteral("Unable to create file %1: %2").arg(Quoted(path), out.errorString()));
  WriteOrThrow(out, path, bytes.data(), bytes.size());
  CommitOrThrow(out, path);
}

void TFileWriter::SaveToFile(const QString& path, const QString& text, TOrvFileWriteMode mode, bool writeBom,
                             TOrvTextEncoding encoding) {
  if (mode == fwmCreate) {
    // Encoded a slice at a time: a second copy of a large text in bytes is
    // not needed. The encoder keeps a surrogate pair cut between slices.
    constexpr qsizetype kSlice = 1 << 20;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      throw EOrvTextFileError(QStringLiteral("Unable to create file %1: %2").arg(Quoted(path), out.errorString()));
    QStringEncoder encoder(OrvTextEncodingName(encoding).constData());
    if (!encoder.isValid()) encoder = QStringEncoder(QStringConverter::Utf8);
    QByteArray bytes = writeBom ? OrvByteOrderMark(encoding) : QByteArray();
    for (qsizetype at = 0; at < text.size(); at += kSlice) {
      bytes += encoder.encode(QStringView(text).mid(at, kSlice));
      WriteOrThrow(out, path, bytes.constData(), bytes.size());
      bytes.clear();
    }
    WriteOrThrow(out, path, bytes.constData(), bytes.size());
    CommitOrThrow(out, path);
    return;
  }
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    throw EOrvTextFileError(QStringLiteral("Unable to open file %1: %2").arg(Quoted(path), out.errorString()));
  const QByteArray bytes = OrvEncodeText(text, encoding, writeBom && out.size() == 0);
  WriteOrThrow(out, path, bytes.constData(), bytes.size());
}

void TPelmarkStringList::LoadFromFile(const QString& path, int shareMode) {
  bool hadBom = false;
  const QString text = TFileReader::LoadFromFile(path, m_encoding, hadBom, shareMode);
  m_writeBom = hadBom;
  SetText(text);
}

QString TPelmarkStringList::Text() const {
  QString text;
  qsizetype size = 0;
  for (const QString& line : *this) size += line.size() + 2;
  text.reserve(size);
  for (const QString& line : *this) {
    text += line;
    text += QLatin1String("\r\n");
  }
  return text;
}

void TPelmarkStringList::SetText(const QString& text) { QStringList::operator=(OrvSplitTextLines(text)); }

void TPelmarkStringList::SaveToFile(const QString& path) const {
  TFileWriter::SaveToFile(path, Text(), fwmCreate, m_writeBom, m_encoding);
}
