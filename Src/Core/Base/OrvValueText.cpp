/*
 * Converts values to text and back, in both directions, for plain types, enumerations and string
 * lists. The property functions look at the property first: an enumeration goes to OrvParseEnum or
 * OrvEnumText, anything else to OrvValueFromText or OrvValueToText, which choose by meta type. A
 * parser reports bad text through an empty optional, or through false and an optional reason.
 * Nothing is remembered between calls.
 */
#include "Core/Base/OrvValueText.h"

#include <QRegularExpression>

std::optional<bool> OrvParseBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1")) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0")) return false;
  return std::nullopt;
}

QString OrvBoolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

namespace {

// Scans the keys in declaration order and the first match wins. The key is compared as given, so
// callers trim it first.
std::optional<int> KeyValue(const QMetaEnum& enumerator, const QString& key) {
  for (int i = 0; i < enumerator.keyCount(); ++i)
    if (QString::fromLatin1(enumerator.key(i)).compare(key, Qt::CaseInsensitive) == 0) return enumerator.value(i);
  return std::nullopt;
}

}  // namespace

std::optional<int> OrvParseEnum(const QMetaEnum& enumerator, const QString& text, bool open) {
  const QString t = text.trimmed();
  bool isNumber = false;
  const int ordinal = t.toInt(&isNumber);
  // A number is tried before any key. A flag type takes any number, since a combination such as 1
  // and 4 gives 5, which need not have a key of its own.
  if (isNumber) {
    if (open || enumerator.isFlag() || enumerator.valueToKey(ordinal)) return ordinal;
    return std::nullopt;
  }
  if (!enumerator.isFlag()) return KeyValue(enumerator, t);
  // Each named member is OR-ed in: keys worth 1 and 4 give 5. Empty text has no parts and gives 0.
  // One unknown part refuses the whole text, and a part made only of blanks counts as unknown.
  int value = 0;
  // Written with "|"; a hand-written file may list the members with "," as well.
  static const QRegularExpression separators(QStringLiteral("[|,]"));
  for (const QString& part : t.split(separators, Qt::SkipEmptyParts)) {
    const std::optional<int> v = KeyValue(enumerator, part.trimmed());
    if (!v) return std::nullopt;
    value |= *v;
  }
  return value;
}

QString OrvEnumText(const QMetaEnum& enumerator, int value) {
  if (enumerator.isFlag()) return QString::fromLatin1(enumerator.valueToKeys(value));
  // A value without a key is written as its number, which OrvParseEnum reads back only when open
  // is set.
  const char* key = enumerator.valueToKey(value);
  return key ? QString::fromLatin1(key) : QString::number(value);
}

QStringList OrvParseStringList(const QString& text) {
  QStringList items;
  QString current;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      items << current;
      current.clear();
      // CR LF is one break. Without this skip "a\r\nb" would give an empty item between "a" and
      // "b".
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      continue;
    }
    current += c;
  }
  // Only text left after the last break is added here: "a\n\nb" gives three items, "a\n" one, and
  // empty text none.
  if (!current.isEmpty()) items << current;
  return items;
}

QString OrvStringListText(const QStringList& items) { return items.join(QStringLiteral("\r\n")); }

// out is assigned even when the result is false (0 for a failed number), so callers must check the
// result before using it.
bool OrvValueFromText(const QString& text, QMetaType type, QVariant& out, QString* why) {
  bool ok = true;
  // Only the number types use the trimmed copy; strings, lists and characters keep their blanks.
  const QString t = text.trimmed();
  switch (type.id()) {
    case QMetaType::Bool: {
      const std::optional<bool> b = OrvParseBool(text);
      ok = b.has_value();
      out = b.value_or(false);
      break;
    }
    case QMetaType::Int: out = t.toInt(&ok); break;
    case QMetaType::UInt: out = t.toUInt(&ok); break;
    case QMetaType::LongLong: out = t.toLongLong(&ok); break;
    case QMetaType::ULongLong: out = t.toULongLong(&ok); break;
    case QMetaType::Double: out = t.toDouble(&ok); break;
    case QMetaType::QString: out = text; break;
    case QMetaType::QStringList: out = OrvParseStringList(text); break;
    // The character itself, untrimmed (a blank or a tab is a separator like any
    // other); empty for none. One that needs two UTF-16 units does not fit.
    case QMetaType::QChar:
      ok = text.isEmpty() || (text.size() == 1 && !text.front().isSurrogate());
      out = QVariant::fromValue(text.isEmpty() ? QChar() : text.front());
      break;
    default: {
      QVariant v(text);
      ok = v.convert(type);
      out = v;
    }
  }
  if (!ok && why) *why = QStringLiteral("\"%1\" is not a valid %2").arg(text, QString::fromLatin1(type.name()));
  return ok;
}

QString OrvValueToText(const QVariant& value) {
  if (value.typeId() == QMetaType::Bool) return OrvBoolText(value.toBool());
  if (value.typeId() == QMetaType::QStringList) return OrvStringListText(value.toStringList());
  // An unset character is written as empty, not as a NUL that would cut the text short in a file.
  if (value.typeId() == QMetaType::QChar && value.toChar().isNull()) return {};
  return value.toString();
}

bool OrvPropertyFromText(const QMetaProperty& property, const QString& text, QVariant& out, QString* why,
                         bool openEnum) {
  if (!property.isEnumType()) {
    // An unset date is a setting's value too (a fresh one holds it) and is written as empty.
    const int id = property.metaType().id();
    if ((id == QMetaType::QDate || id == QMetaType::QTime || id == QMetaType::QDateTime) && text.trimmed().isEmpty()) {
      // A default-built value of the property's own type, so the setting keeps its type although
      // it holds no date or time.
      out = QVariant(property.metaType());
      return true;
    }
    return OrvValueFromText(text, property.metaType(), out, why);
  }
  const QMetaEnum e = property.enumerator();
  const std::optional<int> v = OrvParseEnum(e, text, openEnum);
  if (!v) {
    if (why) *why = QStringLiteral("\"%1\" is not a value of %2").arg(text, QString::fromLatin1(e.name()));
    return false;
  }
  // The value goes out as a plain int, the form OrvPropertyToText reads with toInt.
  out = *v;
  return true;
}

QString OrvPropertyToText(const QMetaProperty& property, const QVariant& value) {
  if (property.isEnumType()) return OrvEnumText(property.enumerator(), value.toInt());
  return OrvValueToText(value);
}
