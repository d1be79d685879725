/*
 * Exercises a registry kept as export-format text files, found by root key below a user and a
 * machine folder. Tests either write through the store and look at the file's bytes, or plant
 * bytes and ask the store about them. Names match without regard to case, and the 32-bit and
 * 64-bit views are told apart by the path a key is stored under. Input the store cannot accept
 * must give an error that names the cause and must leave the file as it was. Other tests hold
 * reads of single keys against a snapshot of the whole file and let two processes write at once.
 */
#include "Core/Platform/OrvRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using S = TOrvRegistryStore;

// Each test starts with an empty directory and a store on two folders in it. dir must stay
// declared before store, because members are initialised in that order and store takes its paths
// from dir.
class RegistryStore : public testing::Test {
protected:
  QTemporaryDir dir;
  S store{dir.path() + "/user", dir.path() + "/machine"};

  // Gives the raw bytes, past the store; a missing file gives an empty array, as an empty one
  // does.
  QByteArray FileOf(quint32 root) {
    QFile f(store.RootFile(root));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Plants bytes without the store's checks. An existing file is truncated and filled again in
  // place, not replaced by a new one.
  void WriteFile(quint32 root, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(store.RootFile(root)).absolutePath());
    QFile f(store.RootFile(root));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(RegistryStore, EveryValueTypeSurvivesTheFileAndNamesIgnoreCase) {
  // The empty name stands for the key's default value, which the file spells "@". The others cover
  // quotes and backslashes that need escaping, the largest dword, a long binary value and a string
  // with a line break.
  const std::vector<std::pair<QString, TOrvRegValue>> values = {
      {"", TOrvRegValue::String("default")},
      {"Str", TOrvRegValue::String("a \"quoted\" \\ text")},
      {"Exp", TOrvRegValue::String("%HOME%/bin", rdExpandString)},
      {"D", TOrvRegValue::DWord(0xFFFFFFFFu)},
      {"Q", TOrvRegValue::QWord(0x0123456789ABCDEFull)},
      {"Bin", TOrvRegValue::Binary(QByteArray(100, '\x5A'))},
      {"Multi", TOrvRegValue::MultiString({"one", "two"})},
      {"Lines", TOrvRegValue::String("two\nlines")},
  };
  for (const auto& [name, value] : values)
    ASSERT_EQ(store.WriteValue(S::HKCU, S::vw64, "Software\\Orv Test", name, value, true), S::rsOk);
  // A second store object on the same folders, so the answers do not lean on what the first object
  // holds.
  const S reopened(dir.path() + "/user", dir.path() + "/machine");
  for (const auto& [name, value] : values) {
    TOrvRegValue read;
    // Both the key path and the value name are asked for in another case than they were written
    // in.
    ASSERT_EQ(reopened.ReadValue(S::HKCU, S::vw64, "SOFTWARE\\orv test", name.toUpper(), read), S::rsOk)
        << name.toStdString();
    EXPECT_EQ(read, value) << name.toStdString();
  }
  const QByteArray text = FileOf(S::HKCU);
  EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\r\n\r\n"));
  EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Orv Test]\r\n@=\"default\"\r\n"));
  EXPECT_TRUE(text.contains("\"D\"=dword:ffffffff\r\n")) << text.constData();
  EXPECT_TRUE(text.contains("@=\"default\"\r\n"));
  EXPECT_TRUE(text.contains("\"Str\"=\"a \\\"quoted\\\" \\\\ text\"\r\n"));
  QStringList names;
  ASSERT_EQ(reopened.ValueNames(S::HKCU, S::vw64, "software\\ORV TEST", names), S::rsOk);
  // The default value is listed under its empty name and comes first here, as it was written
  // first.
  EXPECT_EQ(names.first(), QString());
  EXPECT_EQ(names[1], "Str");  // the case as written
}

