#pragma once

// A local repository reached through file:// for the Subversion tests, a
// private HOME (svn caches credentials there) and a recording wrapper named
// svn that notes each argument vector, folder and standard input before
// running the client on that same input.
#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <vector>

struct TOrvSvnCall {
  QString cwd;
  QStringList args;
  QString input;  // its standard input, trailing line breaks dropped
};

class TOrvSvnRepo {
public:
  static QString RealSvn() {
    for (const char* p : {"/usr/bin/svn", "/usr/local/bin/svn"})
      if (QFileInfo(QString::fromLatin1(p)).isExecutable()) return QString::fromLatin1(p);
    return QString();
  }

  TOrvSvnRepo()
      : m_home("HOME", m_tree.Path(QStringLiteral("home")).toUtf8()), m_locale("LC_ALL", QByteArray("C.UTF-8")) {
    m_tree.Add(QStringLiteral("home/"));
    m_tree.Add(QStringLiteral("bin/"));
    m_tree.Add(QStringLiteral("wc/"));
    if (RealSvn().isEmpty()) {
      ADD_FAILURE() << "the svn client is missing: install Debian's subversion (bash scripts/setup.sh)";
      return;
    }
    QProcess admin;
    admin.start(QStringLiteral("svnadmin"), {QStringLiteral("create"), m_tree.Path(QStringLiteral("repo"))});
    if (!admin.waitForFinished(30000) || admin.exitCode() != 0)
      ADD_FAILURE() << "svnadmin create failed: " << admin.readAllStandardError().toStdString();
    const QString wrapper = m_tree.Path(QStringLiteral("bin/svn"));
    QFile script(wrapper);
    if (script.open(QIODevice::WriteOnly)) {
      script.write(
          "#!/bin/sh\nlog=\"$(dirname \"$0\")/calls.log\"\nin=\"$(dirname \"$0\")/stdin.$$\"\ncat > \"$in\"\n"
          "{ printf 'cwd=%s\\n' \"$PWD\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; "
          "printf 'input=%s\\n' \"$(cat \"$in\")\"; printf 'end\\n'; } >> \"$log\"\n"
          "exec < \"$in\"\nrm -f \"$in\"\nexec " +
          RealSvn().toUtf8() + " \"$@\"\n");
      script.close();
      script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
  }

  TOrvTempTree& Tree() { return m_tree; }
  QString Path(const QString& relative = {}) const { return m_tree.Path(relative); }
  QString Url(const QString& inRepo = {}) const {
    QString url = QUrl::fromLocalFile(m_tree.Path(QStringLiteral("repo"))).toString();
    return inRepo.isEmpty() ? url : url + QLatin1Char('/') + inRepo;
  }
  // The wrapper's folder, to be set as SubversionLocation or put first on PATH.
  QString BinDir() const { return m_tree.Path(QStringLiteral("bin")); }

  // Runs the real client; stdout, and the exit code in *code.
  QString Svn(const QStringList& args, const QString& cwd = {}, int* code = nullptr) const {
    QProcess p;
    if (!cwd.isEmpty()) p.setWorkingDirectory(cwd);
    p.start(RealSvn(), QStringList{QStringLiteral("--non-interactive")} + args);
    p.waitForFinished(60000);
    if (code) *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  // A checkout of the repository's root at wc/, with a first commit of the given files.
  void Seed(const QList<QPair<QString, QByteArray>>& files, const QString& author = QStringLiteral("seed")) {
    Svn({QStringLiteral("checkout"), Url(), Path(QStringLiteral("wc"))});
    for (const auto& [name, content] : files) {
      m_tree.Add(QStringLiteral("wc/") + name, content);
      Svn({QStringLiteral("add"), QStringLiteral("--parents"), Path(QStringLiteral("wc/") + name)});
    }
    Svn({QStringLiteral("commit"), QStringLiteral("-m"), QStringLiteral("seed"), QStringLiteral("--username"), author,
         Path(QStringLiteral("wc"))});
  }

  std::vector<TOrvSvnCall> Calls() const {
    std::vector<TOrvSvnCall> calls;
    QFile log(m_tree.Path(QStringLiteral("bin/calls.log")));
    if (!log.open(QIODevice::ReadOnly)) return calls;
    TOrvSvnCall call;
    for (const QByteArray& raw : log.readAll().split('\n')) {
      const QString line = QString::fromUtf8(raw);
      if (line.startsWith(QStringLiteral("cwd=")))
        call.cwd = line.mid(4);
      else if (line.startsWith(QStringLiteral("arg=")))
        call.args << line.mid(4);
      else if (line.startsWith(QStringLiteral("input=")))
        call.input = line.mid(6);
      else if (line == QStringLiteral("end"))
        calls.push_back(std::exchange(call, {}));
    }
    return calls;
  }
  QStringList LastArgs() const {
    const auto calls = Calls();
    return calls.empty() ? QStringList() : calls.back().args;
  }
  void ClearCalls() { QFile::remove(m_tree.Path(QStringLiteral("bin/calls.log"))); }

private:
  TOrvTempTree m_tree;
  TOrvScopedEnv m_home;
  TOrvScopedEnv m_locale;
};
