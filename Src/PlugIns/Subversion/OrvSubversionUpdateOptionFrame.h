/*
 * Declares the update option page, which brings its base a list of options.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionUpdateOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionUpdateOptionFrame(QWidget* parent = nullptr);
};
