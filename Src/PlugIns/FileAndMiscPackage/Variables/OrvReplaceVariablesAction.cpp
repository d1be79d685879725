/*
 * Expands the variable references in a text taken from a file or a variable and writes the result
 * back to the source or to another file or variable. The text is split into lines, joined with one
 * kind of line break, expanded as a whole, then split and joined again. Encoding and line break
 * travel with the text, so a file is saved in the form of its source. Failures are mostly thrown
 * as EFailAction inside and turned into log messages and a false result in Execute.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Base/OrvValueText.h"
#include "Core/Base/OrvVariables.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

namespace {

// A file's text as lines, with what it takes to write it back the same way.
struct TTextFile {
  QStringList lines;
  // These defaults stay in force when the source is a variable: a file written from it is UTF-8
  // with "\n" breaks.
  TOrvBomResult encoding{TOrvTextEncoding::Utf8, false, 0};
  QString lineBreak = QStringLiteral("\n");
};

TTextFile LoadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw EFailAction(QStringLiteral("Could not load file: %1: %2").arg(path, file.errorString()));
  const QByteArray data = file.readAll();
  TTextFile text;
  const QString decoded = OrvDecodeText(data, TOrvTextEncoding::Utf8, &text.encoding);
  // Without a byte order mark the text is taken as UTF-8, and this makes sure it is saved as UTF-8
  // too.
  if (!text.encoding.hasBom) text.encoding.encoding = TOrvTextEncoding::Utf8;
  // A single CRLF anywhere decides for the whole text, as the lines are later joined with this one
  // break.
  if (decoded.contains(QLatin1String("\r\n"))) text.lineBreak = QStringLiteral("\r\n");
  text.lines = OrvParseStringList(decoded);
  return text;
}

// Written whole or not at all: a failed save leaves the old file.
void SaveText(const QString& path, const QString& text, const TTextFile& format) {
  QSaveFile file(path);
  const QByteArray bytes = OrvEncodeText(text, format.encoding.encoding, format.encoding.hasBom);
  // A short write counts as a failure too. Throwing before commit has succeeded makes QSaveFile
  // discard its temporary file.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
    throw EFailAction(QStringLiteral("Could not save file: ") + file.errorString());
}

}  // namespace

TOrvReplaceVariablesAction::TOrvReplaceVariablesAction(QObject* parent) : TOrvAction(parent) {}

QString TOrvReplaceVariablesAction::GetFormattedDescription() {
  const QString source = m_sourceType == rfVariable ? QStringLiteral("Source Variable: ") + m_sourceVariable
                                                    : QStringLiteral("Source File: ") + m_sourceFile;
  QString destination;
  // With write-back on, the destination settings are ignored by Replace, so they are left out here
  // as well.
  if (!m_writeBackToSource)
    destination = QStringLiteral(" => ") + (m_destType == rfVariable ? m_destVariable : m_destFile);
  return GetActionName() + QStringLiteral(" [ ") + source + destination + QStringLiteral(" ]");
}

// Replace fails in two ways: by throwing, which is reported here, or by returning false, to which
// nothing is added.
bool TOrvReplaceVariablesAction::Execute() {
  try {
    return Replace();
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("An error occurred:"), stError);
    SendMessage(e.Message(), stError);
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("An error occurred:"), stError);
    SendMessage(QString::fromLocal8Bit(e.what()), stError);
  }
  return false;
}

bool TOrvReplaceVariablesAction::Replace() {
  TTextFile text;
  QString sourcePath;
  if (m_sourceType == rfVariable) {
    if (!IsVariableDefined(m_sourceVariable))
      throw EFailAction(QStringLiteral("Variable not defined: ") + m_sourceVariable);
    SendMessage(QStringLiteral("Loading data from variable ") + m_sourceVariable, stInformation);
    // Only the lines are set; encoding and line break keep their defaults.
    text.lines = OrvParseStringList(TOrvVariableStore::ToText(GetVariableValue(m_sourceVariable)));
  } else {
    if (!TryExpandExpression(QStringLiteral("Source File Path"), m_sourceFile, true, sourcePath)) return false;
    if (!QFileInfo(sourcePath).isFile()) throw EFailAction(QStringLiteral("Source file not found: ") + sourcePath);
    SendMessage(QStringLiteral("Loading data from file ") + sourcePath + QStringLiteral("..."), stInformation);
    text = LoadText(sourcePath);
  }

  QString body;
  // The last line gets a break as well: "a" and "b" become "a\nb\n".
  for (const QString& line : text.lines) body += line + text.lineBreak;
  // Escaped references come out of the expansion as written.
  if (m_ignorePercentExpressions) body.replace(QLatin1Char('%'), QStringLiteral("%%"));
  if (m_ignoreDollarExpressions) body.replace(QLatin1String("$("), QLatin1String("$$("));
  QString expanded;
  try {
    expanded = ExpandExpression(body, m_failOnVariableErrors);
  } catch (const EFailAction& e) {
    // Thrown again with a prefix so the log shows that expansion failed, not loading or saving.
    throw EFailAction(QStringLiteral("Could not expand variables: ") + e.Message());
  }
  // The whole text as a string list holds it: every line ends with a break.
  const QStringList lines = OrvParseStringList(expanded);
  QString full;
  for (const QString& line : lines) full += line + text.lineBreak;
  QString result = full;
  // Variables get the text without its final break, files and the log get it with one. Just one
  // break is removed: "a\nb\n" becomes "a\nb", but "a\n\n" still ends in a break. Empty text stays
  // empty.
  if (result.endsWith(text.lineBreak)) result.chop(text.lineBreak.size());

  // Logged before anything is written, so the contents can be seen even when the write fails.
  if (m_writeToLog) {
    SendMessage(QStringLiteral("Contents with Replaced Variables:"), stInformation);
    SendMessage(full, stInformation);
  }

  if (m_writeBackToSource) {
    if (m_sourceType == rfVariable) {
      SendMessage(QStringLiteral("Writing result to source variable."), stInformation);
      if (!SetVariable(m_sourceVariable, result)) return false;
    } else {
      SendMessage(QStringLiteral("Writing result back to source file."), stInformation);
      // Uses the path expanded at the start, so reading and writing concern the same file.
      SaveText(sourcePath, full, text);
    }
    return true;
  }
  if (m_destType == rfVariable) {
    // The destination variable has to exist already; it is not created here. The check comes after
    // the expansion, so an expansion error is reported first.
    if (!IsVariableDefined(m_destVariable))
      throw EFailAction(QStringLiteral("Destination variable not defined: ") + m_destVariable);
    SendMessage(QStringLiteral("Writing result to variable ") + m_destVariable, stInformation);
    if (!SetVariable(m_destVariable, result)) return false;
    return true;
  }
  QString destPath;
  if (!TryExpandExpression(QStringLiteral("Destination File Path"), m_destFile, true, destPath)) return false;
  SendMessage(QStringLiteral("Writing result to file ") + destPath, stInformation);
  // The format is that of the source, whatever a file already at this path uses.
  SaveText(destPath, full, text);
  return true;
}
