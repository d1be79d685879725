/*
 * Declares the CRC32 variant of the checksum action. It adds the comparison value and the number
 * format as properties and fills in the hooks through which the base class runs the calculation.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFileChecksumAction.h"

// Calculate File CRC32: the file's CRC-32 in hexadecimal or decimal.
class TOrvFileCRCAction : public TOrvCustomFileChecksumAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.file.crc")
  Q_CLASSINFO("DisplayName", "Calculate File CRC32")
  Q_CLASSINFO("HelpTopic", "3290")
  Q_CLASSINFO("QuickHelp", "Plugins\\FileCRC.html")
  Q_CLASSINFO("Icon", "CRC32")
  Q_PROPERTY(bool FailIfDiffToCRC MEMBER m_failIfDiffToCRC)
  Q_PROPERTY(QString CompareToCRC MEMBER m_compareToCRC)
  Q_PROPERTY(bool UseDecimal MEMBER m_useDecimal)
public:
  Q_INVOKABLE explicit TOrvFileCRCAction(QObject* parent = nullptr);

protected:
  TWording Wording() const override;
  // Returns false after sending the reason itself, so the caller adds no message.
  bool Checksum(const QString& file, bool secondFile, QString& checksum) override;
  bool SameChecksum(const QString& a, const QString& b) const override;
  bool CheckCompareValue(const QString& value) override;
  // Hands the base class this action's own property, whose name contains "CRC", under a neutral
  // name.
  bool FailIfDiffToValue() const override { return m_failIfDiffToCRC; }
  QString CompareToValue() const override { return m_compareToCRC; }
  const TOrvPropertyTable& PropertyTable() const override;

private:
  bool m_failIfDiffToCRC = false;
  QString m_compareToCRC;
  // Switches the result, the saved variable and the expected comparison value together.
  bool m_useDecimal = false;
};
