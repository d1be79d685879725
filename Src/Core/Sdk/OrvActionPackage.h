#pragma once

#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArray>
#include <QString>

#include <memory>

// An action package (.orvap): custom action definitions in an XML document
// whose root <actionpackage> carries an integer formatversion.
class ORVCORE_EXPORT IOrvUserActionPackageDef {
public:
  virtual ~IOrvUserActionPackageDef() = default;
  virtual QString Name() const = 0;
  // The newest format a load accepts.
  virtual void SetFormatVersion(int version) = 0;
  // False with the reason in error (an XML error with its line); the two flags are unused and passed as 0.
  virtual bool LoadPackageFile(const QString& path, QString& error, int flags = 0, int options = 0) = 0;
  // The loaded file's text, empty before a load succeeds.
  virtual const QString& PackageText() const = 0;
};

class ORVCORE_EXPORT TCustomActionPackageDef : public IOrvUserActionPackageDef {
public:
  static std::unique_ptr<IOrvUserActionPackageDef> NewActionPackageDef(const QString& name);

  explicit TCustomActionPackageDef(QString name) : m_name(std::move(name)) {}
  QString Name() const override { return m_name; }
  void SetFormatVersion(int version) override { m_formatVersion = version; }
  bool LoadPackageFile(const QString& path, QString& error, int flags = 0, int options = 0) override;
  const QString& PackageText() const override { return m_text; }

private:
  QString m_name;
  int m_formatVersion = 0;
  QString m_text;
};

// The first line of an encrypted package (.orvapx) names the product that opens it.
inline constexpr char kOrvEncryptedPackageHeader[] = "ORVAPX1 orvanto";
inline constexpr char kOrvEncryptedPackageHeaderBrindle[] = "ORVAPX1 brindle";

// Writes the header line, CR LF, then the package text in the keyed-cipher
// form (Core/Sdk/OrvKeyEncryption.h) with the password as key text, through a
// temporary file renamed into place. Raises EFailAction with the reason, the
// password never in it; nothing is left at the output then.
ORVCORE_EXPORT void ExportActionPackage(const IOrvUserActionPackageDef& definition, const QString& password,
                                        const QString& outputPath, bool encryptForBrindle);
