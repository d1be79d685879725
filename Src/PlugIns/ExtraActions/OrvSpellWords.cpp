#include "PlugIns/ExtraActions/OrvSpellWords.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool IsApostrophe(QChar c, bool markup) { return (c == u'\'' && !markup) || c == QChar(0x2019); }

bool IsBlank(QChar c) { return c.isSpace(); }

// Length of an entity (&amp; &#38;) at i, 0 when there is none.
qsizetype EntityLength(const QString& text, qsizetype i) {
  qsizetype j = i + 1;
  if (j < text.size() && text[j] == u'#') ++j;
  const qsizetype first = j;
  while (j < text.size() && text[j].unicode() < 128 && text[j].isLetterOrNumber()) ++j;
  return j > first && j < text.size() && text[j] == u';' ? j + 1 - i : 0;
}

// Where a URL starts at i: a scheme and "://", "www." or "mailto:".
bool UrlStartsAt(const QString& token, qsizetype i) {
  static const QRegularExpression start(QStringLiteral("\\G([A-Za-z][A-Za-z0-9+.-]*://|www\\.|mailto:)"),
                                        QRegularExpression::CaseInsensitiveOption);
  return start.match(token, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
      .hasMatch();
}

// Blanks the URLs of a token. One opened by "(" (a Markdown link's "](") ends at the
// parenthesis that closes it, so what follows the link is still checked; any other
// runs to the token's end.
void BlankUrls(QString& token) {
  // Most tokens hold no URL: look for one only where one may be.
  if (!token.contains(u"://") && !token.contains(u"www.", Qt::CaseInsensitive) &&
      !token.contains(u"mailto:", Qt::CaseInsensitive))
    return;
  for (qsizetype i = 0; i < token.size(); ++i) {
    if ((i > 0 && token[i - 1].isLetterOrNumber()) || !token[i].isLetter() || !UrlStartsAt(token, i)) continue;
    qsizetype end = token.size();
    if (i > 0 && token[i - 1] == u'(') {
      int depth = 1;
      for (qsizetype j = i; j < token.size(); ++j) {
        if (token[j] == u'(') ++depth;
        if (token[j] == u')' && --depth == 0) {
          end = j;
          break;
        }
      }
    }
    for (qsizetype j = i; j < end; ++j) token[j] = u' ';
    i = end;
  }
}

bool HasAddress(QStringView part) {
  if (!part.contains(u'@')) return false;
  static const QRegularExpression address(QStringLiteral("[^\\s@]+@[^\\s@]+\\.[^\\s@]+"));
  return address.match(part.toString()).hasMatch();
}

bool AllCapitals(const QString& word) {
  bool letter = false;
  for (QChar c : word) {
    if (!c.isLetter()) continue;
    letter = true;
    if (!c.isUpper()) return false;
  }
  return letter;
}

}  // namespace

TOrvSpellWordSplitter::TOrvSpellWordSplitter(QString wordCharacters, const TOrvSpellIgnore& ignore)
    : m_wordCharacters(std::move(wordCharacters)), m_ignore(ignore) {}

// Blanks what the HTML rule skips, keeping offsets so words do not join across a tag.
// The state goes on into the next piece, as a tag or comment may span lines.
void TOrvSpellWordSplitter::BlankMarkup(QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    switch (m_markup) {
      case TMarkup::Text:
        if (text[i] == u'<') {
          if (QStringView(text).sliced(i).startsWith(u"<!--")) {
            m_markup = TMarkup::Comment;
            for (int j = 0; j < 4; ++j) text[i + j] = u' ';
            i += 3;
          } else {
            m_markup = TMarkup::Tag;
            text[i] = u' ';
          }
        } else if (text[i] == u'&') {
          const qsizetype n = EntityLength(text, i);
          for (qsizetype j = 0; j < n; ++j) text[i + j] = u' ';
          if (n > 0) i += n - 1;
        }
        break;
      case TMarkup::Tag:
        if (text[i] == u'>') m_markup = TMarkup::Text;
        text[i] = u' ';
        break;
      case TMarkup::Comment:
        if (QStringView(text).sliced(i).startsWith(u"-->")) {
          for (int j = 0; j < 3; ++j) text[i + j] = u' ';
          m_markup = TMarkup::Text;
          i += 2;
        } else {
          text[i] = u' ';
        }
        break;
    }
  }
}

void TOrvSpellWordSplitter::Feed(QStringView piece, const Sink& sink) {
  QString text = piece.toString();
  if (m_ignore.html) BlankMarkup(text);
  qsizetype start = -1;
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsBlank(text[i])) {
      if (start < 0) start = i;
    } else if (start >= 0) {
      SplitToken(text.sliced(start, i - start), sink);
      start = -1;
    }
  }
}

void TOrvSpellWordSplitter::SplitToken(QString token, const Sink& sink) const {
  if (m_ignore.urls) BlankUrls(token);
  // hunspell -H reads a straight apostrophe as markup, so in that mode it ends a word.
  const bool markup = m_ignore.html;
  const auto inWord = [&](QChar c) {
    return c.isLetter() || c.isMark() || (!IsApostrophe(c, markup) && c != u'\'' && m_wordCharacters.contains(c));
  };
  for (QStringView part : QStringView(token).split(u' ', Qt::SkipEmptyParts)) {
    if (m_ignore.urls && HasAddress(part)) continue;
    QString word;
    const auto flush = [&] {
      if (word.isEmpty()) return;
      const bool digit = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
      const bool letter = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
      if (letter && !(m_ignore.numbers && digit) && !(m_ignore.uppercase && AllCapitals(word))) sink(word);
      word.clear();
    };
    for (qsizetype i = 0; i < part.size(); ++i) {
      const QChar c = part[i];
      if (inWord(c)) {
        word += c;
      } else if (IsApostrophe(c, markup) && !word.isEmpty() && i + 1 < part.size() && part[i + 1].isLetter()) {
        word += c;  // isn't, o'clock
      } else {
        flush();
      }
    }
    flush();
  }
}

QStringList OrvSpellWords(const QString& text, const QString& wordCharacters, const TOrvSpellIgnore& ignore) {
  QStringList words;
  TOrvSpellWordSplitter splitter(wordCharacters, ignore);
  splitter.Feed(text, [&](const QString& word) { words << word; });
  return words;
}
