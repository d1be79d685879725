/*
 * Keeps an INI file as a list of parsed lines grouped by section, so that an edit touches only the
 * lines concerned and comments, blank lines and order survive. The in-memory calls (Value,
 * SetValue, RemoveKey, ReplaceSection) work on the loaded lines through two case-folded indexes,
 * section name to position and key name to line. The Read and Exists calls reload the file first,
 * while the Write, Delete and Erase calls go through Update(), which locks, loads, edits and
 * saves. Edits not yet saved are therefore lost at the next reload. The lock is a separate ".lock"
 * file, because saving replaces the INI file itself.
 */
#include "Core/Sdk/OrvIniFile.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <limits>

namespace {

// How long Update() waits for another holder of the lock file before it gives up with an error.
constexpr int kLockTimeoutMs = 10000;

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Lines that answer to a key lookup. Other is included, so a bare word without "=" is found as a
// key, listed and removed like one.
bool IsKeyLine(const TPelmarkIniFile::TLine& line) {
  return line.kind == TPelmarkIniFile::TLineKind::Entry || line.kind == TPelmarkIniFile::TLineKind::Other;
}

// The first of duplicate names is the one found (QHash::emplace would keep the last).
void KeepFirst(QHash<QString, qsizetype>& index, QString name, qsizetype at) {
  // The insert must depend on the name being absent, since QHash::insert would replace the
  // position already stored.
  if (!index.contains(name)) index.insert(std::move(name), at);
}

// Builds the raw text and the parsed fields together, so that Text() and Value() agree before the
// file is read again.
TPelmarkIniFile::TLine EntryLine(const QString& key, const QString& value) {
  return {TPelmarkIniFile::TLineKind::Entry, key + QLatin1Char('=') + value, key, value};
}

}  // namespace

// Answers the reason a name would not read back as itself, or nothing when it is fine. SetValue()
// and ReplaceSection() write names as given, so the check is the caller's to make.
std::optional<QString> OrvIniNameProblem(const QString& section, const QString& key, const QString& keyNoun) {
  const auto hasLineBreak = [](const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
  };
  if (hasLineBreak(section) || section.contains(QLatin1Char(']')))
    return QStringLiteral("The section name %1 cannot be written to an INI file").arg(Quoted(section));
  const QString trimmed = key.trimmed();
  // Mirrors ParseLine(): key "a=b" with value 1 would be written "a=b=1" and read back as key "a"
  // with value "b=1". The first character is tested after trimming because ParseLine() trims
  // before it looks for "[" or ";".
  if (hasLineBreak(key) || key.contains(QLatin1Char('=')) || trimmed.startsWith(QLatin1Char('[')) ||
      trimmed.startsWith(QLatin1Char(';')))
    return QStringLiteral("The %1 %2 cannot be written to an INI file").arg(keyNoun, Quoted(key));
  return std::nullopt;
}

// A break inside a value would end the line early, and the remainder would be parsed as a line of
// its own.
std::optional<QString> OrvIniValueProblem(const QString& value, const QString& owner) {
  if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
    return QStringLiteral("The value of %1 holds a line break, which an INI value cannot keep").arg(owner);
  return std::nullopt;
}

TOrvFileLock::~TOrvFileLock() { Unlock(); }

// Polls for an exclusive lock until the timeout. Busy means someone else still holds it; Failed
// leaves the errno in m_error. A lock this object already holds is given up first.
TOrvFileLock::TResult TOrvFileLock::Lock(const QString& lockFileName, int timeoutMs) {
  Unlock();
  const QByteArray name = OrvEncodeFileName(lockFileName);
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    // Opened anew in each round: the previous holder unlinks the file on release, so the name may
    // by now stand for a different file.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      m_error = errno;
      return TResult::Failed;
    }
    // Non-blocking, because a waiting flock() could not keep to the timeout.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // The holder before us may have removed the file while we waited: only
      // the file that is still at the name counts.
      struct stat held {
      }, current{};
      // Device and inode together identify a file. If they differ, or the name is gone, this lock
      // is on an unlinked file, and another process could lock a new one under the same name at
      // the same time.
      if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &current) == 0 && held.st_ino == current.st_ino &&
          held.st_dev == current.st_dev) {
        m_fd = fd;
        m_name = name;
        return TResult::Locked;
      }
      ::close(fd);
      continue;
    }
    const int error = errno;
    ::close(fd);
    // EWOULDBLOCK is the one error that means the lock is held elsewhere; waiting would not cure
    // the others.
    if (error != EWOULDBLOCK) {
      m_error = error;
      return TResult::Failed;
    }
    // Checked after an attempt, so a timeout of 0 still tries once.
    if (timer.elapsed() >= timeoutMs) return TResult::Busy;
    QThread::msleep(10);
  }
}

