/*
 * Turns a version-information container into the lines of a VERSIONINFO resource. The two version
 * texts are settled first from the keys, the numbers and the auto-update switches, then offered to
 * the callback, then written. The numeric product version is parsed back out of the product text,
 * while the numeric file version comes straight from the container. Lines are appended, so what
 * the caller's list already holds stays.
 */
#include "Core/Sdk/OrvVersionInfoRC.h"

namespace {

// A resource-script string: quotes and backslashes doubled.
QString RCString(QString text) {
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Upper-case hex padded to four digits: locale 3081 gives 0C09 and code page 1252 gives 04E4.
QString Hex4(int value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

// Gives four numbers whatever the text holds: "1.2.3" becomes 1,2,3,0, a fifth part is ignored,
// and a part above 65535 becomes 0.
QString VersionInfoRCNumbers(const QString& versionText) {
  const QStringList parts = versionText.trimmed().split(QLatin1Char('.'));
  QStringList numbers;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const uint n = i < parts.size() ? parts[i].trimmed().toUInt(&ok) : 0;
    numbers << QString::number(ok && n <= 0xFFFF ? n : 0);
  }
  return numbers.join(QLatin1Char(','));
}

bool GenerateVersionInfoRC(const TVersionInfoContainer& info, QStringList& lines, const QString&, bool withStrings,
                           const TOrvVersionInfoRCCallback& callback) {
  // Checked before anything is appended, so a refusal leaves the list as it was.
  if (info.Locale < 0 || info.Locale > 0xFFFF || info.CodePage < 0 || info.CodePage > 0xFFFF) return false;
  // The auto-update switches make the texts follow the numbers, as the project-file filers write them: the
  // keys may still hold what they held before the numbers changed (a property set, a build number counted up).
  const QString numbers = info.FileVersionString();
  QString fileVersion = info.KeyValue(QStringLiteral("FileVersion"));
  if (fileVersion.isEmpty() || info.AutoUpdateFileVersionString) fileVersion = numbers;
  QString productVersion = info.KeyValue(QStringLiteral("ProductVersion"));
  if (productVersion.isEmpty()) productVersion = info.ProductVersion;
  // The product text may fall back to the file text here, so fileVersion has to be settled first.
  if (info.AutoUpdateProductVersionString) {
    productVersion = info.ProductVersion;
    if (info.LinkFileAndProductVersion || productVersion.isEmpty()) productVersion = fileVersion;
  }
  bool skip = false;
  if (callback) callback(fileVersion, productVersion, skip);
  if (skip) return true;

  int flags = 0;
  if (info.IsDebugFlag) flags |= 0x1;
  if (info.IsPreReleaseFlag) flags |= 0x2;
  if (info.IsPrivateFlag) flags |= 0x8;
  if (info.IsSpecialFlag) flags |= 0x20;
  // FILEVERSION uses the container's numbers, so a callback's change to fileVersion shows in the
  // string block alone, while one to productVersion changes PRODUCTVERSION too.
  lines << QStringLiteral("1 VERSIONINFO")
        << QStringLiteral("FILEVERSION %1,%2,%3,%4")
               .arg(info.MajorVersion)
               .arg(info.MinorVersion)
               .arg(info.ReleaseVersion)
               .arg(info.BuildVersion)
        << QStringLiteral("PRODUCTVERSION ") + VersionInfoRCNumbers(productVersion)
        << QStringLiteral("FILEFLAGSMASK 0x3F") << QStringLiteral("FILEFLAGS 0x") + QString::number(flags, 16).toUpper()
        << QStringLiteral("FILEOS 0x4") << (info.IsDLLFileType ? QStringLiteral("FILETYPE 0x2") : QStringLiteral("FILETYPE 0x1"))
        << QStringLiteral("FILESUBTYPE 0x0") << QStringLiteral("BEGIN");
  if (withStrings) {
    lines << QStringLiteral("  BLOCK \"StringFileInfo\"") << QStringLiteral("  BEGIN")
          << QStringLiteral("    BLOCK \"%1%2\"").arg(Hex4(info.Locale), Hex4(info.CodePage)) << QStringLiteral("    BEGIN");
    for (const QString& key : info.VersionInfoKeys) {
      const QString name = key.section(QLatin1Char('='), 0, 0);
      QString value = key.section(QLatin1Char('='), 1);
      // A stored CompileDate line is dropped because the date is written after the loop when
      // included; otherwise it could appear twice.
      if (name.isEmpty() || name.compare(QLatin1String("CompileDate"), Qt::CaseInsensitive) == 0) continue;
      // The settled texts replace existing keys; a container without these keys gets no such VALUE
      // line.
      if (name.compare(QLatin1String("FileVersion"), Qt::CaseInsensitive) == 0) value = fileVersion;
      else if (name.compare(QLatin1String("ProductVersion"), Qt::CaseInsensitive) == 0) value = productVersion;
      lines << QStringLiteral("      VALUE %1, %2").arg(RCString(name), RCString(value));
    }
    if (info.IncludeCompileDate)
      lines << QStringLiteral("      VALUE \"CompileDate\", %1").arg(RCString(info.CompileDateText()));
    lines << QStringLiteral("    END") << QStringLiteral("  END");
  }
  lines << QStringLiteral("  BLOCK \"VarFileInfo\"") << QStringLiteral("  BEGIN")
        << QStringLiteral("    VALUE \"Translation\", 0x%1, %2").arg(Hex4(info.Locale)).arg(info.CodePage)
        << QStringLiteral("  END") << QStringLiteral("END");
  return true;
}
