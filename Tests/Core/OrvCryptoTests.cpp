/*
 * Checks the encryption of strings and the two sources of its key: the variable ORV_SECRET_KEY,
 * which wins, and a key file that is created on first use. The fixture unsets the variable and
 * points the key file into a temporary tree. Each test then sets a variable, plants a file or lets
 * one be made, and looks at the result and the reason given for a refusal. Two tables list the
 * accepted and refused forms of the variable and of the file.
 */
#include "Core/Host/OrvCrypto.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test chooses its key source; the environment is restored afterwards.
class CryptoTest : public testing::Test {
protected:
  // The tree has to be declared before keyFile, whose initial value asks it for a path; members
  // are built in the order they are declared.
  TOrvTempTree tree;
  const TOrvScopedEnv key{"ORV_SECRET_KEY", std::nullopt};
  const TOrvScopedEnv keyFile{"ORV_SECRET_KEY_FILE", tree.Path("cfg/orvanto/secret.key").toUtf8()};
};

TEST_F(CryptoTest, KeyFileIsCreatedPrivateAndReused) {
  const QString sealed = OrvEncryptString("pa55 wörd");
  ASSERT_FALSE(sealed.isEmpty());
  const QFileInfo key(tree.Path("cfg/orvanto/secret.key"));
  ASSERT_TRUE(key.exists());
  // The mask drops the owner bits and the second part takes out those of the current user. Any
  // right left over belongs to the group or to others and fails the test.
  EXPECT_EQ(key.permissions() & 0x0FFF & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
            QFileDevice::Permissions())
      << "only the owner may read the key";
  // Decrypting works only if this second call finds the key that the first one stored.
  EXPECT_EQ(OrvDecryptString(sealed).value_or("?"), "pa55 wörd");
  EXPECT_NE(OrvEncryptString("pa55 wörd"), sealed) << "a fresh nonce per value";
}

TEST_F(CryptoTest, EnvironmentKeyWinsAndATamperedValueIsRefused) {
  qputenv("ORV_SECRET_KEY", QByteArray(64, '1'));
  const QString sealed = OrvEncryptString("secret");
  EXPECT_FALSE(QFileInfo::exists(tree.Path("cfg/orvanto/secret.key")));
  // The first three characters are the "v1:" prefix; the rest is Base64.
  QByteArray raw = QByteArray::fromBase64(sealed.mid(3).toLatin1());
  // One bit is flipped in the decoded bytes, which are then encoded again. The text therefore
  // stays well-formed, and the damage can only be noticed in decryption.
  raw[14] = raw[14] ^ 1;
  EXPECT_FALSE(OrvDecryptString("v1:" + QString::fromLatin1(raw.toBase64())).has_value());
  // The value itself is intact this time, but the key is another one, and that must fail with a
  // reason too.
  qputenv("ORV_SECRET_KEY", QByteArray(64, '2'));
  QString why;
  EXPECT_FALSE(OrvDecryptString(sealed, &why).has_value());
  EXPECT_FALSE(why.isEmpty());
}

// A stored value is decoded strictly: anything outside the alphabet inside it is damage.
TEST_F(CryptoTest, StoredValueWithJunkOrBlanksInsideIsRefused) {
  qputenv("ORV_SECRET_KEY", QByteArray(64, '1'));
  const QString sealed = OrvEncryptString("secret");
  // The junk goes into the middle, where trimming the ends cannot remove it. A line end after the
  // value is the one addition that is accepted.
  const qsizetype middle = sealed.size() / 2;
  const struct {
    const char* name;
    QString text;
    bool decrypts;
  } rows[] = {
      {"as_written", sealed, true},
      {"line_end_after", sealed + "\r\n", true},
      {"junk_inside", QString(sealed).insert(middle, "!"), false},
      {"blank_inside", QString(sealed).insert(middle, " "), false},
      {"line_break_inside", QString(sealed).insert(middle, "\n"), false},
      {"not_latin1_inside", QString(sealed).insert(middle, QChar(0x263A)), false},
      {"text_after_padding", sealed + "AAAA", false},
  };
  for (const auto& row : rows) {
    QString why;
    const std::optional<QString> plain = OrvDecryptString(row.text, &why);
    EXPECT_EQ(plain.has_value(), row.decrypts) << row.name;
    if (plain) { EXPECT_EQ(*plain, "secret") << row.name; }
    if (!row.decrypts) { EXPECT_EQ(why, "The encrypted value is damaged") << row.name; }
  }
}

