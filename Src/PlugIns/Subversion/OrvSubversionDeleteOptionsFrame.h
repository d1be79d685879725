/*
 * Declares the delete options page, whose switches come from its constructor.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionDeleteOptionsFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionDeleteOptionsFrame(QWidget* parent = nullptr);
};
