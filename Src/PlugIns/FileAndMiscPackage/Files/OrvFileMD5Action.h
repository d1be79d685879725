/*
 * Adds to the shared checksum action the two settings for comparing with a given MD5 and the
 * overrides that compute and check it.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumAction.h"

// Calculate File MD5: the file's MD5 as 32 upper-case hexadecimal digits.
class TOrvFileMD5Action : public TOrvCustomFileChecksumAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.hash.md5")
  Q_CLASSINFO("DisplayName", "Calculate File MD5")
  Q_CLASSINFO("HelpTopic", "3300")
  Q_CLASSINFO("QuickHelp", "Plugins\\FileMD5.html")
  Q_CLASSINFO("Icon", "MD5")
  Q_PROPERTY(bool FailIfDiffToMD5 MEMBER m_failIfDiffToMD5)
  Q_PROPERTY(QString CompareToMD5 MEMBER m_compareToMD5)
public:
  Q_INVOKABLE explicit TOrvFileMD5Action(QObject* parent = nullptr);

protected:
  TWording Wording() const override;
  bool Checksum(const QString& file, bool secondFile, QString& checksum) override;
  bool SameChecksum(const QString& a, const QString& b) const override;
  bool CheckCompareValue(const QString& value) override;
  // The base class reads the MD5 settings through these two getters, as it has no fields for them
  // itself.
  bool FailIfDiffToValue() const override { return m_failIfDiffToMD5; }
  QString CompareToValue() const override { return m_compareToMD5; }
  const TOrvPropertyTable& PropertyTable() const override;

private:
  // Off by default, so a new action does not compare with a value.
  bool m_failIfDiffToMD5 = false;
  QString m_compareToMD5;
};