TEST_F(CryptoTest, MalformedKeyIsAnErrorNotASilentDefault) {
  qputenv("ORV_SECRET_KEY", "short");
  QString why;
  // A bad variable does not make the code fall back to the key file: the result is empty and the
  // reason names the variable.
  EXPECT_TRUE(OrvEncryptString("x", &why).isEmpty());
  EXPECT_TRUE(why.contains("ORV_SECRET_KEY"));
}

TEST_F(CryptoTest, KeyFilePathThatIsAFolderIsAnError) {
  // The slash at the end puts a folder where the key file should be.
  tree.Add("cfg/orvanto/secret.key/");
  QString why;
  EXPECT_TRUE(OrvEncryptString("x", &why).isEmpty());
  EXPECT_TRUE(why.contains("secret.key")) << why.toStdString();
}

struct EnvKeyCase {
  const char* name;
  QByteArray key;
  bool accepted;
};

void PrintTo(const EnvKeyCase& c, std::ostream* os) { *os << c.name; }

// This stands before both tables because objects in one source file are initialised in order, and
// the tables copy it.
const QByteArray k64(64, 'c');

// Some refused rows have the right length or the right digits, but not both. The "0x" row is 64
// characters long with only 63 hex digits, and the row with colons has all 64 digits spread over
// 95 characters. Even a line end after the key, which a key file may have, is refused here.
const EnvKeyCase kEnvKeys[] = {
    {"exact_lower", k64, true},
    {"exact_upper", QByteArray(64, 'C'), true},
    {"63_digits", QByteArray(63, 'c'), false},
    {"65_digits", QByteArray(65, 'c'), false},
    {"blank_between_digits", QByteArray(32, 'c') + " " + QByteArray(32, 'c'), false},
    {"colons_between_bytes", QByteArray("cc:").repeated(31) + "cc", false},
    {"non_hex_letter", QByteArray(63, 'c') + "g", false},
    {"hex_prefix", "0x" + QByteArray(62, 'c'), false},
    {"trailing_newline", k64 + "\n", false},
};

class EnvKeyTest : public CryptoTest, public testing::WithParamInterface<EnvKeyCase> {};

TEST_P(EnvKeyTest, ExactlySixtyFourHexDigitsOrAnErrorNamingTheVariable) {
  const EnvKeyCase& c = GetParam();
  qputenv("ORV_SECRET_KEY", c.key);
  QString why;
  const QString sealed = OrvEncryptString("x", &why);
  EXPECT_EQ(!sealed.isEmpty(), c.accepted) << why.toStdString();
  if (!c.accepted) {
    EXPECT_TRUE(why.contains("ORV_SECRET_KEY") && why.contains("64 hex digits")) << why.toStdString();
    EXPECT_FALSE(why.contains(QString::fromLatin1(c.key))) << "the key itself is not echoed";
  }
  EXPECT_FALSE(QFileInfo::exists(tree.Path("cfg/orvanto/secret.key"))) << "a bad variable is no reason for a file";
}

