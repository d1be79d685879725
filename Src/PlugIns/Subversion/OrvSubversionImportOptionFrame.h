/*
 * Declares the import options page; its constructor only picks the options.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

class TSubversionImportOptionFrame : public TSubversionBaseOptionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionImportOptionFrame(QWidget* parent = nullptr);
};
