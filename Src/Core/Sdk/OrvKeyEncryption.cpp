/*
 * Turns text into a printable, authenticated form under a typed key and back again, using
 * OpenSSL's EVP calls. Encrypt and Decrypt both take their AES key from KeyFor, which keeps
 * derived keys by salt for the life of the object. Each stored value carries its own salt and
 * nonce, so another object with the same key text can read it. Both directions must agree on the
 * prefix, the sizes and the order of the parts.
 */
#include "Core/Sdk/OrvKeyEncryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

// These sizes fix the stored layout, so changing one makes existing values unreadable. 12 bytes is
// GCM's default nonce length, which is why no call sets it.
constexpr int kSaltSize = 16;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kKeySize = 32;
const QLatin1String kPrefix("orvk1:");

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

QByteArray RandomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size) != 1)
    throw EFailAction(QStringLiteral("No random source for encryption"));
  return bytes;
}

const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* U(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

const QString kNotDecryptable =
    QStringLiteral("The encrypted value does not match the encryption key (wrong key, or the value was altered)");

}  // namespace

TOrvKeyCipher::TOrvKeyCipher(QString keyText) : m_keyText(std::move(keyText)) {}

TOrvKeyCipher::~TOrvKeyCipher() {
  // OPENSSL_cleanse is not optimised away, as a plain memset before the release could be.
  for (QByteArray& key : m_keys) OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
}

// Looks at the prefix alone, with regard to case; whether the rest decodes is left to Decrypt.
bool TOrvKeyCipher::IsEncryptedForm(const QString& text) { return text.startsWith(kPrefix); }

QByteArray TOrvKeyCipher::KeyFor(const QByteArray& salt) {
  auto it = m_keys.constFind(salt);
  if (it != m_keys.constEnd()) return *it;
  const QByteArray pass = m_keyText.toUtf8();
  QByteArray key(kKeySize, Qt::Uninitialized);
  if (PKCS5_PBKDF2_HMAC(pass.constData(), static_cast<int>(pass.size()), U(salt), static_cast<int>(salt.size()),
                        kIterations, EVP_sha256(), kKeySize, U(key)) != 1)
    throw EFailAction(QStringLiteral("The encryption key could not be derived"));
  // Reached only after a successful derivation, so a failed one leaves no entry behind.
  m_keys.insert(salt, key);
  return key;
}

QString TOrvKeyCipher::Encrypt(const QString& plainText) {
  // Made on the first call and then kept, so later values reuse the cached key.
  if (m_salt.isEmpty()) m_salt = RandomBytes(kSaltSize);
  const QByteArray key = KeyFor(m_salt);
  // GCM falls apart when a nonce repeats under one key: every value gets a fresh one.
  const QByteArray nonce = RandomBytes(kNonceSize);
  const QByteArray plain = plainText.toUtf8();
  const QByteArray aad = QByteArray(kPrefix.data(), kPrefix.size());
  // GCM output is as long as its input, with the tag behind it: 5 bytes of text need 21 here, and
  // 49 with salt and nonce.
  QByteArray cipher(plain.size() + kTagSize, Qt::Uninitialized);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int finalLen = 0;
  // The order matters: the prefix goes in first, with a null output because it is only
  // authenticated, and the tag exists only after the final call.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key), U(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), U(cipher), &len, U(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), U(cipher) + len, &finalLen) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, U(cipher) + plain.size()) != 1)
    throw EFailAction(QStringLiteral("Encryption failed"));
  return kPrefix + QString::fromLatin1((m_salt + nonce + cipher).toBase64());
}

QString TOrvKeyCipher::Decrypt(const QString& storedText) {
  if (!IsEncryptedForm(storedText))
    throw EOrvDecryptError(QStringLiteral("The value is not encrypted (it does not start with \"%1\")").arg(kPrefix));
  const QByteArray encoded = storedText.mid(kPrefix.size()).trimmed().toLatin1();
  const auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
  // The least length is 44 bytes, which is an empty text.
  if (!decoded || decoded.decoded.size() < kSaltSize + kNonceSize + kTagSize)
    throw EOrvDecryptError(QStringLiteral("The encrypted value is damaged"));
  const QByteArray& data = decoded.decoded;
  const QByteArray salt = data.left(kSaltSize);
  const QByteArray nonce = data.mid(kSaltSize, kNonceSize);
  const QByteArray cipher = data.mid(kSaltSize + kNonceSize, data.size() - kSaltSize - kNonceSize - kTagSize);
  QByteArray tag = data.right(kTagSize);
  // The salt comes from the value, not from m_salt; an altered one gives a different key and fails
  // at the tag.
  const QByteArray key = KeyFor(salt);
  const QByteArray aad = QByteArray(kPrefix.data(), kPrefix.size());
  QByteArray plain(cipher.size(), Qt::Uninitialized);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int finalLen = 0;
  // The tag must be set before the final call, which compares it; by then the update has already
  // written unverified text to plain.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key), U(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(aad), static_cast<int>(aad.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), U(plain), &len, U(cipher), static_cast<int>(cipher.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, U(tag)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), U(plain) + len, &finalLen) != 1) {
    // Nothing of what was decrypted leaves: the tag did not vouch for it.
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    throw EOrvDecryptError(kNotDecryptable);
  }
  return QString::fromUtf8(plain);
}

QString EncryptStringWithKey(const QString& plainText, const QString& key) {
  return TOrvKeyCipher(key).Encrypt(plainText);
}

QString DecryptStringWithKey(const QString& storedText, const QString& key) {
  return TOrvKeyCipher(key).Decrypt(storedText);
}
