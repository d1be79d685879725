#include "Core/Host/OrvCrypto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QLatin1String kPrefix("v1:");

QString KeyFileName() {
  const QString fromEnv = qEnvironmentVariable("ORV_SECRET_KEY_FILE");
  if (!fromEnv.isEmpty()) return fromEnv;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/orvanto/secret.key");
}

QByteArray FromHex(const QByteArray& text) {
  const QByteArray key = QByteArray::fromHex(text.trimmed());
  return key.size() == kKeySize ? key : QByteArray();
}

// Creates the key file exclusively so that two first runs agree on one key:
// the loser of the race reads the winner's file (once; a path that exists but
// cannot be read, such as a folder, is an error).
QByteArray ReadOrCreateKeyFile(const QString& fileName, QString* error, bool retried = false) {
  QFile file(fileName);
  if (file.open(QIODevice::ReadOnly)) {
    const QByteArray key = FromHex(file.readAll());
    if (key.isEmpty() && error)
      *error = QStringLiteral("The key file %1 does not hold a 256-bit hex key").arg(fileName);
    return key;
  }
  QDir().mkpath(QFileInfo(fileName).path());
  unsigned char raw[kKeySize];
  if (RAND_bytes(raw, kKeySize) != 1) {
    if (error) *error = QStringLiteral("No random source for a new key");
    return {};
  }
  const QByteArray key(reinterpret_cast<const char*>(raw), kKeySize);
  const QByteArray path = QFile::encodeName(fileName);
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (errno == EEXIST && !retried) return ReadOrCreateKeyFile(fileName, error, true);
    if (error) *error = QStringLiteral("Cannot create the key file %1").arg(fileName);
    return {};
  }
  const QByteArray hex = key.toHex() + '\n';
  const bool written = ::write(fd, hex.constData(), hex.size()) == hex.size();
  ::close(fd);
  if (!written) {
    ::unlink(path.constData());
    if (error) *error = QStringLiteral("Cannot write the key file %1").arg(fileName);
    return {};
  }
  return key;
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

}  // namespace

QByteArray OrvSecretKey(QString* error) {
  const QByteArray fromEnv = qgetenv("ORV_SECRET_KEY");
  if (!fromEnv.isEmpty()) {
    const QByteArray key = FromHex(fromEnv);
    if (key.isEmpty() && error) *error = QStringLiteral("ORV_SECRET_KEY must hold 64 hex digits");
    return key;
  }
  return ReadOrCreateKeyFile(KeyFileName(), error);
}

bool OrvIsEncryptedForm(const QString& text) { return text.startsWith(kPrefix); }

QString OrvEncryptString(const QString& plainText, QString* error) {
  const QByteArray key = OrvSecretKey(error);
  if (key.isEmpty()) return {};
  const QByteArray plain = plainText.toUtf8();
  // A nonce that might repeat under one key gives GCM away, so no value is sealed without a fresh one.
  unsigned char nonce[kNonceSize];
  if (RAND_bytes(nonce, kNonceSize) != 1) {
    if (error) *error = QStringLiteral("No random source for a nonce");
    return {};
  }
  QByteArray out(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
  memcpy(out.data(), nonce, kNonceSize);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  auto* cipher = reinterpret_cast<unsigned char*>(out.data() + kNonceSize);
  if (!ctx ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, cipher + plain.size()) != 1) {
    if (error) *error = QStringLiteral("Encryption failed");
    return {};
  }
  return kPrefix + QString::fromLatin1(out.toBase64());
}

std::optional<QString> OrvDecryptString(const QString& storedText, QString* error) {
  if (!OrvIsEncryptedForm(storedText)) {
    if (error) *error = QStringLiteral("Not an encrypted value");
    return std::nullopt;
  }
  const QByteArray data = QByteArray::fromBase64(storedText.mid(kPrefix.size()).toLatin1());
  if (data.size() < kNonceSize + kTagSize) {
    if (error) *error = QStringLiteral("The encrypted value is damaged");
    return std::nullopt;
  }
  const QByteArray key = OrvSecretKey(error);
  if (key.isEmpty()) return std::nullopt;
  const int cipherSize = static_cast<int>(data.size()) - kNonceSize - kTagSize;
  const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
  const auto* cipher = nonce + kNonceSize;
  QByteArray tag = data.right(kTagSize);
  QByteArray plain(cipherSize, Qt::Uninitialized);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, cipher, cipherSize) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1) {
    if (error) *error = QStringLiteral("The encrypted value does not match the key in force");
    return std::nullopt;
  }
  return QString::fromUtf8(plain);
}

QString TOrvSecretCipher::Encrypt(const QString& plainText, QString* error) {
  return OrvEncryptString(plainText, error);
}

bool TOrvSecretCipher::Decrypt(const QString& storedText, QString& plainText, QString* error) {
  const std::optional<QString> plain = OrvDecryptString(storedText, error);
  if (!plain) return false;
  plainText = *plain;
  return true;
}

bool TOrvSecretCipher::IsEncryptedForm(const QString& text) { return OrvIsEncryptedForm(text); }
