/*
 * Checks the options file store against real files in a temporary tree: what it reads and writes,
 * what it warns about and what it refuses to overwrite. An options object loads and saves through
 * the store it was given, problems are collected with TakeWarnings, and a second store on the same
 * file shows what a later run would find. A table of invalid files drives one parameterised test.
 * Other tests cover the default file name, the service that creates and saves options objects, and
 * the cipher that secrets depend on.
 */
#include "Core/Host/OrvOptionsStore.h"

#include "Core/Host/OrvCrypto.h"

#include "Core/Sdk/OrvServices.h"
#include "OrvRowName.h"
#include "OrvRunAsUser.h"
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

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

// The host's cipher, as a host would offer it to its options objects.
TOrvServiceRegistry& HostServices() {
  // Both objects are static so that the pointers handed to options objects stay valid for as long
  // as the tests run. Each call registers the same cipher again.
  static TOrvSecretCipher cipher;
  static TOrvServiceRegistry services;
  services.Register<IOrvSecretCipher>(&cipher);
  return services;
}

// Options as a package declares them: identity, typed reads with defaults, a secret.
class TToolOptions : public TOrvOptionsObject {
  Q_OBJECT
public:
  // Q_INVOKABLE allows an instance to be made from the meta-object alone, which is all that
  // RegisterOptionsClass is given. Taking the services here means such an instance has a cipher
  // too.
  Q_INVOKABLE explicit TToolOptions(QObject* parent = nullptr) : TOrvOptionsObject(parent) {
    SetServices(&HostServices());
  }
  QString GetName() const override { return QStringLiteral("Tool"); }
  QString GetCategory() const override { return QStringLiteral("Build Tools"); }
  QString GetOptionKey() const override { return QStringLiteral("ToolKey"); }

  void LoadOptions() override {
    location = ReadString(QStringLiteral("Location"), QStringLiteral("/usr/bin/tool"));
    verbose = ReadBool(QStringLiteral("Verbose"), true);
    retries = ReadInteger(QStringLiteral("Retries"), 3);
    // Asking for the name first lets a password that was never saved load as empty without a
    // decryption attempt, and so without an error.
    password =
        ValueExists(QStringLiteral("Pwd")) ? DecryptString(ReadString(QStringLiteral("Pwd"), QString())) : QString();
  }
  void SaveOptions() override {
    WriteString(QStringLiteral("Location"), location);
    WriteBool(QStringLiteral("Verbose"), verbose);
    WriteInteger(QStringLiteral("Retries"), retries);
    // An empty password is not written at all. Since a save replaces the key's whole set of
    // values, clearing the password also removes the old Pwd entry.
    if (!password.isEmpty()) WriteString(QStringLiteral("Pwd"), EncryptString(password));
  }

  QString location;
  // The initial values differ from the defaults in LoadOptions, false against true and 0 against
  // 3, so a test can tell a load that applied defaults from one that did nothing.
  bool verbose = false;
  int retries = 0;
  QString password;
};

class OptionsStoreTest : public ::testing::Test {
protected:
  // A fixed key lets one object decrypt what another encrypted.
  const TOrvScopedEnv key{"ORV_SECRET_KEY", QByteArray(64, 'a')};

  QString FileName() const { return tree.Path(QStringLiteral("conf/options.ini")); }
  void WriteFile(const QByteArray& bytes) { tree.Add(QStringLiteral("conf/options.ini"), bytes); }
  QByteArray ReadFile() const { return tree.Read(QStringLiteral("conf/options.ini")); }

  TOrvTempTree tree;
};

TEST_F(OptionsStoreTest, MissingFileGivesDefaultsWithoutWarning) {
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.location, QStringLiteral("/usr/bin/tool"));
  EXPECT_TRUE(options.verbose);
  EXPECT_EQ(options.retries, 3);
  EXPECT_FALSE(options.Modified());
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
  // Loading alone must not create the file.
  EXPECT_FALSE(QFileInfo::exists(FileName()));
}