TEST_F(RegistryStore, ImportsWhatTheExportToolWritesInUtf16) {
  const QString text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "; a comment\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n"
      "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
      "\"Long\"=hex:01,02,\\\r\n  03\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n";
  // The byte order mark for little-endian UTF-16. utf16() gives units in the machine's own order,
  // so the fixture fits little-endian machines; each unit takes two bytes, hence the size doubled.
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  WriteFile(S::HKLM, bytes);
  TOrvRegValue v;
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\Vendor", "Path", v), S::rsOk);
  EXPECT_EQ(v.type, quint32(rdExpandString));
  // The bytes 25 00 41 00 25 00 00 00 are "%A%" and a terminating zero in UTF-16; Text() gives the
  // string without the terminator.
  EXPECT_EQ(v.Text(), "%A%");
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\Vendor", "long", v), S::rsOk);
  // The trailing backslash joins the two lines, so 01,02 and 03 become one value of three bytes.
  // The deletion of a key that was never there, at the end of the file, is no error.
  EXPECT_EQ(v.data, QByteArray("\x01\x02\x03", 3));
}

TEST_F(RegistryStore, ViewsAreKeptApartBelowSoftwareAndClassIds) {
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw32, "Software\\App", "V", TOrvRegValue::String("32"), true), S::rsOk);
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw64, "Software\\App", "V", TOrvRegValue::String("64"), true), S::rsOk);
  TOrvRegValue v;
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw32, "Software\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "32");
  // Shows where the 32-bit write went: the 64-bit view finds it by spelling out WOW6432Node, while
  // its own Software\App holds "64".
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\WOW6432Node\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "32");
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "64");
  // Outside the redirected keys both views see one key.
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw32, "System\\X", "V", TOrvRegValue::DWord(1), true), S::rsOk);
  EXPECT_EQ(store.KeyExists(S::HKLM, S::vw64, "System\\X"), S::rsOk);
  // Below the classes root the extra segment goes in front of the class id key, whose spelling is
  // kept as passed. A key such as Word.Document is the same in both views.
  EXPECT_EQ(S::ViewPath(S::HKCR, S::vw32, {"clsid", "{X}"}), "WOW6432Node\\clsid\\{X}");
  EXPECT_EQ(S::ViewPath(S::HKCR, S::vw32, {"Word.Document"}), "Word.Document");
}

TEST_F(RegistryStore, BadPathsAndRootsAreRefusedByName) {
  QString error;
  // The literal is A\\B once unescaped: two separators in a row leave an empty key name between
  // them, which is refused.
  EXPECT_EQ(store.WriteValue(S::HKCU, S::vw64, "A\\\\B", "V", TOrvRegValue::DWord(1), true, &error), S::rsError);
  EXPECT_TRUE(error.contains("A\\\\B")) << error.toStdString();
  EXPECT_EQ(store.KeyExists(0x80000004u, S::vw64, "A", &error), S::rsError);
  EXPECT_EQ(error, "Unknown registry root 0x80000004");
  // An empty path means the root itself, which cannot be deleted.
  EXPECT_EQ(store.DeleteKey(S::HKCU, S::vw64, "", &error), S::rsError);
  // One separator at either end is tolerated: the answer is that the key is missing, not that its
  // path is bad.
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "\\Missing\\"), S::rsNotFound);
}

TEST_F(RegistryStore, DeletingAKeyTakesItsTreeAndLeavesItsSiblings) {
  store.WriteValue(S::HKCU, S::vw64, "T\\A\\Deep", "V", TOrvRegValue::DWord(1), true);
  store.WriteValue(S::HKCU, S::vw64, "T\\B", "V", TOrvRegValue::DWord(2), true);
  // Deleted in another case than it was written in; the subkey Deep goes with it, the sibling B
  // stays.
  ASSERT_EQ(store.DeleteKey(S::HKCU, S::vw64, "t\\a"), S::rsOk);
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "T\\A\\Deep"), S::rsNotFound);
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "T\\B"), S::rsOk);
  // Deleting what is already gone is reported as not found, apart from an error, for keys and
  // below for values.
  EXPECT_EQ(store.DeleteKey(S::HKCU, S::vw64, "T\\A"), S::rsNotFound);
  EXPECT_EQ(store.DeleteValue(S::HKCU, S::vw64, "T\\B", "v"), S::rsOk);
  EXPECT_EQ(store.DeleteValue(S::HKCU, S::vw64, "T\\B", "v"), S::rsNotFound);
}

