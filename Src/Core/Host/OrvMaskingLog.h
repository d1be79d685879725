#pragma once

#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvBuildLog.h"
#include "Core/Sdk/OrvSecretTexts.h"

#include <QString>
#include <QStringList>

#include <functional>

// A log in front of another that masks the run's secrets (the plain texts of
// values stored encrypted, and what the run decrypts or expands from them) in
// everything that passes: messages, group titles, progress and metrics.
// Whatever an action echoes, a program prints or an error quotes, the secret
// does not reach the output. A run context built on this log adds to the same
// set (SecretTexts), so a value decrypted mid-run is masked from then on.
class ORVHOSTCORE_EXPORT TOrvMaskingLog : public IOrvBuildLog {
public:
  explicit TOrvMaskingLog(IOrvBuildLog& inner) : m_inner(inner) {}

  void AddSecrets(const QStringList& secrets) { m_secrets.Add(secrets); }
  // A secret may be echoed as its expansion too (a file spec in a title, say); one
  // that does not expand adds nothing.
  void AddExpansionsOfSecrets(const std::function<QString(const QString&)>& expand);
  void ClearSecrets() { m_secrets.Clear(); }
  QStringList Secrets() const { return m_secrets.Texts(); }
  QString Mask(const QString& text) const { return m_secrets.Mask(text); }

  TOrvSecretTexts* SecretTexts() override { return &m_secrets; }
  void Message(const QString& text, TStatusTag tag) override;
  void LogMessage(const QString& text, TStatusTag tag = stInformation) override;
  void StartGroup(const QString& title, int kind, TStatusTag tag) override;
  void EndGroup(TStatusTag tag) override;
  void Progress(const QString& text, int percent) override;
  void MetricInt(const QString& category, const QString& name, qint64 value) override;
  void MetricString(const QString& category, const QString& name, const QString& value) override;

private:
  IOrvBuildLog& m_inner;
  TOrvSecretTexts m_secrets;
};
