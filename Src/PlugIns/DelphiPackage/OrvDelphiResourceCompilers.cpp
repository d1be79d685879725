/*
 * Builds the parameter text for resource compilers that are run on a script: one form with fixed
 * switches, one filled in from an options template, and one that puts the code page and locale in
 * front of the filled template. The output file is passed by name alone, without its folder, and
 * an empty output name adds no -fo switch.
 */
#include "PlugIns/DelphiPackage/OrvDelphiResourceCompilers.h"

#include "Core/Sdk/OrvCommandLine.h"

namespace {

// Four hex digits, zero-padded and in capitals: 1033 gives 0409 and 3082 gives 0C0A.
QString Locale4(int locale) { return QStringLiteral("%1").arg(locale, 4, 16, QLatin1Char('0')).toUpper(); }

// The file name part of a Windows or local path.
QString FileNamePart(const QString& path) {
  // With no separator both searches give -1, so the whole path comes back as the name.
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return path.mid(at + 1);
}

void ReplaceFirst(QString& text, const QString& what, const QString& with) {
  const qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive);
  if (at >= 0) text.replace(at, what.size(), with);
}

}  // namespace

QString BorlandResourceParameters(TCompilerVersion version, int codePage, int locale, const QString& rcFile,
                                  const QString& outFile) {
  QString params = QStringLiteral("-v -c%1 -l%2 ").arg(codePage).arg(Locale4(locale));
  if (version == Delphi13) params += QStringLiteral(" -= ..\\bin64\\resinator.exe ");
  params += DoubleQuoteString(rcFile, true);
  if (!outFile.isEmpty()) params += QStringLiteral(" -fo") + FileNamePart(outFile);
  return params;
}

QString ResourceTemplateParameters(const QString& options, const QString& rcFile, const QString& outFile,
                                   bool microsoft) {
  QString text = options.isEmpty() ? QStringLiteral("%1%") : options;
  ReplaceFirst(text, QStringLiteral("%1%"), DoubleQuoteString(rcFile, true));
  text.prepend(QStringLiteral(" -v "));
  if (!outFile.isEmpty()) {
    const QString out = FileNamePart(outFile);
    ReplaceFirst(text, QStringLiteral("%2%"), out);
    // A template that already holds the output name, written out or through %2%, keeps its own
    // switch.
    if (microsoft && !text.contains(out)) text.prepend(QStringLiteral(" -fo") + out + QLatin1Char(' '));
  } else {
    // The forms with the switch go first: removing the bare %2% before them would leave a -fo with
    // no file name.
    ReplaceFirst(text, QStringLiteral("-fo%2%"), QString());
    ReplaceFirst(text, QStringLiteral("-fo %2%"), QString());
    ReplaceFirst(text, QStringLiteral("%2%"), QString());
  }
  return text.trimmed();
}

QString MicrosoftResourceParameters(const QString& options, int codePage, int locale, const QString& rcFile,
                                    const QString& outFile) {
  return QStringLiteral("-c%1 -l%2 ").arg(codePage).arg(Locale4(locale)) +
         ResourceTemplateParameters(options, rcFile, outFile, true);
}
