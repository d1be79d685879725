#pragma once

#include <QList>
#include <QString>

// The Windows locales and code pages version resources name, with the names
// a Windows host shows for them; this platform has no such lists of its own.
struct TOrvWindowsLocale {
  int id;  // the locale id (LCID)
  QString name;
};

// In the order of their ids.
const QList<TOrvWindowsLocale>& WindowsLocales();
// The name of a code page ("ANSI - Latin I" for 1252); empty when unknown.
QString CodePageToString(int codePage);
// A locale id as the pages show it: "$" and four upper-case hex digits ("$0C09" for 3081).
QString LocaleIdText(int id);
