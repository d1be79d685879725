#pragma once

#include "OrvScopedEnv.h"
#include "OrvTestHost.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

// A small MSBuild project with two targets and two properties of its own, and
// the file it imports (one target, one property).
inline const QByteArray kOrvSampleProject =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
    "  <PropertyGroup><Configuration>Debug</Configuration><OutDir>bin</OutDir></PropertyGroup>\n"
    "  <Target Name=\"Build\" /><Target Name=\"Deploy\" />\n"
    "  <Import Project=\"common.targets\" />\n"
    "</Project>\n";
inline const QByteArray kOrvSampleImport =
    "<Project xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
    "  <PropertyGroup><SharedSetting>1</SharedSetting></PropertyGroup><Target Name=\"Shared\" />\n"
    "</Project>\n";

// A framework tree under a fresh root, which ORV_DOTNET_ROOT names for the
// fixture's life (ORV_DOTNET_DEFAULT unset unless given). A tool put there
// records its arguments and working folder, prints a chosen output file and
// exits with a chosen code.
class TOrvDotNetFake {
public:
  explicit TOrvDotNetFake(const std::optional<QByteArray>& defaultVersion = std::nullopt)
      : m_root("ORV_DOTNET_ROOT", m_tree.Path(QStringLiteral("dotnet")).toUtf8()),
        m_default("ORV_DOTNET_DEFAULT", defaultVersion) {
    m_tree.Add(QStringLiteral("dotnet/"));
    m_tree.Add(QStringLiteral("runs/"));
  }
  // Folders of a version: any of Framework, Framework64, SDK, SDK64.
  void AddVersion(const QString& version, const QStringList& leaves) {
    for (const QString& leaf : leaves) m_tree.Add(QStringLiteral("dotnet/") + version + u'/' + leaf + u'/');
  }
  // Writes the tool and returns its full name.
  QString AddTool(const QString& version, const QString& leaf, const QString& tool, const QStringList& output = {},
                  int exitCode = 0) {
    return WriteTool(m_tree.Path(QStringLiteral("dotnet/") + version + u'/' + leaf + u'/' + tool), output, exitCode);
  }
  // The same tool anywhere.
  QString WriteTool(const QString& path, const QStringList& output = {}, int exitCode = 0) {
    const QString out = m_tree.Path(QStringLiteral("runs/output.txt"));
    QFile o(out);
    o.open(QIODevice::WriteOnly);
    for (const QString& line : output) o.write(line.toUtf8() + '\n');
    o.close();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\npwd > %1/cwd.txt\nprintf '%s\\n' \"$@\" > %1/args.txt\ncat %2\nexit %3\n")
                .arg(Quote(m_tree.Path(QStringLiteral("runs"))), Quote(out))
                .arg(exitCode)
                .toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  bool Ran() const { return m_tree.Exists(QStringLiteral("runs/args.txt")); }
  QStringList Args() const {
    QStringList lines = QString::fromUtf8(m_tree.Read(QStringLiteral("runs/args.txt"))).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  QString WorkingFolder() const { return QString::fromUtf8(m_tree.Read(QStringLiteral("runs/cwd.txt"))).trimmed(); }
  TOrvTempTree& Tree() { return m_tree; }

private:
  static QString Quote(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\''; }
  TOrvTempTree m_tree;
  TOrvScopedEnv m_root;
  TOrvScopedEnv m_default;
};
