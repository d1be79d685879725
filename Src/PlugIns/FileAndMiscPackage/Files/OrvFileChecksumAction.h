#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>

// Calculate File CRC32 and Calculate File MD5: one run, the two published
// classes differ in how they compute, write and compare a checksum and in
// the words they log.
class TOrvCustomFileChecksumAction : public TOrvAction {
  Q_OBJECT
  Q_PROPERTY(QString FileName MEMBER m_fileName)
  Q_PROPERTY(TVariableName OrvVariable MEMBER m_orvVariable)
  Q_PROPERTY(bool FailIfDiffToFile MEMBER m_failIfDiffToFile)
  Q_PROPERTY(QString CompareToFile MEMBER m_compareToFile)
public:
  explicit TOrvCustomFileChecksumAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

protected:
  // The words of the log lines that differ between the two.
  struct TWording {
    QString name;          // "CRC32"
    QString shortName;     // "CRC"
    QString valueMatches;  // "CRC matches: "
  };
  virtual TWording Wording() const = 0;
  // The checksum text of a file, or False once the failure was logged.
  virtual bool Checksum(const QString& file, bool secondFile, QString& checksum) = 0;
  virtual bool SameChecksum(const QString& a, const QString& b) const = 0;
  // False, with the reason logged, when the expanded comparison value cannot be a checksum at all.
  virtual bool CheckCompareValue(const QString& value) = 0;
  virtual bool FailIfDiffToValue() const = 0;
  virtual QString CompareToValue() const = 0;
  virtual const TOrvPropertyTable& PropertyTable() const = 0;

  // True, with the stop logged, when the run was stopped: a checksum cut short is no failure of the file.
  bool LogIfStopped(const QString& file);
  // Checks that value has exactly digits hexadecimal digits, naming the setting in the failure.
  bool CheckHexValue(const QString& value, int digits);

  QString m_fileName;
  TVariableName m_orvVariable;
  bool m_failIfDiffToFile = false;
  QString m_compareToFile;
};
