#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvServiceRegistry.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Encryption of stored secrets with AES-256-GCM. The key is a setting, never
// part of the code: $ORV_SECRET_KEY (64 hex digits), else the per-user key file
// ($ORV_SECRET_KEY_FILE, default $XDG_CONFIG_HOME/orvanto/secret.key), created
// with mode 0600 and a random key on first use. A key is exactly 64 hex digits;
// a key file must be a regular file of at most kOrvMaxKeyFileSize bytes, owned
// by the user and neither readable nor writable by anyone else.
// The stored form is "v1:" + base64(nonce | cipher text | tag).

// Empty on failure (no key could be had); the reason in *error.
ORVHOSTCORE_EXPORT QString OrvEncryptString(const QString& plainText, QString* error = nullptr);
// Nullopt when the text is not in the stored form or does not decrypt with the key.
ORVHOSTCORE_EXPORT std::optional<QString> OrvDecryptString(const QString& storedText, QString* error = nullptr);
// True when the text has the stored form's prefix.
ORVHOSTCORE_EXPORT bool OrvIsEncryptedForm(const QString& text);
// The key in force (32 bytes) or empty with *error set.
ORVHOSTCORE_EXPORT QByteArray OrvSecretKey(QString* error = nullptr);

// The functions above as the service the host registers for packages.
class ORVHOSTCORE_EXPORT TOrvSecretCipher : public IOrvSecretCipher {
public:
  QString Encrypt(const QString& plainText, QString* error) override;
  bool Decrypt(const QString& storedText, QString& plainText, QString* error) override;
  bool IsEncryptedForm(const QString& text) override;
};
