/*
 * Declares the J# Options page, constructible through Qt's meta-object system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TJSharpCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerOptionsFrame(QWidget* parent = nullptr);
};
