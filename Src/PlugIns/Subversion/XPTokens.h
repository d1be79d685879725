#pragma once

#include "Core/Base/OrvTypes.h"

#include <QChar>
#include <QString>
#include <QStringList>

class EXPToken : public EFailAction {
public:
  using EFailAction::EFailAction;
};
class EXPTokenMissingDelimiter : public EXPToken {
public:
  using EXPToken::EXPToken;
};
class EXPTokenIndexRange : public EXPToken {
public:
  using EXPToken::EXPToken;
};

// The tokens of a text split at a separator character. Empty tokens stay
// (two separators in a row, a trailing separator) unless discarded.
class TXPTokenList {
public:
  TXPTokenList(const QString& tokenString, QChar separator);
  virtual ~TXPTokenList() = default;

  QString TokenString() const { return m_items.join(m_separator); }
  void SetTokenString(const QString& text);
  // Items from start, at most range of them, joined with the separator.
  QString AsSubString(int start, int range) const;

  const QStringList& Items() const { return m_items; }
  int Count() const { return static_cast<int>(m_items.size()); }
  const QString& operator[](int index) const;
  void SetDiscardEmptyTokens(bool discard) { m_discardEmptyTokens = discard; }
  bool DiscardEmptyTokens() const { return m_discardEmptyTokens; }

protected:
  // The position just past the token that starts at start (the separator or the end).
  virtual qsizetype TokenEnd(const QString& text, qsizetype start) const;

  QStringList m_items;
  QChar m_separator;
  bool m_discardEmptyTokens = false;
};

// A separator between two quoting characters does not split; the quotes stay
// in the token. An unclosed quote raises EXPTokenMissingDelimiter.
class TXPDelimTokenList : public TXPTokenList {
public:
  TXPDelimTokenList(const QString& tokenString, QChar delimiter, QChar separator);

  QString Delimit(const QString& token) const;
  bool IsDelimited(const QString& token) const;
  QString UnDelimit(const QString& token) const;
  void UnDelimitAll();
  // The same on one item, in place; an index outside the list raises EXPTokenIndexRange.
  void Delimit(int index);
  void UnDelimit(int index);
  bool IsDelimited(int index) const;

protected:
  qsizetype TokenEnd(const QString& text, qsizetype start) const override;

private:
  QChar m_delimiter;
};
