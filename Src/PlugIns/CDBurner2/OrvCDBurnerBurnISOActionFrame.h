/*
 * Declares the Burn ISO page, which extends the common reading step to remember the action it was
 * last given.
 */
#pragma once

#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOAction.h"

class TBurnISOFrame : public TDiscActionPage<TOrvCDBurnISOAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TBurnISOFrame(QWidget* parent = nullptr);

protected:
  void Read(TOrvAction* action) override;

private:
  TOrvAction* m_action = nullptr;  // the action the browse button asks for
};
