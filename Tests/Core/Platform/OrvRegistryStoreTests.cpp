#include "Core/Platform/OrvRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using S = TOrvRegistryStore;

class RegistryStore : public testing::Test {
protected:
  QTemporaryDir dir;
  S store{dir.path() + "/user", dir.path() + "/machine"};

  QByteArray FileOf(quint32 root) {
    QFile f(store.RootFile(root));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void WriteFile(quint32 root, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(store.RootFile(root)).absolutePath());
    QFile f(store.RootFile(root));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(RegistryStore, EveryValueTypeSurvivesTheFileAndNamesIgnoreCase) {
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
  const S reopened(dir.path() + "/user", dir.path() + "/machine");
  for (const auto& [name, value] : values) {
    TOrvRegValue read;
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
  EXPECT_EQ(names.first(), QString());
  EXPECT_EQ(names[1], "Str");  // the case as written
}

TEST_F(RegistryStore, ImportsWhatTheExportToolWritesInUtf16) {
  const QString text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "; a comment\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor]\r\n"
      "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
      "\"Long\"=hex:01,02,\\\r\n  03\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone]\r\n";
  QByteArray bytes("\xFF\xFE", 2);
  bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  WriteFile(S::HKLM, bytes);
  TOrvRegValue v;
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\Vendor", "Path", v), S::rsOk);
  EXPECT_EQ(v.type, quint32(rdExpandString));
  EXPECT_EQ(v.Text(), "%A%");
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\Vendor", "long", v), S::rsOk);
  EXPECT_EQ(v.data, QByteArray("\x01\x02\x03", 3));
}

TEST_F(RegistryStore, ViewsAreKeptApartBelowSoftwareAndClassIds) {
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw32, "Software\\App", "V", TOrvRegValue::String("32"), true), S::rsOk);
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw64, "Software\\App", "V", TOrvRegValue::String("64"), true), S::rsOk);
  TOrvRegValue v;
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw32, "Software\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "32");
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\WOW6432Node\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "32");
  ASSERT_EQ(store.ReadValue(S::HKLM, S::vw64, "Software\\App", "V", v), S::rsOk);
  EXPECT_EQ(v.Text(), "64");
  // Outside the redirected keys both views see one key.
  ASSERT_EQ(store.WriteValue(S::HKLM, S::vw32, "System\\X", "V", TOrvRegValue::DWord(1), true), S::rsOk);
  EXPECT_EQ(store.KeyExists(S::HKLM, S::vw64, "System\\X"), S::rsOk);
  EXPECT_EQ(S::ViewPath(S::HKCR, S::vw32, {"clsid", "{X}"}), "WOW6432Node\\clsid\\{X}");
  EXPECT_EQ(S::ViewPath(S::HKCR, S::vw32, {"Word.Document"}), "Word.Document");
}

TEST_F(RegistryStore, BadPathsAndRootsAreRefusedByName) {
  QString error;
  EXPECT_EQ(store.WriteValue(S::HKCU, S::vw64, "A\\\\B", "V", TOrvRegValue::DWord(1), true, &error), S::rsError);
  EXPECT_TRUE(error.contains("A\\\\B")) << error.toStdString();
  EXPECT_EQ(store.KeyExists(0x80000004u, S::vw64, "A", &error), S::rsError);
  EXPECT_EQ(error, "Unknown registry root 0x80000004");
  EXPECT_EQ(store.DeleteKey(S::HKCU, S::vw64, "", &error), S::rsError);
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "\\Missing\\"), S::rsNotFound);
}

TEST_F(RegistryStore, DeletingAKeyTakesItsTreeAndLeavesItsSiblings) {
  store.WriteValue(S::HKCU, S::vw64, "T\\A\\Deep", "V", TOrvRegValue::DWord(1), true);
  store.WriteValue(S::HKCU, S::vw64, "T\\B", "V", TOrvRegValue::DWord(2), true);
  ASSERT_EQ(store.DeleteKey(S::HKCU, S::vw64, "t\\a"), S::rsOk);
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "T\\A\\Deep"), S::rsNotFound);
  EXPECT_EQ(store.KeyExists(S::HKCU, S::vw64, "T\\B"), S::rsOk);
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
  EXPECT_EQ(store.WriteValue(S::HKCU, S::vw64, "A", "W", TOrvRegValue::DWord(1), true, &error), S::rsError);
  EXPECT_EQ(FileOf(S::HKCU), damaged);
}

// Two processes writing different values at once: every write lands.
TEST_F(RegistryStore, ConcurrentWritersFromTwoProcessesLoseNothing) {
  constexpr int kEach = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  QStringList names;
  ASSERT_EQ(store.ValueNames(S::HKCU, S::vw64, "Race", names), S::rsOk);
  EXPECT_EQ(names.size(), 2 * kEach);
}

}  // namespace
