#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "Core/Sdk/TOrvAction.h"

#include "Core/Platform/OrvCloseProcess.h"

#include <QString>

// Close Process: asks a running process to close or quit, and may terminate
// it when it has not ended in time.
class TOrvCloseProcessAction : public TOrvAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.process.close")
  Q_CLASSINFO("DisplayName", "Close Process")
  Q_CLASSINFO("HelpTopic", "5550")
  Q_CLASSINFO("QuickHelp", "Plugins\\CloseProcess.html")
  Q_CLASSINFO("Keywords", "Window")
  Q_CLASSINFO("Icon", "CLOSEPROCESS")
  Q_PROPERTY(QString ProcessID MEMBER m_processID)
  // The id of the last run, stored as projects always had it.
  Q_PROPERTY(uint ProcessIDInt MEMBER m_processIDInt)
  Q_PROPERTY(bool Timeout MEMBER m_timeout)
  Q_PROPERTY(int TimeoutLimit MEMBER m_timeoutLimit)
  Q_PROPERTY(bool SendWMClose MEMBER m_sendWMClose)
public:
  Q_INVOKABLE explicit TOrvCloseProcessAction(QObject* parent = nullptr);

  bool Execute() override;
  QString GetFormattedDescription() override;
  void GetHiddenProperties(QStringList& list) override;
  void GetPropertyHelp(QStringList& list) override;
  void GetPropertyAlias(QStringList& list) override;

  // The integer in text, decimal or hex ("$1F", "0x1F"), or fallback when there is none in 32 bits.
  static qint32 StrToIntDef(const QString& text, qint32 fallback);

private:
  static const TOrvPropertyTable& PropertyTable();

  QString m_processID;
  uint m_processIDInt = 0;
  bool m_timeout = false;
  int m_timeoutLimit = 3;
  bool m_sendWMClose = false;
  // The process the last run took hold of.
  TOrvProcessCloser m_process;
};
