/*
 * Declares the main compiler page, which adds just an invokable constructor to its base.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TVBDOTNETCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDOTNETCompilerMainFrame(QWidget* parent = nullptr);
};
