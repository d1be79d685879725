#pragma once

#include "Core/Sdk/TOrvAction.h"

#include "Core/Platform/OrvCloseProcess.h"

#include <QString>

// Close Process: asks a running process to close or quit, and may terminate
// it when it has not ended in time.
class TOrvCloseProcessAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.process.close")
  Q_PROPERTY(QString ProcessID READ ProcessID WRITE SetProcessID)
  Q_PROPERTY(uint ProcessIDInt READ ProcessIDInt WRITE SetProcessIDInt)
  Q_PROPERTY(bool Timeout READ Timeout WRITE SetTimeout)
  Q_PROPERTY(int TimeoutLimit READ TimeoutLimit WRITE SetTimeoutLimit)
  Q_PROPERTY(bool SendWMClose READ SendWMClose WRITE SetSendWMClose)
public:
  Q_INVOKABLE explicit TOrvCloseProcessAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;
  QString GetQuickHelpFilename() override;
  int GetHelpTopicID() override;
  QString GetActionName() override;
  QString GetActionKeywords() override;

  const QString& ProcessID() const { return m_processID; }
  void SetProcessID(const QString& value) { m_processID = value; }
  uint ProcessIDInt() const { return m_processIDInt; }
  void SetProcessIDInt(uint value) { m_processIDInt = value; }
  bool Timeout() const { return m_timeout; }
  void SetTimeout(bool value) { m_timeout = value; }
  int TimeoutLimit() const { return m_timeoutLimit; }
  void SetTimeoutLimit(int value) { m_timeoutLimit = value; }
  bool SendWMClose() const { return m_sendWMClose; }
  void SetSendWMClose(bool value) { m_sendWMClose = value; }

  // The integer in text, decimal or hex ("$1F", "0x1F"), or fallback when there is none in 32 bits.
  static qint32 StrToIntDef(const QString& text, qint32 fallback);

private:
  QString m_processID;
  uint m_processIDInt = 0;
  bool m_timeout = false;
  int m_timeoutLimit = 3;
  bool m_sendWMClose = false;
  // The process the last run took hold of.
  TOrvProcessCloser m_process;
};
