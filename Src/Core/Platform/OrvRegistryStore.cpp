#include "Core/Platform/OrvRegistryStore.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kWow = QStringLiteral("WOW6432Node");

struct TRoot {
  quint32 root;
  const char* name;
  bool user;
};
constexpr TRoot kRoots[] = {
    {TOrvRegistryStore::HKCR, "HKEY_CLASSES_ROOT", false},   {TOrvRegistryStore::HKCU, "HKEY_CURRENT_USER", true},
    {TOrvRegistryStore::HKLM, "HKEY_LOCAL_MACHINE", false},  {TOrvRegistryStore::HKU, "HKEY_USERS", false},
    {TOrvRegistryStore::HKCC, "HKEY_CURRENT_CONFIG", false},
};

const TRoot* FindRoot(quint32 root) {
  for (const TRoot& r : kRoots)
    if (r.root == root) return &r;
  return nullptr;
}

bool Same(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

// The segments of a key path, or nothing when one is empty.
std::optional<QStringList> SplitPath(QString path, QString* error) {
  if (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
  if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
  if (path.isEmpty()) return QStringList();
  const QStringList segments = path.split(QLatin1Char('\\'));
  for (const QString& s : segments)
    if (s.isEmpty()) {
      SetError(error, QStringLiteral("Registry key \"%1\" has an empty name between two \"\\\"").arg(path));
      return std::nullopt;
    }
  return segments;
}

// A key path past the depth limit, named by its first levels: the whole may be very long.
template <class List>
QString TooDeep(const QString& rootName, const List& segments) {
  QString start = rootName;
  for (qsizetype i = 0; i < 3 && i < segments.size(); ++i) {
    start += QLatin1Char('\\');
    start += segments[i];
  }
  return QStringLiteral("key \"%1\\...\" is %2 levels deep, more than the %3 levels a key path may have")
      .arg(start)
      .arg(segments.size())
      .arg(TOrvRegistryStore::kMaxKeyDepth);
}

QString EscapeQuoted(const QString& text) {
  QString out;
  out.reserve(text.size() + 2);
  for (QChar c : text) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('"')) out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

}  // namespace

// ---- values ----

TOrvRegValue TOrvRegValue::String(const QString& text, quint32 type) {
  QByteArray data(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  data.append(2, '\0');
  return {type, data};
}

TOrvRegValue TOrvRegValue::MultiString(const QStringList& items) {
  QByteArray data;
  for (const QString& item : items) {
    data.append(reinterpret_cast<const char*>(item.utf16()), item.size() * 2);
    data.append(2, '\0');
  }
  data.append(2, '\0');
  return {rdMultiString, data};
}

TOrvRegValue TOrvRegValue::DWord(quint32 value) {
  QByteArray data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = char((value >> (8 * i)) & 0xFF);
  return {rdDWord, data};
}

TOrvRegValue TOrvRegValue::QWord(quint64 value) {
  QByteArray data(8, '\0');
  for (int i = 0; i < 8; ++i) data[i] = char((value >> (8 * i)) & 0xFF);
  return {rdQWord, data};
}

TOrvRegValue TOrvRegValue::Binary(const QByteArray& bytes) { return {rdBinary, bytes}; }

QString TOrvRegValue::Text() const {
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

QStringList TOrvRegValue::Items() const {
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
  QStringList items = text.split(QChar(0));
  while (!items.isEmpty() && items.last().isEmpty()) items.removeLast();
  return items;
}

std::optional<quint32> TOrvRegValue::ToDWord() const {
  if (data.size() != 4) return std::nullopt;
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(data[i])) << (8 * i);
  return v;
}

std::optional<quint64> TOrvRegValue::ToQWord() const {
  if (data.size() != 8) return std::nullopt;
  quint64 v = 0;
  for (int i = 0; i < 8; ++i) v |= quint64(quint8(data[i])) << (8 * i);
  return v;
}

// ---- the tree of one root ----

namespace {

// Names compare as QString::compare with Qt::CaseInsensitive does (simple case
// folding, code point by code point), so this is the key they are hashed by.
QString FoldName(QStringView name) {
  // Most names are ASCII: folded in place, or shared as they are when already small.
  bool ascii = true, upper = false;
  for (const QChar c : name) {
    ascii = ascii && c.unicode() < 0x80;
    upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
  }
  if (ascii) {
    QString out = name.toString();
    if (!upper) return out;
    for (QChar& c : out)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return out;
  }
  QString out;
  out.reserve(name.size());
  const qsizetype n = name.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = name[i].unicode();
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

// Entries kept in the order they came, found by name without case. A removed
// entry leaves a hole until holes outnumber entries, so neither finding,
// adding nor removing walks the siblings. A short list (most keys hold a value
// or two) is searched in place; the index is made once it grows.
template <class T>
class TNamedList {
public:
  using TEntry = std::pair<QString, T>;

  T* Find(QStringView name) {
    const qsizetype at = IndexOf(name);
    return at < 0 ? nullptr : &m_items[size_t(at)]->second;
  }
  // The caller knows the name is not there yet.
  T& Add(const QString& name, T value) {
    m_items.emplace_back(std::in_place, name, std::move(value));
    if (!m_index.isEmpty())
      m_index.insert(FoldName(name), qsizetype(m_items.size()) - 1);
    else if (m_items.size() > kShort)
      Reindex();
    return m_items.back()->second;
  }
  bool Remove(QStringView name) {
    const qsizetype at = IndexOf(name);
    if (at < 0) return false;
    if (!m_index.isEmpty()) m_index.remove(FoldName(name));
    m_items[size_t(at)].reset();
    if (++m_holes > qsizetype(m_items.size()) / 2) Compact();
    return true;
  }
  bool IsEmpty() const { return qsizetype(m_items.size()) == m_holes; }
  // Every entry in order, leaving the list empty.
  std::vector<TEntry> TakeAll() {
    std::vector<TEntry> out;
    out.reserve(m_items.size() - size_t(m_holes));
    for (auto& item : m_items)
      if (item) out.push_back(std::move(*item));
    m_items.clear();
    m_index.clear();
    m_holes = 0;
    return out;
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& item : m_items)
      if (item) f(item->first, item->second);
  }

private:
  static constexpr size_t kShort = 8;

  qsizetype IndexOf(QStringView name) const {
    if (!m_index.isEmpty()) return m_index.value(FoldName(name), -1);
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i] && Same(m_items[i]->first, name)) return qsizetype(i);
    return -1;
  }
  void Reindex() {
    m_index.clear();
    if (m_items.size() - size_t(m_holes) <= kShort) return;
    m_index.reserve(qsizetype(m_items.size()));
    for (qsizetype i = 0; i < qsizetype(m_items.size()); ++i)
      if (m_items[size_t(i)]) m_index.insert(FoldName(m_items[size_t(i)]->first), i);
  }
  void Compact() {
    std::erase_if(m_items, [](const auto& item) { return !item.has_value(); });
    m_holes = 0;
    Reindex();
  }

  std::vector<std::optional<TEntry>> m_items;
  QHash<QString, qsizetype> m_index;
  qsizetype m_holes = 0;
};

}  // namespace

