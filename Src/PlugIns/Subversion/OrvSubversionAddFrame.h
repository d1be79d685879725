/*
 * Declares a details page that Qt can create through its meta-object.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionAddFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionAddFrame(QWidget* parent = nullptr);
};
