/*
 * Declares the checkout command page, which Qt's meta-object system can construct.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionCheckoutFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCheckoutFrame(QWidget* parent = nullptr);
};
