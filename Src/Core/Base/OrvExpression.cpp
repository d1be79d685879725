/*
 * Expands variable references in a text by recursive descent: literal pieces are appended to one
 * output string, and a reference looks up its value and expands that into the same string. The
 * stack of open names, the reference count and the output size are shared by all levels, so the
 * limits hold for the whole expansion. The first failure fills the result and stops every level.
 */
#include "Core/Base/OrvExpression.h"

#include <QStringList>

namespace {

constexpr int MaxDepth = 32;
// Values that refer to a variable twice double at every level; past this many
// references the text would not fit in memory, so the expansion fails instead.
constexpr int MaxReferences = 1000000;
// Few references can still build a huge text when the values are long, so the
// result is capped too; checked before each append, memory never passes it.
constexpr qsizetype MaxTextSize = OrvMaxExpandedTextSize;

// Ending a name at a blank keeps the percent sign in "50% off" literal.
bool IsPercentNameChar(QChar c) { return !c.isSpace() && c != u'%' && c != u'(' && c != u')' && c != u'$'; }

class Expander {
public:
  Expander(bool strict, const TOrvVariableLookup& lookup) : m_strict(strict), m_lookup(lookup) {}

  bool Expand(const QString& text, QString& out) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
      const QChar c = text[i];
      if (c == u'%') {
        if (i + 1 < n && text[i + 1] == u'%') {
          if (!Append(out, u'%')) return false;
          i += 2;
          continue;
        }
        qsizetype j = i + 1;
        while (j < n && IsPercentNameChar(text[j])) ++j;
        // Needs a closing "%" and a name that is not empty. Otherwise this "%" alone is copied and
        // scanning resumes right after it, so a "$(Name)" further on is still expanded.
        if (j < n && j > i + 1 && text[j] == u'%') {
          if (!Reference(text.mid(i + 1, j - i - 1), text.mid(i, j - i + 1), out)) return false;
          i = j + 1;
          continue;
        }
        if (!Append(out, c)) return false;
        ++i;
        continue;
      }
      if (c == u'$') {
        // Both dollars are consumed together; copying just the first would leave "$(" to be read
        // as a reference.
        if (text.mid(i, 3) == QLatin1String("$$(")) {
          if (!Append(out, QStringLiteral("$("))) return false;
          i += 3;
          continue;
        }
        if (i + 1 < n && text[i + 1] == u'(') {
          const qsizetype close = text.indexOf(u')', i + 2);
          // False both when no ")" follows and for an empty "$()", which then stay plain text.
          if (close > i + 2) {
            if (!Reference(text.mid(i + 2, close - i - 2).trimmed(), text.mid(i, close - i + 1), out)) return false;
            i = close + 1;
            continue;
          }
        }
      }
      if (!Append(out, c)) return false;
      ++i;
    }
    return true;
  }

  TOrvExpandResult result;

private:
  bool Append(QString& out, QStringView piece) {
    if (out.size() + piece.size() <= MaxTextSize) {
      out += piece;
      return true;
    }
    // Name the outermost open reference: that is the one written in the setting.
    result.ok = false;
    result.variable = m_stack.isEmpty() ? QString() : m_stack.front();
    result.error = m_stack.isEmpty() ? QStringLiteral("The expanded text is longer than %1 characters").arg(MaxTextSize)
                                     : QStringLiteral("Variable \"%1\" expands to more than %2 characters")
                                           .arg(result.variable)
                                           .arg(MaxTextSize);
    return false;
  }
  bool Append(QString& out, QChar c) { return Append(out, QStringView(&c, 1)); }

  bool Reference(const QString& name, const QString& asWritten, QString& out) {
    const std::optional<QString> value = m_lookup(name);
    if (!value) {
      if (m_strict) {
        result.ok = false;
        result.variable = name;
        result.error = QStringLiteral("Variable \"%1\" is not defined").arg(name);
        return false;
      }
      return Append(out, asWritten);
    }
    // Names compare without case. With A naming B and B naming A, the second A finds itself on the
    // stack and fails. Reaching MaxDepth ends in the same error.
    for (const QString& open : m_stack) {
      if (open.compare(name, Qt::CaseInsensitive) == 0 || m_stack.size() >= MaxDepth) {
        result.ok = false;
        result.variable = name;
        result.error = QStringLiteral("Variable \"%1\" refers to itself").arg(name);
        return false;
      }
    }
    // Never reduced, so it counts the whole expansion. Twenty variables, each naming the next
    // twice, need 1048575 references and fail although the depth is only 20.
    if (++m_references > MaxReferences) {
      result.ok = false;
      result.variable = name;
      result.error = QStringLiteral("Variable \"%1\" expands to too many references").arg(name);
      return false;
    }
    m_stack.push_back(name);
    const bool ok = Expand(*value, out);
    m_stack.pop_back();
    return ok;
  }

  bool m_strict;
  const TOrvVariableLookup& m_lookup;
  QStringList m_stack;
  int m_references = 0;
};

}  // namespace

TOrvExpandResult OrvExpandText(const QString& text, bool strict, const TOrvVariableLookup& lookup) {
  Expander expander(strict, lookup);
  QString out;
  out.reserve(text.size());
  // A failed expansion leaves the result's text empty instead of handing out the part built so
  // far.
  if (expander.Expand(text, out)) expander.result.text = out;
  return expander.result;
}
