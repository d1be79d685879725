/*
 * Turns a string list into one comma-separated text and back. The two directions depend on each
 * other: whatever the reader takes as a separator, a quote or an end, the writer has to put in
 * quotes, so a change to one side's character tests needs the same change on the other.
 */
#include "Core/Sdk/OrvCommaText.h"

namespace {

bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

bool NeedsQuotes(const QString& item) {
  for (const QChar c : item)
    if (c.unicode() <= u' ' || c == u'"' || c == u',') return true;
  return false;
}

}  // namespace

QString OrvToCommaText(const QStringList& items) {
  // A single empty item would read back as no item at all.
  if (items.size() == 1 && items.first().isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  parts.reserve(items.size());
  for (const QString& item : items) {
    if (!NeedsQuotes(item)) {
      parts << item;
      continue;
    }
    QString quoted = item;
    parts << u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"';
  }
  return parts.join(u',');
}

QStringList OrvFromCommaText(const QString& text) {
  QStringList items;
  const qsizetype n = text.size();
  qsizetype p = 0;
  auto skipBlanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  // A NUL outside quotes ends the reading. IsBlank leaves NUL out, so skipBlanks stops in front of
  // it.
  while (p < n && text[p] != QChar(0)) {
    QString item;
    if (text[p] == u'"') {
      // Up to the closing quote; a doubled quote is one quote; no closing quote takes the rest.
      ++p;
      while (p < n) {
        if (text[p] == u'"') {
          if (p + 1 < n && text[p + 1] == u'"') {
            item += u'"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const qsizetype start = p;
      while (p < n && text[p].unicode() > u' ' && text[p] != u',') ++p;
      item = text.mid(start, p - start);
    }
    items << item;
    skipBlanks();
    if (p < n && text[p] == u',') {
      // In "a," the comma is the last character and the loop would end without the empty second
      // item, so it is added here. The empty item in "a,,b" comes from the unquoted branch
      // instead, which takes no characters at the second comma.
      if (p + 1 == n) items << QString();
      ++p;
      skipBlanks();
    }
  }
  return items;
}
