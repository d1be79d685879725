#include "Core/Host/OrvOptionsStore.h"

#include "Core/Host/OrvFileRead.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvServices.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

using TSpan = TOrvOptionsStore::Span;

// Larger files are not options files; refusing them keeps a stray file from being loaded whole.
constexpr qint64 kMaxFileSize = kOrvMaxOptionsFileSize;
constexpr int kLockTimeoutMs = 10000;

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

enum class TTokenKind { Section, Name, Value };

bool NeedsQuoting(const QString& text, TTokenKind kind) {
  if (text.isEmpty()) return kind != TTokenKind::Value;
  if (text.front().isSpace() || text.back().isSpace() || text.front() == QLatin1Char('"')) return true;
  if (kind == TTokenKind::Name && QStringLiteral("[;#").contains(text.front())) return true;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    if (kind == TTokenKind::Name && c == QLatin1Char('=')) return true;
    if (kind == TTokenKind::Section && c == QLatin1Char(']')) return true;
  }
  return false;
}

QString Encode(const QString& text, TTokenKind kind) {
  if (!NeedsQuoting(text, kind)) return text;
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '"': out += QLatin1String("\\\""); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\r': out += QLatin1String("\\r"); break;
      case '\t': out += QLatin1String("\\t"); break;
      default:
        // The INI reader ends a name at the first "=" and a section at the
        // last "]", quoted or not: those are escaped where they would end it.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (kind == TTokenKind::Name && c == QLatin1Char('=')) ||
            (kind == TTokenKind::Section && c == QLatin1Char(']')))
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + QLatin1Char('"');
}

// The first half of a UTF-16 pair without its second, or a second without its
// first: no text has it, so an escape that makes one is not an options file.
qsizetype LoneSurrogate(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      ++i;
    else if (text[i].isSurrogate())
      return i;
  }
  return -1;
}

QString CodeText(char16_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper(); }

// Reads a quoted token; pos is at the opening quote and ends after the closing one.
bool ReadQuoted(const QString& line, int& pos, QString& out) {
  ++pos;
  while (pos < line.size()) {
    const QChar c = line[pos++];
    if (c == QLatin1Char('"')) return true;
    if (c != QLatin1Char('\\')) {
      out += c;
      continue;
    }
    if (pos >= line.size()) return false;
    const QChar e = line[pos++];
    switch (e.unicode()) {
      case '\\': out += QLatin1Char('\\'); break;
      case '"': out += QLatin1Char('"'); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 'r': out += QLatin1Char('\r'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'u': {
        bool ok = false;
        const ushort code = line.mid(pos, 4).toUShort(&ok, 16);
        if (!ok || line.mid(pos, 4).size() != 4) return false;
        out += QChar(code);
        pos += 4;
        break;
      }
      default: return false;
    }
  }
  return false;
}

// A token as the INI reader gave it: plain, or quoted with nothing after the
// closing quote. *why, when given, gets a reason more telling than the caller's.
bool DecodeToken(const QString& raw, QString& out, QString* why = nullptr) {
  out.clear();
  if (!raw.startsWith(QLatin1Char('"'))) {
    out = raw;
    return true;
  }
  int pos = 0;
  if (!ReadQuoted(raw, pos, out) || !raw.mid(pos).trimmed().isEmpty()) return false;
  if (const qsizetype at = LoneSurrogate(out); at >= 0) {
    if (why)
      *why = QStringLiteral("\\u%1 is half of a UTF-16 pair").arg(uint(out[at].unicode()), 4, 16, QLatin1Char('0'));
    return false;
  }
  return true;
}

struct TParsed {
  bool ok = true;
  int line = 0;
  QString error;
  QString text;
  std::vector<TSpan> spans;
  // (hash of the folded key, span), sorted.
  std::vector<std::pair<quint64, qsizetype>> index;
};

// A hash of TPelmarkIniFile::FoldName(name), made without making the folded text.
quint64 FoldedHash(QStringView name) {
  quint64 h = 1469598103934665603ull;
  const auto add = [&h](char16_t unit) {
    h ^= unit;
    h *= 1099511628211ull;
  };
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = name[i].unicode();
    if (c < 0x80) {
      add(char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c));
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(name[i], name[i + 1]);
      ++i;
    }
    c = QChar::toCaseFolded(c);
    if (QChar::requiresSurrogates(c)) {
      add(QChar::highSurrogate(c));
      add(QChar::lowSurrogate(c));
    } else {
      add(char16_t(c));
    }
  }
  return h;
}

