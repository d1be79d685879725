/*
 * Declares the commit options page, whose switches come from its constructor.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionCommitOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCommitOptionFrame(QWidget* parent = nullptr);
};