class TOrvRegistryStore::TTree {
public:
  struct Key {
    TNamedList<TOrvRegValue> values;
    TNamedList<std::unique_ptr<Key>> subs;

    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    // A deep chain of keys is taken apart level by level, never by recursion.
    ~Key() {
      if (subs.IsEmpty()) return;
      std::vector<std::unique_ptr<Key>> pending;
      for (auto& [name, sub] : subs.TakeAll()) pending.push_back(std::move(sub));
      while (!pending.empty()) {
        std::unique_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        for (auto& [name, sub] : k->subs.TakeAll()) pending.push_back(std::move(sub));
      }
    }

    Key* Sub(QStringView n) {
      std::unique_ptr<Key>* k = subs.Find(n);
      return k ? k->get() : nullptr;
    }
    Key* SubOrNew(QStringView n) {
      if (Key* k = Sub(n)) return k;
      return subs.Add(n.toString(), std::make_unique<Key>()).get();
    }
    TOrvRegValue* Value(QStringView n) { return values.Find(n); }
    void SetValue(const QString& n, const TOrvRegValue& value) {
      if (TOrvRegValue* existing = values.Find(n))
        *existing = value;
      else
        values.Add(n, value);
    }
  };

  explicit TTree(QString rootName) : m_rootName(std::move(rootName)) {}

  Key& Root() { return m_root; }

  // Segments as a QStringList or a list of views.
  template <class List>
  Key* Find(const List& segments) {
    Key* k = &m_root;
    for (const auto& s : segments)
      if (!(k = k->Sub(s))) return nullptr;
    return k;
  }
  template <class List>
  Key* Make(const List& segments) {
    Key* k = &m_root;
    for (const auto& s : segments) k = k->SubOrNew(s);
    return k;
  }
  template <class List>
  bool Remove(const List& segments) {
    if (segments.isEmpty()) {
      m_root.values.TakeAll();
      m_root.subs.TakeAll();
      return true;
    }
    Key* parent = Find(segments.mid(0, segments.size() - 1));
    return parent && parent->subs.Remove(segments.last());
  }

  // lineOf: the file's line number of a line of bytes, when bytes hold only some of its lines.
  // checkOnly: the same checks, nothing taken in (the tree stays as it is).
  bool Parse(const QByteArray& bytes, QString* error, const std::function<qsizetype(qsizetype)>& lineOf = {},
             bool checkOnly = false);
  QByteArray Write() const;
  // Takes the other tree's keys, giving it this one's.
  void Swap(TTree& other) {
    std::swap(m_root.values, other.m_root.values);
    std::swap(m_root.subs, other.m_root.subs);
  }

private:
  QString m_rootName;
  Key m_root;
};

namespace {

// A quoted text starting at pos (at the opening quote); pos ends after the closing one.
std::optional<QString> ReadQuoted(QStringView line, qsizetype& pos) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return std::nullopt;
  QString out;
  out.reserve(line.size() - pos);
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == QLatin1Char('"')) {
      ++pos;
      return out;
    }
    if (c == QLatin1Char('\\')) {
      if (++pos >= line.size()) return std::nullopt;
      const QChar e = line[pos];
      if (e == QLatin1Char('n'))
        out += QLatin1Char('\n');
      else if (e == QLatin1Char('r'))
        out += QLatin1Char('\r');
      else if (e == QLatin1Char('0'))
        out += QChar(0);
      else
        out += e;
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

// ReadQuoted's checks without the text.
bool SkipQuoted(QStringView line, qsizetype& pos) {
  if (pos >= line.size() || line[pos] != QLatin1Char('"')) return false;
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == QLatin1Char('"')) {
      ++pos;
      return true;
    }
    if (c == QLatin1Char('\\') && ++pos >= line.size()) return false;
  }
  return false;
}

std::optional<QByteArray> ParseHexBytes(QStringView text) {
  QByteArray out;
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return out;
  out.reserve(trimmed.size() / 3 + 1);
  for (QStringView part : trimmed.tokenize(QLatin1Char(','))) {
    part = part.trimmed();
    if (part.isEmpty() || part.size() > 2) return std::nullopt;
    bool ok = false;
    const uint b = part.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    out.append(char(b));
  }
  return out;
}

}  // namespace

