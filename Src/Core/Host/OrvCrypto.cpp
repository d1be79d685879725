/*
 * Encrypts and decrypts stored texts with AES-256-GCM and finds or creates the key they depend on.
 * Both directions ask OrvSecretKey for the key, which takes it from the environment or else from a
 * key file that is made on first use. The key is looked up anew on each call, so a changed
 * variable or file takes effect at once and values sealed under the old key stop decrypting.
 * Helpers report through an optional error text and an empty result, and that result has to be
 * tested before use. TOrvSecretCipher only forwards to the free functions.
 */
#include "Core/Host/OrvCrypto.h"

#include "Core/Host/OrvFileRead.h"
#include "Core/Platform/OrvFileNameCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Written in front of each sealed value and tested before decrypting; values already stored are
// recognised by it alone, so changing it makes them unreadable.
const QLatin1String kPrefix("v1:");

// A variable set to an empty text counts as unset. With neither variable set and the home folder
// /home/u the answer is /home/u/.config/orvanto/secret.key.
QString KeyFileName() {
  const QString fromEnv = qEnvironmentVariable("ORV_SECRET_KEY_FILE");
  if (!fromEnv.isEmpty()) return fromEnv;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/orvanto/secret.key");
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Exactly 64 hex digits, nothing skipped or padded; empty with *problem set otherwise.
QByteArray FromHex(const QByteArray& text, QString* problem) {
  // The index of the first character that is no hex digit, or the text's size when there is none.
  // For "12g4" it is 2, reported as position 3.
  const qsizetype bad = std::find_if(text.begin(), text.end(), [](char c) { return !IsHexDigit(c); }) - text.begin();
  if (bad < text.size()) {
    *problem = QStringLiteral("holds a character that is not a hex digit (at position %1)").arg(bad + 1);
    return {};
  }
  // An empty text has no bad character and is caught here, as holding 0 hex digits.
  if (text.size() != 2 * kKeySize) {
    *problem = QStringLiteral("holds %1 hex digits").arg(text.size());
    return {};
  }
  // fromHex silently skips characters it does not know, so a mistyped key would become a different
  // or shorter one if the checks above did not come first.
  return QByteArray::fromHex(text);
}

// As ssh does for its keys: a key others can read is no secret, and one others
// can write is not ours.
QString CheckKeyFile(const QString& fileName, unsigned mode, unsigned owner) {
  // The effective user counts, since that is the identity the file is opened with.
  if (owner != ::geteuid())
    return QStringLiteral("it belongs to another user (uid %2) and must be yours: chown %3 %1")
        .arg(fileName)
        .arg(owner)
        .arg(::geteuid());
  // Any group or other bit refuses the file: 0644 & 077 leaves 044, while 0600 leaves nothing. The
  // mask 07777 in the message drops the file type bits, so 0100644 is shown as 0644.
  if ((mode & 077) != 0)
    return QStringLiteral("it is accessible by others (mode %2) and must be private: chmod 600 %1")
        .arg(fileName, QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0')));
  return {};
}

// Tells two kinds of failure apart for its caller: failure is set when the file could not be read,
// but stays None when it was read and its text is no key. The result is empty in both cases.
QByteArray ReadKeyFile(const QString& fileName, QString* error, TOrvReadFailure& failure) {
  QByteArray bytes;
  QString why;
  // Runs on the descriptor already opened, so the mode and owner judged are those of the file
  // whose bytes are read.
  const auto check = [&fileName](unsigned mode, unsigned owner) { return CheckKeyFile(fileName, mode, owner); };
  if (!OrvReadRegularFile(fileName, kOrvMaxKeyFileSize, bytes, check, &why, &failure)) {
    if (error) *error = QStringLiteral("The key file %1 cannot be used: %2").arg(fileName, why);
    return {};
  }
  // The key and the line break after it; blanks around it are a text editor's.
  QString problem;
  const QByteArray key = FromHex(bytes.trimmed(), &problem);
  if (key.isEmpty() && error)
    *error =
        QStringLiteral("The key file %1 must hold exactly 64 hex digits (a 256-bit key); it %2").arg(fileName, problem);
  return key;
}

// The new key is written to a private temporary file and linked into place, so
// the key file never exists half written, and two first runs agree on one key:
// the loser of the race reads the winner's file.
QByteArray ReadOrCreateKeyFile(const QString& fileName, QString* error) {
  TOrvReadFailure failure = TOrvReadFailure::None;
  QByteArray key = ReadKeyFile(fileName, error, failure);
  // Only a missing file leads to a new key. One that is refused or malformed ends here with its
  // error and is never replaced, since a new key would make the values sealed under the old one
  // undecryptable.
  if (failure != TOrvReadFailure::Missing) return key;
  // The first read left a message about the missing file, which is no error if a key can now be
  // created.
  if (error) error->clear();
  QDir().mkpath(QFileInfo(fileName).path());
  unsigned char raw[kKeySize];
  if (RAND_bytes(raw, kKeySize) != 1) {
    if (error) *error = QStringLiteral("No random source for a new key");
    return {};
  }
  key = QByteArray(reinterpret_cast<const char*>(raw), kKeySize);
  // The temporary file lies beside the key file because link works only within one file system.
  // mkostemp replaces the X's in this buffer, so temp afterwards holds the real name for link and
  // unlink.
  QByteArray temp = OrvEncodeFileName(fileName) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) {
    if (error) *error = QStringLiteral("Cannot create the key file %1").arg(fileName);
    return {};
  }
  const QByteArray hex = key.toHex() + '\n';
  // A short write counts as a failure too, and the fsync puts the content on disk before the final
  // name can point to it.
  const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && ::write(fd, hex.constData(), hex.size()) == hex.size() &&
                       ::fsync(fd) == 0;
  ::close(fd);
  // link fails with EEXIST when the name is taken, whereas rename would replace the key another
  // process has just written.
  const int linked = written ? ::link(temp.constData(), OrvEncodeFileName(fileName).constData()) : -1;
  // Saved at once, as the unlink below may change errno. It has a meaning only when link was
  // really called, hence the test of written further down.
  const int linkError = errno;
  ::unlink(temp.constData());
  if (linked == 0) return key;
  // Another process created the file first; its key is the one to use, and ours is dropped. The
  // file goes through the same checks as any other key file.
  if (written && linkError == EEXIST) return ReadKeyFile(fileName, error, failure);
  if (error) *error = QStringLiteral("Cannot write the key file %1").arg(fileName);
  return {};
}

// Frees the cipher context on every way out of the functions below, the failing ones included.
struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

}  // namespace

