/*
 * Declares the status option page, whose constructor Qt's meta-object system can invoke.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionStatusOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionStatusOptionFrame(QWidget* parent = nullptr);
};
