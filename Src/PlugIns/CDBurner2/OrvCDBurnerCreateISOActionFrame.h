/*
 * Declares the Create ISO page, which uses the common page class's reading and writing unchanged.
 */
#pragma once

#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCreateISOAction.h"

class TCreateISOFrame : public TDiscActionPage<TOrvCDCreateISOAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCreateISOFrame(QWidget* parent = nullptr);
};
