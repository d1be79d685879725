/*
 * Supplies fixed tables that put names to Windows locale ids and code pages, and formats a locale
 * id as text. The tables are plain arrays of number and name pairs compiled into the program, so
 * nothing is asked of the host system. The locale list is converted once and shared, while code
 * pages are looked up in their array on each call.
 */
#include "PlugIns/DelphiPackage/Environment/OrvDelphiLocales.h"

#include <utility>

const QList<TOrvWindowsLocale>& WindowsLocales() {
  // Built by the lambda on the first call and kept from then on, so the returned reference stays
  // valid for callers and later calls cost nothing. The list takes the table's order, so a new row
  // must go in at its place by id.
  static const QList<TOrvWindowsLocale> locales = [] {
    const std::pair<int, const char*> table[] = {
        {0x0401, "Arabic (Saudi Arabia)"},   {0x0402, "Bulgarian (Bulgaria)"},
        {0x0403, "Catalan (Catalan)"},       {0x0404, "Chinese (Taiwan)"},
        {0x0405, "Czech (Czech Republic)"},  {0x0406, "Danish (Denmark)"},
        {0x0407, "German (Germany)"},        {0x0408, "Greek (Greece)"},
        {0x0409, "English (United States)"}, {0x040A, "Spanish (Spain, Traditional Sort)"},
        {0x040B, "Finnish (Finland)"},       {0x040C, "French (France)"},
        {0x040D, "Hebrew (Israel)"},         {0x040E, "Hungarian (Hungary)"},
        {0x040F, "Icelandic (Iceland)"},     {0x0410, "Italian (Italy)"},
        {0x0411, "Japanese (Japan)"},        {0x0412, "Korean (Korea)"},
        {0x0413, "Dutch (Netherlands)"},     {0x0414, "Norwegian, Bokmål (Norway)"},
        {0x0415, "Polish (Poland)"},         {0x0416, "Portuguese (Brazil)"},
        {0x0418, "Romanian (Romania)"},      {0x0419, "Russian (Russia)"},
        {0x041A, "Croatian (Croatia)"},      {0x041B, "Slovak (Slovakia)"},
        {0x041D, "Swedish (Sweden)"},        {0x041E, "Thai (Thailand)"},
        {0x041F, "Turkish (Turkey)"},        {0x0421, "Indonesian (Indonesia)"},
        {0x0422, "Ukrainian (Ukraine)"},     {0x0424, "Slovenian (Slovenia)"},
        {0x0425, "Estonian (Estonia)"},      {0x0426, "Latvian (Latvia)"},
        {0x0427, "Lithuanian (Lithuania)"},  {0x042A, "Vietnamese (Vietnam)"},
        {0x0439, "Hindi (India)"},           {0x0804, "Chinese (People's Republic of China)"},
        {0x0807, "German (Switzerland)"},    {0x0809, "English (United Kingdom)"},
        {0x080A, "Spanish (Mexico)"},        {0x080C, "French (Belgium)"},
        {0x0810, "Italian (Switzerland)"},   {0x0813, "Dutch (Belgium)"},
        {0x0816, "Portuguese (Portugal)"},   {0x0C07, "German (Austria)"},
        {0x0C09, "English (Australia)"},     {0x0C0A, "Spanish (Spain)"},
        {0x0C0C, "French (Canada)"},         {0x1009, "English (Canada)"},
        {0x100C, "French (Switzerland)"},    {0x1409, "English (New Zealand)"},
        {0x1809, "English (Ireland)"},       {0x1C09, "English (South Africa)"},
    };
    QList<TOrvWindowsLocale> list;
    // The names are read as UTF-8 because one of them, "Norwegian, Bokmål (Norway)", is not plain
    // ASCII.
    for (const auto& [id, name] : table) list.append({id, QString::fromUtf8(name)});
    return list;
  }();
  return locales;
}

QString CodePageToString(int codePage) {
  static const std::pair<int, const char*> table[] = {
      {437, "OEM - United States"},          {850, "OEM - Multilingual Latin I"},
      {852, "OEM - Latin II"},               {866, "OEM - Russian"},
      {874, "ANSI/OEM - Thai"},              {932, "ANSI/OEM - Japanese Shift-JIS"},
      {936, "ANSI/OEM - Simplified Chinese GBK"}, {949, "ANSI/OEM - Korean"},
      {950, "ANSI/OEM - Traditional Chinese Big5"}, {1200, "Unicode UTF-16, little endian"},
      {1250, "ANSI - Central European"},     {1251, "ANSI - Cyrillic"},
      {1252, "ANSI - Latin I"},              {1253, "ANSI - Greek"},
      {1254, "ANSI - Turkish"},              {1255, "ANSI - Hebrew"},
      {1256, "ANSI - Arabic"},               {1257, "ANSI - Baltic"},
      {1258, "ANSI/OEM - Viet Nam"},         {65001, "Unicode (UTF-8)"},
  };
  // A linear search is enough for so short a table. These names are pure ASCII, which is why
  // Latin-1 will do here; a name with other characters would need fromUtf8 as above.
  for (const auto& [id, name] : table)
    if (id == codePage) return QLatin1String(name);
  return QString();
}

// The 4 is a minimum width padded with zeros: 1033 is hex 409 and becomes "$0409". Qt writes hex
// digits in lower case, hence toUpper.
QString LocaleIdText(int id) { return QStringLiteral("$%1").arg(id, 4, 16, QLatin1Char('0')).toUpper(); }
