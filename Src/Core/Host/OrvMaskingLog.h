#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvBuildLog.h"

#include <QString>
#include <QStringList>

#include <mutex>

// Replaces every occurrence of a secret in text (without regard to case) by
// "[suppressed]". Overlapping secrets are masked as one stretch, so no part of
// either shows.
ORVHOSTCORE_EXPORT QString OrvMaskSecrets(const QString& text, const QStringList& secrets);

// A log in front of another that masks the project's secrets (the plain texts of
// values stored encrypted) in everything that passes: messages, group titles,
// progress and metrics. Whatever an action echoes, a program prints or an
// error quotes, the secret does not reach the output.
class ORVHOSTCORE_EXPORT TOrvMaskingLog : public IOrvBuildLog {
public:
  explicit TOrvMaskingLog(IOrvBuildLog& inner) : m_inner(inner) {}

  // Empty texts are ignored; a text of several lines is also masked line by line.
  void AddSecrets(const QStringList& secrets);
  void ClearSecrets();
  QStringList Secrets() const;
  QString Mask(const QString& text) const;

  void Message(const QString& text, TStatusTag tag) override;
  void LogMessage(const QString& text) override;
  void StartGroup(const QString& title, int kind, TStatusTag tag) override;
  void EndGroup(TStatusTag tag) override;
  void Progress(const QString& text, int percent) override;
  void MetricInt(const QString& category, const QString& name, qint64 value) override;
  void MetricString(const QString& category, const QString& name, const QString& value) override;

private:
  IOrvBuildLog& m_inner;
  mutable std::mutex m_mutex;  // program output may be logged from a reader thread
  QStringList m_secrets;
};