TEST_F(RegistryStore, ADamagedFileIsReportedWithItsLineAndNeverRewritten) {
  const QByteArray damaged =
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"V\"=dword:xyz\r\n";
  WriteFile(S::HKCU, damaged);
  QString error;
  TOrvRegValue v;
  EXPECT_EQ(store.ReadValue(S::HKCU, S::vw64, "A", "V", v, &error), S::rsError);
  EXPECT_TRUE(error.contains("line 4")) << error.toStdString();
  EXPECT_TRUE(error.contains(store.RootFile(S::HKCU))) << error.toStdString();
  // A write has to carry over what the file already holds, so it is refused too when that cannot
  // be read. The bytes are compared to show that nothing was touched.
  EXPECT_EQ(store.WriteValue(S::HKCU, S::vw64, "A", "W", TOrvRegValue::DWord(1), true, &error), S::rsError);
  EXPECT_EQ(FileOf(S::HKCU), damaged);
}

// A read decodes only its key, yet a fault anywhere in the file is named as a
// whole-file read names it, also once the file has been read whole before and
// is then damaged in place.
TEST_F(RegistryStore, AFaultInAnotherKeyIsNamedByARead) {
  const QByteArray good = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"V\"=\"v\"\r\n\r\n"
                          "[HKEY_CURRENT_USER\\B]\r\n";
  const struct {
    const char* name;
    QByteArray line;
  } rows[] = {{"bad dword", "\"D\"=dword:xyz"},
              {"bad hex", "\"H\"=hex:1,zz"},
              {"open string", "\"S\"=\"unclosed"},
              {"key of another root", "[HKEY_LOCAL_MACHINE\\X]"},
              {"empty key name", "[HKEY_CURRENT_USER\\B\\\\C]"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TOrvRegValue v;
    // A sound seventh line first, so the store has read the file successfully before the damage;
    // anything it remembers from that read must not hide the fault.
    WriteFile(S::HKCU, good + "\"W\"=\"w\"\r\n");
    ASSERT_EQ(store.ReadValue(S::HKCU, S::vw64, "A", "V", v), S::rsOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a new modification time
    WriteFile(S::HKCU, good + row.line + "\r\n");
    QString error;
    EXPECT_EQ(store.ReadValue(S::HKCU, S::vw64, "A", "V", v, &error), S::rsError);
    EXPECT_TRUE(error.contains("is damaged, line 7: ")) << error.toStdString();
    // Key A is intact, yet even the question whether it exists is refused while another key's
    // section is damaged.
    EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "A", &error), S::rsError);
  }
}