void TOrvFileLock::Unlock() {
  // Makes a repeated call harmless, which the destructor and Lock() rely on.
  if (m_fd < 0) return;
  // Removed while still held, so no one can lock a name that is going away.
  ::unlink(m_name.constData());
  ::flock(m_fd, LOCK_UN);
  ::close(m_fd);
  m_fd = -1;
}

TPelmarkIniFile::TPelmarkIniFile(QString fileName, std::optional<TOrvTextEncoding> fallback)
    : m_fileName(std::move(fileName)), m_fallback(fallback), m_encoding(fallback.value_or(TOrvTextEncoding::Utf8)) {}

// Classifies one line and keeps its raw text, so that an untouched line is written back with its
// own spacing.
TPelmarkIniFile::TLine TPelmarkIniFile::ParseLine(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {TLineKind::Blank, text, {}, {}};
  if (trimmed.front() == QLatin1Char(';')) return {TLineKind::Comment, text, {}, {}};
  if (trimmed.front() == QLatin1Char('[')) {
    // The last "]" closes the name, so "[a]b]" is section "a]b", and text after the bracket, as in
    // "[x] note", is ignored. Without a closing bracket the line counts as a key, not as a
    // section.
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
    if (close > 0) return {TLineKind::Section, text, trimmed.mid(1, close - 1).trimmed(), {}};
    return {TLineKind::Other, text, trimmed, {}};
  }
  const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
  // A line without "=" reads as a key with an empty value.
  if (eq < 0) return {TLineKind::Other, text, trimmed, {}};
  // Split at the first "=": " a = b = c " gives name "a" and value "b = c".
  return {TLineKind::Entry, text, trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed()};
}

// The form in which names are stored in and looked up from both indexes. A name that bypassed it
// on either side would not be found.
QString TPelmarkIniFile::FoldName(QStringView name) {
  // Most names are ASCII: lowered without the Unicode tables.
  bool ascii = true;
  for (const QChar c : name) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QString out = name.toString();
    for (QChar& c : out)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return out;
  }
  // Simple case folding code point by code point, as QString::compare folds.
  QString out;
  out.reserve(name.size());
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = name[i].unicode();
    // A surrogate pair is folded as one code point; a lone surrogate goes through as a single
    // unit.
    if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    }
    c = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(c)) {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    } else {
      out += QChar(c);
    }
  }
  return out;
}

// Replaces the whole document. Lines before the first header go to m_head, which no section lookup
// reaches. A repeated section is kept as its own block so that it is written back, but lookups
// find only the first.
void TPelmarkIniFile::SetText(const QString& text) {
  m_head.clear();
  m_sections.clear();
  m_sectionIndex.clear();
  Changed();
  const QStringList lines = OrvSplitTextLines(text);
  for (const QString& raw : lines) {
    TLine line = ParseLine(raw);
    if (line.kind == TLineKind::Section) {
      m_sections.push_back({std::move(line), {}, {}, false});
      // The name is taken from the stored header because line has been moved from.
      KeepFirst(m_sectionIndex, FoldName(m_sections.back().header.name), qsizetype(m_sections.size()) - 1);
    } else {
      (m_sections.empty() ? m_head : m_sections.back().lines).append(std::move(line));
    }
  }
  m_endsWithBreak = text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
  const qsizetype lf = text.indexOf(QLatin1Char('\n'));
  // The first line feed decides for the whole file: "a\r\nb\n" is written back with CR LF
  // throughout. Text without a line feed leaves the earlier choice in place.
  m_lineBreak = lf > 0 && text.at(lf - 1) == QLatin1Char('\r') ? QStringLiteral("\r\n")
                : lf >= 0                                      ? QStringLiteral("\n")
                                                               : m_lineBreak;
}

