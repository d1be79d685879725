/*
 * Declares the page for disc check actions; it overrides Read to adjust the burner choice after
 * loading.
 */
#pragma once

#include "PlugIns/CDBurner2/OrvCDBurnerBaseActionFrame.h"
#include "PlugIns/CDBurner2/OrvCDBurnerCheckDiscAction.h"

class TCheckDiscFrame : public TDiscActionPage<TOrvCDCheckReadyAction> {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCheckDiscFrame(QWidget* parent = nullptr);

protected:
  void Read(TOrvAction* action) override;
};