bool TOrvRegistryStore::TTree::Parse(const QByteArray& bytes, QString* error,
                                     const std::function<qsizetype(qsizetype)>& lineOf, bool checkOnly) {
  QString text;
  if (bytes.startsWith("\xFF\xFE")) {
    if (bytes.size() % 2 != 0) {
      SetError(error, QStringLiteral("line 1: the UTF-16 text has an odd number of bytes"));
      return false;
    }
    text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  } else {
    QStringDecoder decode(QStringDecoder::Utf8);
    text = decode(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    if (decode.hasError()) {
      SetError(error, QStringLiteral("line 1: the file is neither UTF-8 nor UTF-16 text"));
      return false;
    }
  }
  // Lines are looked at in place: a file of many keys makes no copy of each line.
  const QStringView all(text);
  qsizetype next = 0;
  qsizetype lineNo = 0;
  const auto nextLine = [&](QStringView& line) {
    if (next > all.size()) return false;
    qsizetype end = all.indexOf(QLatin1Char('\n'), next);
    if (end < 0) end = all.size();
    line = all.mid(next, end - next);
    next = end + 1;
    ++lineNo;
    return true;
  };
  bool sawHeader = false;
  Key* current = nullptr;
  bool inKey = false;  // a key line came, and no removal since
  QStringView line;
  while (nextLine(line)) {
    const qsizetype at = lineNo;
    auto fail = [&](const QString& why) {
      SetError(error, QStringLiteral("line %1: %2").arg(lineOf ? lineOf(at) : at).arg(why));
      return false;
    };
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
    if (!sawHeader) {
      if (trimmed != kHeader && trimmed != QLatin1String("REGEDIT4"))
        return fail(QStringLiteral("expected \"%1\"").arg(kHeader));
      sawHeader = true;
      continue;
    }
    if (trimmed.startsWith(QLatin1Char('['))) {
      if (!trimmed.endsWith(QLatin1Char(']'))) return fail(QStringLiteral("a key line must end with \"]\""));
      QStringView path = trimmed.mid(1, trimmed.size() - 2);
      const bool remove = path.startsWith(QLatin1Char('-'));
      if (remove) path = path.mid(1);
      if (checkOnly) {
        // The checks below without a list of the segments; a path that fails one goes on to them for the message.
        const qsizetype firstEnd = path.indexOf(QLatin1Char('\\'));
        bool plain = Same(firstEnd < 0 ? path : path.left(firstEnd), m_rootName);
        qsizetype levels = 0;
        for (qsizetype from = firstEnd + 1; plain && firstEnd >= 0;) {
          qsizetype end = path.indexOf(QLatin1Char('\\'), from);
          if (end < 0) end = path.size();
          plain = end > from && ++levels <= kMaxKeyDepth;
          if (end == path.size()) break;
          from = end + 1;
        }
        if (plain) {
          inKey = !remove;
          continue;
        }
      }
      QList<QStringView> segments = path.split(QLatin1Char('\\'));
      if (!Same(segments.first(), m_rootName))
        return fail(QStringLiteral("key \"%1\" is not below %2").arg(path, m_rootName));
      segments.removeFirst();
      if (segments.size() > kMaxKeyDepth) return fail(TooDeep(m_rootName, segments));
      for (QStringView s : segments)
        if (s.isEmpty()) return fail(QStringLiteral("key \"%1\" has an empty name between two \"\\\"").arg(path));
      if (remove) {
        Remove(segments);
        current = nullptr;
      } else {
        current = Make(segments);
      }
      inKey = !remove;
      continue;
    }
    // A value line; hex data may continue on the next lines after a trailing "\".
    qsizetype pos = 0;
    QString name;
    if (trimmed.startsWith(QLatin1Char('@'))) {
      pos = 1;
    } else if (checkOnly) {
      if (!SkipQuoted(trimmed, pos)) return fail(QStringLiteral("a value name must be quoted or \"@\""));
    } else {
      std::optional<QString> quoted = ReadQuoted(trimmed, pos);
      if (!quoted) return fail(QStringLiteral("a value name must be quoted or \"@\""));
      name = *quoted;
    }
    if (pos >= trimmed.size() || trimmed[pos] != QLatin1Char('=')) return fail(QStringLiteral("\"=\" expected"));
    ++pos;
    if (!inKey) return fail(QStringLiteral("a value outside a key"));
    const QStringView data = trimmed.mid(pos);
    if (data == QLatin1String("-")) {
      if (!checkOnly) current->values.Remove(name);
      continue;
    }
    TOrvRegValue value;
    if (data.startsWith(QLatin1Char('"'))) {
      qsizetype p = 0;
      if (checkOnly) {
        if (!SkipQuoted(data, p) || p != data.size()) return fail(QStringLiteral("the quoted value is not closed"));
        continue;
      }
      std::optional<QString> s = ReadQuoted(data, p);
      if (!s || p != data.size()) return fail(QStringLiteral("the quoted value is not closed"));
      value = TOrvRegValue::String(*s);
    } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
      const QStringView digits = data.mid(6);
      bool ok = false;
      const uint v = digits.toUInt(&ok, 16);
      if (!ok || digits.isEmpty() || digits.size() > 8) return fail(QStringLiteral("a dword needs 1 to 8 hex digits"));
      value = TOrvRegValue::DWord(v);
    } else if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      qsizetype colon = data.indexOf(QLatin1Char(':'));
      if (colon < 0) return fail(QStringLiteral("\":\" expected after \"hex\""));
      const QStringView kind = data.mid(3, colon - 3);
      quint32 type = rdBinary;
      if (!kind.isEmpty()) {
        bool ok = false;
        if (!kind.startsWith(QLatin1Char('(')) || !kind.endsWith(QLatin1Char(')')) ||
            (type = kind.mid(1, kind.size() - 2).toUInt(&ok, 16), !ok))
          return fail(QStringLiteral("\"hex(type):\" expected"));
      }
      // Only the last piece is looked at, so a value of many lines is read in one pass.
      QStringView piece = data.mid(colon + 1).trimmed();
      QString hex;
      while (piece.endsWith(QLatin1Char('\\'))) {
        hex += piece.chopped(1);
        QStringView more;
        if (!nextLine(more)) return fail(QStringLiteral("the hex data continues past the end of the file"));
        piece = more.trimmed();
      }
      std::optional<QByteArray> bytes = ParseHexBytes(hex.isEmpty() ? piece : QStringView(hex += piece));
      if (!bytes) return fail(QStringLiteral("hex data must be bytes of two hex digits separated by \",\""));
      value = {type, *bytes};
    } else {
      return fail(QStringLiteral("unknown value data \"%1\"").arg(data.left(40)));
    }
    if (!checkOnly) current->SetValue(name, value);
  }
  if (!sawHeader && !text.trimmed().isEmpty()) {
    SetError(error, QStringLiteral("line 1: expected \"%1\"").arg(kHeader));
    return false;
  }
  return true;
}

namespace {

QString HexLine(const QString& prefix, const QByteArray& bytes) {
  QString out = prefix;
  qsizetype width = out.size();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const QString b = QStringLiteral("%1").arg(uint(quint8(bytes[i])), 2, 16, QLatin1Char('0'));
    out += b;
    width += 2;
    if (i + 1 < bytes.size()) {
      out += QLatin1Char(',');
      ++width;
      if (width > 76) {
        out += QStringLiteral("\\\r\n  ");
        width = 2;
      }
    }
  }
  return out;
}

bool PlainString(const TOrvRegValue& v) {
  if (v.type != rdString || v.data.size() < 2 || v.data.size() % 2 != 0) return false;
  if (v.data.at(v.data.size() - 1) != 0 || v.data.at(v.data.size() - 2) != 0) return false;
  const QString t = v.Text();
  return t.size() * 2 + 2 == v.data.size() && !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r'));
}

}  // namespace