// A second store on the same file stands for the next run of the runner.
TEST_F(OptionsStoreTest, SavedOptionsAreReadByTheNextRun) {
  {
    // The block ends the life of the first store and object before the file is opened again, so
    // nothing can be carried over in memory.
    TOrvOptionsStore store(FileName());
    TToolOptions options;
    options.SetStore(&store);
    options.Load();
    // The blanks at both ends matter here: an unquoted value is trimmed when it is read, so the
    // store has to write this one in a form that keeps them.
    options.location = QStringLiteral("  C:\\Tools\\tool.exe ");
    options.verbose = false;
    options.retries = 7;
    options.password = QStringLiteral("s3cret");
    ASSERT_TRUE(options.Save()) << qPrintable(options.LastError());
    EXPECT_FALSE(options.Modified());
  }
  EXPECT_FALSE(ReadFile().contains("s3cret"));
  EXPECT_TRUE(ReadFile().contains("[ToolKey]"));
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.location, QStringLiteral("  C:\\Tools\\tool.exe "));
  EXPECT_FALSE(options.verbose);
  EXPECT_EQ(options.retries, 7);
  EXPECT_EQ(options.password, QStringLiteral("s3cret"));
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
}

TEST_F(OptionsStoreTest, AwkwardNamesAndValuesSurviveTheFile) {
  // Each entry holds something that plain name=value lines would lose or misread: line breaks,
  // quotes, padding, no value at all, an equals sign in a name, a name that starts like a section
  // or a comment, text beyond ASCII, and a control character.
  const QMap<QString, QString> values = {
      {QStringLiteral("Lines"), QStringLiteral("one\ntwo\r\nthree\tfour")},
      {QStringLiteral("Quote"), QStringLiteral("\"quoted\" and \\ back")},
      {QStringLiteral("Spaces"), QStringLiteral("  padded  ")},
      {QStringLiteral("Empty"), QString()},
      {QStringLiteral("a=b"), QStringLiteral("name with equals")},
      {QStringLiteral("[Looks]"), QStringLiteral("like a section")},
      {QStringLiteral(";semi"), QStringLiteral("like a comment")},
      {QStringLiteral("Unicode"), QStringLiteral("Grüße \u2603")},
      {QStringLiteral("Control"), QString(QChar(1)) + QStringLiteral("x")},
  };
  {
    TOrvOptionsStore store(FileName());
    ASSERT_TRUE(store.WriteKey(QStringLiteral("Odd]Key"), values));
  }
  TOrvOptionsStore store(FileName());
  // The key is asked for in lower case although it was written as "Odd]Key", since keys match
  // without regard to case. The value written as a null QString may come back as an empty one,
  // because QString compares the two as equal.
  EXPECT_EQ(store.ReadKey(QStringLiteral("odd]key")), values);
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
}

// The file holds (encrypted) secrets: a new one is readable by its owner only.
TEST_F(OptionsStoreTest, ANewFileIsPrivateToItsOwner) {
  TOrvOptionsStore store(FileName());
  ASSERT_TRUE(store.WriteKey(QStringLiteral("A"), {{QStringLiteral("v"), QStringLiteral("1")}}));
  // Qt reports the rights of the current user apart from those of the owner, so the user bits are
  // taken out before the comparison. What is left must be read and write for the owner and nothing
  // for group or others.
  EXPECT_EQ(QFileInfo(FileName()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The options file is the only one listed, so neither the lock file nor a temporary file stays
  // beside it.
  EXPECT_TRUE(QDir(tree.Path(QStringLiteral("conf"))).entryList(QDir::Files) ==
              QStringList{QStringLiteral("options.ini")});
}

// An empty section name would not read back and would take every other key with it.
TEST_F(OptionsStoreTest, AnEmptyKeyIsRefusedAndTheFileStaysReadable) {
  WriteFile("[Other]\nKeep=1\n");
  {
    TOrvOptionsStore store(FileName());
    // The refusal has to reach the caller twice, as a false result and as one warning.
    EXPECT_FALSE(store.WriteKey(QString(), {{QStringLiteral("A"), QStringLiteral("1")}}));
    const QStringList warnings = store.TakeWarnings();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("without a key"))) << qPrintable(warnings.first());
  }
  // A new store parses the file from the start, so a section without a name, had it been written,
  // would appear as a warning here.
  TOrvOptionsStore next(FileName());
  EXPECT_EQ(next.ReadKey(QStringLiteral("Other")).value(QStringLiteral("Keep")), QStringLiteral("1"));
  EXPECT_TRUE(next.TakeWarnings().isEmpty());
}

