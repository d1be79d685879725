/*
 * Splits text into tokens held in a string list and edits that list by index, with optional
 * objects kept in step beside the items. SetTokenString drives the split and asks the virtual
 * TokenEnd where each token stops, so the delimiter-aware class replaces only that scan. Quoting
 * is undone in a separate step, by the UnDelimit methods.
 */
#include "PlugIns/Subversion/XPTokens.h"

#include <QFile>

namespace {

QString MissingDelimiter(const QString& rest) { return QStringLiteral("EXPTokenMissingDelimiter: <%1>").arg(rest); }

}  // namespace

TXPTokenList::TXPTokenList(const QString& tokenString, QChar separator) : m_separator(separator) {
  SetTokenString(tokenString);
}

TXPTokenList::TXPTokenList(QStringList* strings, const QString& tokenString, QChar separator)
    : m_strings(strings ? strings : &m_own), m_separator(separator) {
  // Without a text a lent list keeps what it holds.
  if (!tokenString.isEmpty()) SetTokenString(tokenString);
}

// The items of the new list are taken as they are, without splitting. Objects are matched by index
// to the old list, so they are dropped.
void TXPTokenList::SetStrings(QStringList* strings) {
  if (!strings) throw EXPToken(QStringLiteral("Assertion failure"));
  m_strings = strings;
  m_objects.clear();
}

void TXPTokenList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EXPTokenIndexRange(QStringLiteral("token index %1 out of range").arg(index));
}

int TXPTokenList::Add(const QString& item) {
  m_strings->append(item);
  return Count() - 1;
}

// An index equal to Count() appends. m_objects may be shorter than the list, and a missing tail
// counts as null: with five items and two objects, an insert at 1 shifts the objects, while one at
// 4 leaves them alone.
void TXPTokenList::Insert(int index, const QString& item) {
  if (index != Count()) CheckIndex(index);
  m_strings->insert(index, item);
  if (index < m_objects.size()) m_objects.insert(index, nullptr);
}

void TXPTokenList::Delete(int index) {
  CheckIndex(index);
  m_strings->removeAt(index);
  if (index < m_objects.size()) m_objects.removeAt(index);
}

void TXPTokenList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  m_strings->swapItemsAt(index1, index2);
  // Pads with nulls so that both indexes exist in m_objects before the swap.
  m_objects.resize(Count());
  m_objects.swapItemsAt(index1, index2);
}

void TXPTokenList::Move(int from, int to) {
  CheckIndex(from);
  CheckIndex(to);
  m_strings->move(from, to);
  m_objects.resize(Count());
  m_objects.move(from, to);
}

void TXPTokenList::Put(int index, const QString& item) {
  CheckIndex(index);
  (*m_strings)[index] = item;
}

QObject* TXPTokenList::Objects(int index) const {
  CheckIndex(index);
  return m_objects.value(index, nullptr);
}

void TXPTokenList::PutObject(int index, QObject* object) {
  CheckIndex(index);
  m_objects.resize(Count());
  m_objects[index] = object;
}

void TXPTokenList::Clear() {
  m_strings->clear();
  m_objects.clear();
}

void TXPTokenList::Assign(const QStringList& items) {
  *m_strings = items;
  m_objects.clear();
}

void TXPTokenList::AddStrings(const QStringList& items) { m_strings->append(items); }

// Lines become items whatever the separator is. A file that can't be opened leaves the list
// unchanged, and an empty file gives no items.
bool TXPTokenList::LoadFromFile(const QString& fileName, QString* error) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QStringList lines = text.split(u'\n');
  // The line break after the last line starts no line of its own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  Assign(lines);
  return true;
}

