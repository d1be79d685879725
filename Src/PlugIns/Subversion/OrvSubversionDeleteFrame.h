/*
 * Declares the delete page; its constructor does all the work.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionDeleteFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionDeleteFrame(QWidget* parent = nullptr);
};
