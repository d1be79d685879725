#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QRegularExpression>
#include <QString>

// A pattern that does not compile: PCRE2's message and the offset in the pattern.
class ORVCORE_EXPORT ERegularExpressionError : public EFailAction {
public:
  ERegularExpressionError(const QString& message, qsizetype offset);
  qsizetype Offset() const { return m_offset; }

private:
  qsizetype m_offset;
};

// The host's regular expressions: PCRE2 through QRegularExpression, JIT on.
// Multi-line patterns treat CR LF, CR and LF alike as line ends.
namespace RegEx {

enum TOption : int { roNone = 0, roIgnoreCase = 1, roMultiLine = 2 };

// Compiles once; raises ERegularExpressionError.
ORVCORE_EXPORT QRegularExpression NewRegularExpression(const QString& pattern, int options);
// Literal text as a pattern; with wildcards "*" (any run) and "?" (one
// character) become numbered groups in their order.
ORVCORE_EXPORT QString Escape(const QString& text, bool wildcards);
// The replacement with "$0", "$&", "${0}", "${&}" (whole match), "$1" ...
// and "${12}" (groups) filled from the match; "\$" stands for a literal "$".
ORVCORE_EXPORT QString Substitute(const QRegularExpressionMatch& match, const QString& replacement);
// Every match of pattern in input replaced (default options).
ORVCORE_EXPORT QString Replace(const QString& input, const QString& pattern, const QString& replacement);

}  // namespace RegEx

// The order Explorer shows names in: digit runs by value, letters without regard to case.
ORVCORE_EXPORT int XPSortCompareStrings(const QString& a, const QString& b);
