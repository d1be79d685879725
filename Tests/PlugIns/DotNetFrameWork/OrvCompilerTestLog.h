#pragma once

#include "OrvTestHost.h"

#include <QStringList>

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
