#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The output of an image-reading tool (isoinfo, xorriso, 7z, udfinfo); the test
// fails naming the tool when it is not installed.
inline QString OrvImageTool(const QString& program, const QStringList& args) {
  const QString path = QStandardPaths::findExecutable(program);
  EXPECT_FALSE(path.isEmpty()) << program.toStdString() << " is missing: run scripts/setup.sh";
  if (path.isEmpty()) return QString();
  QProcess p;
  p.start(path, args);
  p.waitForFinished(60000);
  return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}
