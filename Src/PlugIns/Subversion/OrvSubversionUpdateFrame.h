/*
 * Declares the update page; everything specific to it happens in the constructor.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionUpdateFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionUpdateFrame(QWidget* parent = nullptr);
};
