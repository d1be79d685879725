#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The one text form of settings and variables, shared by project files, the
// property inspector, typed variables and the runner's --var.

// "True"/"False" in any case, or "1"/"0"; blanks around are ignored.
ORVBASE_EXPORT std::optional<bool> OrvParseBool(const QString& text);
// "True" or "False".
ORVBASE_EXPORT QString OrvBoolText(bool value);

// An enumeration value by key (any case) or by ordinal. An ordinal that names
// no key is refused unless open is set (an enumeration a file may extend).
// Flag types take keys joined with "|".
ORVBASE_EXPORT std::optional<int> OrvParseEnum(const QMetaEnum& enumerator, const QString& text, bool open = false);
// The key of a value, or its number when it has none.
ORVBASE_EXPORT QString OrvEnumText(const QMetaEnum& enumerator, int value);

// A string list from text: one item per line (CR LF, CR or LF); a final break
// adds no empty item.
ORVBASE_EXPORT QStringList OrvParseStringList(const QString& text);
// Items joined with CR LF.
ORVBASE_EXPORT QString OrvStringListText(const QStringList& items);

// Text to a value of the type: Boolean, the integer types, double, string,
// string list, a character (the character itself, empty for none); others
// through QVariant. False with why set when it does not fit.
ORVBASE_EXPORT bool OrvValueFromText(const QString& text, QMetaType type, QVariant& out, QString* why = nullptr);
// A value as text: Booleans as True/False, string lists one item per line.
ORVBASE_EXPORT QString OrvValueToText(const QVariant& value);

// The same for a property: enumerations by key or ordinal (open: see
// OrvParseEnum); an empty date, time or date-time is the unset one.
ORVBASE_EXPORT bool OrvPropertyFromText(const QMetaProperty& property, const QString& text, QVariant& out,
                                        QString* why = nullptr, bool openEnum = false);
ORVBASE_EXPORT QString OrvPropertyToText(const QMetaProperty& property, const QVariant& value);
