#pragma once

#include "Core/Sdk/OrvProcess.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <thread>

#include <signal.h>

// What the tests of processes share: the fake tool, a recording callback,
// and a check that a process has really gone.
inline QString FakeTool() { return QStringLiteral(ORV_FAKE_TOOL); }

class TRecordingCallback : public IStdIOCallback {
public:
  bool RequiresSync() override { return false; }
  void OnStdOutData(IProcess&, const QString& line) override { out << line; }
  void OnStdErrData(IProcess&, const QString& line) override { err << line; }
  QStringList out;
  QStringList err;
};

// The lines of a file written by the fake tool's --dump: working folder, then arguments.
inline QStringList ReadLines(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromLocal8Bit(f.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Gone or a zombie nobody reaps in this container: either way it runs no more.
inline bool ProcessIsGone(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 || text.mid(close + 2, 1) == "Z";
}

inline bool WaitUntilGone(qint64 pid, int milliseconds = 5000) {
  for (int waited = 0; waited < milliseconds; waited += 20) {
    if (ProcessIsGone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ProcessIsGone(pid);
}

inline qint64 ReadPid(const QString& fileName) {
  const QStringList lines = ReadLines(fileName);
  return lines.isEmpty() ? 0 : lines.first().toLongLong();
}

// Ends what a test left running.
inline void KillGroup(qint64 pid) {
  if (pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
}