// 100,000 sibling keys and values: the old linear search per name took minutes
// on this file, past the test's time limit. Order and first-spelling survive.
TEST_F(RegistryStore, AHundredThousandSiblingKeysAndValuesLoadAndChange) {
  constexpr int kCount = 100000;
  QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Big]\r\n";
  for (int i = 0; i < kCount; ++i)
    text += "\"Value" + QByteArray::number(i) + "\"=\"v" + QByteArray::number(i) + "\"\r\n";
  // Every odd value is removed again, and a later line changes an even one.
  for (int i = 1; i < kCount; i += 2) text += "\"VALUE" + QByteArray::number(i) + "\"=-\r\n";
  // Changes both the data and the type of Value0 under another spelling; the entry keeps its first
  // spelling and its place at the front.
  text += "\"value0\"=dword:00000007\r\n\r\n";
  for (int i = 0; i < kCount; ++i)
    text +=
        "[HKEY_CURRENT_USER\\Big\\Key" + QByteArray::number(i) + "]\r\n\"D\"=\"k" + QByteArray::number(i) + "\"\r\n";
  // Even-numbered keys are deleted again, in another case, which leaves the 50,000 odd ones from
  // Key1 to Key99999.
  for (int i = 0; i < kCount; i += 2) text += "[-HKEY_CURRENT_USER\\Big\\key" + QByteArray::number(i) + "]\r\n";
  WriteFile(S::HKCU, text);

  TOrvRegValue v;
  ASSERT_EQ(store.ReadValue(S::HKCU, S::vw64, "big\\KEY99999", "d", v), S::rsOk);
  EXPECT_EQ(v.Text(), "k99999");
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "Big\\Key99998"), S::rsNotFound);
  ASSERT_EQ(store.ReadValue(S::HKCU, S::vw64, "Big", "Value99998", v), S::rsOk);
  EXPECT_EQ(v.Text(), "v99998");
  EXPECT_EQ(store.ReadValue(S::HKCU, S::vw64, "Big", "Value99999", v), S::rsNotFound);
  // Key77777 is odd and so still there. The write has to carry the whole large tree over to the
  // file, and later reads must find both old and new content.
  ASSERT_EQ(store.WriteValue(S::HKCU, S::vw64, "Big\\Key77777", "New", TOrvRegValue::DWord(1), false), S::rsOk);

  QStringList names;
  ASSERT_EQ(store.ValueNames(S::HKCU, S::vw64, "Big", names), S::rsOk);
  // Removing the odd values leaves 50,000, and the even ones must keep the order they were added
  // in.
  ASSERT_EQ(names.size(), kCount / 2);
  EXPECT_EQ(names.first(), "Value0");  // the spelling it was added with
  EXPECT_EQ(names[1], "Value2");
  EXPECT_EQ(names.last(), "Value99998");
  ASSERT_EQ(store.ReadValue(S::HKCU, S::vw64, "Big", "Value0", v), S::rsOk);
  EXPECT_EQ(v.ToDWord(), 7u);
  ASSERT_EQ(store.SubKeys(S::HKCU, S::vw64, "Big", names), S::rsOk);
  ASSERT_EQ(names.size(), kCount / 2);
  EXPECT_EQ(names.first(), "Key1");
  EXPECT_EQ(names.last(), "Key99999");
  ASSERT_EQ(store.ReadValue(S::HKCU, S::vw64, "Big\\Key77777", "new", v), S::rsOk);
  EXPECT_EQ(v.ToDWord(), 1u);
}

// Names match as QString's case-insensitive compare has them, beyond ASCII too.
TEST_F(RegistryStore, NamesMatchWithoutCaseBeyondAscii) {
  // Capital sigma has two small forms, σ and the final ς. The lookup below uses both, and each
  // must match Σ.
  ASSERT_EQ(store.WriteValue(S::HKCU, S::vw64, "Ünïcode\\ΣΊΣΥΦΟΣ", "Straße", TOrvRegValue::DWord(1), true), S::rsOk);
  TOrvRegValue v;
  EXPECT_EQ(store.ReadValue(S::HKCU, S::vw64, "üNÏCODE\\σίσυφος", "STRAßE", v), S::rsOk);
  // The comparison goes letter by letter and does not expand ß to ss, so this is another name.
  EXPECT_EQ(store.ReadValue(S::HKCU, S::vw64, "Ünïcode\\ΣΊΣΥΦΟΣ", "Strasse", v), S::rsNotFound);
  // Outside the basic plane: DESERET CAPITAL LONG I and its small letter.
  ASSERT_EQ(store.CreateKey(S::HKCU, S::vw64, QString::fromUcs4(U"\U00010400")), S::rsOk);
  // These letters take two UTF-16 units each, so folding unit by unit would not match them.
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, QString::fromUcs4(U"\U00010428")), S::rsOk);
}

// One case of the depth test. levels counts every segment of the path passed in, Software
// included, but not what a view adds to it.
struct TDepthRow {
  const char* name;
  int levels;
  S::TView view;
  bool accepted;
};

// Adds the rows to the store fixture. Each row gets a fixture of its own, so a refused write can
// be checked by the root file not existing.
class RegistryDepth : public RegistryStore, public testing::WithParamInterface<TDepthRow> {};

// DeepPath(3) gives L0\L1\L2.
QString DeepPath(int levels) {
  QStringList segments;
  for (int i = 0; i < levels; ++i) segments << QStringLiteral("L%1").arg(i);
  return segments.join('\\');
}