QString TPelmarkIniFile::Text() const {
  QString text;
  for (const TLine& line : Lines()) {
    text += line.text;
    text += m_lineBreak;
  }
  return text;
}

// Flattens head and sections into one list and caches it until m_flatValid is cleared. The
// reference shows the new contents after the next rebuild, so it should not be held across edits.
const QList<TPelmarkIniFile::TLine>& TPelmarkIniFile::Lines() const {
  if (m_flatValid) return m_flat;
  m_flat = m_head;
  for (const TSection& s : m_sections) {
    m_flat.append(s.header);
    m_flat.append(s.lines);
  }
  m_flatValid = true;
  return m_flat;
}

// A missing file is no error: it loads as an empty document. Everything is reset first, so nothing
// of an earlier load remains if the reader throws.
void TPelmarkIniFile::Load() {
  SetText(QString());
  m_hasBom = false;
  m_encoding = m_fallback.value_or(TOrvTextEncoding::Utf8);
  if (!QFileInfo::exists(m_fileName)) return;
  SetText(TFileReader::LoadFromFile(m_fileName, m_encoding, m_hasBom, fmShareDenyNone, m_fallback));
}

// Writes to a temporary file that is renamed into place on commit, so readers see the old contents
// or the new. It takes no lock; Update() does that around it.
void TPelmarkIniFile::Save() {
  const bool existed = QFileInfo::exists(m_fileName);
  QSaveFile out(m_fileName);
  const bool opened = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  // Set before any content is written. An existing file is not given these permissions.
  if (opened && !existed && m_newFilePermissions) out.setPermissions(m_newFilePermissions);
  const QByteArray bytes = OrvEncodeText(Text(), m_encoding, m_hasBom);
  // Written to the descriptor, so that a full disc is reported by name ("No space left on device");
  // a failed write never reaches commit(), which would rename the short file into place.
  QString why;
  if (!opened) why = out.errorString();
  else if (!TOrvSystemError::WriteAll(out.handle(), bytes.constData(), bytes.size(), &why)) out.cancelWriting();
  else if (!out.commit()) why = out.errorString();
  if (!why.isEmpty())
    throw EOrvTextFileError(QStringLiteral("Unable to write file %1: %2").arg(Quoted(m_fileName), why));
  if (!existed && m_newFilePermissions) QFile::setPermissions(m_fileName, m_newFilePermissions);
}

// Loading under the lock is what keeps changes other programs saved meanwhile. fn should use only
// the in-memory calls: a Read call would reload and drop its edits, and a Write call would wait
// for the lock held here until it times out. If fn throws, nothing is saved.
void TPelmarkIniFile::Update(const std::function<void(TPelmarkIniFile&)>& fn) {
  TOrvFileLock lock;
  const QString lockName = m_fileName + QStringLiteral(".lock");
  switch (lock.Lock(lockName, kLockTimeoutMs)) {
    case TOrvFileLock::TResult::Locked: break;
    case TOrvFileLock::TResult::Busy:
      throw EOrvTextFileError(QStringLiteral("The file %1 is locked by another program").arg(Quoted(m_fileName)));
    case TOrvFileLock::TResult::Failed:
      throw EOrvTextFileError(QStringLiteral("The lock file %1 could not be created (%2)")
                                  .arg(Quoted(lockName), TOrvSystemError::Text(lock.Error())));
  }
  Load();
  fn(*this);
  Save();
}

// The index holds positions, not pointers, so it survives growth of m_sections. The pointer
// returned does not: it is void once a section is added or removed.
const TPelmarkIniFile::TSection* TPelmarkIniFile::FindSection(const QString& section) const {
  const auto it = m_sectionIndex.constFind(FoldName(section));
  return it == m_sectionIndex.cend() ? nullptr : &m_sections[size_t(*it)];
}

TPelmarkIniFile::TSection* TPelmarkIniFile::FindSection(const QString& section) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

