/*
 * Declares the export page, which adds just a constructor to its base.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class TSubversionExportFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionExportFrame(QWidget* parent = nullptr);
};
