/*
 * Supplies the CRC32 parts of the checksum action: the wording, the calculation, the comparison
 * and the check of a typed value. The base class drives the run and calls these in turn. The
 * decimal option affects both the calculated text and the form the typed value must have, so the
 * two can be compared as strings.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileCRCAction.h"

#include "Core/Sdk/OrvFileUtils.h"

#include <algorithm>
#include <cerrno>

TOrvFileCRCAction::TOrvFileCRCAction(QObject* parent) : TOrvCustomFileChecksumAction(parent) {}

TOrvCustomFileChecksumAction::TWording TOrvFileCRCAction::Wording() const {
  return {QStringLiteral("CRC32"), QStringLiteral("CRC"), QStringLiteral("CRC matches: ")};
}

bool TOrvFileCRCAction::Checksum(const QString& file, bool secondFile, QString& checksum) {
  try {
    checksum = GetFileCRC(file, CancelFlag());
  } catch (const EOrvFileReadError& e) {
    // A cancelled read gets the "stopped" message only if a stop was really signalled; otherwise
    // it is reported below like other read errors.
    if (e.ErrorCode() == ECANCELED && LogIfStopped(file)) return false;
    SendMessage(
        (secondFile ? QStringLiteral("Error getting crc32 for file 2 : ") : QStringLiteral("Error getting crc32 : ")) +
            e.Message(),
        stError);
    return false;
  }
  // The hexadecimal text is read as a number and written in base 10 without leading zeros:
  // 000000FF becomes 255.
  if (m_useDecimal) checksum = QString::number(checksum.toULongLong(nullptr, 16));
  return true;
}

// Exactly as written: a CRC typed in another letter case does not match.
bool TOrvFileCRCAction::SameChecksum(const QString& a, const QString& b) const { return a == b; }

bool TOrvFileCRCAction::CheckCompareValue(const QString& value) {
  if (!m_useDecimal) return CheckHexValue(value, 8);
  // isDigit also accepts digits of other scripts, hence the limit to ASCII. An empty text needs
  // its own test, as all_of is true for it.
  const bool digits = !value.isEmpty() &&
                      std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
  if (!digits) {
    SendMessage(QStringLiteral("Compare to CRC is not a decimal number: ") + value, stError);
    return false;
  }
  bool ok = false;
  const qulonglong number = value.toULongLong(&ok);
  // Two limits: ok is false when the number does not fit 64 bits, and the second test refuses what
  // does not fit 32. 4294967295 passes, 4294967296 does not.
  if (!ok || number > 0xFFFFFFFFull) {
    SendMessage(QStringLiteral("Compare to CRC is larger than a CRC32 can be: ") + value, stError);
    return false;
  }
  return true;
}

const TOrvPropertyTable& TOrvFileCRCAction::PropertyTable() const {
  static const TOrvPropertyTable table = {
      {"[File CRC32]"},
      {"FileName", "Filename", "Name of file to calculate the CRC32"},
      {"OrvVariable", "Variable", "Save the value of the file's CRC32 to the variable"},
      {"FailIfDiffToFile", "Fail if Different to File",
       "The action will fail if the CRC32 of the main file is different from the CRC32 of the comparison file"},
      {"CompareToFile", "Comparison filename", "The name of the 2nd file to calculate the CRC32 of"},
      {"FailIfDiffToCRC", "Fail if Different to CRC",
       "The action will fail if the CRC32 of the main file is different from this specified CRC32"},
      {"CompareToCRC", "Comparison CRC", "The comparison CRC32"},
      {"UseDecimal", "Use Decimal",
       "CRCs can be presented as in hexadecimal or decimal - checking this option will use the decimal format, "
       "otherwise hexadecimal will be used"},
  };
  return table;
}
