#pragma once

#include "Core/Sdk/OrvBuildLog.h"

#include <cstdio>
#include <mutex>

// The runner's log: one message a line on standard output, its text as the
// action gave it, after two blanks per open group and the tag ("info:",
// "ok:", "warning:", "error:"); a group opens with "+ " and its title. A text
// of several lines goes on indented under its first line.
// Progress is drawn on one rewritten line, and only on a terminal.
class TOrvConsoleLog : public IOrvBuildLog {
public:
  explicit TOrvConsoleLog(std::FILE* out);

  void Message(const QString& text, TStatusTag tag) override;
  void LogMessage(const QString& text, TStatusTag tag = stInformation) override;
  void StartGroup(const QString& title, int kind, TStatusTag tag) override;
  void EndGroup(TStatusTag tag) override;
  void Progress(const QString& text, int percent) override;
  void MetricInt(const QString& category, const QString& name, qint64 value) override;
  void MetricString(const QString& category, const QString& name, const QString& value) override;

  static const char* TagText(TStatusTag tag);

private:
  void WriteLine(const QString& line, int hang);
  void Write(const QString& text);
  void ClearProgress();

  std::FILE* m_out;
  bool m_terminal;
  bool m_progressShown = false;
  int m_depth = 0;
  std::mutex m_mutex;  // process output callbacks may log from a reader thread
};