// Deeper paths are refused with the limit named and nothing written; a path at
// the limit is written, read back and written again.
TEST_P(RegistryDepth, KeyPathsDeeperThanTheLimitAreRefused) {
  const TDepthRow& row = GetParam();
  // Software is one of the levels, so for 512 the helper adds 511, L0 to L510.
  const QString path = QStringLiteral("Software\\") + DeepPath(row.levels - 1);
  QString error;
  const S::TResult written = store.WriteValue(S::HKLM, row.view, path, "V", TOrvRegValue::DWord(5), true, &error);
  if (!row.accepted) {
    EXPECT_EQ(written, S::rsError);
    EXPECT_TRUE(error.contains("more than the 512 levels a key path may have")) << error.toStdString();
    EXPECT_TRUE(error.startsWith("Registry key \"HKEY_LOCAL_MACHINE\\Software\\")) << error.toStdString();
    // Naming a path of 20,000 levels in full would make a message of well over 100,000 characters,
    // so it has to be shortened.
    EXPECT_LT(error.size(), 200) << "the path is named by its start";
    // The refusal comes before anything is stored: not even an empty root file is left.
    EXPECT_FALSE(QFile::exists(store.RootFile(S::HKLM)));
    return;
  }
  ASSERT_EQ(written, S::rsOk) << error.toStdString();
  const S reopened(dir.path() + "/user", dir.path() + "/machine");
  TOrvRegValue v;
  ASSERT_EQ(reopened.ReadValue(S::HKLM, row.view, path, "V", v), S::rsOk);
  EXPECT_EQ(v.ToDWord(), 5u);
  // Deleting the top key changes a tree at full depth once more, so a path that was accepted can
  // also be removed.
  ASSERT_EQ(store.DeleteKey(S::HKLM, row.view, "Software", &error), S::rsOk) << error.toStdString();
  EXPECT_EQ(store.KeyExists(S::HKLM, row.view, path), S::rsNotFound);
}

