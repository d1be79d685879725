#pragma once

#include "Core/Host/OrvHost.h"
#include "Core/Host/OrvMaskingLog.h"
#include "Core/Sdk/OrvBuildLog.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/TOrvAction.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Records what actions send, for assertions on text, tag and nesting.
class TOrvRecordingLog : public IOrvBuildLog {
public:
  enum Kind : int { kMessage, kGroupStart, kGroupEnd, kProgress, kMetric };
  struct Line {
    Kind kind;
    QString text;
    TStatusTag tag;
    int depth;    // open groups around the line
    int percent;  // progress only
  };

  void Message(const QString& text, TStatusTag tag) override;
  void StartGroup(const QString& title, int kind, TStatusTag tag) override;
  void EndGroup(TStatusTag tag) override;
  void Progress(const QString& text, int percent) override;
  void MetricInt(const QString& category, const QString& name, qint64 value) override;
  void MetricString(const QString& category, const QString& name, const QString& value) override;

  const std::vector<Line>& Lines() const { return m_lines; }
  // Message texts, optionally only those with one tag.
  QStringList Messages() const;
  QStringList Messages(TStatusTag tag) const;
  bool Has(const QString& text, TStatusTag tag) const;
  // "E: text" style dump for failure output.
  QString Dump() const;
  int Depth() const { return m_depth; }
  void Clear();
  // Called on the logging thread for each message, after it is recorded: lets a test act at a
  // given point of a run instead of after a guessed delay.
  void OnMessage(std::function<void(const QString& text, TStatusTag tag)> hook) { m_onMessage = std::move(hook); }

private:
  std::function<void(const QString&, TStatusTag)> m_onMessage;
  std::vector<Line> m_lines;
  int m_depth = 0;
};

// A host and a run context for tests: create an action, set properties, run
// it, assert on the log and the variables.
class TOrvTestHost {
public:
  TOrvTestHost();

  template <class T>
  std::unique_ptr<T> Create() {
    auto action = std::make_unique<T>();
    action->SetContext(&m_context);
    return action;
  }

  // Execute as the run loop does (exceptions fail the action with their message).
  // Both first add the action's encrypted values to the secrets the log masks.
  bool Run(TOrvAction& action);
  // Validate; the problems as "Display name: message".
  QStringList Validate(TOrvAction& action);

  // What the actions' log lines pass on their way to Log(), as in orvrun.
  TOrvMaskingLog& Masking() { return m_masking; }
  TOrvRecordingLog& Log() { return m_log; }
  TOrvRunContext& Context() { return m_context; }
  TOrvHost& Host() { return m_host; }
  // The host's registry, which the run context shares: tests register fakes here.
  TOrvServiceRegistry& Services() { return m_host.Services(); }
  void SetVar(const QString& name, const QVariant& value) { m_context.Variables().Set(name, value); }
  QVariant Var(const QString& name) const { return const_cast<TOrvRunContext&>(m_context).Variables().Value(name); }

private:
  TOrvRecordingLog m_log;
  TOrvMaskingLog m_masking{m_log};
  TOrvRunContext m_context{m_masking};
  TOrvHost m_host;
};

// A fresh folder per test, filled from a table of relative paths and contents.
class TOrvTempTree {
public:
  TOrvTempTree();
  // A path ending in "/" makes a folder.
  void Add(const QString& relativePath, const QByteArray& content = {});
  QString Path(const QString& relativePath = {}) const;
  bool Exists(const QString& relativePath) const;
  QByteArray Read(const QString& relativePath) const;
  // Every file below the root, relative, sorted.
  QStringList Files() const;

private:
  QTemporaryDir m_dir;
};
