/*
 * Declares the generic command page, built entirely in its own constructor.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionGenericFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionGenericFrame(QWidget* parent = nullptr);
};
