/*
 * Checks how an options object marked with the class info "OptionsStore" = "Properties" is saved
 * and loaded through its Qt properties. The fixture joins a cipher, a service registry and an
 * in-memory store to one declared options object, so tests can compare the saved names and texts,
 * or plant texts and load them. Further class infos rename a property, encrypt it or store an enum
 * as a number. A second class without the marker shows that its own reads and writes are then the
 * ones that count.
 */
#include "Core/Host/OrvCrypto.h"
#include "Core/Sdk/OrvOptions.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "OrvScopedEnv.h"

#include <gtest/gtest.h>

namespace {

// A store that keeps its keys in memory, so a test sees exactly what was written.
class TMemoryStore : public IOrvOptionsStore {
public:
  // A key that was never written gives an empty map, so a first load finds no values instead of
  // failing.
  QMap<QString, QString> ReadKey(const QString& key) override { return keys.value(key); }
  // The whole map under the key is replaced, so a name left out of the next save is gone
  // afterwards.
  bool WriteKey(const QString& key, const QMap<QString, QString>& values) override {
    keys.insert(key, values);
    return true;
  }
  QMap<QString, QMap<QString, QString>> keys;
};

// Location is stored as ToolPath, Password goes through the cipher, and Level is stored as a
// number while Mode, of the same enum, is stored by name. Transient is declared STORED false and
// stays out of the store.
class TDeclaredOptions : public TOrvOptionsObject {
  Q_OBJECT
  Q_CLASSINFO("OptionsStore", "Properties")
  Q_CLASSINFO("OptionsKey:Location", "ToolPath")
  Q_CLASSINFO("SerializeEncrypted", "Password")
  Q_CLASSINFO("OptionsEnumsAsNumbers", "Level")
  Q_PROPERTY(QString Location MEMBER location)
  Q_PROPERTY(bool Verbose MEMBER verbose)
  Q_PROPERTY(int Retries MEMBER retries)
  Q_PROPERTY(QString Password MEMBER password)
  Q_PROPERTY(TMode Mode MEMBER mode)
  Q_PROPERTY(TMode Level MEMBER level)
  Q_PROPERTY(QString Transient MEMBER transient STORED false)
public:
  // The values count from 0, so a Level of mdSlow is stored as "2". Q_ENUM puts the names into the
  // meta-object, which is what lets Mode be stored as "mdSafe".
  enum TMode { mdFast, mdSafe, mdSlow };
  Q_ENUM(TMode)
  Q_INVOKABLE explicit TDeclaredOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {}
  QString GetOptionKey() const override { return QStringLiteral("Declared"); }

