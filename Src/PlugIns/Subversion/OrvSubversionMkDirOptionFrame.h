/*
 * Declares an option page whose constructor alone sets it apart from its base.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionMkDirOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionMkDirOptionFrame(QWidget* parent = nullptr);
};
