/*
 * Declares the erase page; the template argument limits it to erase actions when reading and
 * writing.
 */
#pragma once

#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerEraseCDRWAction.h"

class TEraseCDRWFrame : public TDiscActionPage<TOrvCDEraseCDRWAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TEraseCDRWFrame(QWidget* parent = nullptr);
};