TEST_F(OptionsStoreTest, SaveReplacesTheKeysWholeSetAndKeepsOtherKeys) {
  WriteFile("[Other]\nKeep=1\n\n[ToolKey]\nStale=old\nLocation=/x\n");
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.location, QStringLiteral("/x"));
  ASSERT_TRUE(options.Save());
  TOrvOptionsStore next(FileName());
  // Stale is not among the names TToolOptions writes, so it disappears with the save, while the
  // section Other is carried over.
  EXPECT_FALSE(next.ReadKey(QStringLiteral("ToolKey")).contains(QStringLiteral("Stale")));
  EXPECT_EQ(next.ReadKey(QStringLiteral("Other")).value(QStringLiteral("Keep")), QStringLiteral("1"));
  EXPECT_EQ(next.Keys(), (QStringList{QStringLiteral("Other"), QStringLiteral("ToolKey")}));
}

// Two runs that loaded before either saved: each save merges into the file as it is then.
TEST_F(OptionsStoreTest, ConcurrentStoresKeepEachOthersKeys) {
  TOrvOptionsStore first(FileName());
  TOrvOptionsStore second(FileName());
  EXPECT_TRUE(first.ReadKey(QStringLiteral("A")).isEmpty());
  EXPECT_TRUE(second.ReadKey(QStringLiteral("B")).isEmpty());
  ASSERT_TRUE(first.WriteKey(QStringLiteral("A"), {{QStringLiteral("v"), QStringLiteral("1")}}));
  // This store looked at the file before A was in it. Writing from that earlier state would drop
  // A, so the write has to start from the file's present content.
  ASSERT_TRUE(second.WriteKey(QStringLiteral("B"), {{QStringLiteral("v"), QStringLiteral("2")}}));
  TOrvOptionsStore reader(FileName());
  EXPECT_EQ(reader.ReadKey(QStringLiteral("A")).value(QStringLiteral("v")), QStringLiteral("1"));
  EXPECT_EQ(reader.ReadKey(QStringLiteral("B")).value(QStringLiteral("v")), QStringLiteral("2"));
}

// Bytes of a literal that holds a NUL, without the terminating one.
template <size_t N>
QByteArray Raw(const char (&text)[N]) {
  // N counts the terminating NUL as well. Without the explicit length QByteArray would stop at the
  // first NUL, and "; note\0\n[ToolKey]\n" would shrink to "; note".
  return QByteArray(text, N - 1);
}

// One invalid file. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores. The reason is the exact text expected between the brackets of the warning.
struct TCorruptRow {
  const char* name;
  QByteArray content;
  const char* reason;
};

using OrvTest::PrintTo;

class OptionsStoreCorruptTest : public OptionsStoreTest, public ::testing::WithParamInterface<TCorruptRow> {};

