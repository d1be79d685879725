#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// A value that does not decrypt: wrong key, altered or not encrypted at all.
class ORVCORE_EXPORT EOrvDecryptError : public EFailAction {
public:
  using EFailAction::EFailAction;
};

// Encryption of texts with a key the user types, for values kept in files
// the user shares (variables INI files). AES-256-GCM; the key comes from the
// key text through PBKDF2-HMAC-SHA256 with a random salt. The stored form is
// printable and fits an INI value:
//   "orvk1:" + base64(salt 16 | nonce 12 | cipher text | tag 16)
// The prefix is authenticated too, so a value cannot pass for another version.
//
// Deriving the key is slow on purpose; one cipher derives once per salt, so
// encrypting many values with one object costs one derivation.
class ORVCORE_EXPORT TOrvKeyCipher {
public:
  explicit TOrvKeyCipher(QString keyText);
  ~TOrvKeyCipher();
  TOrvKeyCipher(const TOrvKeyCipher&) = delete;
  TOrvKeyCipher& operator=(const TOrvKeyCipher&) = delete;

  // Raises EFailAction when the platform has no random source or cipher.
  QString Encrypt(const QString& plainText);
  // Raises EOrvDecryptError with a message that never contains the text.
  QString Decrypt(const QString& storedText);

  static bool IsEncryptedForm(const QString& text);
  static constexpr int kIterations = 600000;

private:
  QByteArray KeyFor(const QByteArray& salt);

  QString m_keyText;
  QByteArray m_salt;                     // the salt new values get
  QHash<QByteArray, QByteArray> m_keys;  // derived keys by salt
};

// One value with its own derivation; prefer TOrvKeyCipher for several.
ORVCORE_EXPORT QString EncryptStringWithKey(const QString& plainText, const QString& key);
ORVCORE_EXPORT QString DecryptStringWithKey(const QString& storedText, const QString& key);