bool TXPTokenList::SaveToFile(const QString& fileName, QString* error) const {
  QFile file(fileName);
  QByteArray bytes;
  // Each item ends with a line break, which LoadFromFile expects. An item that itself contains one
  // comes back as two.
  for (const QString& line : *m_strings) bytes += line.toUtf8() + '\n';
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

// Replaces all items and objects. An empty text gives no tokens, not one empty token. If TokenEnd
// throws, the tokens found before that point stay in the list.
void TXPTokenList::SetTokenString(const QString& text) {
  Clear();
  QStringList& items = *m_strings;
  if (text.isEmpty()) return;
  qsizetype start = 0;
  while (true) {
    const qsizetype end = TokenEnd(text, start);
    items << text.mid(start, end - start);
    if (end >= text.size()) break;
    start = end + 1;
    // Skips the whole run of separators, so "a,,b" gives a and b; otherwise the second comma
    // yields an empty token between them.
    if (m_discardEmptyTokens)
      while (start < text.size() && text[start] == m_separator) ++start;
    // A text ending with a separator gives a last, empty token.
    if (start >= text.size()) {
      if (!m_discardEmptyTokens) items << QString();
      break;
    }
  }
}

qsizetype TXPTokenList::TokenEnd(const QString& text, qsizetype start) const {
  const qsizetype at = text.indexOf(m_separator, start);
  return at < 0 ? text.size() : at;
}

// Unlike the indexed access, a start outside the list gives an empty string instead of raising. A
// range past the end is cut short: from a,b,c, start 1 and range 5 give "b,c".
QString TXPTokenList::AsSubString(int start, int range) const {
  if (start < 0 || start >= Count() || range < 1) return QString();
  return m_strings->mid(start, range).join(m_separator);
}

const QString& TXPTokenList::operator[](int index) const {
  CheckIndex(index);
  return (*m_strings)[index];
}

// The base gets an empty text because a virtual call during its construction would reach its own
// TokenEnd, and m_delimiter isn't set yet. The split therefore waits for this body.
TXPDelimTokenList::TXPDelimTokenList(const QString& tokenString, QChar delimiter, QChar separator)
    : TXPTokenList(QString(), separator), m_delimiter(delimiter) {
  SetTokenString(tokenString);
}

TXPDelimTokenList::TXPDelimTokenList(QStringList* strings, const QString& tokenString, QChar delimiter, QChar separator)
    : TXPTokenList(strings, QString(), separator), m_delimiter(delimiter) {
  if (!tokenString.isEmpty()) SetTokenString(tokenString);
}

// Each delimiter flips the state, so a doubled one flips it twice and changes nothing. With ' and
// a comma, the first token of 'a,b',c ends at index 5, not at the comma at 2.
qsizetype TXPDelimTokenList::TokenEnd(const QString& text, qsizetype start) const {
  bool inside = false;
  for (qsizetype i = start; i < text.size(); ++i) {
    if (text[i] == m_delimiter)
      inside = !inside;
    else if (!inside && text[i] == m_separator)
      return i;
  }
  if (inside) throw EXPTokenMissingDelimiter(MissingDelimiter(text.mid(start)));
  return text.size();
}

// Doubles delimiters inside the token so that UnDelimit can tell them from the closing one: it's
// becomes 'it''s'.
QString TXPDelimTokenList::Delimit(const QString& token) const {
  QString inner = token;
  inner.replace(m_delimiter, QString(2, m_delimiter));
  return m_delimiter + inner + m_delimiter;
}

bool TXPDelimTokenList::IsDelimited(const QString& token) const {
  return token.size() > 1 && token.front() == m_delimiter && token.back() == m_delimiter;
}

// A token without delimiters at both ends is returned unchanged. Inside, each pair collapses to
// one character, and a single delimiter raises.
QString TXPDelimTokenList::UnDelimit(const QString& token) const {
  if (!IsDelimited(token)) return token;
  const QString inner = token.mid(1, token.size() - 2);
  QString out;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner[i] == m_delimiter) {
      if (i + 1 >= inner.size() || inner[i + 1] != m_delimiter) throw EXPTokenMissingDelimiter(MissingDelimiter(token));
      ++i;
    }
    out += inner[i];
  }
  return out;
}

// Not repeatable without effect: '''a''' becomes 'a', and a second call makes it a. If one item
// raises, those before it are already changed.
void TXPDelimTokenList::UnDelimitAll() {
  for (QString& item : *m_strings) item = UnDelimit(item);
}

void TXPDelimTokenList::Delimit(int index) {
  const QString item = (*this)[index];
  (*m_strings)[index] = Delimit(item);
}

void TXPDelimTokenList::UnDelimit(int index) {
  const QString item = (*this)[index];
  (*m_strings)[index] = UnDelimit(item);
}

bool TXPDelimTokenList::IsDelimited(int index) const { return IsDelimited((*this)[index]); }
