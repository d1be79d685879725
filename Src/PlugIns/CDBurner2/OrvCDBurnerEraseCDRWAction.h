/*
 * Declares the erase action, whose settings are exposed as Qt properties so that they can be
 * reached by name. A run and its stop requests meet in one counter, which StopSignalled raises and
 * DoAction reads.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

// Erases rewritable media, quickly or fully; the erase runs to its end once started.
class TOrvCDEraseCDRWAction : public TOrvCDBurnerBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.cd-dvd.erase")
  Q_CLASSINFO("DisplayName", "Erase CD/DVD RW disc")
  Q_CLASSINFO("HelpTopic", "2170")
  Q_CLASSINFO("QuickHelp", "Plugins\\EraseCDRW.html")
  Q_CLASSINFO("Icon", "ERASECDRW")
  Q_PROPERTY(QString CDBurner MEMBER m_cdBurner)
  Q_PROPERTY(bool QuickErase MEMBER m_quickErase)
  Q_PROPERTY(bool EjectAfter MEMBER m_ejectAfter)
public:
  Q_INVOKABLE explicit TOrvCDEraseCDRWAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetReadOnlyProperties(QStringList& list) override;
  void StopSignalled() override;
  bool DoAction() override;

  const TOrvPropertyTable& Table() const override;

private:
  bool m_quickErase = true;
  // Atomic because a stop can be signalled from another thread while DoAction is reading the
  // count.
  std::atomic<int> m_stopRequests{0};
};
