// The projects in examples/ run as a user runs them: orvrun from the checkout's
// root, the output folder given with --var OUT. Each row checks the exit code,
// the log lines that show the chore was done and every file written.
#include "OrvRowName.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <vector>

namespace {

const QString kRoot = QStringLiteral(ORV_SOURCE_DIR);

QByteArray SourceFile(const QString& relativePath) {
  QFile file(kRoot + QLatin1Char('/') + relativePath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + relativePath.toUtf8() + ">");
}

// The CRC-32 zip and gzip use, as Calculate File CRC32 prints it.
QString Crc32(const QByteArray& data) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char c : data) {
    crc ^= quint8(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return QStringLiteral("%1").arg(~crc, 8, 16, QLatin1Char('0')).toUpper();
}

QString Md5(const QByteArray& data) {
  return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

// Every file below a folder, relative, with its contents.
QMap<QString, QByteArray> FilesBelow(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    files.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
  }
  return files;
}

struct ExampleCase {
  const char* name;
  QString project;  // below examples/
  // Files put below IN before the run, for rows that feed an example other input.
  QMap<QString, QByteArray> input;
  QStringList vars;  // NAME=VALUE, IN naming the input folder
  int exitCode;
  // Whole log lines, without their indent, the output folder shown as OUT.
  QStringList logLines;
  // Exactly the files below the output folder afterwards.
  QMap<QString, QByteArray> files;
};

using OrvTest::PrintTo;

std::vector<ExampleCase> Cases() {
  // The order the iterator lists the sample tree in: a folder's files, then its folders.
  const QStringList sampleFiles = {"readme.txt", "docs/guide.txt", "docs/notes/todo.txt", "src/data.bin",
                                   "src/main.txt"};
  QStringList md5Lines;
  QStringList crcLines;
  for (const QString& file : sampleFiles) {
    const QString path = QStringLiteral("examples/sample-tree/") + file;
    const QByteArray data = SourceFile(path);
    md5Lines << Md5(data) + QStringLiteral("  ") + path;
    crcLines << Crc32(data) + QStringLiteral("  ") + path;
  }
  return {
      {"copy_tree",
       "copy-tree.orvproj",
       {},
       {},
       0,
       {"info: Copied examples/sample-tree/docs/notes/todo.txt to OUT/docs/notes/todo.txt", "ok: 4 files copied",
        "info: Moved OUT/readme.txt to OUT/moved/README.txt", "ok: Build succeeded"},
       {{"moved/README.txt", SourceFile("examples/sample-tree/readme.txt")},
        {"docs/guide.txt", SourceFile("examples/sample-tree/docs/guide.txt")},
        {"docs/notes/todo.txt", SourceFile("examples/sample-tree/docs/notes/todo.txt")},
        {"src/main.txt", SourceFile("examples/sample-tree/src/main.txt")}}},
      {"stamp_version",
       "stamp-version.orvproj",
       {},
       {"VERSION=3.1.0"},
       0,
       {"info: Writing replaced data to file OUT/version.h", "info: Expression to Match is : ^version\\s*=.*$",
        "info: Writing replaced data to file OUT/app.conf", "ok: Build succeeded"},
       {{"version.h",
         "// Generated from version.h.in: edit the template, not this file.\n#pragma once\n\n"
         "#define WEBSITE_VERSION \"3.1.0\"\n"},
        {"app.conf", "# Settings of the website's server.\nname = website\nversion = 3.1.0\nport = 8080\n"}}},
      // A template that lost its placeholder must not give an unstamped header.
      {"stamp_version_without_placeholder",
       "stamp-version.orvproj",
       {{"version.h.in", "#define WEBSITE_VERSION \"1.0\"\n"}, {"app.conf", "version = 1.0\n"}},
       {"SRC=IN"},
       1,
       {"info: No matches were found.", "error: Failing due to insufficient matches.", "error: Build failed"},
       {}},
      {"checksums",
       "checksums.orvproj",
       {},
       {},
       0,
       {"info: Found 5 Files.", "info: MD5 for examples/sample-tree/src/data.bin is " + md5Lines[3].left(32),
        "info: CRC32 for examples/sample-tree/src/data.bin is " + crcLines[3].left(8), "ok: Build succeeded"},
       {{"MD5SUMS", md5Lines.join(QStringLiteral("\r\n")).toUtf8()},
        {"CRC32SUMS", crcLines.join(QStringLiteral("\r\n")).toUtf8()}}},
      {"ini_settings",
       "ini-settings.orvproj",
       {},
       {},
       0,
       {"info: New Value : 41", "info: New Value : beta", "info: New Value : /srv/website",
        "info: Writing to IniFile: OUT/settings.iniSection : Build ValueName: Number Value: 42", "ok: Build succeeded"},
       // The written key keeps the file's comments, order and line ends; the new file gets CR LF.
       {{"settings.ini",
         "; Settings of the website's build.\n[Build]\nNumber=42\nChannel=beta\n\n[Deploy]\n"
         "; No Folder here: the project's default applies.\n"},
        {"release.ini", "[Release]\r\nName=website-beta-42\r\nFolder=/srv/website/beta\r\n"}}},
      // A settings file without a build number starts counting at the default.
      {"ini_settings_first_build",
       "ini-settings.orvproj",
       {{"settings.ini", "[Build]\nChannel=nightly\n"}},
       {"SRC=IN"},
       0,
       {"info: New Value : 0", "info: New Value : nightly", "ok: Build succeeded"},
       {{"settings.ini", "[Build]\nChannel=nightly\nNumber=1\n"},
        {"release.ini", "[Release]\r\nName=website-nightly-1\r\nFolder=/srv/website/nightly\r\n"}}},
      {"copy_changed",
       "copy-changed.orvproj",
       {},
       {},
       0,
       {"info: Found 3 Files.", "ok: No differences found - not running child actions",
        "info: Copied examples/copy-changed/site/index.html to OUT/index.html",
        "info: Copied examples/copy-changed/site/style.css to OUT/style.css", "ok: Build succeeded"},
       {{"index.html", SourceFile("examples/copy-changed/site/index.html")},
        {"style.css", SourceFile("examples/copy-changed/site/style.css")}}},
  };
}

class OrvExamples : public testing::TestWithParam<ExampleCase> {};

TEST_P(OrvExamples, RunsAndWritesItsOutput) {
  const ExampleCase& c = GetParam();
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString in = scratch.filePath(QStringLiteral("in"));
  const QString out = scratch.filePath(QStringLiteral("out"));
  for (auto it = c.input.begin(); it != c.input.end(); ++it) {
    QDir().mkpath(QFileInfo(in + QLatin1Char('/') + it.key()).absolutePath());
    QFile file(in + QLatin1Char('/') + it.key());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size());
  }
  const QMap<QString, QByteArray> examplesBefore = FilesBelow(kRoot + QStringLiteral("/examples"));

  QStringList args = {QStringLiteral("examples/") + c.project, QStringLiteral("--var"), QStringLiteral("OUT=") + out};
  for (QString var : c.vars)
    args << QStringLiteral("--var") << var.replace(QStringLiteral("=IN"), QLatin1Char('=') + in);
  QProcess p;
  p.setWorkingDirectory(kRoot);
  // The user's options and registry stay out of it.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
  p.setProcessEnvironment(environment);
  p.start(QStringLiteral(ORVRUN_PATH), args);
  ASSERT_TRUE(p.waitForFinished(60000));
  QString log = QString::fromUtf8(p.readAllStandardOutput());
  const QString err = QString::fromUtf8(p.readAllStandardError());
  log.replace(out, QStringLiteral("OUT"));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), c.exitCode) << log.toStdString() << err.toStdString();

  QStringList lines;
  for (const QString& line : log.split(QLatin1Char('\n'))) lines << line.trimmed();
  for (const QString& expected : c.logLines)
    EXPECT_TRUE(lines.contains(expected)) << "no line \"" << expected.toStdString() << "\" in\n" << log.toStdString();
  EXPECT_FALSE(log.contains(kRoot)) << "the log shows the checkout's path\n" << log.toStdString();

  const QMap<QString, QByteArray> written = FilesBelow(out);
  EXPECT_EQ(written.keys(), c.files.keys());
  for (auto it = c.files.begin(); it != c.files.end(); ++it)
    EXPECT_EQ(written.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
  EXPECT_EQ(FilesBelow(kRoot + QStringLiteral("/examples")), examplesBefore) << "the example wrote into the checkout";
}

INSTANTIATE_TEST_SUITE_P(Table, OrvExamples, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ExampleCase>& info) { return info.param.name; });

// A new example gets a row above, so CI runs it too.
TEST(OrvExampleList, EveryShippedProjectHasARow) {
  QStringList covered;
  for (const ExampleCase& c : Cases()) covered << c.project;
  covered.removeDuplicates();
  covered.sort();
  QStringList shipped = QDir(kRoot + QStringLiteral("/examples")).entryList({QStringLiteral("*.orvproj")}, QDir::Files);
  shipped.sort();
  EXPECT_EQ(covered, shipped);
}

}  // namespace
