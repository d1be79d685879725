// Writes of text and INI files that fail part-way (a full disc; here a file-size limit even root is
// held to) say why, by the system's name for it, and keep the old file.
#include "Core/Sdk/OrvIniFile.h"
#include "Core/Sdk/OrvTextFiles.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

// While it lives, a write past 64 bytes fails with EFBIG, as one on a full disc fails with ENOSPC.
class TFileSizeLimit {
public:
  TFileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

private:
  rlimit m_old{};
  void (*m_handler)(int) = nullptr;
};

struct TWriteCase {
  const char* name;
  bool keepsOldFile;
  std::function<void(const QString& path, const QString& text)> write;
};

const TWriteCase kWrites[] = {
    {"bytes", true, [](const QString& p, const QString& t) { TFileWriter::SaveBytes(p, t.toUtf8()); }},
    {"text_created", true,
     [](const QString& p, const QString& t) { TFileWriter::SaveToFile(p, t, fwmCreate, false, TOrvTextEncoding::Utf8); }},
    {"text_appended", false,
     [](const QString& p, const QString& t) { TFileWriter::SaveToFile(p, t, fwmAppend, false, TOrvTextEncoding::Utf8); }},
    {"ini_file", true,
     [](const QString& p, const QString& t) {
       TPelmarkIniFile ini(p);
       ini.WriteString(QStringLiteral("Section"), QStringLiteral("Key"), t);
       ini.Save();
     }},
};

class OrvTextFileWrites : public ::testing::TestWithParam<TWriteCase> {};

TEST_P(OrvTextFileWrites, ACutShortWriteNamesTheSystemsReason) {
  TOrvTempTree tree;
  tree.Add(QStringLiteral("out.txt"), "old");
  QString message;
  {
    TFileSizeLimit limit;
    try {
      GetParam().write(tree.Path(QStringLiteral("out.txt")), QString(4096, u'x'));
    } catch (const EOrvTextFileError& e) {
      message = e.Message();
    }
  }
  EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to write file "))) << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral(": File too large"))) << message.toStdString();
  if (GetParam().keepsOldFile) EXPECT_EQ(tree.Read(QStringLiteral("out.txt")), "old");
  // Nothing half written is left beside it.
  EXPECT_EQ(QDir(tree.Path(QString())).entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

INSTANTIATE_TEST_SUITE_P(Writers, OrvTextFileWrites, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
