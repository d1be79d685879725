/*
 * Declares the J# Resources page, which Qt's meta-object system can construct by invocation.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TJSharpCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerResourcesFrame(QWidget* parent = nullptr);
};