QByteArray TOrvRegistryStore::TTree::Write() const {
  QString out = kHeader + QStringLiteral("\r\n\r\n");
  // Keys in order, each before its subkeys, walked with a stack of its own.
  std::vector<std::pair<const Key*, QString>> pending{{&m_root, m_rootName}};
  while (!pending.empty()) {
    auto [key, path] = std::move(pending.back());
    pending.pop_back();
    if (key != &m_root || !key->values.IsEmpty()) {
      out += QLatin1Char('[') + path + QStringLiteral("]\r\n");
      key->values.ForEach([&](const QString& name, const TOrvRegValue& v) {
        QString line =
            name.isEmpty() ? QStringLiteral("@=") : QLatin1Char('"') + EscapeQuoted(name) + QStringLiteral("\"=");
        if (PlainString(v))
          line += QLatin1Char('"') + EscapeQuoted(v.Text()) + QLatin1Char('"');
        else if (v.type == rdDWord && v.data.size() == 4)
          line += QStringLiteral("dword:%1").arg(*v.ToDWord(), 8, 16, QLatin1Char('0'));
        else
          line = HexLine(
              line + (v.type == rdBinary ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(v.type, 0, 16)),
              v.data);
        out += line + QStringLiteral("\r\n");
      });
      out += QStringLiteral("\r\n");
    }
    const size_t firstChild = pending.size();
    key->subs.ForEach([&](const QString& name, const std::unique_ptr<Key>& sub) {
      pending.emplace_back(sub.get(), path + QLatin1Char('\\') + name);
    });
    std::reverse(pending.begin() + qsizetype(firstChild), pending.end());
  }
  return out.toUtf8();
}

// ---- the store ----

TOrvRegistryStore::TOrvRegistryStore() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  m_userFolder = config + QStringLiteral("/orvanto/registry");
  m_machineFolder = qEnvironmentVariable("ORV_MACHINE_REGISTRY");
  if (m_machineFolder.isEmpty()) m_machineFolder = QStringLiteral("/var/lib/orvanto/registry");
}

TOrvRegistryStore::TOrvRegistryStore(QString userFolder, QString machineFolder)
    : m_userFolder(std::move(userFolder)), m_machineFolder(std::move(machineFolder)) {}

QString TOrvRegistryStore::RootName(quint32 root) {
  const TRoot* r = FindRoot(root);
  return r ? QString::fromLatin1(r->name) : QString();
}

std::optional<quint32> TOrvRegistryStore::RootFromName(const QString& name) {
  for (const TRoot& r : kRoots)
    if (Same(name, QString::fromLatin1(r.name))) return r.root;
  return std::nullopt;
}

QString TOrvRegistryStore::RootFile(quint32 root) const {
  const TRoot* r = FindRoot(root);
  if (!r) return QString();
  return (r->user ? m_userFolder : m_machineFolder) + QLatin1Char('/') + QLatin1String(r->name) +
         QStringLiteral(".reg");
}

QString TOrvRegistryStore::ViewPath(quint32 root, TView view, const QStringList& segments) {
  QStringList s = segments;
  if (view == vw32 && !s.isEmpty()) {
    static const QStringList classes = {QStringLiteral("CLSID"), QStringLiteral("Interface"),
                                        QStringLiteral("DirectShow"), QStringLiteral("Media Type"),
                                        QStringLiteral("MediaFoundation")};
    if (root == HKLM && s.size() >= 2 && Same(s[0], QStringLiteral("Software")) && !Same(s[1], kWow))
      s.insert(1, kWow);
    else if (root == HKCR &&
             std::any_of(classes.begin(), classes.end(), [&](const QString& c) { return Same(c, s[0]); }))
      s.insert(0, kWow);
  }
  return s.join(QLatin1Char('\\'));
}

bool TOrvRegistryStore::ParseText(const QByteArray& bytes, const QString& rootName, QString* error) {
  TTree tree(rootName);
  return tree.Parse(bytes, error);
}

namespace {

// A lock on the root's ".lock" file beside it, so that renaming the data file never drops it.
class TFileLock {
public:
  TFileLock(const QString& path, bool exclusive, QString* error) {
    m_fd = ::open(OrvEncodeFileName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0) {
      SetError(error,
               QStringLiteral("Cannot open the registry lock file %1: %2").arg(path, TOrvSystemError::Text(errno)));
      return;
    }
    int rc;
    do rc = ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      SetError(error, QStringLiteral("Cannot lock the registry file %1: %2").arg(path, TOrvSystemError::Text(errno)));
      ::close(m_fd);
      m_fd = -1;
    }
  }
  ~TFileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  bool Held() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  const QByteArray target = OrvEncodeFileName(path);
  QByteArray temp = target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  auto fail = [&](const QString& what) {
    SetError(error,
             QStringLiteral("Cannot write the registry file %1: %2: %3").arg(path, what, TOrvSystemError::Text(errno)));
    return false;
  };
  if (fd < 0) return fail(QStringLiteral("cannot create a temporary file"));
  struct stat old {};
  ::fchmod(fd, ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.constData());
      errno = saved;
      return fail(QStringLiteral("write failed"));
    }
    done += n;
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int saved = errno;
    ::unlink(temp.constData());
    errno = saved;
    return fail(QStringLiteral("flush failed"));
  }
  if (::rename(temp.constData(), target.constData()) != 0) {
    const int saved = errno;
    ::unlink(temp.constData());
    errno = saved;
    return fail(QStringLiteral("rename failed"));
  }
  const QByteArray dir = OrvEncodeFileName(QFileInfo(path).absolutePath());
  if (const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

QString KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
  if (S_ISCHR(mode)) return QStringLiteral("a character device");
  if (S_ISBLK(mode)) return QStringLiteral("a block device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  return QStringLiteral("not a regular file");
}

enum class TRead { Ok, Missing, Failed };

// The root's file, if it is a regular file within the size limit. Opened
// without blocking and checked on the descriptor, so a FIFO nobody writes to
// or a device is refused at once, and never more than the limit is read.
// A root's file mapped into memory for a read that looks at a few of its keys:
// faulting in a fresh buffer costs more than scanning the file. Writers replace
// the file by renaming, never in place, so the mapped pages stay whole.
struct TMapping {
  void* address = nullptr;
  size_t length = 0;
  TMapping() = default;
  TMapping(const TMapping&) = delete;
  TMapping& operator=(const TMapping&) = delete;
  ~TMapping() {
    if (address) ::munmap(address, length);
  }
};

TRead ReadRootFile(const QString& path, QByteArray& bytes, QString* reason, TMapping* mapping = nullptr,
                   struct stat* info = nullptr) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return TRead::Missing;
    SetError(reason, TOrvSystemError::Text(errno));
    return TRead::Failed;
  }
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  const QString tooLarge = QStringLiteral("larger than %1 MiB").arg(TOrvRegistryStore::kMaxFileSize / (1024 * 1024));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(reason, TOrvSystemError::Text(errno));
    return TRead::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    SetError(reason, QStringLiteral("%1, not a regular file").arg(KindOf(st.st_mode)));
    return TRead::Failed;
  }
  if (info) *info = st;
  if (st.st_size > TOrvRegistryStore::kMaxFileSize) {
    SetError(reason, tooLarge);
    return TRead::Failed;
  }
  if (mapping && st.st_size > 0) {
    void* address = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (address != MAP_FAILED) {
      mapping->address = address;
      mapping->length = size_t(st.st_size);
      bytes = QByteArray::fromRawData(static_cast<const char*>(address), qsizetype(st.st_size));
      return TRead::Ok;
    }
  }
  // One byte more than the limit tells a file that grew past it while read.
  QByteArray data(qsizetype(qMin<qint64>(st.st_size, TOrvRegistryStore::kMaxFileSize) + 1), Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == data.size()) {
      if (got > TOrvRegistryStore::kMaxFileSize) {
        SetError(reason, tooLarge);
        return TRead::Failed;
      }
      data.resize(qsizetype(qMin<qint64>(TOrvRegistryStore::kMaxFileSize + 1, qMax<qint64>(got * 2, 4096))));
    }
    const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(reason, TOrvSystemError::Text(errno));
      return TRead::Failed;
    }
    if (n == 0) break;
    got += n;
  }
  if (got > TOrvRegistryStore::kMaxFileSize) {
    SetError(reason, tooLarge);
    return TRead::Failed;
  }
  data.resize(got);
  bytes = std::move(data);
  return TRead::Ok;
}

}  // namespace

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

