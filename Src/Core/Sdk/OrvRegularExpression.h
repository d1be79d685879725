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

// A match PCRE2 gave up on (its match, depth, heap or JIT stack limit) or a
// text it refused; the message names the pattern. Qt reads these as "no
// match", so every match that finds nothing is checked (see RegEx::Match).
class ORVCORE_EXPORT ERegularExpressionMatchError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// The host's regular expressions: PCRE2 through QRegularExpression, JIT on.
// Multi-line patterns treat CR LF, CR and LF alike as line ends.
namespace RegEx {

enum TOption : int { roNone = 0, roIgnoreCase = 1, roMultiLine = 2 };

// Compiles once; raises ERegularExpressionError.
ORVCORE_EXPORT QRegularExpression NewRegularExpression(const QString& pattern, int options);
// The first match at or after offset. When there is none, the same search is
// asked of PCRE2 directly, so that a limit it hit raises
// ERegularExpressionMatchError instead of passing for no match.
ORVCORE_EXPORT QRegularExpressionMatch Match(const QRegularExpression& expression, const QString& subject,
                                             qsizetype offset = 0);
ORVCORE_EXPORT QRegularExpressionMatch Match(const QRegularExpression& expression, QStringView subject,
                                             qsizetype offset = 0);
// Every match, left to right, as QRegularExpression::globalMatch gives them;
// the search after the last one is checked as Match checks it, so hasNext
// raises ERegularExpressionMatchError when that search ended on a limit.
class ORVCORE_EXPORT TMatchIterator {
public:
  TMatchIterator() = default;
  TMatchIterator(const QRegularExpression& expression, const QString& subject);
  bool hasNext();
  QRegularExpressionMatch next();

private:
  QRegularExpression m_expression;
  QString m_subject;
  QRegularExpressionMatchIterator m_iterator;
  qsizetype m_end = 0;
  bool m_lastEmpty = false;
  bool m_checked = true;
};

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
