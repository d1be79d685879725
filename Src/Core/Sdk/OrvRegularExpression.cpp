/*
 * Wraps QRegularExpression so that a search cut short is not mistaken for text that does not
 * match. Qt reports both as no match; therefore, whenever Qt finds nothing, the same search is
 * repeated directly with PCRE2, and an error or a match there raises ERegularExpressionMatchError.
 * Successful matches cost nothing extra. Match checks one search, while TMatchIterator checks only
 * the stretch after its last match. Escape, Substitute and Replace build on these for wildcard
 * patterns and replacement texts.
 */
#include "Core/Sdk/OrvRegularExpression.h"

#include <QCollator>
#include <QHash>

// Must be defined before the include: it makes the plain pcre2 names mean the 16-bit functions,
// which read QString's UTF-16 text without conversion.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

namespace {

// Lines end at CR LF, CR or LF, as the files the actions read have them.
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");

// The pattern as its author wrote it, without the line-end prefix.
QString ShownPattern(const QRegularExpression& expression) {
  const QString pattern = expression.pattern();
  return pattern.startsWith(kLineEnds) ? pattern.mid(kLineEnds.size()) : pattern;
}

// The pattern compiled as QRegularExpression compiles it, with the same JIT
// stack, so that PCRE2 alone answers what Qt's match ran into.
class TCheckedPattern {
public:
  // These flags must mirror Qt's own translation of the options; a difference would make PCRE2
  // answer another question and raise false errors.
  explicit TCheckedPattern(const QRegularExpression& expression) {
    const QRegularExpression::PatternOptions options = expression.patternOptions();
    uint32_t flags = PCRE2_UTF;
    if (options & QRegularExpression::CaseInsensitiveOption) flags |= PCRE2_CASELESS;
    if (options & QRegularExpression::DotMatchesEverythingOption) flags |= PCRE2_DOTALL;
    if (options & QRegularExpression::MultilineOption) flags |= PCRE2_MULTILINE;
    if (options & QRegularExpression::ExtendedPatternSyntaxOption) flags |= PCRE2_EXTENDED;
    if (options & QRegularExpression::InvertedGreedinessOption) flags |= PCRE2_UNGREEDY;
    if (options & QRegularExpression::DontCaptureOption) flags |= PCRE2_NO_AUTO_CAPTURE;
    if (options & QRegularExpression::UseUnicodePropertiesOption) flags |= PCRE2_UCP;
    const QString pattern = expression.pattern();
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()), flags, &error,
                               &offset, nullptr));
    if (!m_code) return;
    // The result may be ignored: without JIT code pcre2_match falls back to its interpreter.
    pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE);
    m_data.reset(pcre2_match_data_create_from_pattern(m_code.get(), nullptr));
    m_context.reset(pcre2_match_context_create(nullptr));
    m_stack.reset(pcre2_jit_stack_create(32 * 1024, 512 * 1024, nullptr));
    if (m_context && m_stack) pcre2_jit_stack_assign(m_context.get(), nullptr, m_stack.get());
  }

  // PCRE2's answer from offset: the match's start, -1 for no match, or raises.
  qsizetype Search(const QRegularExpression& expression, QStringView subject, qsizetype offset,
                   uint32_t options) const {
    // A missing JIT stack is no reason to fail, as PCRE2 then uses its small default one.
    if (!m_code || !m_data || !m_context) Fail(expression, QStringLiteral("it could not be checked"));
    const int rc = pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(subject.utf16()), PCRE2_SIZE(subject.size()),
                               PCRE2_SIZE(offset), options, m_data.get(), m_context.get());
    if (rc == PCRE2_ERROR_NOMATCH) return -1;
    if (rc < 0) {
      // The size passed below counts 16-bit units, not bytes.
      PCRE2_UCHAR buffer[256];
      const int n = pcre2_get_error_message(rc, buffer, sizeof buffer / sizeof buffer[0]);
      Fail(expression, n > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n)
                             : QStringLiteral("PCRE2 error %1").arg(rc));
    }
    return qsizetype(pcre2_get_ovector_pointer(m_data.get())[0]);
  }
  // Meaningful only after a Search that returned a start; the next Search overwrites it.
  qsizetype LastEnd() const { return qsizetype(pcre2_get_ovector_pointer(m_data.get())[1]); }

  [[noreturn]] static void Fail(const QRegularExpression& expression, const QString& why) {
    throw ERegularExpressionMatchError(
        QStringLiteral("The regular expression \"%1\" could not be matched: %2").arg(ShownPattern(expression), why));
  }

private:
  struct TFree {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
    void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
  };
  std::unique_ptr<pcre2_code, TFree> m_code;
  std::unique_ptr<pcre2_match_data, TFree> m_data;
  std::unique_ptr<pcre2_match_context, TFree> m_context;
  std::unique_ptr<pcre2_jit_stack, TFree> m_stack;
};

// One compiled check per pattern and thread: a folder listing checks every
// name that does not match against the same pattern.
const TCheckedPattern& CheckedPattern(const QRegularExpression& expression) {
  // Kept per thread because Search writes to the pattern's match data even though it is const. The
  // options belong to the key, since the same text compiles differently under them.
  thread_local QHash<QPair<QString, int>, std::shared_ptr<TCheckedPattern>> cache;
  const QPair<QString, int> key{expression.pattern(), int(expression.patternOptions())};
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return **found;
  // Clearing destroys every cached pattern, so a returned reference must not be kept across
  // another call.
  if (cache.size() >= 32) cache.clear();
  return *cache.insert(key, std::make_shared<TCheckedPattern>(expression)).value();
}

