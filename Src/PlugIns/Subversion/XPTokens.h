#pragma once

#include "Core/Base/OrvTypes.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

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
// (two separators in a row, a trailing separator) unless discarded. The
// tokens live in a string list of the list's own or one the caller lends it;
// the list operations work on that list, the text is the tokens joined.
class TXPTokenList {
public:
  TXPTokenList(const QString& tokenString, QChar separator);
  // Over strings, which stays the caller's (an empty text leaves its items as
  // they are); null gives a list of its own.
  TXPTokenList(QStringList* strings, const QString& tokenString, QChar separator);
  virtual ~TXPTokenList() = default;
  TXPTokenList(const TXPTokenList&) = delete;
  TXPTokenList& operator=(const TXPTokenList&) = delete;

  QString TokenString() const { return m_strings->join(m_separator); }
  void SetTokenString(const QString& text);
  // Items from start, at most range of them, joined with the separator.
  QString AsSubString(int start, int range) const;
  // Works on strings from now on; null is refused with "Assertion failure".
  void SetStrings(QStringList* strings);

  const QStringList& Items() const { return *m_strings; }
  QStringList& Strings() { return *m_strings; }
  int Count() const { return static_cast<int>(m_strings->size()); }
  const QString& operator[](int index) const;
  void SetDiscardEmptyTokens(bool discard) { m_discardEmptyTokens = discard; }
  bool DiscardEmptyTokens() const { return m_discardEmptyTokens; }

  // The string-list operations; an index outside the list raises EXPTokenIndexRange.
  int Add(const QString& item);
  void Insert(int index, const QString& item);
  void Delete(int index);
  void Exchange(int index1, int index2);
  void Move(int from, int to);
  QString Get(int index) const { return (*this)[index]; }
  void Put(int index, const QString& item);
  // An object kept beside an item (not owned), moved with it.
  QObject* Objects(int index) const;
  void PutObject(int index, QObject* object);
  int Capacity() const { return static_cast<int>(m_strings->capacity()); }
  void SetCapacity(int capacity) { m_strings->reserve(capacity); }
  void Clear();
  int IndexOf(const QString& item) const { return static_cast<int>(m_strings->indexOf(item)); }
  void Assign(const QStringList& items);
  void AddStrings(const QStringList& items);
  // Batches of changes nest; Updating is True inside one.
  void SetUpdateState(bool updating) { m_updateCount += updating ? 1 : (m_updateCount > 0 ? -1 : 0); }
  bool Updating() const { return m_updateCount > 0; }
  QString Text() const { return TokenString(); }
  void SetText(const QString& text) { SetTokenString(text); }
  // One item a line, UTF-8; False with the reason in *error.
  bool LoadFromFile(const QString& fileName, QString* error = nullptr);
  bool SaveToFile(const QString& fileName, QString* error = nullptr) const;

protected:
  // The position just past the token that starts at start (the separator or the end).
  virtual qsizetype TokenEnd(const QString& text, qsizetype start) const;
  void CheckIndex(int index) const;

  QStringList m_own;
  QStringList* m_strings = &m_own;
  QList<QObject*> m_objects;
  QChar m_separator;
  bool m_discardEmptyTokens = false;
  int m_updateCount = 0;
};

// A separator between two quoting characters does not split; the quotes stay
// in the token. An unclosed quote raises EXPTokenMissingDelimiter.
class TXPDelimTokenList : public TXPTokenList {
public:
  TXPDelimTokenList(const QString& tokenString, QChar delimiter, QChar separator);
  TXPDelimTokenList(QStringList* strings, const QString& tokenString, QChar delimiter, QChar separator);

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
