#include "PlugIns/Subversion/XPTokens.h"

namespace {

QString MissingDelimiter(const QString& rest) { return QStringLiteral("EXPTokenMissingDelimiter: <%1>").arg(rest); }

}  // namespace

TXPTokenList::TXPTokenList(const QString& tokenString, QChar separator) : m_separator(separator) {
  SetTokenString(tokenString);
}

void TXPTokenList::SetTokenString(const QString& text) {
  m_items.clear();
  if (text.isEmpty()) return;
  qsizetype start = 0;
  while (true) {
    const qsizetype end = TokenEnd(text, start);
    m_items << text.mid(start, end - start);
    if (end >= text.size()) break;
    start = end + 1;
    if (m_discardEmptyTokens)
      while (start < text.size() && text[start] == m_separator) ++start;
    // A text ending with a separator gives a last, empty token.
    if (start >= text.size()) {
      if (!m_discardEmptyTokens) m_items << QString();
      break;
    }
  }
}

qsizetype TXPTokenList::TokenEnd(const QString& text, qsizetype start) const {
  const qsizetype at = text.indexOf(m_separator, start);
  return at < 0 ? text.size() : at;
}

QString TXPTokenList::AsSubString(int start, int range) const {
  if (start < 0 || start >= Count() || range < 1) return QString();
  return m_items.mid(start, range).join(m_separator);
}

const QString& TXPTokenList::operator[](int index) const {
  if (index < 0 || index >= Count()) throw EXPTokenIndexRange(QStringLiteral("token index %1 out of range").arg(index));
  return m_items[index];
}

TXPDelimTokenList::TXPDelimTokenList(const QString& tokenString, QChar delimiter, QChar separator)
    : TXPTokenList(QString(), separator), m_delimiter(delimiter) {
  SetTokenString(tokenString);
}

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

QString TXPDelimTokenList::Delimit(const QString& token) const {
  QString inner = token;
  inner.replace(m_delimiter, QString(2, m_delimiter));
  return m_delimiter + inner + m_delimiter;
}

bool TXPDelimTokenList::IsDelimited(const QString& token) const {
  return token.size() > 1 && token.front() == m_delimiter && token.back() == m_delimiter;
}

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

void TXPDelimTokenList::UnDelimitAll() {
  for (QString& item : m_items) item = UnDelimit(item);
}

void TXPDelimTokenList::Delimit(int index) {
  const QString item = (*this)[index];
  m_items[index] = Delimit(item);
}

void TXPDelimTokenList::UnDelimit(int index) {
  const QString item = (*this)[index];
  m_items[index] = UnDelimit(item);
}

bool TXPDelimTokenList::IsDelimited(int index) const { return IsDelimited((*this)[index]); }