TEST_P(OptionsStoreCorruptTest, ReportedOnceDefaultsUsedAndBackedUpBeforeOverwrite) {
  const TCorruptRow& row = GetParam();
  WriteFile(row.content);
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  // The second load meets the same bad file, yet only one warning may result.
  options.Load();
  EXPECT_EQ(options.location, QStringLiteral("/usr/bin/tool"));
  const QStringList warnings = store.TakeWarnings();
  ASSERT_EQ(warnings.size(), 1);
  // Both arguments go into one arg() call, which fills them in together, so a "%2" inside the file
  // name would not be taken for a place marker.
  EXPECT_EQ(warnings.first(), QStringLiteral("The options file \"%1\" is not valid (%2); the default options are used")
                                  .arg(FileName(), QString::fromUtf8(row.reason)))
      << qPrintable(warnings.first());
  // Reporting the problem must not change the file; only a later save may replace it.
  EXPECT_EQ(ReadFile(), row.content);

  options.location = QStringLiteral("/new");
  ASSERT_TRUE(options.Save());
  // The backup has to match byte for byte, since it is the only copy of what the user had once the
  // save has gone through.
  EXPECT_EQ(tree.Read(QStringLiteral("conf/options.ini.bak")), row.content);
  // Taking the warnings also clears them, so this list holds the backup notice alone and not the
  // first warning again.
  EXPECT_EQ(store.TakeWarnings(),
            QStringList{QStringLiteral("The invalid options file \"%1\" was kept as \"%1.bak\"").arg(FileName())});
  TOrvOptionsStore next(FileName());
  EXPECT_EQ(next.ReadKey(QStringLiteral("ToolKey")).value(QStringLiteral("Location")), QStringLiteral("/new"));
  EXPECT_TRUE(next.TakeWarnings().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, OptionsStoreCorruptTest,
    ::testing::Values(
        TCorruptRow{"ValueBeforeSection", "Location=/x\n", "line 1: a value before the first section"},
        TCorruptRow{"NotNameValue", "[ToolKey]\njust words\n", "line 2: neither a section nor name=value"},
        TCorruptRow{"UnclosedSection", "\n[ToolKey\n", "line 2: \"]\" is missing"},
        TCorruptRow{"UnclosedQuote", "[ToolKey]\nLocation=\"/x\n", "line 2: a value in quotes is not closed properly"},
        TCorruptRow{"BadEscape", "[ToolKey]\nLocation=\"\\q\"\n", "line 2: a value in quotes is not closed properly"},
        TCorruptRow{"NotUtf8", QByteArray("[ToolKey]\nLocation=\xff\xfe\n"), "not UTF-8 text"},
        TCorruptRow{"Binary", QByteArray("\x00\x01\x02garbage", 10), "line 1: neither a section nor name=value"},
        TCorruptRow{"LoneHighSurrogate", "[ToolKey]\nLocation=\"/x\\ud800\"\n",
                    "line 2: \\ud800 is half of a UTF-16 pair"},
        TCorruptRow{"LoneLowSurrogate", "[ToolKey]\n\"Lo\\udc00cation\"=/x\n",
                    "line 2: \\udc00 is half of a UTF-16 pair"},
        TCorruptRow{"SurrogatesOutOfOrder", "[\"Tool\\udc00\\ud800\"]\nLocation=/x\n",
                    "line 1: \\udc00 is half of a UTF-16 pair"},
        TCorruptRow{"BracketInSectionName", "[Tool]Key]\nLocation=/x\n",
                    "line 1: \"]\" inside a section name is not escaped"},
        TCorruptRow{"BracketInQuotedSectionName", "[\"Tool]Key\"]\nLocation=/x\n",
                    "line 1: \"]\" inside a section name is not escaped"},
        TCorruptRow{"NulInValue", Raw("[ToolKey]\nLocation=/x\0y\n"),
                    "line 2: the control character U+0000 is not escaped"},
        TCorruptRow{"NulInQuotedName", Raw("[ToolKey]\n\"Lo\0\"=/x\n"),
                    "line 2: the control character U+0000 is not escaped"},
        TCorruptRow{"NulInSectionName", Raw("[Tool\0Key]\nLocation=/x\n"),
                    "line 1: the control character U+0000 is not escaped"},
        TCorruptRow{"NulInComment", Raw("; note\0\n[ToolKey]\n"),
                    "line 1: the control character U+0000 is not escaped"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsStoreTest, AnExistingBackupIsNotOverwritten) {
  // The line is neither a section nor name=value, so the write has to make a backup first. As the
  // usual name is taken, the copy goes to ".bak.1".
  WriteFile("broken\n");
  tree.Add(QStringLiteral("conf/options.ini.bak"), "older backup");
  TOrvOptionsStore store(FileName());
  ASSERT_TRUE(store.WriteKey(QStringLiteral("K"), {{QStringLiteral("a"), QStringLiteral("b")}}));
  EXPECT_EQ(tree.Read(QStringLiteral("conf/options.ini.bak")), QByteArray("older backup"));
  EXPECT_EQ(tree.Read(QStringLiteral("conf/options.ini.bak.1")), QByteArray("broken\n"));
}

// A folder in the file's place cannot be read, so it cannot be backed up either.
TEST_F(OptionsStoreTest, UnreadableFileIsReportedAndNeverOverwritten) {
  // The slash at the end makes this a folder.
  tree.Add(QStringLiteral("conf/options.ini/"));
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.retries, 3);
  QStringList warnings = store.TakeWarnings();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("The options file \"%1\" could not be read").arg(FileName())));
  options.retries = 9;
  // The save has to fail, because going on would replace something that could not be kept as a
  // backup. The object stays modified, so the new value still counts as unsaved.
  EXPECT_FALSE(options.Save());
  EXPECT_TRUE(options.Modified());
  warnings = store.TakeWarnings();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings.first().contains(QStringLiteral("was not overwritten"))) << qPrintable(warnings.first());
  EXPECT_TRUE(QFileInfo(FileName()).isDir());
}

