/*
 * Declares the compiler options page; the fields themselves are listed in its constructor's
 * definition.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TVBDotNetCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerOptionsFrame(QWidget* parent = nullptr);
};
