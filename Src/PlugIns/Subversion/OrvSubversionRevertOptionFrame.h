/*
 * Declares the revert options page, whose option set its constructor fixes.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionRevertOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionRevertOptionFrame(QWidget* parent = nullptr);
};
