/*
 * Declares the import page, which adds just a constructor to its base.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionImportFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionImportFrame(QWidget* parent = nullptr);
};
