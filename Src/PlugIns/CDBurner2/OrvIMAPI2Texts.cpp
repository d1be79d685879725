/*
 * Turns the numeric codes of disc recording into display text, and maps drive profiles and
 * verification levels to codes. A drive's MMC profile goes through MediaTypeOfProfile to a media
 * type, and GetMediaTypeString uses that number as a table index, so the two must change together.
 * The functions hold no state, and a code they do not know gets a neutral result, not an error.
 */
#include "PlugIns/CDBurner2/OrvDiscEngine.h"
#include "PlugIns/CDBurner2/OrvIMAPI2Utils.h"

QString TIMAPI2Utils::GetMediaTypeString(int mediaType) {
  // The position in the table is the media type code, so entries may be added at the end but not
  // moved: index 12 must stay "Disk".
  static const char* const kTypes[] = {"Unknown Media Type",
                                       "CD-ROM",
                                       "CD-R",
                                       "CD-RW",
                                       "DVD ROM",
                                       "DVD-RAM",
                                       "DVD+R",
                                       "DVD+RW",
                                       "DVD+R Dual Layer",
                                       "DVD-R",
                                       "DVD-RW",
                                       "DVD-R Dual Layer",
                                       "Disk",
                                       "DVD+RW DL",
                                       "HD DVD-ROM",
                                       "HD DVD-R",
                                       "HD DVD-RAM",
                                       "Blu-ray DVD (BD-ROM)",
                                       "Blu-ray media",
                                       "Blu-ray Rewritable media"};
  if (mediaType < 0 || mediaType >= int(std::size(kTypes))) return QStringLiteral("Unknown Media Type");
  return QString::fromLatin1(kTypes[mediaType]);
}

QString TIMAPI2Utils::FormatDataWriteActionToString(int action) {
  static const char* const kActions[] = {"Validating Media", "Formatting Media", "Initializing Hardware",
                                         "Calibrating Power", "Writing Data",     "Finalization",
                                         "Completed",        "Verifying"};
  // An unknown action gives a null string, unlike an unknown media type, which gets a text of its
  // own.
  if (action < 0 || action >= int(std::size(kActions))) return QString();
  return QString::fromLatin1(kActions[action]);
}

QString TIMAPI2Utils::MediaStateToString(int state) {
  // The value is matched whole, not bit by bit: 2 is "Blank", but 6, which is 2 and 4 together,
  // falls to the default.
  switch (state) {
    case 0: return QStringLiteral("Unknown");
    case 1: return QStringLiteral("Randomly Writable");
    case 2: return QStringLiteral("Blank");
    case 4: return QStringLiteral("Appendable");
    case 8: return QStringLiteral("Final Session");
    // 15 is the sum of the states 1, 2, 4 and 8, as 64512 is the sum of those from 1024 to 32768.
    case 15: return QStringLiteral("InformationalMask");
    case 1024: return QStringLiteral("DAMAGED");
    case 2048: return QStringLiteral("Erase Required");
    case 4096: return QStringLiteral("Non Empty_Session");
    case 8192: return QStringLiteral("Write Protected");
    case 16384: return QStringLiteral("Finalized");
    case 32768: return QStringLiteral("Unsupported Media");
    case 64512: return QStringLiteral("Unsupported Mask");
    default: return QStringLiteral("Unknown media state");
  }
}

int TIMAPI2Utils::GetBurnVerificationLevel(TIMAPI2BurnVerificationLevel level) {
  switch (level) {
    case TIMAPI2BurnVerificationLevel::Quick: return 1;
    case TIMAPI2BurnVerificationLevel::Full: return 2;
    // None and a value outside the enum both give 0.
    default: return 0;
  }
}

int TIMAPI2Utils::MediaTypeOfProfile(int profile) {
  // MMC profile numbers to the physical media types above.
  switch (profile) {
    case 0x08: return 1;
    case 0x09: return 2;
    case 0x0a: return 3;
    case 0x10: return 4;
    case 0x12: return 5;
    case 0x1b: return 6;
    case 0x1a: return 7;
    case 0x2b: return 8;
    case 0x11: return 9;
    // Profiles that differ just in how the disc is written share a type: 0x13 and 0x14 both give
    // 10, "DVD-RW".
    case 0x13:
    case 0x14: return 10;
    case 0x15:
    case 0x16: return 11;
    case 0x2a: return 13;
    case 0x50: return 14;
    case 0x51: return 15;
    case 0x52: return 16;
    case 0x40: return 17;
    case 0x41:
    case 0x42: return 18;
    case 0x43: return 19;
    case kOrvStdioProfile: return 12;
    default: return 0;
  }
}
