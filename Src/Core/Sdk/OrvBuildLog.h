#pragma once

#include "Core/Base/OrvTypes.h"
#include "Core/Sdk/OrvCoreExport.h"

#include <QString>

class TOrvSecretTexts;

// Where an action's messages go: the runner's console, a test's recorder.
class ORVCORE_EXPORT IOrvBuildLog {
public:
  virtual ~IOrvBuildLog() = default;
  virtual void Message(const QString& text, TStatusTag tag) = 0;
  // A raw line of the build log: the text as it stands, with no tag or indent
  // of the log's own (the CI agent's service lines are sent this way). A log
  // that keeps no raw lines takes it as a message, the default.
  virtual void LogMessage(const QString& text, TStatusTag tag = stInformation) { Message(text, tag); }
  virtual void StartGroup(const QString& title, int kind, TStatusTag tag) = 0;
  virtual void EndGroup(TStatusTag tag) = 0;
  virtual void Progress(const QString& text, int percent) = 0;
  virtual void MetricInt(const QString& category, const QString& name, qint64 value) = 0;
  virtual void MetricString(const QString& category, const QString& name, const QString& value) = 0;
  // A log that masks secrets answers the set it masks against; a run on it adds
  // to that set what it decrypts. Null for a log that masks nothing.
  virtual TOrvSecretTexts* SecretTexts() { return nullptr; }
};

// Discards everything; the log of an action created outside a run.
class ORVCORE_EXPORT TOrvNullLog : public IOrvBuildLog {
public:
  void Message(const QString&, TStatusTag) override {}
  void StartGroup(const QString&, int, TStatusTag) override {}
  void EndGroup(TStatusTag) override {}
  void Progress(const QString&, int) override {}
  void MetricInt(const QString&, const QString&, qint64) override {}
  void MetricString(const QString&, const QString&, const QString&) override {}
};
