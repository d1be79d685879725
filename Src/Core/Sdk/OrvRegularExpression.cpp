#include "Core/Sdk/OrvRegularExpression.h"

#include <QCollator>

namespace {

// Lines end at CR LF, CR or LF, as the files the actions read have them.
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");

}  // namespace

ERegularExpressionError::ERegularExpressionError(const QString& message, qsizetype offset)
    : EFailAction(QStringLiteral("%1 at offset %2").arg(message).arg(offset)), m_offset(offset) {}

QRegularExpression RegEx::NewRegularExpression(const QString& pattern, int options) {
  QRegularExpression::PatternOptions qtOptions = QRegularExpression::NoPatternOption;
  if (options & roIgnoreCase) qtOptions |= QRegularExpression::CaseInsensitiveOption;
  if (options & roMultiLine) qtOptions |= QRegularExpression::MultilineOption;
  const QString prefix = (options & roMultiLine) ? kLineEnds : QString();
  QRegularExpression expression(prefix + pattern, qtOptions);
  if (!expression.isValid())
    throw ERegularExpressionError(expression.errorString(),
                                  qMax<qsizetype>(0, expression.patternErrorOffset() - prefix.size()));
  expression.optimize();
  return expression;
}

QString RegEx::Escape(const QString& text, bool wildcards) {
  if (!wildcards) return QRegularExpression::escape(text);
  QString out;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('*') && c != QLatin1Char('?')) continue;
    out += QRegularExpression::escape(text.mid(start, i - start));
    out += c == QLatin1Char('*') ? QStringLiteral("(.*?)") : QStringLiteral("(.)");
    start = i + 1;
  }
  out += QRegularExpression::escape(text.mid(start));
  return out;
}

QString RegEx::Substitute(const QRegularExpressionMatch& match, const QString& replacement) {
  QString out;
  const qsizetype n = replacement.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = replacement[i];
    if (c == QLatin1Char('\\') && i + 1 < n && replacement[i + 1] == QLatin1Char('$')) {
      out += QLatin1Char('$');
      ++i;
      continue;
    }
    if (c != QLatin1Char('$') || i + 1 >= n) {
      out += c;
      continue;
    }
    const QChar next = replacement[i + 1];
    if (next == QLatin1Char('&')) {
      out += match.captured(0);
      ++i;
    } else if (next.isDigit()) {
      qsizetype j = i + 1;
      while (j < n && replacement[j].isDigit() && j - i <= 2) ++j;
      out += match.captured(replacement.mid(i + 1, j - i - 1).toInt());
      i = j - 1;
    } else if (next == QLatin1Char('{')) {
      const qsizetype close = replacement.indexOf(QLatin1Char('}'), i + 2);
      const QString name = close < 0 ? QString() : replacement.mid(i + 2, close - i - 2);
      bool isNumber = false;
      const int group = name.toInt(&isNumber);
      if (close < 0 || name.isEmpty()) {
        out += c;
        continue;
      }
      out += name == QLatin1String("&") ? match.captured(0) : isNumber ? match.captured(group) : match.captured(name);
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

QString RegEx::Replace(const QString& input, const QString& pattern, const QString& replacement) {
  const QRegularExpression expression = NewRegularExpression(pattern, roNone);
  QString out;
  qsizetype copied = 0;
  for (auto it = expression.globalMatch(input); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(input).mid(copied, m.capturedStart() - copied);
    out += Substitute(m, replacement);
    copied = m.capturedEnd();
  }
  out += QStringView(input).mid(copied);
  return out;
}

int XPSortCompareStrings(const QString& a, const QString& b) {
  thread_local QCollator collator = [] {
    QCollator c{QLocale(QLocale::English)};
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}