// Without write permission on the folder the lock cannot be made: the warning
// says so, with the system's reason, rather than blaming another program.
TEST_F(OptionsStoreTest, LockFileThatCannotBeCreatedIsReportedWithTheSystemsReason) {
  WriteFile("[ToolKey]\nRetries=3\n");
  const QString folder = tree.Path(QStringLiteral("conf"));
  // Without the write right nothing can be created in the folder, while the options file in it can
  // still be reached.
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const QString expected = QStringLiteral(
                               "The lock file \"%1.lock\" could not be created (Permission denied); "
                               "the options \"ToolKey\" were not saved")
                               .arg(FileName());
  QStringList warnings;
  // Permission bits do not stop root, so the attempt goes through OrvRunAsUser. The result is 0
  // only if the write failed and left exactly the expected warning; the list is kept outside for
  // the failure message.
  const int code = OrvRunAsUser(tree.Path(), {folder, FileName()}, [&] {
    TOrvOptionsStore store(FileName());
    const bool saved = store.WriteKey(QStringLiteral("ToolKey"), {{QStringLiteral("Retries"), QStringLiteral("9")}});
    warnings = store.TakeWarnings();
    return !saved && warnings == QStringList{expected} ? 0 : 1;
  });
  // The right to write comes back before the checks, because files in the folder cannot be removed
  // without it.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(code, 0) << qPrintable(warnings.join('\n'));
  EXPECT_EQ(ReadFile(), QByteArray("[ToolKey]\nRetries=3\n"));
}

TEST_F(OptionsStoreTest, CommentsBlankLinesAndCaseAreAccepted) {
  // The text starts with a UTF-8 byte order mark, which must not become part of the first line. "[
  // toolkey ]" has to match ToolKey once the blanks are trimmed and case is ignored, and the
  // padding around the name and the value goes too.
  WriteFile("\xef\xbb\xbf; written by hand\n# another comment\n\n  [ toolkey ]  \n  Location =  /opt/t  \nRetries=x\n");
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_EQ(options.location, QStringLiteral("/opt/t"));
  EXPECT_EQ(options.retries, 3);  // not a number: the default
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
}

// Escapes of a whole UTF-16 pair and blanks that are tabs are the form; only halves are refused.
TEST_F(OptionsStoreTest, EscapedPairsAndTabsAreAccepted) {
  WriteFile("[\"Tool\\u004bey\"]\n\tLocation\t=\t\"/opt/\\ud83d\\ude00\"\n");
  TOrvOptionsStore store(FileName());
  EXPECT_EQ(store.ReadKey(QStringLiteral("ToolKey")).value(QStringLiteral("Location")),
            QStringLiteral("/opt/") + QString::fromUcs4(U"\U0001F600"));
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
}