bool SameKey(QStringView a, QStringView b) { return TPelmarkIniFile::FoldName(a) == TPelmarkIniFile::FoldName(b); }

// Sorts the index and links each key's later sections to its first.
void LinkSections(TParsed& parsed) {
  std::sort(parsed.index.begin(), parsed.index.end());
  for (size_t g = 0; g < parsed.index.size();) {
    size_t e = g + 1;
    while (e < parsed.index.size() && parsed.index[e].first == parsed.index[g].first) ++e;
    // Within one hash, in file order: a section joins the first earlier one of its key.
    for (size_t i = g + 1; i < e; ++i) {
      TSpan& later = parsed.spans[size_t(parsed.index[i].second)];
      for (size_t j = g; j < i; ++j) {
        TSpan& first = parsed.spans[size_t(parsed.index[j].second)];
        if (!first.first || !SameKey(first.Key(), later.Key())) continue;
        parsed.spans[size_t(first.last >= 0 ? first.last : parsed.index[j].second)].next = parsed.index[i].second;
        first.last = parsed.index[i].second;
        later.first = false;
        break;
      }
    }
    g = e;
  }
}

// One line as the INI reader classes it (TPelmarkIniFile::ParseLine), looked
// at in place: a file of many keys makes no copy of a line it does not keep.
struct TLineView {
  TPelmarkIniFile::TLineKind kind = TPelmarkIniFile::TLineKind::Blank;
  QStringView name;
  QStringView value;
};

TLineView ClassifyLine(QStringView trimmed) {
  using TKind = TPelmarkIniFile::TLineKind;
  if (trimmed.isEmpty()) return {TKind::Blank, {}, {}};
  if (trimmed.front() == QLatin1Char(';')) return {TKind::Comment, {}, {}};
  if (trimmed.front() == QLatin1Char('[')) {
    const qsizetype close = trimmed.lastIndexOf(QLatin1Char(']'));
    if (close > 0) return {TKind::Section, trimmed.mid(1, close - 1).trimmed(), {}};
    return {TKind::Other, trimmed, {}};
  }
  const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
  if (eq < 0) return {TKind::Other, trimmed, {}};
  return {TKind::Entry, trimmed.left(eq).trimmed(), trimmed.mid(eq + 1).trimmed()};
}

// A token that needs no decoding is taken as it stands.
bool DecodeView(QStringView raw, QString& out, QString* why = nullptr) {
  if (!raw.startsWith(QLatin1Char('"'))) {
    out = raw.toString();
    return true;
  }
  return DecodeToken(raw.toString(), out, why);
}