  // These initial values double as the defaults: a stored text that cannot be used leaves them
  // standing, as "twelve" leaves Retries at 3.
  QString location = QStringLiteral("/usr/bin/tool");
  bool verbose = true;
  int retries = 3;
  QString password;
  TMode mode = mdFast;
  TMode level = mdFast;
  QString transient;
};

// A class that keeps its own reads and writes is not walked.
class THandWrittenOptions : public TOrvOptionsObject {
  Q_OBJECT
  Q_PROPERTY(QString Location MEMBER location)
public:
  QString GetOptionKey() const override { return QStringLiteral("Hand"); }
  void LoadOptions() override {
    TOrvOptionsObject::LoadOptions();
    // The stored name differs from the property name Location, so a test can tell which of the two
    // filled the member.
    location = ReadString(QStringLiteral("Where"), QString());
  }
  void SaveOptions() override {
    TOrvOptionsObject::SaveOptions();
    WriteString(QStringLiteral("Where"), location);
  }
  QString location;
};

class OptionsPropertiesTest : public ::testing::Test {
protected:
  void SetUp() override {
    services.Register<IOrvSecretCipher>(&cipher);
    options.SetServices(&services);
    options.SetStore(&store);
  }
  // Members are destroyed in reverse order, so options goes first, before the store, registry and
  // cipher whose addresses it was given. The key is 64 hex digits, the form the cipher's key has
  // to have.
  const TOrvScopedEnv key{"ORV_SECRET_KEY", QByteArray(64, 'a')};
  TOrvSecretCipher cipher;
  TOrvServiceRegistry services;
  TMemoryStore store;
  TDeclaredOptions options;
};

TEST_F(OptionsPropertiesTest, SaveWritesEveryStoredPropertyUnderItsStoredName) {
  options.password = QStringLiteral("s3cret");
  options.mode = TDeclaredOptions::mdSafe;
  options.level = TDeclaredOptions::mdSlow;
  ASSERT_TRUE(options.Save()) << qPrintable(options.LastError());
  const QMap<QString, QString> saved = store.keys.value(QStringLiteral("Declared"));
  // QMap keeps its keys sorted, so the list is alphabetical. It shows ToolPath in place of
  // Location and no Transient.
  EXPECT_EQ(saved.keys(), (QStringList{"Level", "Mode", "Password", "Retries", "ToolPath", "Verbose"}));
  EXPECT_EQ(saved.value("ToolPath"), QStringLiteral("/usr/bin/tool"));
  EXPECT_EQ(saved.value("Verbose"), QStringLiteral("True"));
  EXPECT_EQ(saved.value("Retries"), QStringLiteral("3"));
  EXPECT_EQ(saved.value("Mode"), QStringLiteral("mdSafe"));
  EXPECT_EQ(saved.value("Level"), QStringLiteral("2"));
  // The exact encrypted text is not compared, only that there is one and that the password cannot
  // be read in it.
  EXPECT_FALSE(saved.value("Password").isEmpty());
  EXPECT_FALSE(saved.value("Password").contains(QStringLiteral("s3cret")));
}

TEST_F(OptionsPropertiesTest, LoadReadsWhatSaveWrote) {
  // Each value set here differs from its default, so a property that was skipped on either way
  // would show. The blanks at both ends must survive too.
  options.location = QStringLiteral("  C:\\Tools\\tool.exe ");
  options.verbose = false;
  options.retries = 7;
  options.password = QStringLiteral("s3cret");
  options.mode = TDeclaredOptions::mdSlow;
  options.level = TDeclaredOptions::mdSafe;
  ASSERT_TRUE(options.Save());
  // A fresh object holds only defaults, so what it has after Load came from the store. It needs
  // the same services to decrypt the password.
  TDeclaredOptions next;
  next.SetServices(&services);
  next.SetStore(&store);
  next.Load();
  EXPECT_EQ(next.location, options.location);
  EXPECT_FALSE(next.verbose);
  EXPECT_EQ(next.retries, 7);
  EXPECT_EQ(next.password, QStringLiteral("s3cret"));
  EXPECT_EQ(next.mode, TDeclaredOptions::mdSlow);
  EXPECT_EQ(next.level, TDeclaredOptions::mdSafe);
  EXPECT_TRUE(next.LastError().isEmpty());
  EXPECT_FALSE(next.Modified());
}

// Texts another version or a hand edit may leave: each either reads as the old
// hand-written reads did or leaves the property's default.
TEST_F(OptionsPropertiesTest, StoredTextsReadAsTheTypedReadsDid) {
  // An unknown text for a bool reads as false even though the default is true. Mode takes a name
  // in either case or a number, while Level takes a number only, so "mdSlow" leaves it at 0.
  struct TCase {
    const char* name;
    const char* text;
    const char* expected;  // the property as text afterwards
  } const cases[] = {
      {"Verbose", "true", "true"},
      {"Verbose", "1", "true"},
      {"Verbose", "yes", "false"},
      {"Verbose", "FALSE", "false"},
      {"Retries", "12", "12"},
      {"Retries", "twelve", "3"},
      {"Retries", "", "3"},
      {"Mode", "mdSlow", "2"},
      {"Mode", "mdslow", "2"},
      {"Mode", "1", "1"},
      {"Mode", "mdNone", "0"},
      {"Level", "2", "2"},
      {"Level", "mdSlow", "0"},
      {"ToolPath", "", ""},
      {"Location", "/elsewhere", "/usr/bin/tool"},
  };
  for (const TCase& c : cases) {
    // The key is replaced by a single entry, so nothing from the case before can influence this
    // one.
    store.keys[QStringLiteral("Declared")] = {{QString::fromLatin1(c.name), QString::fromLatin1(c.text)}};
    TDeclaredOptions loaded;
    loaded.SetStore(&store);
    loaded.Load();
    // ToolPath is only a stored name and has to be read back through the property Location. The
    // case named Location shows the reverse: the property's own name in the store is ignored, and
    // the default path stays.
    const QString property = QString::fromLatin1(c.name) == QLatin1String("ToolPath") ? QStringLiteral("Location")
                                                                                      : QString::fromLatin1(c.name);
    const QVariant value = loaded.property(property.toLatin1().constData());
    // Enum properties are neither bool nor string and end in toInt, which is why the table expects
    // "2" for mdSlow.
    const QString text = value.typeId() == QMetaType::Bool      ? (value.toBool() ? "true" : "false")
                         : value.typeId() == QMetaType::QString ? value.toString()
                                                                : QString::number(value.toInt());
    EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.name << "=" << c.text;
  }
}

TEST_F(OptionsPropertiesTest, NotStoredPropertiesAreNeitherWrittenNorRead) {
  options.transient = QStringLiteral("kept");
  ASSERT_TRUE(options.Save());
  EXPECT_FALSE(store.keys.value("Declared").contains("Transient"));
  // The text is planted under the property's own name, so a load that did not honour STORED false
  // would overwrite "kept".
  store.keys["Declared"].insert("Transient", "from file");
  options.Load();
  EXPECT_EQ(options.transient, QStringLiteral("kept"));
}

TEST_F(OptionsPropertiesTest, SecretWithoutCipherFailsTheSaveInsteadOfStoringItInTheClear) {
  // This object gets a store but no services, so it has no cipher to ask.
  TDeclaredOptions bare;
  bare.SetStore(&store);
  bare.password = QStringLiteral("s3cret");
  EXPECT_FALSE(bare.Save());
  // The object stays modified, so the change still counts as unsaved. The key is missing
  // altogether: the other properties are held back along with the password.
  EXPECT_TRUE(bare.Modified());
  EXPECT_FALSE(store.keys.contains("Declared"));
  EXPECT_TRUE(bare.LastError().contains(QStringLiteral("could not be encrypted")));
}

TEST_F(OptionsPropertiesTest, ClassesWithoutTheMarkerKeepTheirOwnNames) {
  THandWrittenOptions hand;
  hand.SetStore(&store);
  hand.location = QStringLiteral("/opt/x");
  ASSERT_TRUE(hand.Save());
  EXPECT_EQ(store.keys.value("Hand"), (QMap<QString, QString>{{"Where", "/opt/x"}}));
  // Both names are present, so a load that walked the properties would end with "/wrong".
  store.keys["Hand"] = {{"Where", "/opt/y"}, {"Location", "/wrong"}};
  hand.Load();
  EXPECT_EQ(hand.location, QStringLiteral("/opt/y"));
}

}  // namespace

#include "OrvOptionsPropertiesTests.moc"