// 100,000 keys: each section used to search all before it, past the test's time limit.
TEST_F(OptionsStoreTest, AHundredThousandKeysLoadAndOneIsReplacedInPlace) {
  constexpr int kCount = 100000;
  QByteArray text = "; many tools\n";
  for (int i = 0; i < kCount; ++i)
    text += "[Tool" + QByteArray::number(i) + "]\nLocation=/opt/" + QByteArray::number(i) + "\n\n";
  // This is Tool5 again in other letters, placed last so that it is found after the section it
  // repeats.
  text += "[TOOL5]\nLocation=/later/duplicate\n";
  WriteFile(text);
  TOrvOptionsStore store(FileName());
  EXPECT_EQ(store.ReadKey(QStringLiteral("tool99999")).value(QStringLiteral("Location")), QStringLiteral("/opt/99999"));
  // A duplicate section adds to the first; the first of duplicate names is the one read.
  EXPECT_EQ(store.ReadKey(QStringLiteral("Tool5")).value(QStringLiteral("Location")), QStringLiteral("/opt/5"));
  ASSERT_TRUE(store.WriteKey(QStringLiteral("tool50000"), {{QStringLiteral("Location"), QStringLiteral("/new")}}));
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
  const QByteArray written = ReadFile();
  // Only the one section changes: both neighbours and the blank lines between them stay as they
  // were. The section also keeps the spelling Tool50000, although the write named it tool50000.
  EXPECT_TRUE(written.contains("\n[Tool49999]\nLocation=/opt/49999\n\n[Tool50000]\nLocation=/new\n\n[Tool50001]\n"));
  TOrvOptionsStore next(FileName());
  const QStringList keys = next.Keys();
  // The count stays at 100,000 because the repeated [TOOL5] is no key of its own.
  ASSERT_EQ(keys.size(), kCount);
  EXPECT_EQ(keys[50000], QStringLiteral("Tool50000"));  // the spelling the file has
  EXPECT_EQ(next.ReadKey(QStringLiteral("TOOL50000")).value(QStringLiteral("Location")), QStringLiteral("/new"));
}

