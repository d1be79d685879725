#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// What the word splitter leaves out, as the spelling check's options have it.
struct TOrvSpellIgnore {
  bool html = true;       // tags <...>, comments and entities
  bool urls = true;       // URLs and e-mail addresses
  bool numbers = true;    // words with a digit
  bool uppercase = false; // words whose letters are all capitals
};

// Splits a text that arrives in pieces into words, as the hunspell program
// takes them: runs of letters and of the dictionaries' word characters, with an
// apostrophe kept between letters; then the ignore rules drop what they cover.
// A piece must end at a blank (or the text's end), so no word or URL is cut;
// a tag or comment may go on into the next piece.
class TOrvSpellWordSplitter {
public:
  using Sink = std::function<void(const QString& word)>;

  TOrvSpellWordSplitter(QString wordCharacters, const TOrvSpellIgnore& ignore);
  void Feed(QStringView piece, const Sink& sink);

private:
  enum class TMarkup { Text, Tag, Comment };

  void BlankMarkup(QString& text);
  void SplitToken(QString token, const Sink& sink) const;

  QString m_wordCharacters;
  TOrvSpellIgnore m_ignore;
  TMarkup m_markup = TMarkup::Text;
};

// The words of a whole text, in order.
QStringList OrvSpellWords(const QString& text, const QString& wordCharacters, const TOrvSpellIgnore& ignore);