QByteArray OrvSecretKey(QString* error) {
  const QByteArray fromEnv = qgetenv("ORV_SECRET_KEY");
  // Once the variable is set it decides alone: a malformed key there is an error and does not fall
  // back to the file. Unlike the file's text it is not trimmed, so a trailing blank is refused.
  if (!fromEnv.isEmpty()) {
    QString problem;
    const QByteArray key = FromHex(fromEnv, &problem);
    if (key.isEmpty() && error)
      *error = QStringLiteral("ORV_SECRET_KEY must hold exactly 64 hex digits (a 256-bit key); it %1").arg(problem);
    return key;
  }
  return ReadOrCreateKeyFile(KeyFileName(), error);
}

bool OrvIsEncryptedForm(const QString& text) { return text.startsWith(kPrefix); }

// An empty result always means failure, because even an empty text gives the prefix and 28 sealed
// bytes.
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
  // Room for nonce, cipher text and tag in one piece; GCM cipher text is as long as the plain
  // text. Five bytes of UTF-8 give 12 + 5 + 16 = 33 bytes, which is 44 base64 characters and 47
  // with the prefix.
  QByteArray out(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
  memcpy(out.data(), nonce, kNonceSize);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  auto* cipher = reinterpret_cast<unsigned char*>(out.data() + kNonceSize);
  // The order is fixed: the tag exists only after EncryptFinal. That call adds no bytes in GCM, so
  // the tag goes right behind the cipher text at plain.size().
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
  // Strict: a character outside the alphabet means the value was altered, never
  // something to skip (blanks around it are an editor's).
  const auto decoded = QByteArray::fromBase64Encoding(storedText.mid(kPrefix.size()).trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  const QByteArray& data = decoded.decoded;
  // 28 bytes is the least a sealed value can have, that of an empty text. The test also keeps
  // cipherSize below from going negative.
  if (!decoded || data.size() < kNonceSize + kTagSize) {
    if (error) *error = QStringLiteral("The encrypted value is damaged");
    return std::nullopt;
  }
  // Asked for only once the value has the right form, since the call may create a key file.
  const QByteArray key = OrvSecretKey(error);
  if (key.isEmpty()) return std::nullopt;
  const int cipherSize = static_cast<int>(data.size()) - kNonceSize - kTagSize;
  const auto* nonce = reinterpret_cast<const unsigned char*>(data.constData());
  const auto* cipher = nonce + kNonceSize;
  // A copy of its own, because the OpenSSL call that sets the tag takes a pointer to non-const
  // data.
  QByteArray tag = data.right(kTagSize);
  QByteArray plain(cipherSize, Qt::Uninitialized);
  Ctx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  // The tag has to be set before DecryptFinal, which is the call that compares it. Until that
  // succeeds the bytes in plain are unverified and must not be handed out. An altered value fails
  // here just as a wrong key does.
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

// On failure plainText keeps what it held; an empty decrypted text is a success.
bool TOrvSecretCipher::Decrypt(const QString& storedText, QString& plainText, QString* error) {
  const std::optional<QString> plain = OrvDecryptString(storedText, error);
  if (!plain) return false;
  plainText = *plain;
  return true;
}

bool TOrvSecretCipher::IsEncryptedForm(const QString& text) { return OrvIsEncryptedForm(text); }