enum class TMatch { No, Maybe, Same, Below };

// A name as the file has it against a folded one. Bytes compare with ASCII
// case folding; where they differ and either is not ASCII, full case folding
// might still make them equal, so the answer is Maybe and the parser decides.
// The file's name ends at `stop`; a key path also matches at a "\\" (the key
// lies below), with p left there.
TMatch MatchName(const char*& p, const char* stop, const QByteArray& folded, bool path) {
  const auto wide = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  for (const char f : folded) {
    if (p == stop) return wide(f) ? TMatch::Maybe : TMatch::No;
    if (AsciiLower(*p) != f) return wide(*p) || wide(f) ? TMatch::Maybe : TMatch::No;
    ++p;
  }
  if (p == stop || (path && *p == '\\')) return TMatch::Same;
  return wide(*p) ? TMatch::Maybe : TMatch::No;
}

// A key line "[path]" against one folded "ROOT\\path"; for Below, *rest points
// at the "\\" after the prefix. The path is all between "[" and the last "]",
// as the parser has it. `ascii`: neither the line nor the prefix holds a byte
// past ASCII, so bytes line up and the check can start where most lines
// differ, at the prefix's end.
TMatch MatchKey(QByteArrayView line, const QByteArray& prefix, const char** rest, bool ascii) {
  const char* p = line.data() + 1;
  const char* const stop = line.data() + line.size() - 1;
  if (ascii) {
    const qsizetype n = prefix.size();
    if (stop - p < n || (p + n != stop && p[n] != '\\')) return TMatch::No;
    for (qsizetype i = n - 1; i >= 0; --i)
      if (AsciiLower(p[i]) != prefix[i]) return TMatch::No;
    if (p + n == stop) return TMatch::Same;
    *rest = p + n;
    return TMatch::Below;
  }
  const TMatch m = MatchName(p, stop, prefix, true);
  if (m != TMatch::Same) return m;
  if (p == stop) return TMatch::Same;
  *rest = p;
  return TMatch::Below;
}

// True when the path of a key line can be cut short as it stands: no empty
// name and no more levels than a path may have. Others are kept whole, so
// that the parser names their fault.
bool PlainKeyLine(QByteArrayView line) {
  int levels = 0;
  char previous = '[';
  for (qsizetype i = 1; i + 1 < line.size(); ++i) {
    if (line[i] == '\\') {
      if (previous == '\\' || previous == '[') return false;
      if (++levels > TOrvRegistryStore::kMaxKeyDepth) return false;
    }
    previous = line[i];
  }
  return previous != '\\' && previous != '[';
}

}  // namespace

// What a read looks at of a root's file.
struct TOrvRegistryStore::TReadFilter {
  // Folded "ROOT\\path" bytes of the keys read.
  QList<QByteArray> prefixes;
  // Levels below a prefix that matter: -1 every key below, with its values;
  // 0 none (a key below only shows that the prefix exists); 1 the names of its
  // subkeys. Keys past that level, and their values, are not taken in.
  int levels = -1;
  // Set: of the prefix's own values only this one (folded UTF-8) is taken in.
  std::optional<QByteArray> valueName;
  // False: none of them (the read asks whether the key exists).
  bool values = true;
};

