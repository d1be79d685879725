/*
 * Computes MD5 over a string's low bytes or a file's blocks, with a fresh context for each call.
 */
#include "PlugIns/FileAndMiscPackage/Files/HashAlgMD5_U.h"

#include "Core/Sdk/OrvFileUtils.h"

#include <QByteArray>

THashAlgMD5::THashAlgMD5(QObject* parent) : THashAlg(parent) {
  fDigestSize = 128;
  fDigestTitle = QStringLiteral("MD5");
}

void THashAlgMD5::HashString(const QString& theString, THashDigest& digest) {
  QByteArray bytes(theString.size(), Qt::Uninitialized);
  // Drops the high byte: U+0141 becomes 0x41, so it hashes the same as "A".
  for (qsizetype i = 0; i < theString.size(); ++i) bytes[i] = char(theString[i].unicode() & 0xFF);
  TMD5Context context;
  m_engine.MD5Init(context);
  m_engine.MD5Update(context, bytes.constData(), std::size_t(bytes.size()));
  // MD5 fills the first 16 of the 64 bytes; clearing first leaves the other 48 zero, whatever the
  // array held before.
  ClearHash(digest);
  m_engine.MD5Final(digest.data(), context);
}

bool THashAlgMD5::HashFile(const QString& filename, THashDigest& digest, const std::atomic<bool>* cancel) {
  TMD5Context context;
  m_engine.MD5Init(context);
  m_lastError.clear();
  const int error = OrvReadFileBlocks(
      filename,
      [&](const unsigned char* data, qsizetype size) { m_engine.MD5Update(context, data, std::size_t(size)); }, cancel,
      &m_lastError);
  // On failure or cancellation the caller's digest is left untouched.
  if (error != 0) return false;
  ClearHash(digest);
  m_engine.MD5Final(digest.data(), context);
  return true;
}
