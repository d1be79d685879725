/*
 * Supplies the MD5 part of the shared checksum run: the words for the log, the hashing of a file,
 * the comparison of two checksums and the check of a typed value. The base class calls these
 * through its virtual methods.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileMD5Action.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5_U.h"

#include <exception>

TOrvFileMD5Action::TOrvFileMD5Action(QObject* parent) : TOrvCustomFileChecksumAction(parent) {}

TOrvCustomFileChecksumAction::TWording TOrvFileMD5Action::Wording() const {
  // Filled by position: name, shortName, valueMatches.
  return {QStringLiteral("MD5"), QStringLiteral("MD5"), QStringLiteral("MD5 matches ")};
}

// Both files are hashed alike, so secondFile is not used. The checksum argument is set on success
// alone.
bool TOrvFileMD5Action::Checksum(const QString& file, bool /*secondFile*/, QString& checksum) {
  THashAlgMD5 hash;
  THashDigest digest{};
  try {
    if (!hash.HashFile(file, digest, CancelFlag())) {
      // LogIfStopped logs a stop itself, so the failure lines are for real failures.
      if (!LogIfStopped(file)) {
        SendMessage(QStringLiteral("Hash of file ") + OrvDisplayFileName(file) + QStringLiteral(" failed"), stError);
        SendMessage(hash.LastError(), stError);
      }
      return false;
    }
  } catch (const std::exception& e) {
    SendMessage(QStringLiteral("Couldn't compute MD5:"), stError);
    SendMessage(QString::fromLocal8Bit(e.what()), stError);
    return false;
  }
  checksum = hash.HashToDisplay(digest);
  return true;
}

// Ignoring case lets a value typed as "ab" match "AB".
bool TOrvFileMD5Action::SameChecksum(const QString& a, const QString& b) const {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// MD5 has 128 bits, at 4 bits a digit 32 digits.
bool TOrvFileMD5Action::CheckCompareValue(const QString& value) { return CheckHexValue(value, 32); }

const TOrvPropertyTable& TOrvFileMD5Action::PropertyTable() const {
  static const TOrvPropertyTable table = {
      {"[File MD5]"},
      {"FileName", "Filename", "Name of file to calculate the MD5"},
      {"OrvVariable", "Variable", "Save the value of the file's MD5 to the variable"},
      {"FailIfDiffToFile", "Fail if Different to File",
       "The action will fail if the MD5 of the main file is different from the MD5 of the comparison file"},
      {"CompareToFile", "Comparison filename", "The name of the 2nd file to calculate the MD5 of"},
      {"FailIfDiffToMD5", "Fail if Different to MD5",
       "The action will fail if the MD5 of the main file is different from this specified MD5"},
      {"CompareToMD5", "Comparison MD5", "The comparison MD5"},
  };
  return table;
}