// A key's values are taken from the file when asked for: every section of the
// key in file order (first value first), however it is spelt or quoted, and
// nothing of another key whose name folds alike only in part.
TEST_F(OptionsStoreTest, AKeyReadsAsEverySectionOfItInFileOrder) {
  // The literals are split after \x9f because a hex escape takes in every hex digit that follows,
  // and the letter e is one. The first two lines end in CRLF, the others in LF alone.
  WriteFile("[Stra\xc3\x9f" "e]\r\nA=1\r\n"
            "[\"Quoted Key\"]\nA=q\n"
            "[STRASSE]\nA=not the same key\n"
            "[stra\xc3\x9f" "e]\nA=later\nB=2\n"
            "[Other]\nA=o\n"
            "[STRA\xc3\x9f" "E]\nC=3\nB=third\n"
            "[quoted key]\nB=qb\n");
  TOrvOptionsStore store(FileName());
  const QMap<QString, QString> street = store.ReadKey(QString::fromUtf8("STRA\xc3\x9f" "e"));
  // A=1 comes from the first section and shuts out A=later. B=2 comes from the second and shuts
  // out B=third, and C=3 is found only in the last.
  EXPECT_EQ(street, (QMap<QString, QString>{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
  // Ignoring case does not turn the sharp s into "ss", so STRASSE is a separate key.
  EXPECT_EQ(store.ReadKey("strasse"), (QMap<QString, QString>{{"A", "not the same key"}}));
  EXPECT_EQ(store.ReadKey("QUOTED KEY"), (QMap<QString, QString>{{"A", "q"}, {"B", "qb"}}));
  EXPECT_TRUE(store.ReadKey("Missing").isEmpty());
  // Each key is listed once, at the place and in the spelling of its first section.
  EXPECT_EQ(store.Keys(), (QStringList{QString::fromUtf8("Stra\xc3\x9f" "e"), "Quoted Key", "STRASSE", "Other"}));
  EXPECT_TRUE(store.TakeWarnings().isEmpty());
}

TEST_F(OptionsStoreTest, SecretThatDoesNotDecryptLoadsEmptyWithAReason) {
  // The value has the prefix of an encrypted text, but only three bytes follow it in Base64. The
  // load still goes through; the password is empty and LastError says why.
  WriteFile("[ToolKey]\nPwd=v1:AAAA\n");
  TOrvOptionsStore store(FileName());
  TToolOptions options;
  options.SetStore(&store);
  options.Load();
  EXPECT_TRUE(options.password.isEmpty());
  EXPECT_TRUE(options.LastError().contains(QStringLiteral("could not be decrypted")))
      << qPrintable(options.LastError());
}

TEST(OptionsDefaultFileTest, FollowsTheSettings) {
  // The two scoped objects put the variables back at the end, so the test may change them freely
  // with qputenv in between.
  const TOrvScopedEnv file("ORV_OPTIONS_FILE", std::nullopt);
  const TOrvScopedEnv xdg("XDG_CONFIG_HOME", QByteArray("/cfg"));
  EXPECT_EQ(TOrvOptionsStore::DefaultFileName(), QStringLiteral("/cfg/orvanto/options.ini"));
  // A relative XDG_CONFIG_HOME does not count, and the folder falls back to .config in the home
  // directory.
  qputenv("XDG_CONFIG_HOME", "relative/ignored");
  EXPECT_EQ(TOrvOptionsStore::DefaultFileName(), QDir::homePath() + QStringLiteral("/.config/orvanto/options.ini"));
  // This variable names the file itself and wins over the folder settings, so nothing is appended
  // to it.
  qputenv("ORV_OPTIONS_FILE", "/elsewhere/my.ini");
  EXPECT_EQ(TOrvOptionsStore::DefaultFileName(), QStringLiteral("/elsewhere/my.ini"));
}

TEST_F(OptionsStoreTest, AttachLoadsEveryRegisteredObjectAndSaveWritesOnlyModifiedOnes) {
  WriteFile("[ToolKey]\nRetries=5\n");
  TOrvOptionsService service;
  service.RegisterOptionsClass(&TToolOptions::staticMetaObject, QStringLiteral("TOOL"));
  TOrvOptionsStore store(FileName());
  EXPECT_TRUE(OrvAttachOptions(service, store).isEmpty());
  // Category and name are found without regard to case: the object calls itself "Build Tools" and
  // "Tool". The cast holds because TToolOptions is the only class registered with this service.
  auto* options =
      static_cast<TToolOptions*>(service.FindOptions(QStringLiteral("build tools"), QStringLiteral("tool")));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->retries, 5);

  EXPECT_TRUE(OrvSaveModifiedOptions(service).isEmpty());
  EXPECT_EQ(ReadFile(), QByteArray("[ToolKey]\nRetries=5\n"));  // nothing modified, nothing written
  options->retries = 6;
  // Assigning the member directly does not set the flag; without this call the save would pass the
  // object over.
  options->SetModified(true);
  EXPECT_TRUE(OrvSaveModifiedOptions(service).isEmpty());
  EXPECT_EQ(TOrvOptionsStore(FileName()).ReadKey(QStringLiteral("ToolKey")).value(QStringLiteral("Retries")),
            QStringLiteral("6"));
}

TEST_F(OptionsStoreTest, AttachReportsABadFile) {
  WriteFile("nonsense");
  TOrvOptionsService service;
  service.RegisterOptionsClass(&TToolOptions::staticMetaObject, QStringLiteral("TOOL"));
  TOrvOptionsStore store(FileName());
  // The warning the store collects while the objects load is handed on to the caller. For a valid
  // file the list is empty.
  const QStringList problems = OrvAttachOptions(service, store);
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems.first().contains(QStringLiteral("is not valid")));
}

TEST(OptionsObjectTest, IdentityDefaultsAndModifiedFlag) {
  // A plain object takes its name from its class and its key from its name, so it has an identity
  // without overriding anything.
  TOrvOptionsObject plain;
  EXPECT_EQ(plain.GetName(), QStringLiteral("TOrvOptionsObject"));
  EXPECT_EQ(plain.GetOptionKey(), plain.GetName());
  EXPECT_EQ(plain.Category(), QStringLiteral("General"));
  EXPECT_EQ(plain.GetOptionType(), 0);
  TToolOptions options;
  EXPECT_EQ(options.Key(), QStringLiteral("ToolKey"));
  options.WriteString(QStringLiteral("a"), QStringLiteral("1"));
  EXPECT_TRUE(options.Modified());
  options.SetModified(false);
  // Writing the value that is already there is no change, so the flag stays down. The object has
  // no store here; the typed writes work on values it holds itself.
  options.WriteString(QStringLiteral("a"), QStringLiteral("1"));
  EXPECT_FALSE(options.Modified());
  // Empty text stays empty instead of becoming an encrypted nothing.
  EXPECT_EQ(options.EncryptString(QString()), QString());
}

TEST(OptionsObjectTest, SecretIsNotStoredWhenItCannotBeEncrypted) {
  TOrvTempTree tree;
  // A cipher is present here, but its key is malformed, so encryption fails at the key and not for
  // want of a cipher.
  const TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray("not a key"));
  TOrvOptionsStore store(tree.Path(QStringLiteral("options.ini")));
  TToolOptions options;
  options.SetStore(&store);
  options.password = QStringLiteral("pw");
  EXPECT_FALSE(options.Save());
  EXPECT_TRUE(options.Modified());
  EXPECT_TRUE(options.LastError().contains(QStringLiteral("could not be encrypted")))
      << qPrintable(options.LastError());
  // The failed save must not leave even an empty file behind.
  EXPECT_FALSE(tree.Exists(QStringLiteral("options.ini")));
}

