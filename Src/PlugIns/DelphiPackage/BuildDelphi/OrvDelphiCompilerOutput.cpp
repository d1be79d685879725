/*
 * Counts warnings, hints, errors, source lines and implicit imports by searching compiler console
 * text for fixed marker strings, then lets those counts turn a clean exit code into a failing one.
 * The callback passes each piece of process output to the counters, which update themselves and
 * then hand the text back to be sent to the action's log. Counts add up from call to call until
 * they are reset, so an exit code is judged on everything received since then.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompilerOutput.h"

#include "Core/Sdk/TOrvAction.h"

#include <QRegularExpression>

namespace {

const QString kImplicitImport = QStringLiteral("implicitly imported into package");

// Tells how many of the markers occur, not how often: a marker repeated within one line still adds
// one.
int CountMarkers(const QString& line, std::initializer_list<const char*> markers) {
  int count = 0;
  for (const char* marker : markers)
    if (line.contains(QLatin1String(marker))) ++count;
  return count;
}

}  // namespace

// allowImplicitImport keeps its value, being a setting and not a count.
void TDelphiCompilerOutput::Reset() { warnings = hints = errors = lines = implicitImports = 0; }

void TDelphiCompilerOutput::OnStdOutData(const QString& text, const TLogLine& logInformation) {
  // "\r\n" comes first in the pattern so that a Windows line end splits once; "\r" first would
  // leave an empty line between "a" and "b" in "a\r\nb".
  static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
  QStringList parts = text.split(lineBreak);
  // A text ending in a line break brings no further, empty line.
  if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
  for (const QString& line : parts) {
    if (!allowImplicitImport && line.contains(kImplicitImport)) ++implicitImports;
    warnings += CountMarkers(line, {") Warning: ", ") Avertissement: ", ") Warnung: "});
    hints += CountMarkers(line, {") Hint: ", ") Conseil: ", ") Hinweis: "});
    errors += CountMarkers(line, {") Error: E", ") Fatal: F", ") Fehler: E", ") Fataler: F"});
    qsizetype at = line.indexOf(QLatin1String(" lines, "));
    if (at < 0) at = line.indexOf(QLatin1String(" zeilen, "));
    if (at >= 0) {
      bool ok = false;
      // The whole text before the marker must be a number: "1234 lines, " gives 1234, while other
      // words in front give 0. A later report replaces the earlier one.
      const int value = line.left(at).trimmed().toInt(&ok);
      lines = ok ? value : 0;
    }
    if (logInformation) logInformation(line);
  }
}

void TDelphiCompilerOutput::OnStdErrData(const QString& line, const TLogLine& logError) {
  if (!allowImplicitImport && line.contains(kImplicitImport)) ++implicitImports;
  if (logError) logError(line);
  ++errors;
}

int TDelphiCompilerOutput::AdjustExitCode(int exitCode, bool warningsAsError, bool hintsAsError) const {
  // The tool's own failure code wins. After it the order decides: with warnings and hints both
  // treated as errors and both present, the result is 998.
  if (exitCode != 0) return exitCode;
  if (implicitImports > 0 && !allowImplicitImport) return 997;
  if (warnings > 0 && warningsAsError) return 998;
  if (hints > 0 && hintsAsError) return 997;
  return 0;
}

void TDelphiOutputCallback::OnStdOutData(IProcess&, const QString& line) {
  m_output.OnStdOutData(line, [this](const QString& text) { m_action.SendMessage(text, stInformation); });
}

void TDelphiOutputCallback::OnStdErrData(IProcess&, const QString& line) {
  m_output.OnStdErrData(line, [this](const QString& text) { m_action.SendMessage(text, stError); });
}