// Checks that every line is in the store's own form, as the INI reader splits
// the file (lines end at CR LF, LF or CR), and decodes the quoted names and values.
TParsed Parse(const QByteArray& bytes) {
  TParsed result;
  const auto fail = [&](int line, const QString& error) {
    result.ok = false;
    result.line = line;
    result.error = error;
    result.spans.clear();
    result.index.clear();
    return result;
  };
  try {
    TOrvTextEncoding encoding;
    bool hadBom = false;
    result.text = TFileReader::Decode(bytes, QString(), encoding, hadBom, TOrvTextEncoding::Utf8);
    if (encoding != TOrvTextEncoding::Utf8) return fail(0, QStringLiteral("not UTF-8 text"));
  } catch (const EOrvTextFileError&) {
    return fail(0, QStringLiteral("not UTF-8 text"));
  }
  using TKind = TPelmarkIniFile::TLineKind;
  TSpan* current = nullptr;
  const auto close = [&](qsizetype at) {
    if (current) current->end = at;
  };
  // Lines are looked at in place, and a plain name or value is checked
  // without being copied: only a section's key is made, for the index.
  const QChar* const data = result.text.constData();
  const qsizetype size = result.text.size();
  int lineNo = 0;
  for (qsizetype start = 0; start < size;) {
    qsizetype end = start;
    while (end < size && data[end] != u'\r' && data[end] != u'\n') ++end;
    const QStringView raw(data + start, end - start);
    const qsizetype lineStart = start;
    start = end + (end + 1 < size && data[end] == u'\r' && data[end + 1] == u'\n' ? 2 : 1);
    ++lineNo;
    const QStringView trimmed = raw.trimmed();
    const TLineView line = ClassifyLine(trimmed);
    const auto control = [&] {
      for (qsizetype i = 0; i < raw.size(); ++i) {
        const char16_t c = raw[i].unicode();
        if ((c < 0x20 && c != u'\t') || c == 0x7f)
          return QStringLiteral("the control character %1 is not escaped").arg(CodeText(c));
      }
      return QString();
    };
    if (line.kind == TKind::Blank) continue;
    if (line.kind == TKind::Comment || trimmed.startsWith(QLatin1Char('#'))) {
      if (const QString why = control(); !why.isEmpty()) return fail(lineNo, why);
      continue;
    }
    QString why;
    QString decoded;
    if (trimmed.startsWith(QLatin1Char('['))) {
      if (line.kind != TKind::Section) return fail(lineNo, QStringLiteral("\"]\" is missing"));
      if (!trimmed.endsWith(QLatin1Char(']'))) return fail(lineNo, QStringLiteral("text after the section name"));
      // The writer escapes "]" in a section name: the reader ends the name at the last one.
      if (line.name.contains(QLatin1Char(']')))
        return fail(lineNo, QStringLiteral("\"]\" inside a section name is not escaped"));
      const bool quoted = line.name.startsWith(QLatin1Char('"'));
      if (quoted && !DecodeView(line.name, decoded, &why)) {
        if (!why.isEmpty()) return fail(lineNo, why);
        return fail(lineNo, QStringLiteral("a section name in quotes is not closed"));
      }
      if (quoted ? decoded.isEmpty() : line.name.isEmpty())
        return fail(lineNo, QStringLiteral("a section without a name"));
      if (why = control(); !why.isEmpty()) return fail(lineNo, why);
      close(lineStart);
      const qsizetype at = qsizetype(result.spans.size());
      TSpan span;
      span.rawName = line.name;
      if (line.name.startsWith(QLatin1Char('"'))) span.quotedKey = decoded;
      span.begin = start;
      span.end = size;
      result.index.emplace_back(FoldedHash(span.Key()), at);
      result.spans.push_back(std::move(span));
      current = &result.spans.back();
      continue;
    }
    if (line.kind != TKind::Entry) return fail(lineNo, QStringLiteral("neither a section nor name=value"));
    if (!current) return fail(lineNo, QStringLiteral("a value before the first section"));
    const bool quotedName = line.name.startsWith(QLatin1Char('"'));
    if (quotedName && !DecodeView(line.name, decoded, &why)) {
      if (!why.isEmpty()) return fail(lineNo, why);
      if (line.name.mid(1).contains(QLatin1Char('"'))) return fail(lineNo, QStringLiteral("\"=\" is missing"));
      return fail(lineNo, QStringLiteral("a name in quotes is not closed"));
    }
    if (!quotedName && line.name.isEmpty()) return fail(lineNo, QStringLiteral("a value without a name"));
    if (line.value.startsWith(QLatin1Char('"')) && !DecodeView(line.value, decoded, &why))
      return fail(lineNo, why.isEmpty() ? QStringLiteral("a value in quotes is not closed properly") : why);
    if (why = control(); !why.isEmpty()) return fail(lineNo, why);
  }
  close(size);
  LinkSections(result);
  return result;
}

// Sections are replaced in the file as it stands, so comments and the order of
// keys written by hand stay; a new file starts with a note of what it is.
QByteArray Serialise(const QByteArray& existing, bool existed, const QString& key,
                     const QMap<QString, QString>& values) {
  TPelmarkIniFile ini(QString(), TOrvTextEncoding::Utf8);
  ini.SetLineBreak(QStringLiteral("\n"));
  TOrvTextEncoding encoding = TOrvTextEncoding::Utf8;
  bool hadBom = false;
  if (existed) {
    ini.SetText(TFileReader::Decode(existing, QString(), encoding, hadBom, TOrvTextEncoding::Utf8));
  } else {
    ini.SetText(QStringLiteral("; Orvanto options: a [section] per option key, name=value lines.\n\n"));
  }
  // The section as the file spells it, which may be quoted.
  QString raw;
  for (const QString& name : ini.SectionNames()) {
    QString decoded;
    if (DecodeToken(name, decoded) && decoded.compare(key, Qt::CaseInsensitive) == 0) {
      raw = name;
      break;
    }
  }
  if (raw.isEmpty()) raw = Encode(key, TTokenKind::Section);
  TPelmarkIniFile::TEntries entries;
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    entries.append({Encode(it.key(), TTokenKind::Name), Encode(it.value(), TTokenKind::Value)});
  ini.ReplaceSection(raw, entries);
  return OrvEncodeText(ini.Text(), TOrvTextEncoding::Utf8, hadBom);
}

