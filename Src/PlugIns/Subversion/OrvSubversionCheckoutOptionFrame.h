/*
 * Declares the checkout switch page, whose behaviour comes entirely from its base.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionCheckoutOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCheckoutOptionFrame(QWidget* parent = nullptr);
};
