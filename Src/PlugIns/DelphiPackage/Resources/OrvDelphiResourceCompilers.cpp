/*
 * Prepares a Delphi build's resource step: one part composes command-line parameters for the
 * different resource compilers, the other writes the .rc script they compile. The parameter
 * functions only build strings and start nothing. GenerateResource collects script lines for icon,
 * manifest, styles and version information in memory and saves them in one go at the end, encoded
 * in the script's code page. Failures while expanding or saving are logged through the action and
 * end in a false result.
 */
#include "PlugIns/DelphiPackage/Resources/OrvDelphiResourceCompilers.h"

#include "Core/Base/OrvTextCodec.h"
#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "Core/Sdk/TOrvAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

// Upper-case hexadecimal padded to four digits: 1033 gives "0409".
QString Locale4(int locale) { return QStringLiteral("%1").arg(locale, 4, 16, QLatin1Char('0')).toUpper(); }

// The file name part of a Windows or local path.
QString FileNamePart(const QString& path) {
  // Without a separator lastIndexOf gives -1, and mid(0) returns the whole name.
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
  // The numbers are filled in before the paths are appended, so a percent sign in a file name
  // cannot be taken for an arg() marker.
  QString params = QStringLiteral("-v -c%1 -l%2 ").arg(codePage).arg(Locale4(locale));
  if (version == Delphi13) params += QStringLiteral(" -= ..\\bin64\\resinator.exe ");
  params += DoubleQuoteString(rcFile, true);
  // Only the file name is passed, so the folder of `outFile` has no part in the command line.
  if (!outFile.isEmpty()) params += QStringLiteral(" -fo") + FileNamePart(outFile);
  return params;
}

QString ResourceTemplateParameters(const QString& options, const QString& rcFile, const QString& outFile,
                                   bool microsoft) {
  // Without a template the script alone is passed, and the options added below complete it.
  QString text = options.isEmpty() ? QStringLiteral("%1%") : options;
  ReplaceFirst(text, QStringLiteral("%1%"), DoubleQuoteString(rcFile, true));
  text.prepend(QStringLiteral(" -v "));
  if (!outFile.isEmpty()) {
    const QString out = FileNamePart(outFile);
    ReplaceFirst(text, QStringLiteral("%2%"), out);
    // The Microsoft compiler must learn the output name even when the template has no "%2%"; if
    // the name already appears in the text, no second -fo is added.
    if (microsoft && !text.contains(out)) text.prepend(QStringLiteral(" -fo") + out + QLatin1Char(' '));
  } else {
    // The longer forms go first: removing a bare "%2%" from "-fo%2%" would leave an -fo that takes
    // the next argument as its file name.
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


QByteArray EncodeInCodePage(const QString& text, int codePage) {
  QStringEncoder encoder(OrvCodePageEncoding(codePage).constData());
  if (!encoder.isValid()) return OrvEncodeText(text, TOrvTextEncoding::Ansi, false);
  return encoder.encode(text);
}

namespace {

// Opens a message group and closes it in the destructor, so each early return in GenerateResource
// still ends the group.
class TResourceGroup {
public:
  explicit TResourceGroup(TOrvAction& action) : m_action(action) {
    m_action.StartMessageGroup(QStringLiteral("Generating Resource File...."), 0, stInformation);
  }
  ~TResourceGroup() { m_action.EndMessageGroup(); }

private:
  TOrvAction& m_action;
};

}  // namespace

// The order matters: the manifest is expanded before the old script is removed, so a failure there
// leaves that script in place. Later failures return before the new one is complete. `scriptPath`
// is set as soon as the manifest has passed.
bool GenerateResource(TOrvAction& action, const QString& project, const QString& startingDir, TCompilerVersion version,
                      const TDelphiResourceScript& script, QString& scriptPath) {
  TResourceGroup group(action);
  QString manifest;
  // When no manifest is wanted the text stays empty, which also skips the manifest lines below.
  if (script.includeManifest &&
      !action.TryExpandExpression(QStringLiteral("Manifest File"), script.manifestFile, true, manifest))
    return false;
  const QFileInfo projectInfo(project);
  scriptPath = QDir(startingDir).filePath(projectInfo.completeBaseName() + QStringLiteral(".rc"));
  // Removed early, so that a later failure does not leave an earlier run's script to be compiled
  // by mistake.
  if (QFile::exists(scriptPath)) QFile::remove(scriptPath);
  const QString versionName = projectInfo.completeBaseName();
  // In these cases a backslash in a quoted script string starts an escape and has to be doubled:
  // "C:\a\b.ico" is written as "C:\\a\\b.ico". Otherwise paths go in as they are.
  const bool doubleSlashes = version >= Delphi2010 || script.compilerType == rcMicrosoft || script.compilerType == rcOther;
  auto slashes = [](QString path, bool twice) { return twice ? path.replace(QLatin1Char('\\'), QStringLiteral("\\\\")) : path; };

  QStringList lines;
  QString icon;
  try {
    icon = action.ExpandExpression(script.iconFile, true);
  } catch (const EFailAction& e) {
    action.SendMessage(e.Message(), stError);
    return false;
  }
  if (!icon.isEmpty()) {
    icon = slashes(icon, doubleSlashes);
    action.SendMessage(QStringLiteral("Including ICON File :") + icon);
    lines << QStringLiteral("MAINICON ICON \"%1\"").arg(icon);
  }
  if (!manifest.isEmpty()) {
    action.SendMessage(QStringLiteral("Including Manifest File :") + manifest);
    lines << QStringLiteral("/*") << QStringLiteral("Include manifest xml for XP/Vista") << QStringLiteral("*/")
          << QStringLiteral("1 24 \"%1\"").arg(slashes(manifest, doubleSlashes));
  }
  // Older versions ignore the style list. Empty items between semicolons are skipped, and one item
  // that fails to expand ends the whole generation.
  if (version >= DelphiXE2 && !script.customVCLStyles.trimmed().isEmpty()) {
    for (const QString& item : script.customVCLStyles.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString style;
      if (!action.TryExpandExpression(QStringLiteral("Custom VCL Style"), item, true, style)) return false;
      // QFileInfo takes "\" as a separator only on Windows, so a copy with "/" is used to find the
      // name; `style` keeps its own form. "C:\s\Dark.vsf" gives the resource name "Dark".
      const QString name = QFileInfo(QString(style).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
      lines << name + QStringLiteral(" VCLSTYLE \"%1\"").arg(slashes(style, true));
    }
  }
  // Both a null container and one with IncludeVerInfo off leave the version resource out.
  if (script.versionInfo && script.versionInfo->IncludeVerInfo) {
    action.SendMessage(QStringLiteral("Generating Version Info..."));
    if (!GenerateVersionInfoRC(*script.versionInfo, lines, versionName, true, script.onGenerateResourceScript))
      return false;
  }
  action.SendMessage(QStringLiteral("Saving Resource file : ") + scriptPath);
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  try {
    // Written even when no line was collected: an empty script is a success here.
    TFileWriter::SaveBytes(scriptPath, EncodeInCodePage(text, script.codePage));
  } catch (const EFailAction& e) {
    action.SendMessage(e.Message(), stError);
    return false;
  }
  return true;
}
