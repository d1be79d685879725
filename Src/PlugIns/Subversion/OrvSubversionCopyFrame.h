/*
 * Declares the copy page; its constructor does all the work.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionCopyFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionCopyFrame(QWidget* parent = nullptr);
};