// Without a host cipher a secret is neither stored in the clear nor read back.
TEST(OptionsObjectTest, SecretsNeedTheHostsCipher) {
  TOrvTempTree tree;
  const TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray(64, 'a'));
  TOrvOptionsStore store(tree.Path(QStringLiteral("options.ini")));
  TToolOptions options;
  // This takes away the registry that the constructor had set, and with it the cipher.
  options.SetServices(nullptr);
  options.SetStore(&store);
  options.password = QStringLiteral("pw");
  EXPECT_FALSE(options.Save());
  EXPECT_TRUE(options.LastError().contains(QStringLiteral("no encryption"))) << qPrintable(options.LastError());
  EXPECT_EQ(options.DecryptString(QStringLiteral("v1:AAAA")), QString());
  EXPECT_TRUE(options.LastError().contains(QStringLiteral("could not be decrypted")));
}

// A host hands its cipher to every options object its service creates.
TEST(OptionsObjectTest, TheHostsServiceGivesItsObjectsTheCipher) {
  const TOrvScopedEnv key("ORV_SECRET_KEY", QByteArray(64, 'a'));
  TOrvHost host;
  // The base class sets no services of its own, unlike TToolOptions, so a cipher can only have
  // come from the host.
  host.OptionsService().RegisterOptionsClass(&TOrvOptionsObject::staticMetaObject, QStringLiteral("X"));
  TOrvOptionsObject* options = host.OptionsService().Options().constFirst();
  const QString sealed = options->EncryptString(QStringLiteral("pw"));
  EXPECT_TRUE(sealed.startsWith(QStringLiteral("v1:"))) << qPrintable(options->LastError());
  EXPECT_EQ(options->DecryptString(sealed), QStringLiteral("pw"));
}

// An options file that is a FIFO is refused at once, neither waited on nor replaced.
TEST_F(OptionsStoreTest, AFifoIsRefusedWithoutWaitingAndLeftInPlace) {
  // The folder has to exist before mkfifo can place the FIFO in it.
  tree.Add(QStringLiteral("conf/"));
  const QByteArray fifo = QFile::encodeName(FileName());
  ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // Should an open block, a writer comes so the test fails instead of hanging.
  std::thread guard([&] {
    // The guard waits up to 100 times 50 ms, five seconds in all, and ends early once done is set.
    for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done) return;
    rescued = true;
    // O_NONBLOCK makes this open fail at once when nobody is reading, so the guard cannot hang
    // itself.
    const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  TOrvOptionsStore store(FileName());
  EXPECT_TRUE(store.ReadKey(QStringLiteral("ToolKey")).isEmpty());
  // The warnings are taken before the write, so the count below covers the read alone.
  const QStringList warnings = store.TakeWarnings();
  EXPECT_FALSE(store.WriteKey(QStringLiteral("ToolKey"), {{QStringLiteral("A"), QStringLiteral("1")}}));
  // The flag is set after both calls, so the guard watches the write as well. The join comes
  // before the checks because a failing ASSERT returns from the test, and destroying a thread that
  // was not joined ends the program.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("could not be read (a FIFO, not a regular file)")))
      << qPrintable(warnings[0]);
  EXPECT_TRUE(QFileInfo(FileName()).isFile() == false && QFileInfo::exists(FileName())) << "the FIFO stays";
}

}  // namespace

#include "OrvOptionsStoreTests.moc"
