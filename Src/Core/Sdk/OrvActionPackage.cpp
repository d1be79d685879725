/*
 * Loads a custom action package from disk, checks it step by step and keeps its text, which can
 * then be written out in encrypted form. LoadPackageFile reports a failure through its result and
 * the error text, while ExportActionPackage throws EFailAction. The two meet in PackageText: the
 * export refuses an empty text, so a successful load has to come first.
 */
#include "Core/Sdk/OrvActionPackage.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Sdk/OrvKeyEncryption.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "Core/Sdk/OrvXmlDocument.h"

#include <QStringDecoder>

std::unique_ptr<IOrvUserActionPackageDef> TCustomActionPackageDef::NewActionPackageDef(const QString& name) {
  return std::make_unique<TCustomActionPackageDef>(name);
}

bool TCustomActionPackageDef::LoadPackageFile(const QString& path, QString& error, int, int) {
  // Cleared before the first check, so a failed reload cannot leave the earlier package's text
  // behind for an export.
  m_text.clear();
  if (!TOrvPathInfo(path).Exists()) {
    error = QStringLiteral("The file does not exist");
    return false;
  }
  QByteArray bytes;
  try {
    bytes = TFileReader::LoadBytes(path);
  } catch (const EFailAction& e) {
    error = e.Message();
    return false;
  }
  TOrvXmlDocument doc;
  TOrvXmlError xmlError;
  if (!doc.LoadFromBytes(bytes, &xmlError)) {
    error = QStringLiteral("Not a valid XML document: ") + xmlError.Text();
    return false;
  }
  // The encrypted form holds the text, so the bytes must be that text exactly.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) {
    error = QStringLiteral("The package is not UTF-8 text");
    return false;
  }
  const TOrvXmlNode root = doc.DocumentElement();
  if (root.Name() != QLatin1String("actionpackage")) {
    error = QStringLiteral("The document's root element is <%1>, not <actionpackage>").arg(root.Name());
    return false;
  }
  bool ok = false;
  // A missing attribute gives an empty string, which toInt rejects through ok just as it does a
  // text that is no number.
  const int version = root.Attribute(QStringLiteral("formatversion")).trimmed().toInt(&ok);
  if (!ok) {
    error = QStringLiteral("The formatversion attribute of <actionpackage> is missing or not an integer");
    return false;
  }
  // The limit starts at 0, so SetFormatVersion has to be called before a package with a positive
  // version loads. With a limit of 2, version 2 passes and version 3 is refused.
  if (version > m_formatVersion) {
    error = QStringLiteral("The package's format version %1 is newer than %2").arg(version).arg(m_formatVersion);
    return false;
  }
  m_text = std::move(text);
  return true;
}

void ExportActionPackage(const IOrvUserActionPackageDef& definition, const QString& password, const QString& outputPath,
                         bool encryptForBrindle) {
  if (definition.PackageText().isEmpty()) throw EFailAction(QStringLiteral("No action package has been loaded"));
  if (password.isEmpty()) throw EFailAction(QStringLiteral("The password is empty"));
  QByteArray out(encryptForBrindle ? kOrvEncryptedPackageHeaderBrindle : kOrvEncryptedPackageHeader);
  out += "\r\n";
  out += EncryptStringWithKey(definition.PackageText(), password).toLatin1();
  TFileWriter::SaveBytes(outputPath, out);
}
