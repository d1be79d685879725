/*
 * Declares the revert page, which adds only a constructor to its base.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionRevertFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionRevertFrame(QWidget* parent = nullptr);
};
