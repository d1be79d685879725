/*
 * Builds a command line from separately added arguments and holds the quoting rules for both
 * directions. Each argument renders itself, either as the real text or as a log text with secrets
 * suppressed, and GetCommandLineText joins the results with the delimiter. DoubleQuoteString and
 * OrvSplitCommandLine treat backslashes before a quote in matching ways, so a change to one has to
 * be mirrored in the other.
 */
#include "Core/Sdk/OrvCommandLine.h"

namespace {

class TArgument : public IArgument {
public:
  TArgument(QString switchText, QString separator, QString value, int kind, bool secret)
      : m_switch(std::move(switchText)),
        m_separator(std::move(separator)),
        m_value(std::move(value)),
        m_kind(kind),
        m_secret(secret) {}

  QString Switch() const override { return m_switch; }
  QString Value() const override { return m_value; }
  int Kind() const override { return m_kind; }
  bool IsSecret() const override { return m_secret; }
  void SetValue(const QString& value) override { m_value = value; }

  QString Text(bool forLog) const override {
    QString value;
    // Without a switch, an empty akQuoted value still renders as a pair of quotes, while an empty
    // value of another kind renders as nothing and GetCommandLineText leaves it out.
    if (!m_value.isEmpty() || m_kind == akQuoted) {
      // Tested before the kinds, so a secret is suppressed in the log whichever way it would be
      // quoted.
      if (forLog && m_secret)
        value = OrvSuppressedText();
      else if (m_kind == akQuoted)
        value = DoubleQuoteString(m_value, true);
      else if (m_kind == akArgument)
        value = OrvQuoteArgumentIfNeeded(m_value);
      else
        value = m_value;
    }
    if (m_switch.isEmpty()) return value;
    // A switch given without a value stands alone, whatever the kind.
    if (m_value.isEmpty()) return m_switch;
    return m_switch + m_separator + value;
  }

private:
  QString m_switch;
  QString m_separator;  // the builder's when the argument was added; callers change it between groups
  QString m_value;
  int m_kind;
  bool m_secret;
};

bool NeedsQuoting(const QString& text) {
  if (text.isEmpty()) return true;
  for (QChar c : text)
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'"') return true;
  return false;
}

}  // namespace

TCommandLine::TCommandLine() = default;
TCommandLine::~TCommandLine() = default;

IArgument& TCommandLine::Add(const QString& switchText, const QString& value, int kind, bool secret) {
  m_arguments.push_back(std::make_unique<TArgument>(switchText, m_separator, value, kind, secret));
  // The argument is held by pointer, so the reference stays good when later additions make the
  // list grow. It lives as long as the list keeps the argument.
  return *m_arguments.back();
}

IArgument& TCommandLine::AddArgument(const QString& switchText, const QString& value, int kind) {
  return Add(switchText, value, kind, false);
}

IArgument& TCommandLine::AddSecretArgument(const QString& switchText, const QString& value, int kind) {
  return Add(switchText, value, kind, true);
}

QString TCommandLine::GetCommandLineText(bool forLog) const {
  QString out;
  for (const auto& argument : m_arguments) {
    const QString text = argument->Text(forLog);
    if (text.isEmpty()) continue;  // an empty argument would only add a second delimiter
    if (!out.isEmpty()) out += m_delimiter;
    out += text;
  }
  return out;
}

bool OrvIsDoubleQuoted(const QString& text) { return text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"'); }

QString DoubleQuoteString(const QString& text, bool keepQuoted) {
  if (keepQuoted && OrvIsDoubleQuoted(text)) return text;
  // Windows rules: 2N backslashes before a quote read as N, 2N+1 as N and a
  // literal quote; backslashes elsewhere are literal.
  QString out;
  out.reserve(text.size() + 2);
  out += u'"';
  qsizetype backslashes = 0;
  for (QChar c : text) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      out += QString(backslashes * 2 + 1, u'\\');
      out += u'"';
    } else {
      out += QString(backslashes, u'\\');
      out += c;
    }
    backslashes = 0;
  }
  out += QString(backslashes * 2, u'\\');  // so the closing quote is not escaped
  out += u'"';
  return out;
}

QString StripQuotes(const QString& text) { return OrvIsDoubleQuoted(text) ? text.mid(1, text.size() - 2) : text; }

// An empty text comes back as a pair of quotes, so it still counts as an argument when the line is
// split. Text already in quotes is returned unchanged.
QString OrvQuoteArgumentIfNeeded(const QString& text) {
  if (OrvIsDoubleQuoted(text) || !NeedsQuoting(text)) return text;
  return DoubleQuoteString(text, false);
}

QStringList OrvSplitCommandLine(const QString& commandLine) {
  QStringList out;
  QString current;
  bool inArgument = false;
  bool inQuotes = false;
  const qsizetype n = commandLine.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = commandLine.at(i);
    if (!inQuotes && (c == u' ' || c == u'\t')) {
      if (inArgument) {
        out << current;
        current.clear();
        inArgument = false;
      }
      ++i;
      continue;
    }
    // Set by a quote as well as by ordinary characters, so a bare pair of quotes yields an empty
    // argument instead of vanishing.
    inArgument = true;
    if (c == u'\\') {
      qsizetype j = i;
      while (j < n && commandLine.at(j) == u'\\') ++j;
      const qsizetype count = j - i;
      // Three backslashes and a quote give one backslash and a literal quote, and j steps past
      // that quote. After two backslashes the quote is left for the next pass, where it switches
      // quoting on or off.
      if (j < n && commandLine.at(j) == u'"') {
        current += QString(count / 2, u'\\');
        if (count % 2 == 1) {
          current += u'"';
          ++j;
        }
      } else {
        current += QString(count, u'\\');
      }
      i = j;
      continue;
    }
    if (c == u'"') {
      // A doubled quote inside quotes is one literal quote and quoting stays on, so "a""b" reads
      // as the single argument a"b.
      if (inQuotes && i + 1 < n && commandLine.at(i + 1) == u'"') {
        current += u'"';
        i += 2;
        continue;
      }
      inQuotes = !inQuotes;
      ++i;
      continue;
    }
    current += c;
    ++i;
  }
  // The end of the text also ends an argument whose quote was never closed, so "a b without its
  // closing quote gives a b.
  if (inArgument) out << current;
  return out;
}
