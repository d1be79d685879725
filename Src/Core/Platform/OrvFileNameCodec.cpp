/*
 * Converts between the bytes of Linux file names and QString without loss, and asks the system
 * about paths by those bytes. Decoding turns a byte outside valid UTF-8 into one code unit from
 * U+DC80 to U+DCFF; encoding turns such a unit back into its byte. The path query and the
 * functions that create, resolve or open a path encode their argument first, then call POSIX
 * directly.
 */
#include "Core/Platform/OrvFileNameCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Bytes below 0x80 are valid UTF-8 by themselves, so an escape stands only for 0x80 to 0xFF.
bool IsEscape(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

// Length of the valid UTF-8 sequence at p (n bytes left), or 0.
int Utf8SequenceLength(const unsigned char* p, qsizetype n) {
  const unsigned char c = p[0];
  int extra = 0;
  unsigned min = 0;
  if (c < 0x80) return 1;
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
    return 0;
  }
  // A sequence cut off by the end of the input counts as invalid.
  if (extra >= n) return 0;
  // Keeps the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes.
  unsigned code = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((p[k] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (p[k] & 0x3F);
  }
  // Overlong forms and surrogates are refused as well. ED B2 80 would give U+DC80, the very unit
  // that stands for byte 0x80, so its three bytes are escaped one by one instead.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return extra + 1;
}

}  // namespace

QString OrvDecodeFileName(QByteArrayView bytes) {
  if (bytes.isValidUtf8()) return QString::fromUtf8(bytes);
  QString name;
  name.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    const int length = Utf8SequenceLength(p + i, n - i);
    if (length == 0) {
      // A lone byte 0xE9 becomes U+DCE9. Only that byte is consumed, so a valid sequence right
      // after it is still found.
      name += QChar(char16_t(kEscapeBase + p[i]));
      ++i;
    } else {
      name += QString::fromUtf8(reinterpret_cast<const char*>(p + i), length);
      i += length;
    }
  }
  return name;
}

QByteArray OrvEncodeFileName(QStringView name) {
  qsizetype start = 0;
  QByteArray bytes;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t unit = name[i].unicode();
    if (!IsEscape(unit)) continue;
    // An escape that a high surrogate precedes is no escape: the pair is a character.
    if (i > 0 && QChar::isHighSurrogate(name[i - 1].unicode())) continue;
    // Text between escapes is converted in one run: "a", U+DCE9, "b" gives the bytes 61 E9 62.
    bytes += name.mid(start, i - start).toUtf8();
    bytes += char(unit - kEscapeBase);
    start = i + 1;
  }
  // An escape sets start to at least 1, so 0 means that none was found.
  if (start == 0) return name.toUtf8();
  bytes += name.mid(start).toUtf8();
  return bytes;
}

QString OrvDisplayFileName(const QString& name) {
  QString shown = name;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (IsEscape(shown[i].unicode()) && !(i > 0 && shown[i - 1].isHighSurrogate()))
      shown[i] = QChar::ReplacementCharacter;
  return shown;
}

TOrvPathInfo::TOrvPathInfo(const QString& path) {
  if (path.isEmpty()) return;
  const QByteArray native = OrvEncodeFileName(path);
  struct stat st;
  // lstat sees the link itself; the stat below then overwrites st, so type and size describe the
  // link's target.
  if (::lstat(native.constData(), &st) != 0) return;
  m_isSymLink = S_ISLNK(st.st_mode);
  if (m_isSymLink && ::stat(native.constData(), &st) != 0) return;
  m_exists = true;
  m_isDir = S_ISDIR(st.st_mode);
  m_isFile = S_ISREG(st.st_mode);
  m_size = st.st_size;
}

bool OrvMakePath(const QString& folder) {
  QByteArray native = OrvEncodeFileName(folder);
  while (native.size() > 1 && native.endsWith('/')) native.chop(1);
  if (native.isEmpty()) {
    errno = ENOENT;
    return false;
  }
  struct stat st;
  if (::stat(native.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  // Each missing parent in turn, from the top; one made meanwhile by someone else is fine.
  for (qsizetype i = native.indexOf('/', 1);; i = native.indexOf('/', i + 1)) {
    // For "/a/b" this makes "/a", then "/a/b". The search starts at index 1, so the root's slash
    // never yields an empty part.
    const QByteArray part = i < 0 ? native : native.left(i);
    if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) return false;
    if (i < 0) break;
  }
  // EEXIST was accepted above for files too, so only this check proves that a folder is there.
  if (::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

QString OrvCanonicalPath(const QString& path) {
  if (path.isEmpty()) return {};
  // Given a null buffer, realpath allocates the result with malloc, so it must be freed here.
  char* resolved = ::realpath(OrvEncodeFileName(path).constData(), nullptr);
  if (!resolved) return {};
  const QString canonical = OrvDecodeFileName(QByteArrayView(resolved));
  ::free(resolved);
  return canonical;
}

bool OrvOpenFile(QFile& file, const QString& path, QIODevice::OpenMode mode, QString* error) {
  int flags = O_CLOEXEC;
  const bool reads = mode & QIODevice::ReadOnly;
  const bool writes = mode & QIODevice::WriteOnly;
  if (reads && writes)
    flags |= O_RDWR;
  else if (writes)
    flags |= O_WRONLY;
  else
    flags |= O_RDONLY;
  if (writes && !(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
  if (mode & QIODevice::NewOnly) flags |= O_CREAT | O_EXCL;
  if (mode & QIODevice::Append) flags |= O_APPEND;
  // As Qt: writing alone truncates unless appending.
  if ((mode & QIODevice::Truncate) || (writes && !reads && !(mode & (QIODevice::Append | QIODevice::NewOnly))))
    flags |= O_TRUNC;
  const int fd = ::open(OrvEncodeFileName(path).constData(), flags, 0666);
  if (fd < 0) {
    if (error) *error = qt_error_string(errno);
    return false;
  }
  // On success file owns the descriptor; on failure it still belongs to this function, which
  // closes it.
  if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
  if (error) *error = file.errorString();
  ::close(fd);
  return false;
}
