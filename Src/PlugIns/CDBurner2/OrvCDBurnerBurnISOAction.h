/*
 * Declares the burn action with its settings as Qt properties, which the property table and the
 * page address by name. Of the members behind them only the ISO path belongs to this class; the
 * others come from the base class.
 */
#pragma once

#include "Core/Sdk/OrvPropertyInfo.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseAction.h"

// Writes an existing ISO file to the recorder a burner alias names.
class TOrvCDBurnISOAction : public TOrvCDBurnerBaseAction {
  Q_OBJECT
  Q_CLASSINFO("SerializeAs", "action.burner.burniso")
  Q_CLASSINFO("DisplayName", "Burn ISO Image")
  Q_CLASSINFO("HelpTopic", "2150")
  Q_CLASSINFO("QuickHelp", "Plugins\\BurnISO.html")
  Q_CLASSINFO("Icon", "BURNISO")
  Q_PROPERTY(QString CDBurner MEMBER m_cdBurner)
  Q_PROPERTY(bool CloseDisc MEMBER m_closeDisc)
  Q_PROPERTY(bool TestWrite MEMBER m_testWrite)
  Q_PROPERTY(bool EjectAfter MEMBER m_ejectAfter)
  Q_PROPERTY(QString ISOFile MEMBER m_isoFile)
  Q_PROPERTY(TOrvCDBurnerBaseAction::TBurnVerification BurnVerificationLevel READ VerificationLevel WRITE SetVerificationLevel)
public:
  Q_INVOKABLE explicit TOrvCDBurnISOAction(QObject* parent = nullptr);

  QString GetFormattedDescription() override;
  bool Validate() override;
  void GetReadOnlyProperties(QStringList& list) override;
  void DoOnWriteDone(QObject* sender, quint8 progress, bool done) override;
  bool DoAction() override;

  const TOrvPropertyTable& Table() const override;

private:
  // Kept as entered, possibly an expression; DoAction expands it on each run and leaves this text
  // unchanged.
  QString m_isoFile;
};
