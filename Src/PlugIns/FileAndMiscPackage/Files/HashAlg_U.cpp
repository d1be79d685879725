/*
 * Holds the digest helpers shared by the algorithms; fDigestSize, set by the derived class,
 * decides how many bytes are turned into text.
 */
#include "PlugIns/FileAndMiscPackage/Files/HashAlg_U.h"

THashAlg::THashAlg(QObject* parent) : QObject(parent) {}

void THashAlg::ClearHash(THashDigest& digest) { digest.fill(0); }

QString THashAlg::HashToDisplay(const THashDigest& digest) const {
  static const char kDigits[] = "0123456789ABCDEF";
  QString text;
  const int bytes = fDigestSize / 8;
  text.reserve(bytes * 2);
  // High half first: 0x3F gives "3F". A 128-bit digest gives 16 bytes and 32 characters.
  for (int i = 0; i < bytes; ++i) {
    text += QLatin1Char(kDigits[digest[i] >> 4]);
    text += QLatin1Char(kDigits[digest[i] & 0x0F]);
  }
  return text;
}

QString THashAlg::HashToDataString(const THashDigest& digest) const {
  QString text;
  const int bytes = fDigestSize / 8;
  text.reserve(bytes);
  for (int i = 0; i < bytes; ++i) text += QChar(char16_t(digest[i]));
  return text;
}
