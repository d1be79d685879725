/*
 * Checks encryption of text with a key: values made by the cipher object or the free function are
 * decrypted again by the free function, and must be printable, versioned and different each time.
 * Wrong keys and altered values must raise an error whose text does not give the secret away.
 */
#include "Core/Sdk/OrvKeyEncryption.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Returns the error's text, or an empty string if decryption succeeds, so a non-empty result means
// it failed with a message.
QString DecryptError(const QString& stored, const QString& key) {
  try {
    DecryptStringWithKey(stored, key);
  } catch (const EOrvDecryptError& e) {
    return e.Message();
  }
  return {};
}

TEST(KeyEncryption, RoundTripsAsPrintableVersionedText) {
  TOrvKeyCipher cipher(QStringLiteral("k\u00e9y"));
  for (const QString& plain : {QString(), QStringLiteral("secret"), QStringLiteral("line\r\nbreak = \u20ac")}) {
    const QString stored = cipher.Encrypt(plain);
    EXPECT_TRUE(stored.startsWith(QLatin1String("orvk1:"))) << stored.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9+/=:]+$")).match(stored).hasMatch())
        << "fits an INI value";
    // An empty text is contained in every string, so that case is left out.
    EXPECT_FALSE(stored.contains(plain) && !plain.isEmpty());
    EXPECT_EQ(DecryptStringWithKey(stored, QStringLiteral("k\u00e9y")), plain);
  }
}

TEST(KeyEncryption, SameTextTwiceGivesDifferentValues) {
  TOrvKeyCipher cipher(QStringLiteral("key"));
  EXPECT_NE(cipher.Encrypt(QStringLiteral("x")), cipher.Encrypt(QStringLiteral("x"))) << "fresh nonce each time";
  EXPECT_NE(EncryptStringWithKey(QStringLiteral("x"), QStringLiteral("key")),
            EncryptStringWithKey(QStringLiteral("x"), QStringLiteral("key")));
}

TEST(KeyEncryption, WrongKeyTamperedOrPlainValuesFailClearly) {
  const QString stored = EncryptStringWithKey(QStringLiteral("the secret"), QStringLiteral("right"));
  EXPECT_FALSE(DecryptError(stored, QStringLiteral("wrong")).isEmpty());
  QString flipped = stored;
  const int at = flipped.size() - 10;
  // Ten characters from the end lies before any base64 padding, and choosing between A and B makes
  // sure the character really changes.
  flipped[at] = flipped[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  EXPECT_FALSE(DecryptError(flipped, QStringLiteral("right")).isEmpty());
  EXPECT_FALSE(DecryptError(stored.left(20), QStringLiteral("right")).isEmpty());
  EXPECT_FALSE(DecryptError(QStringLiteral("the secret"), QStringLiteral("right")).isEmpty());
  EXPECT_FALSE(DecryptError(QStringLiteral("orvk2:") + stored.mid(6), QStringLiteral("right")).isEmpty());
  EXPECT_FALSE(DecryptError(stored, QStringLiteral("wrong")).contains(QLatin1String("secret")));
  // A decoder that skipped foreign characters would accept both of these values, so the exact
  // message is required.
  const qsizetype middle = stored.size() / 2;
  for (const QString& damaged :
       {QString(stored).insert(middle, QLatin1Char('!')), QString(stored).insert(middle, QLatin1Char(' '))})
    EXPECT_EQ(DecryptError(damaged, QStringLiteral("right")), QStringLiteral("The encrypted value is damaged"))
        << damaged.toStdString();
}

}  // namespace