QString FreeBackupName(const QString& fileName) {
  QString name = fileName + QStringLiteral(".bak");
  for (int n = 1; QFileInfo::exists(name); ++n) name = fileName + QStringLiteral(".bak.%1").arg(n);
  return name;
}

// Reads the file: nullopt-like false when it exists but cannot be read.
// A FIFO or a device is refused rather than waited on or read without end.
bool ReadFile(const QString& fileName, QByteArray& bytes, QString& reason) {
  return OrvReadRegularFile(fileName, kMaxFileSize, bytes, &reason);
}

}  // namespace

TOrvOptionsStore::TOrvOptionsStore(const QString& fileName) : m_fileName(fileName) {}

QString TOrvOptionsStore::DefaultFileName() {
  const QString fromEnv = qEnvironmentVariable("ORV_OPTIONS_FILE");
  if (!fromEnv.isEmpty()) return fromEnv;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || QDir::isRelativePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/orvanto/options.ini");
}

void TOrvOptionsStore::Warn(const QString& text) {
  if (!m_warnings.contains(text)) m_warnings << text;
}

QStringList TOrvOptionsStore::TakeWarnings() { return std::exchange(m_warnings, {}); }

bool TOrvOptionsStore::IsUsable() {
  EnsureRead();
  return m_state == TState::Usable;
}

void TOrvOptionsStore::EnsureRead() {
  if (m_state != TState::NotRead) return;
  m_state = TState::Usable;
  if (!QFileInfo::exists(m_fileName)) return;
  QByteArray bytes;
  QString reason;
  if (!ReadFile(m_fileName, bytes, reason)) {
    m_state = TState::Rejected;
    Warn(QStringLiteral("The options file %1 could not be read (%2); the default options are used")
             .arg(Quoted(m_fileName), reason));
    return;
  }
  TParsed parsed = Parse(bytes);
  if (!parsed.ok) {
    m_state = TState::Rejected;
    const QString where = parsed.line > 0 ? QStringLiteral("line %1: ").arg(parsed.line) : QString();
    Warn(QStringLiteral("The options file %1 is not valid (%2%3); the default options are used")
             .arg(Quoted(m_fileName), where, parsed.error));
    return;
  }
  m_text = std::move(parsed.text);
  m_spans = std::move(parsed.spans);
  m_index = std::move(parsed.index);
}

// The lines were checked on reading: every entry here decodes.
QMap<QString, QString> TOrvOptionsStore::ValuesOf(qsizetype first) const {
  QMap<QString, QString> values;
  for (qsizetype i = first; i >= 0; i = m_spans[size_t(i)].next) {
    const TSpan& span = m_spans[size_t(i)];
    const QChar* const data = m_text.constData();
    for (qsizetype start = span.begin; start < span.end;) {
      qsizetype end = start;
      while (end < span.end && data[end] != u'\r' && data[end] != u'\n') ++end;
      const QStringView raw(data + start, end - start);
      start = end + (end + 1 < m_text.size() && data[end] == u'\r' && data[end + 1] == u'\n' ? 2 : 1);
      const QStringView trimmed = raw.trimmed();
      const TLineView line = ClassifyLine(trimmed);
      if (line.kind != TPelmarkIniFile::TLineKind::Entry || trimmed.startsWith(QLatin1Char('#'))) continue;
      QString name, value;
      if (!DecodeView(line.name, name) || !DecodeView(line.value, value)) continue;
      // The first of duplicate names is the one read, as the INI reader has it.
      if (!values.contains(name)) values.insert(name, value);
    }
  }
  return values;
}

qsizetype TOrvOptionsStore::FindKey(const QString& key) const {
  const quint64 h = FoldedHash(key);
  auto it = std::lower_bound(m_index.begin(), m_index.end(), std::pair<quint64, qsizetype>(h, -1));
  for (; it != m_index.end() && it->first == h; ++it) {
    const TSpan& span = m_spans[size_t(it->second)];
    if (span.first && SameKey(span.Key(), key)) return it->second;
  }
  return -1;
}

QMap<QString, QString> TOrvOptionsStore::ReadKey(const QString& key) {
  EnsureRead();
  const qsizetype first = FindKey(key);
  return first < 0 ? QMap<QString, QString>() : ValuesOf(first);
}

