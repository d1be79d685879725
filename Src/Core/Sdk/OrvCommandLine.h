#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// How AddArgument writes an argument.
enum TOrvArgumentKind : int {
  akAsIs = 0,      // switch, separator and value exactly as given
  akArgument = 2,  // the value is quoted when needed, so it reaches the program as one argument
  akQuoted = 4,    // the value is always enclosed in double quotes
};

// One argument of a command line, kept apart until the line is rendered so
// that a secret value can be shown masked.
class ORVCORE_EXPORT IArgument {
public:
  virtual ~IArgument() = default;
  virtual QString Switch() const = 0;
  virtual QString Value() const = 0;
  virtual int Kind() const = 0;
  virtual bool IsSecret() const = 0;
  virtual void SetValue(const QString& value) = 0;
  // The argument as it appears in the command line; forLog masks a secret value.
  virtual QString Text(bool forLog) const = 0;
};

class ORVCORE_EXPORT ICommandLineBuilder {
public:
  virtual ~ICommandLineBuilder() = default;
  // Text between a switch and its value; a blank until set.
  virtual void SetSeparator(const QString& separator) = 0;
  virtual QString Separator() const = 0;
  // Text between two arguments; a blank until set.
  virtual void SetArgumentDelimiter(const QString& delimiter) = 0;
  // Appends one argument; the builder owns it.
  virtual IArgument& AddArgument(const QString& switchText, const QString& value, int kind) = 0;
  // Like AddArgument; the value is shown as "[suppressed]" in every logged form.
  virtual IArgument& AddSecretArgument(const QString& switchText, const QString& value, int kind) = 0;
  virtual int Count() const = 0;
  virtual IArgument& Argument(int index) const = 0;
  virtual void Clear() = 0;
  // All arguments in order. forLog gives the form for the log, secrets masked;
  // only the real form may reach the program.
  virtual QString GetCommandLineText(bool forLog = false) const = 0;
  // The logged form (secrets masked).
  QString DisplayText() const { return GetCommandLineText(true); }
  // The form the program receives.
  QString ParametersText() const { return GetCommandLineText(false); }
};

// The host's builder.
class ORVCORE_EXPORT TCommandLine : public ICommandLineBuilder {
public:
  TCommandLine();
  ~TCommandLine() override;

  void SetSeparator(const QString& separator) override { m_separator = separator; }
  QString Separator() const override { return m_separator; }
  void SetArgumentDelimiter(const QString& delimiter) override { m_delimiter = delimiter; }
  IArgument& AddArgument(const QString& switchText, const QString& value, int kind) override;
  IArgument& AddSecretArgument(const QString& switchText, const QString& value, int kind) override;
  int Count() const override { return static_cast<int>(m_arguments.size()); }
  IArgument& Argument(int index) const override { return *m_arguments.at(static_cast<size_t>(index)); }
  void Clear() override { m_arguments.clear(); }
  QString GetCommandLineText(bool forLog = false) const override;

private:
  IArgument& Add(const QString& switchText, const QString& value, int kind, bool secret);

  QString m_separator = QStringLiteral(" ");
  QString m_delimiter = QStringLiteral(" ");
  std::vector<std::unique_ptr<IArgument>> m_arguments;
};

// What a masked secret reads in the log.
inline QString OrvSuppressedText() { return QStringLiteral("[suppressed]"); }

// Encloses text in double quotes so that a program splitting its command line
// by the usual Windows rules gets it back as one argument: inner quotes are
// escaped, and backslashes before them or before the closing quote doubled.
// keepQuoted: text already enclosed in double quotes is returned unchanged,
// so quoting twice does no harm.
ORVCORE_EXPORT QString DoubleQuoteString(const QString& text, bool keepQuoted = true);
// Removes one pair of enclosing double quotes; other text is returned unchanged.
ORVCORE_EXPORT QString StripQuotes(const QString& text);
// True when the text is enclosed in a pair of double quotes.
ORVCORE_EXPORT bool OrvIsDoubleQuoted(const QString& text);
// Quotes an argument only when it would not survive splitting on its own
// (empty, or holding a blank, tab, line break or double quote).
ORVCORE_EXPORT QString OrvQuoteArgumentIfNeeded(const QString& text);

// Splits a command line the way the Microsoft C runtime does: blanks and tabs
// separate arguments outside quotes; 2N backslashes before a quote give N
// backslashes and the quote toggles quoting, 2N+1 give N and a literal quote;
// other backslashes are literal; "" inside quotes is a literal quote, outside
// an empty piece; an unclosed quote runs to the end.
ORVCORE_EXPORT QStringList OrvSplitCommandLine(const QString& commandLine);
