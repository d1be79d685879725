/*
 * Declares the debugging page as a base frame with its own invokable constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TVBDotNetDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetDebuggingFrame(QWidget* parent = nullptr);
};