namespace {

// No byte past ASCII, looked at eight at a time: this runs on every key line of a large file.
bool IsAscii(const char* b, const char* e) {
  quint64 high = 0;
  for (; e - b >= 8; b += 8) {
    quint64 word;
    memcpy(&word, b, 8);
    high |= word;
  }
  for (; b < e; ++b) high |= static_cast<unsigned char>(*b);
  return (high & 0x8080808080808080ull) == 0;
}

// The line number of a byte of the file.
qsizetype LineAt(const QByteArray& bytes, qsizetype offset) {
  return 1 + std::count(bytes.constData(), bytes.constData() + offset, '\n');
}

// Of a UTF-8 export file, keeps the header, the sections the filter asks for
// and every line that removes keys, with the offset in the file of each kept
// line. Keys beyond the filter's levels are kept as the key at that level,
// without their values. A line passed over is looked at only where it starts
// and ends, with the checks that need no decoding, so a damaged file is still
// named by a read; false with the line in *error when one fails.
//
// keyLines, when given, holds where every key line of this very file starts
// (found by an earlier pass over it, its lines already checked): the pass then
// goes from key line to key line over the sections it does not take. Else, with
// found given, it gets those offsets.
bool FilterSections(const QByteArray& bytes, QByteArray& out, std::vector<qsizetype>& offsets,
                    const TOrvRegistryStore::TReadFilter& filter, QString* error,
                    const std::vector<qsizetype>* keyLines = nullptr, std::vector<qsizetype>* found = nullptr) {
  const char* const data = bytes.constData();
  const char* stop = data + bytes.size();
  // The decoder drops a character the file ends in the middle of: so does this.
  for (int back = 1; back <= 3 && stop - back >= data; ++back) {
    const unsigned char c = static_cast<unsigned char>(stop[-back]);
    if ((c & 0xC0) == 0x80) continue;
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length > back) stop -= back;
    break;
  }
  enum class TKeep { All, Some, None } keep = TKeep::All;  // the header and what precedes the first key
  bool continuation = false;  // the previous line ended with "\\"
  bool skipping = false;      // the value line before this continued line was skipped
  QByteArrayView lastShort;   // the cut-short key line last written, while nothing followed it
  std::vector<bool> asciiPrefix;
  for (const QByteArray& prefix : filter.prefixes)
    asciiPrefix.push_back(IsAscii(prefix.constData(), prefix.constData() + prefix.size()));
  size_t nextKey = 0;  // in keyLines
  for (const char* p = data; p <= stop;) {
    if (keyLines && keep == TKeep::None && !continuation) {
      while (nextKey < keyLines->size() && data + (*keyLines)[nextKey] < p) ++nextKey;
      const char* key = nextKey < keyLines->size() ? data + (*keyLines)[nextKey] : nullptr;
      const char* first = key;
      while (first && first < stop && (*first == ' ' || *first == '\t' || *first == '\r')) ++first;
      // Offsets that do not fit the file are another version's: read on line by line.
      if (key && (key > stop || (key > data && key[-1] != '\n') || first >= stop || *first != '[')) {
        keyLines = nullptr;
      } else if (!key) {
        break;
      } else {
        p = key;
      }
    }
    const char* eol = static_cast<const char*>(memchr(p, '\n', size_t(stop - p)));
    if (!eol) eol = stop;
    const char* b = p;
    const char* e = eol;
    while (b < e && (*b == ' ' || *b == '\t' || *b == '\r')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r')) --e;
    const auto fail = [&](const char* why) {
      SetError(error, QStringLiteral("line %1: %2").arg(LineAt(bytes, p - data)).arg(QLatin1String(why)));
      return false;
    };
    const auto keepLine = [&](const char* from, qsizetype size) {
      out.append(from, size);
      out += '\n';
      offsets.push_back(p - data);
    };
    // Only hex data goes on over lines, so only a value line or its continuation continues.
    const bool continued = continuation;
    continuation = b < e && (continued || *b == '"' || *b == '@') && e[-1] == '\\';
    if (b < e && !continued && *b == '[') {
      if (e[-1] != ']') return fail("a key line must end with \"]\"");
      if (found) found->push_back(p - data);
      const QByteArrayView key(b, e - b);
      const bool asciiKey = IsAscii(b, e);
      keep = TKeep::None;
      QByteArrayView shortKey;
      if (key.startsWith("[-")) keep = TKeep::All;
      for (qsizetype i = 0; keep != TKeep::All && i < filter.prefixes.size(); ++i) {
        const char* rest = nullptr;
        switch (MatchKey(key, filter.prefixes[i], &rest, asciiKey && asciiPrefix[size_t(i)])) {
          case TMatch::No: break;
          case TMatch::Maybe: keep = TKeep::All; break;
          case TMatch::Same:
            if (filter.values) {
              keep = filter.valueName ? TKeep::Some : TKeep::All;
            } else if (shortKey.isEmpty()) {
              shortKey = key.chopped(1);
            }
            break;
          case TMatch::Below: {
            if (filter.levels < 0 || !PlainKeyLine(key)) {
              keep = TKeep::All;
              break;
            }
            // The key at the filter's level, in the file's own spelling.
            const char* cut = rest;
            for (int level = 0; level < filter.levels && cut < e - 1; ++level) {
              const char* next = static_cast<const char*>(memchr(cut + 1, '\\', size_t(e - 1 - (cut + 1))));
              cut = next ? next : e - 1;
            }
            const QByteArrayView candidate(b, cut - b);
            if (shortKey.isEmpty() || candidate.size() > shortKey.size()) shortKey = candidate;
            break;
          }
        }
      }
      lastShort = keep == TKeep::None ? lastShort : QByteArrayView();
      if (keep == TKeep::All || keep == TKeep::Some) {
        keepLine(p, eol - p);
      } else if (!shortKey.isEmpty() && shortKey != lastShort) {
        out.append(shortKey.data(), shortKey.size());
        out += "]\n";
        offsets.push_back(p - data);
        lastShort = shortKey;
      }
      skipping = false;
      p = eol + 1;
      continue;
    }
    if (continued) {
      if (!skipping && keep != TKeep::None) keepLine(p, eol - p);
      p = eol + 1;
      continue;
    }
    if (keep == TKeep::None) {
      if (b < e && *b != ';' && *b != '"' && *b != '@') return fail("a value name must be quoted or \"@\"");
      skipping = true;
      p = eol + 1;
      continue;
    }
    bool take = keep == TKeep::All || b == e || *b == ';';
    if (!take) {
      // Only the asked value's lines; a name with escapes is left to the parser.
      const QByteArray& want = *filter.valueName;
      if (*b == '@') {
        take = want.isEmpty();
      } else if (*b == '"') {
        const char* n = b + 1;
        const char* close = static_cast<const char*>(memchr(n, '"', size_t(e - n)));
        take = !close || memchr(n, '\\', size_t(close - n)) || MatchName(n, close, want, false) != TMatch::No;
      } else {
        take = true;  // not a value line: the parser says what is wrong with it
      }
    }
    if (take) {
      keepLine(p, eol - p);
      lastShort = QByteArrayView();
    }
    skipping = !take;
    p = eol + 1;
  }
  return true;
}

}  // namespace

