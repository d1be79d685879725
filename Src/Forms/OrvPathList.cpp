/*
 * Converts between joined text and items by plain scanning, without trimming or unescaping.
 */
#include "Forms/OrvPathList.h"

QStringList OrvSplitPathList(const QString& text, QChar separator) {
  QStringList items;
  qsizetype start = 0;
  // With ';', "a;;b" yields a, then an empty item between positions 2 and 2, and leaves b from
  // position 3 as the remainder.
  for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, start)) {
    items << text.mid(start, at - start);
    start = at + 1;
  }
  if (start < text.size()) items << text.mid(start);
  return items;
}

QString OrvJoinPathList(const QStringList& items, QChar separator) {
  QString result;
  for (const QString& item : items) {
    if (!result.isEmpty()) result += separator;
    result += item;
  }
  return result;
}

bool OrvPathListContains(const QStringList& items, const QString& item) {
  return items.contains(item, Qt::CaseInsensitive);
}
