#pragma once

#include "OrvTestHost.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// The log as short lines: "I:text", "S:text", "W:text", "E:text", "#Compiler.Warnings=1".
inline QStringList OrvCompactCompilerLog(const TOrvRecordingLog& log) {
  static const char* tags[] = {"I", "S", "W", "E"};
  QStringList out;
  for (const auto& l : log.Lines()) {
    if (l.kind == TOrvRecordingLog::kMessage) out << QLatin1String(tags[l.tag]) + u':' + l.text;
    else if (l.kind == TOrvRecordingLog::kMetric) out << u'#' + l.text;
  }
  return out;
}

// Writes Mono's framework tree (csc.exe is mcs) below root; a failure names what is missing.
inline bool OrvWriteMonoTree(const QString& root) {
  QProcess script;
  script.start(QStringLiteral("bash"), {QStringLiteral(ORV_SOURCE_DIR "/scripts/dotnet-mono-tree.sh"), root});
  script.waitForFinished(60000);
  const bool ok = script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
  EXPECT_TRUE(ok) << "Mono is needed (bash scripts/setup.sh installs it): "
                  << script.readAllStandardError().toStdString();
  return ok;
}
