/*
 * Declares the copy options page, whose switches come from its constructor.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionCopyOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCopyOptionFrame(QWidget* parent = nullptr);
};
