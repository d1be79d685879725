#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <atomic>

// Room for digests up to 512 bits; a digest of DigestSize bits fills the
// first DigestSize / 8 bytes.
using THashDigest = std::array<quint8, 64>;

// Base of the hash algorithms: a title, a digest size and the digest's text forms.
class THashAlg : public QObject {
  Q_OBJECT
public:
  explicit THashAlg(QObject* parent = nullptr);

  // One byte per character: the low byte of each UTF-16 code unit.
  virtual void HashString(const QString& theString, THashDigest& digest) = 0;
  // False when the file cannot be opened or read to its end, or when cancel
  // (may be null) became true before it was.
  virtual bool HashFile(const QString& filename, THashDigest& digest, const std::atomic<bool>* cancel = nullptr) = 0;

  QString Title() const { return fDigestTitle; }
  int DigestSize() const { return fDigestSize; }

  static void ClearHash(THashDigest& digest);
  // Two upper-case hexadecimal digits per digest byte, in byte order.
  QString HashToDisplay(const THashDigest& digest) const;
  // One character per digest byte, its code being the byte's value.
  QString HashToDataString(const THashDigest& digest) const;

protected:
  QString fDigestTitle = QStringLiteral("<<UNDEFINED>>");
  int fDigestSize = 0;  // bits
};
