#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A fresh folder per test and small project files written into it.
class OrvDelphiProjectFiles : public testing::Test {
protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }
  QString Write(const QString& name, const QByteArray& content) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return Path(name);
  }
  QByteArray Read(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

public:
  // An MSBuild project of the given body.
  static QByteArray Dproj(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n" +
           body + "</Project>\n";
  }
  // Base, Debug (Cfg_1) and Release (Cfg_2) as the IDE lists them.
  static QByteArray Configs() {
    return "  <ItemGroup>\n"
           "    <BuildConfiguration Include=\"Base\"><Key>Base</Key></BuildConfiguration>\n"
           "    <BuildConfiguration Include=\"Debug\"><Key>Cfg_1</Key><CfgParent>Base</CfgParent></BuildConfiguration>\n"
           "    <BuildConfiguration Include=\"Release\"><Key>Cfg_2</Key><CfgParent>Base</CfgParent></BuildConfiguration>\n"
           "  </ItemGroup>\n";
  }
  static QByteArray Group(const QByteArray& key, const QByteArray& body) {
    return "  <PropertyGroup Condition=\"'$(" + key + ")'!=''\">\n" + body + "  </PropertyGroup>\n";
  }

protected:

  QTemporaryDir m_dir;
};