// Answers the line's position in the section, or -1. The index is built on the first lookup, even
// through a const section, and must be dropped whenever existing lines move.
qsizetype TPelmarkIniFile::FindKey(const TSection& s, const QString& key) {
  if (!s.indexed) {
    s.keys.clear();
    for (qsizetype i = 0; i < s.lines.size(); ++i)
      if (IsKeyLine(s.lines[i])) KeepFirst(s.keys, FoldName(s.lines[i].name), i);
    s.indexed = true;
  }
  return s.keys.value(FoldName(key), -1);
}

TPelmarkIniFile::TSection& TPelmarkIniFile::AddSection(const QString& section) {
  // Marked as indexed at once, since an empty key index is right for a section without lines.
  // Whoever adds lines must add their keys or clear the flag.
  m_sections.push_back(
      {{TLineKind::Section, QLatin1Char('[') + section + QLatin1Char(']'), section, {}}, {}, {}, true});
  KeepFirst(m_sectionIndex, FoldName(section), qsizetype(m_sections.size()) - 1);
  Changed();
  return m_sections.back();
}

// Needed after a removal, which moves the later sections down and leaves their stored positions
// wrong.
void TPelmarkIniFile::ReindexSections() {
  m_sectionIndex.clear();
  for (qsizetype i = 0; i < qsizetype(m_sections.size()); ++i)
    KeepFirst(m_sectionIndex, FoldName(m_sections[size_t(i)].header.name), i);
}

// Looks at the loaded lines only. A key without "=" gives an empty string, while an absent key or
// section gives nothing.
std::optional<QString> TPelmarkIniFile::Value(const QString& section, const QString& key) const {
  const TSection* s = FindSection(section);
  if (!s) return std::nullopt;
  const qsizetype k = FindKey(*s, key);
  if (k < 0) return std::nullopt;
  return s->lines[k].value;
}

QStringList TPelmarkIniFile::SectionNames() const {
  QStringList names;
  names.reserve(qsizetype(m_sections.size()));
  for (const TSection& s : m_sections) names << s.header.name;
  return names;
}

// Lists repeated keys as often as they occur, although Value() sees only the first.
TPelmarkIniFile::TEntries TPelmarkIniFile::SectionEntries(const QString& section) const {
  TEntries entries;
  const TSection* s = FindSection(section);
  if (!s) return entries;
  for (const TLine& line : s->lines)
    if (IsKeyLine(line)) entries.append({line.name, line.value});
  return entries;
}

namespace {

// Where a new key goes: after the section's last line that is not blank, so
// blank separators stay between sections.
qsizetype InsertionPoint(const QList<TPelmarkIniFile::TLine>& lines) {
  // For "a=1", "b=2", blank this answers 2, so the new key lands directly below "b=2".
  qsizetype at = lines.size();
  while (at > 0 && lines[at - 1].kind == TPelmarkIniFile::TLineKind::Blank) --at;
  return at;
}

}  // namespace

void TPelmarkIniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  Changed();
  TSection* s = FindSection(section);
  if (!s) {
    // The new section's only line is at 0, and its key is entered by hand because the section
    // already counts as indexed.
    AddSection(section).lines.append(EntryLine(key, value));
    KeepFirst(m_sections.back().keys, FoldName(key), 0);
    return;
  }
  const qsizetype k = FindKey(*s, key);
  if (k >= 0) {
    // The name keeps the spelling the file has.
    s->lines[k] = EntryLine(s->lines[k].name, value);
    return;
  }
  // Only blank lines follow the new one, so no key's index moves.
  const qsizetype at = InsertionPoint(s->lines);
  s->lines.insert(at, EntryLine(key, value));
  KeepFirst(s->keys, FoldName(key), at);
}

// Removes the first line with this key. A duplicate further down then becomes the one found.
void TPelmarkIniFile::RemoveKey(const QString& section, const QString& key) {
  TSection* s = FindSection(section);
  if (!s) return;
  const qsizetype k = FindKey(*s, key);
  if (k < 0) return;
  s->lines.removeAt(k);
  // The lines below have moved up by one, so the next lookup has to rebuild the index.
  s->indexed = false;
  Changed();
}