namespace {

// Files this process found whole, by what identifies one version of a file: a
// writer renames a new file into place, and an edit in place moves the times.
// A read that decodes only its key checks the whole file once per version, so
// a damaged file is still named, and a large one is not checked at every read.
struct TFileVersion {
  dev_t device;
  ino_t inode;
  off_t size;
  struct timespec modified;
  struct timespec changed;
  bool operator==(const TFileVersion& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

TFileVersion VersionOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

struct TCheckedFile {
  TFileVersion version;
  // Where its key lines start, once a filtered read has found them.
  std::shared_ptr<const std::vector<qsizetype>> keyLines;
};

std::mutex g_checkedMutex;
std::vector<TCheckedFile> g_checked;  // a few roots, a few versions each

// Null when this version was not checked; else its entry, key lines perhaps not yet found.
std::optional<TCheckedFile> CheckedBefore(const TFileVersion& version) {
  std::lock_guard lock(g_checkedMutex);
  for (const TCheckedFile& f : g_checked)
    if (f.version == version) return f;
  return std::nullopt;
}

void NoteChecked(const TFileVersion& version, std::shared_ptr<const std::vector<qsizetype>> keyLines = {}) {
  std::lock_guard lock(g_checkedMutex);
  for (TCheckedFile& f : g_checked)
    if (f.version == version) {
      if (keyLines) f.keyLines = std::move(keyLines);
      return;
    }
  if (g_checked.size() >= 16) g_checked.erase(g_checked.begin());
  g_checked.push_back({version, std::move(keyLines)});
}

}  // namespace

template <class F>
TOrvRegistryStore::TResult TOrvRegistryStore::WithTree(quint32 root, bool write, QString* error, F&& f,
                                                       const TReadFilter* filter) const {
  const TRoot* r = FindRoot(root);
  if (!r) {
    SetError(error, QStringLiteral("Unknown registry root 0x%1").arg(root, 8, 16, QLatin1Char('0')));
    return rsError;
  }
  const QString file = RootFile(root);
  const QString folder = QFileInfo(file).absolutePath();
  if (!QFileInfo::exists(file)) {
    if (!write) {
      // Nothing stored yet: an empty root.
      TTree empty(QString::fromLatin1(r->name));
      bool changed = false;
      return f(empty, changed);
    }
    if (!QDir().mkpath(folder)) {
      SetError(error, QStringLiteral("Cannot create the registry folder %1").arg(folder));
      return rsError;
    }
  }
  TFileLock lock(file + QStringLiteral(".lock"), write, error);
  if (!lock.Held()) return rsError;
  TTree tree(QString::fromLatin1(r->name));
  const bool filtered = filter && !write;
  TMapping mapping;  // outlives bytes, which may point into it
  QByteArray bytes;
  QString why;
  struct stat info {};
  const TRead loaded = ReadRootFile(file, bytes, &why, filtered ? &mapping : nullptr, &info);
  if (loaded == TRead::Failed) {
    SetError(error, QStringLiteral("Cannot read the registry file %1: %2; it was left as it is").arg(file, why));
    return rsError;
  }
  if (loaded == TRead::Ok) {
    // A UTF-16 file is read whole: its lines cannot be told apart without decoding.
    std::vector<qsizetype> offsets;
    QByteArray taken;
    const bool sections = filtered && !bytes.startsWith("\xFF\xFE");
    const TFileVersion version = VersionOf(info);
    std::optional<TCheckedFile> checked = sections ? CheckedBefore(version) : std::nullopt;
    if (sections && !checked) {
      if (!tree.Parse(bytes, &why, {}, true)) {
        SetError(error, QStringLiteral("The registry file %1 is damaged, %2; it was left as it is").arg(file, why));
        return rsError;
      }
      NoteChecked(version);
      checked = TCheckedFile{version, {}};
    }
    std::vector<qsizetype> found;
    const std::vector<qsizetype>* keyLines = checked && checked->keyLines ? checked->keyLines.get() : nullptr;
    if (sections && !FilterSections(bytes, taken, offsets, *filter, &why, keyLines, keyLines ? nullptr : &found)) {
      SetError(error, QStringLiteral("The registry file %1 is damaged, %2; it was left as it is").arg(file, why));
      return rsError;
    }
    if (sections && !keyLines) NoteChecked(version, std::make_shared<const std::vector<qsizetype>>(std::move(found)));
    // A kept line's number is counted only for a message.
    const auto lineOf = [&](qsizetype kept) {
      return kept >= 1 && kept <= qsizetype(offsets.size()) ? LineAt(bytes, offsets[size_t(kept - 1)]) : kept;
    };
    if (!(sections ? tree.Parse(taken, &why, lineOf) : tree.Parse(bytes, &why))) {
      SetError(error, QStringLiteral("The registry file %1 is damaged, %2; it was left as it is").arg(file, why));
      return rsError;
    }
  }
  bool changed = false;
  const TResult result = f(tree, changed);
  if (write && changed && !WriteAtomically(file, tree.Write(), error)) return rsError;
  return result;
}

namespace {
// Lookups shared by the store's calls and its snapshots; the tree's type is deduced,
// being private to the store.
template <class Tree>
TOrvRegistryStore::TResult ValueIn(Tree& t, const QStringList& segments, const QString& name, TOrvRegValue& value) {
  auto* k = t.Find(segments);
  TOrvRegValue* v = k ? k->Value(name) : nullptr;
  if (!v) return TOrvRegistryStore::rsNotFound;
  value = *v;
  return TOrvRegistryStore::rsOk;
}

template <class Tree>
TOrvRegistryStore::TResult ValueNamesIn(Tree& t, const QStringList& segments, QStringList& names) {
  auto* k = t.Find(segments);
  if (!k) return TOrvRegistryStore::rsNotFound;
  names.clear();
  k->values.ForEach([&](const QString& n, const auto&) { names << n; });
  return TOrvRegistryStore::rsOk;
}

std::optional<QStringList> ViewSegments(quint32 root, TOrvRegistryStore::TView view, const QString& path,
                                        QString* error) {
  const std::optional<QStringList> segments = SplitPath(path, error);
  if (!segments) return std::nullopt;
  const QString viewed = TOrvRegistryStore::ViewPath(root, view, *segments);
  QStringList out = viewed.isEmpty() ? QStringList() : viewed.split(QLatin1Char('\\'));
  // Refused before any file is touched: a deeper path would only make a file no read accepts.
  if (out.size() > TOrvRegistryStore::kMaxKeyDepth) {
    SetError(error, QStringLiteral("Registry ") + TooDeep(TOrvRegistryStore::RootName(root), out));
    return std::nullopt;
  }
  return out;
}
}  // namespace

TOrvRegistryStore::TReadFilter TOrvRegistryStore::KeyFilter(quint32 root, const QStringList& segments, int levels,
                                                             const QString* valueName) {
  TReadFilter filter;
  QString path = RootName(root);
  if (!segments.isEmpty()) path += QLatin1Char('\\') + segments.join(QLatin1Char('\\'));
  filter.prefixes << path.toUtf8().toLower();
  filter.levels = levels;
  if (valueName) filter.valueName = valueName->toUtf8().toLower();
  return filter;
}

TOrvRegistryStore::TResult TOrvRegistryStore::KeyExists(quint32 root, TView view, const QString& path,
                                                        QString* error) const {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  TReadFilter filter = KeyFilter(root, *s, 0);
  filter.values = false;
  return WithTree(
      root, false, error, [&](TTree& t, bool&) { return t.Find(*s) ? rsOk : rsNotFound; }, &filter);
}

TOrvRegistryStore::TResult TOrvRegistryStore::CreateKey(quint32 root, TView view, const QString& path, QString* error) {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  return WithTree(root, true, error, [&](TTree& t, bool& changed) {
    changed = !t.Find(*s);
    t.Make(*s);
    return rsOk;
  });
}

TOrvRegistryStore::TResult TOrvRegistryStore::ReadValue(quint32 root, TView view, const QString& path,
                                                        const QString& name, TOrvRegValue& value,
                                                        QString* error) const {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  const TReadFilter filter = KeyFilter(root, *s, 0, &name);
  return WithTree(
      root, false, error, [&](TTree& t, bool&) { return ValueIn(t, *s, name, value); }, &filter);
}

TOrvRegistryStore::TResult TOrvRegistryStore::WriteValue(quint32 root, TView view, const QString& path,
                                                         const QString& name, const TOrvRegValue& value, bool createKey,
                                                         QString* error) {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  return WithTree(root, true, error, [&](TTree& t, bool& changed) {
    TTree::Key* k = t.Find(*s);
    if (!k && !createKey) return rsNotFound;
    if (!k) k = t.Make(*s);
    k->SetValue(name, value);
    changed = true;
    return rsOk;
  });
}

TOrvRegistryStore::TResult TOrvRegistryStore::DeleteValue(quint32 root, TView view, const QString& path,
                                                          const QString& name, QString* error) {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  return WithTree(root, true, error, [&](TTree& t, bool& changed) {
    TTree::Key* k = t.Find(*s);
    if (!k) return rsNotFound;
    changed = k->values.Remove(name);
    return changed ? rsOk : rsNotFound;
  });
}

TOrvRegistryStore::TResult TOrvRegistryStore::DeleteKey(quint32 root, TView view, const QString& path, QString* error) {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  if (s->isEmpty()) {
    SetError(error, QStringLiteral("A registry root cannot be deleted"));
    return rsError;
  }
  return WithTree(root, true, error, [&](TTree& t, bool& changed) {
    changed = t.Remove(*s);
    return changed ? rsOk : rsNotFound;
  });
}

TOrvRegistryStore::TResult TOrvRegistryStore::SubKeys(quint32 root, TView view, const QString& path, QStringList& names,
                                                      QString* error) const {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  const TReadFilter filter = KeyFilter(root, *s, 1);
  return WithTree(
      root, false, error,
      [&](TTree& t, bool&) {
        TTree::Key* k = t.Find(*s);
        if (!k) return rsNotFound;
        names.clear();
        k->subs.ForEach([&](const QString& n, const auto&) { names << n; });
        return rsOk;
      },
      &filter);
}

TOrvRegistryStore::TResult TOrvRegistryStore::ValueNames(quint32 root, TView view, const QString& path,
                                                         QStringList& names, QString* error) const {
  const auto s = ViewSegments(root, view, path, error);
  if (!s) return rsError;
  const TReadFilter filter = KeyFilter(root, *s, 0);
  return WithTree(
      root, false, error, [&](TTree& t, bool&) { return ValueNamesIn(t, *s, names); }, &filter);
}

TOrvRegistryStore::TSnapshot::TSnapshot() = default;
TOrvRegistryStore::TSnapshot::~TSnapshot() = default;
TOrvRegistryStore::TSnapshot::TSnapshot(TSnapshot&&) noexcept = default;
TOrvRegistryStore::TSnapshot& TOrvRegistryStore::TSnapshot::operator=(TSnapshot&&) noexcept = default;

TOrvRegistryStore::TResult TOrvRegistryStore::Snapshot(quint32 root, TSnapshot& snapshot, QString* error,
                                                       TView view, const QStringList& keyPrefixes) const {
  TReadFilter filter;
  for (const QString& prefix : keyPrefixes) {
    const auto s = ViewSegments(root, view, prefix, error);
    if (!s) return rsError;
    filter.prefixes << KeyFilter(root, *s, -1).prefixes;
  }
  auto tree = std::make_shared<TTree>(RootName(root));
  const TResult result = WithTree(
      root, false, error,
      [&](TTree& t, bool&) {
        tree->Swap(t);
        return rsOk;
      },
      filter.prefixes.isEmpty() ? nullptr : &filter);
  if (result != rsOk) return result;
  snapshot.m_root = root;
  snapshot.m_tree = std::move(tree);
  return rsOk;
}

TOrvRegistryStore::TResult TOrvRegistryStore::TSnapshot::KeyExists(TView view, const QString& path,
                                                                   QString* error) const {
  const auto s = ViewSegments(m_root, view, path, error);
  if (!s) return rsError;
  return m_tree && m_tree->Find(*s) ? rsOk : rsNotFound;
}

TOrvRegistryStore::TResult TOrvRegistryStore::TSnapshot::ReadValue(TView view, const QString& path,
                                                                   const QString& name, TOrvRegValue& value,
                                                                   QString* error) const {
  const auto s = ViewSegments(m_root, view, path, error);
  if (!s) return rsError;
  return m_tree ? ValueIn(*m_tree, *s, name, value) : rsNotFound;
}

TOrvRegistryStore::TResult TOrvRegistryStore::TSnapshot::ValueNames(TView view, const QString& path,
                                                                    QStringList& names, QString* error) const {
  const auto s = ViewSegments(m_root, view, path, error);
  if (!s) return rsError;
  return m_tree ? ValueNamesIn(*m_tree, *s, names) : rsNotFound;
}
