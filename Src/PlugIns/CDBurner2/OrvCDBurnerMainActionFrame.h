/*
 * Declares the burn page, which leaves reading and writing to its base class.
 */
#pragma once

#include "PlugIns/CDBurner2/OrvCDBurnerAction.h"
#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"

class TBurnCDFrame : public TDiscActionPage<TOrvCDBurnCDAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TBurnCDFrame(QWidget* parent = nullptr);
};