void TPelmarkIniFile::RemoveSection(const QString& section) {
  const TSection* s = FindSection(section);
  if (!s) return;
  // The distance from the start of the vector turns the pointer back into a position. The erase
  // makes s unusable.
  m_sections.erase(m_sections.begin() + (s - m_sections.data()));
  // A later section of the same name becomes the one read.
  ReindexSections();
  Changed();
}

// With "; note", "a=1", blank in the section and b=2 as the new entry, the result is "; note",
// "b=2", blank.
void TPelmarkIniFile::ReplaceSection(const QString& section, const TEntries& entries) {
  TSection* s = FindSection(section);
  if (!s) s = &AddSection(section);
  // Keys go; comments and blank lines of the section stay where they are.
  QList<TLine> kept;
  kept.reserve(s->lines.size() + entries.size());
  for (TLine& line : s->lines)
    if (!IsKeyLine(line)) kept.append(std::move(line));
  const qsizetype at = InsertionPoint(kept);
  QList<TLine> lines = kept.mid(0, at);
  for (const auto& [key, value] : entries) lines.append(EntryLine(key, value));
  lines.append(kept.mid(at));
  s->lines = std::move(lines);
  s->indexed = false;
  Changed();
}

QString TPelmarkIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) {
  Load();
  return Value(section, key).value_or(defaultValue);
}

// Reads decimal, or hexadecimal after "0x" or "$", with an optional sign in front: "$FF" is 255,
// "-0x10" is -16 and "0xFFFFFFFF" is -1. Text that is no number or does not fit an int gives the
// default.
int TPelmarkIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) {
  Load();
  const std::optional<QString> value = Value(section, key);
  if (!value) return defaultValue;
  QString text = *value;
  int base = 10;
  bool negative = false;
  if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
    negative = text.front() == QLatin1Char('-');
    text.remove(0, 1);
  }
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    text.remove(0, 2);
  } else if (text.startsWith(QLatin1Char('$'))) {
    base = 16;
    text.remove(0, 1);
  }
  // The sign has been taken off already, so a second one, as in "--5" or "0x-5", must not reach
  // toLongLong(), which would accept it.
  if (text.isEmpty() || !text.front().isLetterOrNumber()) return defaultValue;
  bool ok = false;
  const qlonglong magnitude = text.toLongLong(&ok, base);
  if (!ok) return defaultValue;
  const qlonglong number = negative ? -magnitude : magnitude;
  // Hexadecimal fills all 32 bits, as the runtime reads it.
  if (base == 16 && !negative && magnitude <= 0xFFFFFFFFLL) return int(quint32(magnitude));
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return defaultValue;
  return int(number);
}

// Numbers only: anything but 0 is true, and a word such as "true" gives the default.
bool TPelmarkIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TPelmarkIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Update([&](TPelmarkIniFile& ini) { ini.SetValue(section, key, value); });
}

void TPelmarkIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TPelmarkIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Update() saves whether or not the key was there.
void TPelmarkIniFile::DeleteKey(const QString& section, const QString& key) {
  Update([&](TPelmarkIniFile& ini) { ini.RemoveKey(section, key); });
}

// Takes out the first section of that name; a second one stays and is found from then on.
void TPelmarkIniFile::EraseSection(const QString& section) {
  Update([&](TPelmarkIniFile& ini) { ini.RemoveSection(section); });
}

bool TPelmarkIniFile::SectionExists(const QString& section) {
  Load();
  return FindSection(section) != nullptr;
}

// True also for a key with an empty value or without "=".
bool TPelmarkIniFile::ValueExists(const QString& section, const QString& key) {
  Load();
  return Value(section, key).has_value();
}

QStringList TPelmarkIniFile::ReadSections() {
  Load();
  return SectionNames();
}

QStringList TPelmarkIniFile::ReadSection(const QString& section) {
  Load();
  QStringList keys;
  for (const auto& entry : SectionEntries(section)) keys << entry.first;
  return keys;
}

TPelmarkIniFile::TEntries TPelmarkIniFile::ReadSectionValues(const QString& section) {
  Load();
  return SectionEntries(section);
}
