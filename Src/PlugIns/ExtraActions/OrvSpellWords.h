#pragma once

#include <QString>
#include <QStringList>

// What the word splitter leaves out, as the spelling check's options have it.
struct TOrvSpellIgnore {
  bool html = true;       // tags <...>, comments and entities
  bool urls = true;       // URLs and e-mail addresses
  bool numbers = true;    // words with a digit
  bool uppercase = false; // words whose letters are all capitals
};

// The words of a text, in order, as the hunspell program takes them: runs of
// letters and of the dictionaries' word characters, with an apostrophe kept
// between letters; then the ignore rules drop what they cover.
QStringList OrvSpellWords(const QString& text, const QString& wordCharacters, const TOrvSpellIgnore& ignore);
