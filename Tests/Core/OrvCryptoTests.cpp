#include "Core/Host/OrvCrypto.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

namespace {

// Each test chooses its key source; the environment is restored afterwards.
class CryptoTest : public testing::Test {
protected:
  TOrvTempTree tree;
  const TOrvScopedEnv key{"ORV_SECRET_KEY", std::nullopt};
  const TOrvScopedEnv keyFile{"ORV_SECRET_KEY_FILE", tree.Path("cfg/orvanto/secret.key").toUtf8()};
};

TEST_F(CryptoTest, KeyFileIsCreatedPrivateAndReused) {
  const QString sealed = OrvEncryptString("pa55 wörd");
  ASSERT_FALSE(sealed.isEmpty());
  const QFileInfo key(tree.Path("cfg/orvanto/secret.key"));
  ASSERT_TRUE(key.exists());
  EXPECT_EQ(key.permissions() & 0x0FFF & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
            QFileDevice::Permissions())
      << "only the owner may read the key";
  EXPECT_EQ(OrvDecryptString(sealed).value_or("?"), "pa55 wörd");
  EXPECT_NE(OrvEncryptString("pa55 wörd"), sealed) << "a fresh nonce per value";
}

TEST_F(CryptoTest, EnvironmentKeyWinsAndATamperedValueIsRefused) {
  qputenv("ORV_SECRET_KEY", QByteArray(64, '1'));
  const QString sealed = OrvEncryptString("secret");
  EXPECT_FALSE(QFileInfo::exists(tree.Path("cfg/orvanto/secret.key")));
  QByteArray raw = QByteArray::fromBase64(sealed.mid(3).toLatin1());
  raw[14] = raw[14] ^ 1;
  EXPECT_FALSE(OrvDecryptString("v1:" + QString::fromLatin1(raw.toBase64())).has_value());
  qputenv("ORV_SECRET_KEY", QByteArray(64, '2'));
  QString why;
  EXPECT_FALSE(OrvDecryptString(sealed, &why).has_value());
  EXPECT_FALSE(why.isEmpty());
}

TEST_F(CryptoTest, MalformedKeyIsAnErrorNotASilentDefault) {
  qputenv("ORV_SECRET_KEY", "short");
  QString why;
  EXPECT_TRUE(OrvEncryptString("x", &why).isEmpty());
  EXPECT_TRUE(why.contains("ORV_SECRET_KEY"));
}

TEST_F(CryptoTest, KeyFilePathThatIsAFolderIsAnError) {
  tree.Add("cfg/orvanto/secret.key/");
  QString why;
  EXPECT_TRUE(OrvEncryptString("x", &why).isEmpty());
  EXPECT_TRUE(why.contains("secret.key")) << why.toStdString();
}

}  // namespace
