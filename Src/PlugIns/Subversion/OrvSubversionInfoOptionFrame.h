/*
 * Declares the info options page; its constructor only picks the options.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionInfoOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionInfoOptionFrame(QWidget* parent = nullptr);
};
