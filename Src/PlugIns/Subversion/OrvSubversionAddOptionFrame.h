/*
 * Declares an option page that Qt can create through its meta-object.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionAddOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionAddOptionFrame(QWidget* parent = nullptr);
};
