/*
 * Declares the switch option page, a base option frame with its own option list.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionSwitchOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionSwitchOptionFrame(QWidget* parent = nullptr);
};
