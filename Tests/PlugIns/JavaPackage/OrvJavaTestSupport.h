#pragma once

#include "OrvTestHost.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

extern "C" void OrvRegister(IPackageLoadContext* context);

// A test host with the Java package registered and its JDK list at hand.
class TJavaHost : public TOrvTestHost {
public:
  TJavaHost() {
    Host().RegisterPackage(&OrvRegister);
    jdks = JDKOptions(&Services());
    ant = AntOptions(&Services());
  }
  IJDKInfoRef AddJdk(const QString& name, const QString& home, const QString& compilerType,
                     const QString& classPath = {}, bool isDefault = false) {
    auto jdk = std::make_shared<TJDKInfo>();
    jdk->setName(name);
    jdk->setJDKDir(home);
    jdk->SetCompilerType(compilerType);
    jdk->setClassPath(classPath);
    jdk->SetIsDefault(isDefault);
    jdks->AddJDK(jdk);
    return jdk;
  }
  TOrvJDKOptions* jdks = nullptr;
  TOrvAntOptions* ant = nullptr;
};

// A JDK folder whose compilers are the fake tool: each records its working
// folder and arguments, and a copy of any "@file" it is given.
class TFakeJdk {
public:
  // toolOptions: what the fake tool does before it exits (prints by default).
  explicit TFakeJdk(int exitCode = 0, const QString& toolOptions = QStringLiteral("--out 'compiler says hello'")) {
    m_tree.Add(QStringLiteral("jdk/bin/"));
    m_tree.Add(QStringLiteral("runs/"));
    for (const char* exe : {"bin/javac", "bin/bcj", "sj", "jikes"}) {
      const QString path = m_tree.Path(QStringLiteral("jdk/") + QLatin1String(exe));
      QFile f(path);
      f.open(QIODevice::WriteOnly);
      f.write(QStringLiteral("#!/bin/sh\n"
                             "runs=%1\n"
                             "for a in \"$@\"; do case \"$a\" in @*) cp \"${a#@}\" \"$runs/argfile\";; esac; done\n"
                             "exec %2 --dump \"$runs/args.txt\" %3 --exit %4 -- \"$@\"\n")
                  .arg(Quote(m_tree.Path(QStringLiteral("runs"))), Quote(QStringLiteral(ORV_FAKE_TOOL)), toolOptions)
                  .arg(exitCode)
                  .toUtf8());
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }
  QString Home() const { return m_tree.Path(QStringLiteral("jdk")); }
  bool Ran() const { return m_tree.Exists(QStringLiteral("runs/args.txt")); }
  QString WorkingFolder() const { return Dump().value(0); }
  // The compiler's arguments, one each.
  QStringList Args() const {
    const QStringList lines = Dump();
    const qsizetype sep = lines.indexOf(QStringLiteral("--"));
    return sep < 0 ? QStringList() : lines.mid(sep + 1);
  }
  QByteArray ArgumentFile() const { return m_tree.Read(QStringLiteral("runs/argfile")); }
  TOrvTempTree& Tree() { return m_tree; }

private:
  QStringList Dump() const {
    QStringList lines = QString::fromUtf8(m_tree.Read(QStringLiteral("runs/args.txt"))).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  static QString Quote(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }
  TOrvTempTree m_tree;
};

// The machine's JDK (javac on PATH); the test fails, naming what is missing, without one.
inline QString RealJdkHome() {
  const QString javac = QStandardPaths::findExecutable(QStringLiteral("javac"));
  if (javac.isEmpty()) {
    ADD_FAILURE() << "javac is not installed: run scripts/setup.sh (openjdk-17-jdk-headless)";
    return QString();
  }
  QDir bin = QFileInfo(QFileInfo(javac).canonicalFilePath()).dir();
  bin.cdUp();
  return bin.absolutePath();
}

// Names of the files in a folder that start with a prefix.
inline QStringList FilesStartingWith(const QString& folder, const QString& prefix) {
  return QDir(folder).entryList({prefix + u'*'}, QDir::Files | QDir::Hidden);
}