// The limit applies to the path as stored. In the 32-bit view WOW6432Node is added below Software,
// so 512 levels become 513 and are refused, while the same count passes in the 64-bit view.
INSTANTIATE_TEST_SUITE_P(Paths, RegistryDepth,
                         testing::Values(TDepthRow{"AtTheLimit", 512, S::vw64, true},
                                         TDepthRow{"OneDeeper", 513, S::vw64, false},
                                         TDepthRow{"RedirectedPastTheLimit", 512, S::vw32, false},
                                         TDepthRow{"TwentyThousand", 20000, S::vw64, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A small file holding one very deep key: every read refuses it with its line
// and the limit, and it is never rewritten.
TEST_F(RegistryStore, AFileWithAVeryDeepKeyIsRefusedNotCrashedOn) {
  const QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\" +
                          QByteArray("a\\").repeated(200000) + "b]\r\n\"V\"=dword:00000001\r\n";
  WriteFile(S::HKCU, file);
  QString error;
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "a", &error), S::rsError);
  EXPECT_TRUE(
      error.contains("is damaged, line 3: key \"HKEY_CURRENT_USER\\a\\a\\a\\...\" is 200001 levels deep, "
                     "more than the 512 levels a key path may have"))
      << error.toStdString();
  EXPECT_EQ(store.WriteValue(S::HKCU, S::vw64, "x", "V", TOrvRegValue::DWord(1), true, &error), S::rsError);
  EXPECT_EQ(FileOf(S::HKCU), file);
  // The parser called directly knows no file, so its message begins with the line; the store adds
  // which file is damaged.
  EXPECT_FALSE(S::ParseText(file, "HKEY_CURRENT_USER", &error));
  EXPECT_TRUE(error.startsWith("line 3: ")) << error.toStdString();
}

// One kind of unsuitable root file: make puts it at the given path, and reason is the wording the
// store must use for it.
struct TOddFileRow {
  const char* name;
  std::function<void(const QString& path)> make;
  const char* reason;
};

// A fixture per row, so what one row plants is not there for the next.
class RegistryOddFile : public RegistryStore, public testing::WithParamInterface<TOddFileRow> {};

// A root file that is not a regular file, or is too large, is refused at once
// (a FIFO is never waited on, a device never read without end) and left in place.
TEST_P(RegistryOddFile, IsRefusedAtOnceAndLeftInPlace) {
  const TOddFileRow& row = GetParam();
  const QString path = store.RootFile(S::HKCU);
  // Only the parent folder is made here. The last part of the path is left to make, since mkfifo
  // fails on a name already in use.
  QDir().mkpath(QFileInfo(path).absolutePath());
  row.make(path);
  struct stat before {};
  // lstat looks at the entry itself. In the DevZero row that is the link, so replacing the link
  // would show even with the device untouched. It also catches a make that failed, whose ASSERT
  // leaves the lambda only.
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  // Should an open block on the FIFO, a writer comes so the test fails instead of hanging.
  std::thread guard([&] {
    // Waits up to 100 times 50 ms, about five seconds, and ends early once both calls have
    // returned.
    for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (done) return;
    rescued = true;
    // With a reader blocked on the FIFO this open succeeds and releases it. Without one,
    // O_NONBLOCK makes it fail at once, so the guard cannot hang either.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  QString readError, writeError;
  TOrvRegValue v;
  const S::TResult read = store.ReadValue(S::HKCU, S::vw64, "A", "V", v, &readError);
  const S::TResult write = store.WriteValue(S::HKCU, S::vw64, "A", "V", TOrvRegValue::DWord(1), true, &writeError);
  // Set before the join, so the guard leaves its loop within one more step.
  done = true;
  guard.join();
  EXPECT_FALSE(rescued) << "an open waited for a writer";
  // Reading and writing must give the same text: a write is refused for the same reason, before it
  // can put a new file in place.
  const QString expected =
      QStringLiteral("Cannot read the registry file %1: %2; it was left as it is").arg(path, row.reason);
  EXPECT_EQ(read, S::rsError);
  EXPECT_EQ(readError, expected);
  EXPECT_EQ(write, S::rsError);
  EXPECT_EQ(writeError, expected);
  struct stat after {};
  ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
  // A file written anew and renamed over the path would have another inode number.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegistryOddFile,
    testing::Values(
        TOddFileRow{"Fifo", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
                    "a FIFO, not a regular file"},
        TOddFileRow{"DevZero", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
                    "a character device, not a regular file"},
        TOddFileRow{"Folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }, "a folder, not a regular file"},
        TOddFileRow{"OverTheSizeLimit",
                    [](const QString& p) {
                      QFile f(p);
                      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                      // The first line is a proper header, so that only the size can be the reason
                      // for the refusal.
                      f.write("Windows Registry Editor Version 5.00\r\n");
                      ASSERT_TRUE(f.resize(S::kMaxFileSize + 1));  // sparse: no disk is used
                    },
                    "larger than 64 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A read of one key parses only that key's part of the file. What it answers
// must be what the whole file says: later sections, deletions, names that
// differ in case beyond ASCII, escaped names, hex data over several lines and
// keys that exist only through their subkeys.
const QByteArray kMixedFile =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "; a comment that ends with a backslash \\\r\n"
    "[HKEY_CURRENT_USER\\App]\r\n@=\"default\"\r\n\"Name\"=\"first\"\r\n\"name\"=\"second\"\r\n"
    "\"Esc\\\"aped\"=\"q\"\r\n\"Hex\"=hex:01,02,\\\r\n  03,04\r\n\"Other\"=dword:00000001\r\n\"Gone\"=\"x\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\App\\Deep\\Deeper]\r\n\"D\"=\"deep\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\APP]\r\n\"Gone\"=-\r\n\"Late\"=\"late\"\r\n\"Hex\"=hex:05,\\\r\n  06\r\n\r\n"
    "[HKEY_CURRENT_USER\\Apple]\r\n\"Name\"=\"not App\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\OnlyBelow\\Child\\Grand]\r\n\"X\"=\"y\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\\xC3\x9Cn\xC3\xAF\\\xCE\xA3\xCE\x8A\xCE\xA3]\r\n\"Stra\xC3\x9F" "e\"=\"s\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Kelvin\\\xE2\x84\xAA]\r\n\"v\"=\"kelvin\"\r\n\r\n"
    "[HKEY_CURRENT_USER\\Removed\\Sub]\r\n\"A\"=\"a\"\r\n[-HKEY_CURRENT_USER\\Removed]\r\n"
    "[HKEY_CURRENT_USER\\Removed\\Again]\r\n";

// Keys to ask for in the mixed file, many in another case. "Ap" is only the start of two key names
// and must not match. OnlyBelow has no section of its own, Kelvin\k must match the Kelvin sign,
// and Removed exists again only through the section after its deletion.
const QStringList kMixedKeys = {"",
                                "App",
                                "app\\DEEP",
                                "App\\Deep\\Deeper",
                                "Apple",
                                "Ap",
                                "OnlyBelow",
                                "OnlyBelow\\Child",
                                QString::fromUtf8("\xC3\xBCN\xC3\x8F\\\xCF\x83\xCE\xAF\xCF\x82"),
                                "Kelvin\\k",
                                "Removed",
                                "Removed\\Sub",
                                "Removed\\Again",
                                "Missing"};
// Each name is tried on each key, so most pairs also check that a value is not found where it does
// not belong. "strasse" and "missing" match nothing in the file.
const QStringList kMixedNames = {"",  "NAME", "Esc\"aped", "hex", "other", "gone", "late", "d", "x",
                                 QString::fromUtf8("STRA\xC3\x9F" "E"), "strasse", "v", "a", "missing"};

// Every read of the store against the snapshot of the whole file; empty when they agree.
QString DisagreementWithTheWholeFile(const S& store) {
  // An empty result also comes back when the snapshot fails, so a caller has to make sure first
  // that the file parses, as both callers do.
  S::TSnapshot whole;
  if (store.Snapshot(S::HKCU, whole) != S::rsOk) return {};
  QString found;
  for (const QString& key : kMixedKeys) {
    if (store.KeyExists(S::HKCU, S::vw64, key) != whole.KeyExists(S::vw64, key)) found += " exists:" + key;
    QStringList names, wholeNames;
    const S::TResult listed = store.ValueNames(S::HKCU, S::vw64, key, names);
    if (listed != whole.ValueNames(S::vw64, key, wholeNames) || names != wholeNames) found += " names:" + key;
    for (const QString& name : kMixedNames) {
      TOrvRegValue value, wholeValue;
      const S::TResult read = store.ReadValue(S::HKCU, S::vw64, key, name, value);
      // The value is compared as well as the result, also when nothing was found; both sides must
      // then leave the untouched default.
      if (read != whole.ReadValue(S::vw64, key, name, wholeValue) || value != wholeValue)
        found += " value:" + key + "/" + name;
    }
  }
  return found;
}

TEST_F(RegistryStore, AReadOfOneKeyAnswersAsTheWholeFile) {
  WriteFile(S::HKCU, kMixedFile);
  S::TSnapshot whole;
  ASSERT_EQ(store.Snapshot(S::HKCU, whole), S::rsOk);
  TOrvRegValue v;
  // "Name" and "name" are one value, and the later line wins. This pins the snapshot to a known
  // answer before it serves as the yardstick.
  ASSERT_EQ(whole.ReadValue(S::vw64, "app", "name", v), S::rsOk);
  ASSERT_EQ(v.Text(), "second") << "the fixture is read as meant";
  EXPECT_EQ(DisagreementWithTheWholeFile(store), QString());

  QStringList names;
  ASSERT_EQ(store.SubKeys(S::HKCU, S::vw64, "app", names), S::rsOk);
  // Only direct children are listed: Deep, not Deeper. Deep has no section of its own and is known
  // through its subkey.
  EXPECT_EQ(names, QStringList{"Deep"});
  ASSERT_EQ(store.SubKeys(S::HKCU, S::vw64, "OnlyBelow", names), S::rsOk);
  EXPECT_EQ(names, QStringList{"Child"});
  ASSERT_EQ(store.SubKeys(S::HKCU, S::vw64, "Removed", names), S::rsOk);
  // Sub went with the deletion of Removed; the section after it brings Removed back with Again
  // only.
  EXPECT_EQ(names, QStringList{"Again"});
  ASSERT_EQ(store.SubKeys(S::HKCU, S::vw64, "", names), S::rsOk);
  // The order is that of first appearance, with the first spelling: the later section for APP adds
  // to App and makes no second key.
  EXPECT_EQ(names, (QStringList{"App", "Apple", "OnlyBelow", QString::fromUtf8("\xC3\x9Cn\xC3\xAF"), "Kelvin",
                                "Removed"}));
}

// The same over mutations of that file: lines dropped, repeated and moved (so
// sections, deletions and hex data meet in new orders) and bytes changed.
// Wherever the whole file parses, every read agrees with it.
TEST_F(RegistryStore, AReadOfOneKeyAgreesWithTheWholeFileOverMutations) {
  // Characters with a meaning in the format, letters that turn one key name into another, and the
  // first byte of a two-byte UTF-8 letter, which alone is not valid UTF-8.
  const QByteArray alphabet = "[]\\\"=:,-@;aApP\xC3";
  const QList<QByteArray> lines = kMixedFile.split('\n');
  std::mt19937 rng(20261228);
  int compared = 0;
  for (int round = 0; round < 300; ++round) {
    QList<QByteArray> mutated = lines;
    // One to three edits, few enough that many of the mutated files still parse.
    for (int e = 0, edits = 1 + int(rng() % 3); e < edits; ++e) {
      // The header stays: without it nothing parses.
      const qsizetype at = 1 + qsizetype(rng() % quint32(mutated.size() - 1));
      switch (rng() % 4) {
        case 0: mutated.removeAt(at); break;
        case 1: mutated.insert(1 + qsizetype(rng() % quint32(mutated.size() - 1)), mutated[at]); break;
        case 2: mutated.swapItemsAt(at, 1 + qsizetype(rng() % quint32(mutated.size() - 1))); break;
        default:
          // The split leaves an empty piece after the last line break, and the modulo by its
          // length would divide by zero.
          if (!mutated[at].isEmpty())
            mutated[at][qsizetype(rng() % quint32(mutated[at].size()))] = alphabet[rng() % alphabet.size()];
      }
    }
    const QByteArray bytes = mutated.join('\n');
    WriteFile(S::HKCU, bytes);
    // Without a whole-file answer there is nothing to compare with, so refused mutations are
    // skipped.
    if (!S::ParseText(bytes, "HKEY_CURRENT_USER", nullptr)) continue;
    ++compared;
    EXPECT_EQ(DisagreementWithTheWholeFile(store), QString()) << bytes.toStdString();
  }
  // At least 101 of the 300 rounds must have been compared, or the test would pass while checking
  // little.
  EXPECT_GT(compared, 100);
}

// Two processes writing different values at once: every write lands.
TEST_F(RegistryStore, ConcurrentWritersFromTwoProcessesLoseNothing) {
  constexpr int kEach = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      // The child opens a store of its own, so the two writers share nothing but the files. It
      // leaves by _exit, because a normal return would run the fixture's cleanup and delete the
      // directory under the other process.
      S mine(dir.path() + "/user", dir.path() + "/machine");
      for (int i = 0; i < kEach; ++i)
        if (mine.WriteValue(S::HKCU, S::vw64, "Race", QStringLiteral("p%1_%2").arg(c).arg(i), TOrvRegValue::DWord(i),
                            true) != S::rsOk)
          ::_exit(1);
      ::_exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ends with 1 as soon as one of its writes is not rsOk, so a refused write shows here
    // and a lost one in the count below.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  QStringList names;
  ASSERT_EQ(store.ValueNames(S::HKCU, S::vw64, "Race", names), S::rsOk);
  // Each write adds a value to what the file already holds. Had two of them started from the same
  // content, the later would have dropped the other's value and fewer than 80 names would be left.
  EXPECT_EQ(names.size(), 2 * kEach);
}

}  // namespace