INSTANTIATE_TEST_SUITE_P(Table, EnvKeyTest, testing::ValuesIn(kEnvKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// One key file: what it holds, the mode it gets, and whether it is given to another user first.
struct KeyFileCase {
  const char* name;
  QByteArray content;
  mode_t mode;
  bool otherOwner;
  const char* expected;  // part of the error; nullptr when the key is used
};

void PrintTo(const KeyFileCase& c, std::ostream* os) { *os << c.name; }

// Blanks and line ends around the key are trimmed, but the line end between two keys is not a hex
// digit. The row that is too large has 64 + 5000 = 5064 bytes, more than 4096, and is refused
// although trimming would leave a good key.
const KeyFileCase kKeyFiles[] = {
    {"private", k64 + "\n", 0600, false, nullptr},
    {"read_only", k64, 0400, false, nullptr},
    {"blanks_around", "  " + k64 + " \r\n", 0600, false, nullptr},
    {"group_readable", k64, 0640, false, "chmod 600 "},
    {"world_readable", k64, 0604, false, "chmod 600 "},
    {"group_writable", k64, 0620, false, "chmod 600 "},
    {"everyone", k64, 0666, false, "(mode 0666)"},
    {"another_owner", k64, 0600, true, "belongs to another user"},
    {"63_digits", QByteArray(63, 'c') + "\n", 0600, false, "exactly 64 hex digits"},
    {"two_keys", k64 + "\n" + k64 + "\n", 0600, false, "not a hex digit"},
    {"too_large", k64 + QByteArray(5000, ' '), 0600, false, "larger than 4 KiB"},
};

class KeyFileTest : public CryptoTest, public testing::WithParamInterface<KeyFileCase> {};

TEST_P(KeyFileTest, OnlyAPrivateFileOfOurOwnHoldingOneKeyIsUsed) {
  const KeyFileCase& c = GetParam();
  const QString file = tree.Path("cfg/orvanto/secret.key");
  tree.Add("cfg/orvanto/secret.key", c.content);
  const QByteArray path = QFile::encodeName(file);
  // The mode is set by chmod, which the umask does not affect, so the file has exactly the bits of
  // the row.
  ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
  if (c.otherOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
  }
  QString why;
  const QByteArray key = OrvSecretKey(&why);
  if (!c.expected) {
    // Two hex digits make one byte, so 64 times "c" become 32 bytes of 0xcc.
    EXPECT_EQ(key, QByteArray(32, '\xcc')) << why.toStdString();
    return;
  }
  EXPECT_TRUE(key.isEmpty());
  // The error has to name the file as well as the fault, so that the user knows which one to mend.
  EXPECT_TRUE(why.contains(file) && why.contains(QLatin1String(c.expected))) << why.toStdString();
  EXPECT_EQ(tree.Read("cfg/orvanto/secret.key"), c.content) << "a refused key file is left as it is";
}

INSTANTIATE_TEST_SUITE_P(Table, KeyFileTest, testing::ValuesIn(kKeyFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CryptoTest, KeyFileThatIsAFifoIsRefusedWithoutWaiting) {
  tree.Add("cfg/orvanto/");
  const QByteArray fifo = QFile::encodeName(tree.Path("cfg/orvanto/secret.key"));
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  // Should the open block, a writer comes after a while so the test fails instead of hanging.
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  std::thread guard([&] {
    // The wait is at most 100 times 50 ms, or five seconds, and ends soon after the call under
    // test returns.
    for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done) return;
    rescued = true;
    // With O_NONBLOCK the open fails instead of waiting when nothing reads the FIFO, so the guard
    // always ends.
    const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  QString why;
  const QByteArray key = OrvSecretKey(&why);
  // Without this the guard would run its full time and then report a rescue that was not needed.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "the open waited for a writer";
  EXPECT_TRUE(key.isEmpty());
  EXPECT_TRUE(why.contains("FIFO")) << why.toStdString();
}

TEST_F(CryptoTest, KeyFileIsCreatedWholeInAFolderOfItsOwn) {
  QString why;
  const QByteArray key = OrvSecretKey(&why);
  ASSERT_EQ(key.size(), 32) << why.toStdString();
  // The file holds the 32 bytes as 64 lower-case hex digits and a line end, the same form that a
  // planted key file has.
  EXPECT_EQ(tree.Read("cfg/orvanto/secret.key"), key.toHex() + "\n");
  // Hidden files are listed as well, so a temporary file whose name starts with a dot would be
  // seen.
  EXPECT_EQ(QDir(tree.Path("cfg/orvanto")).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.key"})
      << "no temporary file is left behind";
  EXPECT_EQ(OrvSecretKey(), key) << "the second use reads the first one's key";
}

}  // namespace
