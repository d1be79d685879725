/*
 * Brings the compiler directives in a Delphi package source into line with an option model. The
 * file is first copied to a backup, then loaded, each line is passed through the directive
 * rewriter, and the result is saved over the original. Lines that the rewriter does not recognise
 * pass through as they are, so the rest of the source keeps its text. Failures are reported
 * through the caller's log function and end in false.
 */
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiPackageSource.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Sdk/OrvTextFiles.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString OnOff(const char* name, bool value) {
  return QStringLiteral("{$%1 %2}").arg(QLatin1String(name), value ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

}  // namespace

QString PackageDirectiveLine(const QString& line, const TCustomDelphiCompilerOptions& o, TCompilerVersion version) {
  // Only a directive at the very start of the line counts; an indented one is left alone.
  if (!line.startsWith(QLatin1String("{$"))) return line;
  const qsizetype blank = line.indexOf(QLatin1Char(' '), 2);
  // The name runs from after "{$" to the first blank, so "{$Align 8}" gives "ALIGN". Without a
  // blank the closing brace stays in the name, which then matches nothing below.
  const QString name = (blank < 0 ? line.mid(2) : line.mid(2, blank - 2)).toUpper();
  if (name == QLatin1String("ALIGN")) {
    if (version <= Delphi5 || version == BCB3 || version == BCB4) return OnOff("ALIGN", o.GetAlignFields());
    if (o.GetRecordFieldAlign() == fa16) return line;
    // The enum value is the power of two: a value of 3 is written as "{$ALIGN 8}".
    return QStringLiteral("{$ALIGN %1}").arg(1 << int(o.GetRecordFieldAlign()));
  }
  // Both names stand for one setting, so a line may change from one directive to the other.
  // Definitions only counts when reference info is on as well.
  if (name == QLatin1String("REFERENCEINFO") || name == QLatin1String("DEFINITIONINFO")) {
    if (o.GetReferenceInfo() && o.GetDefinitionsOnly()) return QStringLiteral("{$DEFINITIONINFO ON}");
    return OnOff("REFERENCEINFO", o.GetReferenceInfo());
  }
  // Padded to eight hexadecimal digits: 0x400000 becomes "{$IMAGEBASE $00400000}".
  if (name == QLatin1String("IMAGEBASE"))
    return QStringLiteral("{$IMAGEBASE $%1}").arg(o.GetImageBase(), 8, 16, QLatin1Char('0')).toUpper();
  const std::pair<const char*, bool> switches[] = {
      {"ASSERTIONS", o.GetAssertions()},         {"BOOLEVAL", o.GetBoolEval()},
      {"DEBUGINFO", o.GetDebugInfo()},           {"EXTENDEDSYNTAX", o.GetExtendedSyntax()},
      {"IOCHECKS", o.GetIOChecking()},           {"LOCALSYMBOLS", o.GetLocalSymbols()},
      {"LONGSTRINGS", o.GetHugeStrings()},       {"OPENSTRINGS", o.GetOpenStrings()},
      {"OPTIMIZATION", o.GetOptimisation()},     {"OVERFLOWCHECKS", o.GetOverflowChecking()},
      {"RANGECHECKS", o.GetRangeChecking()},     {"SAFEDIVIDE", o.GetSafeDivide()},
      {"STACKFRAMES", o.GetStackFrames()},       {"TYPEDADDRESS", o.GetTypedPointers()},
      {"VARSTRINGCHECKS", o.GetVarStringChecks()}, {"WRITEABLECONST", o.GetAssignableConst()},
  };
  for (const auto& [directive, value] : switches)
    if (name == QLatin1String(directive)) return OnOff(directive, value);
  // Directives without a model option, such as "{$R *.res}", end here and keep their text.
  return line;
}

bool DoUpdatePackageSource(const QString& fileName, const TCustomDelphiCompilerOptions& options,
                           TCompilerVersion version, const TDelphiPackageSourceUpdate& log) {
  auto error = [&](const QString& text) {
    if (log.logError) log.logError(text);
    return false;
  };
  // Tested before anything is written, so a read-only source leaves an existing backup untouched.
  if (TOrvFileAttributes::IsReadOnly(fileName)) return error(QStringLiteral("Cannot update package source - file is read only"));
  if (log.logInformation) log.logInformation(QStringLiteral("Updating package source with compiler settings."));
  const QString backup = fileName + QStringLiteral(".bak");
  try {
    // QFile::copy does not overwrite an existing file, so the old backup has to go first.
    if (QFile::exists(backup) && !QFile::remove(backup))
      throw EOrvTextFileError(QStringLiteral("Cannot replace %1").arg(backup));
    QFile source(fileName);
    if (!source.copy(backup)) throw EOrvTextFileError(source.errorString());
    TPelmarkStringList lines;
    lines.LoadFromFile(fileName);
    for (QString& line : lines) line = PackageDirectiveLine(line, options, version);
    lines.SaveToFile(fileName);
    return true;
  } catch (const EFailAction& e) {
    // The backup is no use without the rewrite it was made for.
    QFile::remove(backup);
    return error(QStringLiteral("Error updating package source : ") + e.Message());
  }
}
