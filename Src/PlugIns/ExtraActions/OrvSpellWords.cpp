#include "PlugIns/ExtraActions/OrvSpellWords.h"

#include <QRegularExpression>

namespace {

bool IsApostrophe(QChar c, bool markup) { return (c == u'\'' && !markup) || c == QChar(0x2019); }

// Blanks out what the HTML rule skips, keeping offsets so words do not join across a tag.
QString WithoutMarkup(QString text) {
  static const QRegularExpression markup(QStringLiteral("<!--.*?-->|<[^>]*>|&#?[A-Za-z0-9]+;"),
                                         QRegularExpression::DotMatchesEverythingOption);
  QRegularExpressionMatchIterator it = markup.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    for (qsizetype i = m.capturedStart(); i < m.capturedEnd(); ++i) text[i] = u' ';
  }
  return text;
}

bool IsUrlOrAddress(const QString& chunk) {
  static const QRegularExpression url(
      QStringLiteral("^\\W*([A-Za-z][A-Za-z0-9+.-]*://|www\\.|mailto:)|[^\\s@]+@[^\\s@]+\\.[^\\s@]+"),
      QRegularExpression::CaseInsensitiveOption);
  return url.match(chunk).hasMatch();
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

QStringList OrvSpellWords(const QString& text, const QString& wordCharacters, const TOrvSpellIgnore& ignore) {
  const QString source = ignore.html ? WithoutMarkup(text) : text;
  // hunspell -H reads a straight apostrophe as markup, so in that mode it ends a word.
  const bool markup = ignore.html;
  const auto inWord = [&](QChar c) {
    return c.isLetter() || c.isMark() || (!IsApostrophe(c, markup) && c != u'\'' && wordCharacters.contains(c));
  };
  QStringList words;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& chunk : source.split(blanks, Qt::SkipEmptyParts)) {
    if (ignore.urls && IsUrlOrAddress(chunk)) continue;
    QString word;
    const auto flush = [&] {
      if (word.isEmpty()) return;
      const bool digit = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
      const bool letter = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
      if (letter && !(ignore.numbers && digit) && !(ignore.uppercase && AllCapitals(word))) words << word;
      word.clear();
    };
    for (qsizetype i = 0; i < chunk.size(); ++i) {
      const QChar c = chunk[i];
      if (inWord(c)) {
        word += c;
      } else if (IsApostrophe(c, markup) && !word.isEmpty() && i + 1 < chunk.size() && chunk[i + 1].isLetter()) {
        word += c;  // isn't, o'clock
      } else {
        flush();
      }
    }
    flush();
  }
  return words;
}