QStringList TOrvOptionsStore::Keys() {
  EnsureRead();
  QStringList keys;
  for (const TSpan& span : m_spans) {
    if (span.first) keys << span.Key().toString();
  }
  return keys;
}

bool TOrvOptionsStore::WriteKey(const QString& key, const QMap<QString, QString>& values) {
  EnsureRead();
  const QString notSaved = QStringLiteral("the options %1 were not saved").arg(Quoted(key));
  // A section without a name would make the whole file unreadable next time.
  if (key.isEmpty()) {
    Warn(QStringLiteral("Options without a key cannot be stored; %1").arg(notSaved));
    return false;
  }
  const QString folder = QFileInfo(m_fileName).absolutePath();
  if (!QDir().mkpath(folder)) {
    Warn(QStringLiteral("The folder %1 could not be created; %2").arg(Quoted(folder), notSaved));
    return false;
  }
  // Other runs may write the file too: merge into what is there now.
  const QString lockName = m_fileName + QStringLiteral(".lock");
  TOrvFileLock lock;
  switch (lock.Lock(lockName, kLockTimeoutMs)) {
    case TOrvFileLock::TResult::Locked: break;
    case TOrvFileLock::TResult::Busy:
      Warn(QStringLiteral("The options file %1 is locked by another program; %2").arg(Quoted(m_fileName), notSaved));
      return false;
    case TOrvFileLock::TResult::Failed:
      Warn(QStringLiteral("The lock file %1 could not be created (%2); %3")
               .arg(Quoted(lockName), TOrvSystemError::Text(lock.Error()), notSaved));
      return false;
  }
  const bool existed = QFileInfo::exists(m_fileName);
  QByteArray bytes;
  bool mergeIntoFile = false;
  if (existed) {
    QString reason;
    if (!ReadFile(m_fileName, bytes, reason)) {
      // What cannot be read cannot be backed up, so it is left alone.
      Warn(QStringLiteral("The options file %1 could not be read (%2) and was not overwritten; %3")
               .arg(Quoted(m_fileName), reason, notSaved));
      return false;
    }
    if (Parse(bytes).ok) {
      mergeIntoFile = true;
    } else {
      const QString backup = FreeBackupName(m_fileName);
      if (!QFile::copy(m_fileName, backup)) {
        Warn(QStringLiteral("The invalid options file %1 could not be backed up and was not overwritten; %2")
                 .arg(Quoted(m_fileName), notSaved));
        return false;
      }
      Warn(QStringLiteral("The invalid options file %1 was kept as %2").arg(Quoted(m_fileName), Quoted(backup)));
    }
  }
  const QByteArray written = Serialise(bytes, mergeIntoFile, key, values);
  QSaveFile out(m_fileName);
  const bool opened = out.open(QIODevice::WriteOnly);
  // A new file is private from the first byte, not only once it is in place.
  if (opened && !existed) out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (!opened || out.write(written) < 0 || !out.flush() || !out.commit()) {
    Warn(QStringLiteral("The options file %1 could not be written (%2); %3")
             .arg(Quoted(m_fileName), out.errorString(), notSaved));
    return false;
  }
  if (!existed) QFile::setPermissions(m_fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // From now on the store reads what it wrote, other runs' keys merged in.
  TParsed parsed = Parse(written);
  m_text = std::move(parsed.text);
  m_spans = std::move(parsed.spans);
  m_index = std::move(parsed.index);
  m_state = TState::Usable;
  return true;
}

QStringList OrvAttachOptions(TOrvOptionsService& service, IOrvOptionsStore& store) {
  QStringList problems;
  for (TOrvOptionsObject* options : service.Options()) {
    options->SetStore(&store);
    options->Load();
    if (!options->LastError().isEmpty()) problems << options->LastError();
  }
  return store.TakeWarnings() + problems;
}

QStringList OrvSaveModifiedOptions(TOrvOptionsService& service) {
  QStringList problems;
  QList<IOrvOptionsStore*> stores;
  for (TOrvOptionsObject* options : service.Options()) {
    if (!options->Modified()) continue;
    if (!options->Save()) problems << options->LastError();
    if (options->Store() && !stores.contains(options->Store())) stores << options->Store();
  }
  QStringList warnings;
  for (IOrvOptionsStore* store : stores) warnings += store->TakeWarnings();
  return warnings + problems;
}
