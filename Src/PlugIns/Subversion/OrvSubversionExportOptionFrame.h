/*
 * Declares the export options page; its constructor only picks the options.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionExportOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionExportOptionFrame(QWidget* parent = nullptr);
};
