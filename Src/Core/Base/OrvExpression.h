#pragma once

#include "Core/Base/OrvBaseExport.h"

#include <QString>

#include <functional>
#include <optional>

// Expansion of "%Name%" and "$(Name)" references; "%%" gives "%" and "$$(" gives "$(".
// A name holds no blank, "%", "(" or ")" of its own when written with "%...%" (so "50% off"
// is plain text). Values are expanded in turn, so a variable may refer to others.
struct TOrvExpandResult {
  bool ok = true;
  QString text;
  QString variable;  // the undefined (or self-referring) variable when !ok
  QString error;     // what went wrong, in a sentence
};

// An expansion whose result would be longer than this many characters (16 Mi) fails
// instead of growing without bound.
inline constexpr qsizetype OrvMaxExpandedTextSize = qsizetype(16) * 1024 * 1024;

using TOrvVariableLookup = std::function<std::optional<QString>(const QString& name)>;

// strict: an undefined variable fails the expansion; otherwise its reference stays as written.
ORVBASE_EXPORT TOrvExpandResult OrvExpandText(const QString& text, bool strict, const TOrvVariableLookup& lookup);