// Qt found nothing from offset (after an empty match there when lastEmpty):
// PCRE2 must agree, or Qt's search ended on a limit or a refused text.
void CheckNoMatch(const QRegularExpression& expression, QStringView subject, qsizetype offset, bool lastEmpty) {
  // Qt simply finds nothing past the end, whereas PCRE2 would report a bad offset as an error.
  if (offset > subject.size()) return;
  const TCheckedPattern& checked = CheckedPattern(expression);
  // Without this flag PCRE2 would find the last empty match again and it would look like one Qt
  // had missed.
  const qsizetype start = checked.Search(expression, subject, offset, lastEmpty ? PCRE2_NOTEMPTY_ATSTART : 0);
  if (start < 0) return;
  // After an empty match Qt steps over a CR LF whole, so an empty match
  // between the two is none it looked for: go on from after the pair.
  if (lastEmpty && start == offset + 1 && checked.LastEnd() == start && subject.at(offset) == u'\r' &&
      start < subject.size() && subject.at(start) == u'\n') {
    if (checked.Search(expression, subject, offset + 2, 0) < 0) return;
  }
  TCheckedPattern::Fail(expression, QStringLiteral("a resource limit of the matcher was reached"));
}

}  // namespace

QRegularExpressionMatch RegEx::Match(const QRegularExpression& expression, const QString& subject, qsizetype offset) {
  QRegularExpressionMatch match = expression.match(subject, offset);
  if (!match.hasMatch() && expression.isValid()) CheckNoMatch(expression, subject, offset, false);
  return match;
}

// The match refers to the viewed text, which must outlive it.
QRegularExpressionMatch RegEx::Match(const QRegularExpression& expression, QStringView subject, qsizetype offset) {
  QRegularExpressionMatch match = expression.match(subject, offset);
  if (!match.hasMatch() && expression.isValid()) CheckNoMatch(expression, subject, offset, false);
  return match;
}

// An invalid expression starts as checked, so iterating it just ends without a match.
RegEx::TMatchIterator::TMatchIterator(const QRegularExpression& expression, const QString& subject)
    : m_expression(expression),
      m_subject(subject),
      m_iterator(expression.globalMatch(subject)),
      m_checked(!expression.isValid()) {}

bool RegEx::TMatchIterator::hasNext() {
  if (m_iterator.hasNext()) return true;
  if (!m_checked) {
    // Set before the check, so that a failure is raised once and later calls return false. It
    // comes only after the matches already handed out.
    m_checked = true;
    CheckNoMatch(m_expression, m_subject, m_end, m_lastEmpty);
  }
  return false;
}

// Records where the closing check has to start and whether an empty match ended there.
QRegularExpressionMatch RegEx::TMatchIterator::next() {
  QRegularExpressionMatch match = m_iterator.next();
  m_end = match.capturedEnd();
  m_lastEmpty = match.capturedLength() == 0;
  return match;
}

ERegularExpressionError::ERegularExpressionError(const QString& message, qsizetype offset)
    : EFailAction(QStringLiteral("%1 at offset %2").arg(message).arg(offset)), m_offset(offset) {}

QRegularExpression RegEx::NewRegularExpression(const QString& pattern, int options) {
  QRegularExpression::PatternOptions qtOptions = QRegularExpression::NoPatternOption;
  if (options & roIgnoreCase) qtOptions |= QRegularExpression::CaseInsensitiveOption;
  if (options & roMultiLine) qtOptions |= QRegularExpression::MultilineOption;
  const QString prefix = (options & roMultiLine) ? kLineEnds : QString();
  QRegularExpression expression(prefix + pattern, qtOptions);
  // The author's offset excludes the ten-character prefix: an error at 13 is reported at 3, and
  // one inside the prefix at 0.
  if (!expression.isValid())
    throw ERegularExpressionError(expression.errorString(),
                                  qMax<qsizetype>(0, expression.patternErrorOffset() - prefix.size()));
  expression.optimize();
  return expression;
}

// With wildcards each * and ? becomes a capturing group, so a replacement can refer to it:
// "a*.txt" gives "a(.*?)\.txt". The result is not anchored.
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
      // An unclosed or empty brace is no reference: the dollar sign is copied and the rest follows
      // as plain text.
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

// Text between matches is copied unchanged, and empty matches count: replacing "x*" by "-" in "ab"
// gives "-a-b-".
QString RegEx::Replace(const QString& input, const QString& pattern, const QString& replacement) {
  const QRegularExpression expression = NewRegularExpression(pattern, roNone);
  QString out;
  qsizetype copied = 0;
  for (TMatchIterator it(expression, input); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(input).mid(copied, m.capturedStart() - copied);
    out += Substitute(m, replacement);
    copied = m.capturedEnd();
  }
  out += QStringView(input).mid(copied);
  return out;
}

// Digits compare as numbers, so "file2" sorts before "file10". Names differing only in case
// compare equal, so 0 does not mean identical. The fixed English locale keeps the order
// independent of the user's settings.
int XPSortCompareStrings(const QString& a, const QString& b) {
  thread_local QCollator collator = [] {
    QCollator c{QLocale(QLocale::English)};
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator.compare(a, b);
}
