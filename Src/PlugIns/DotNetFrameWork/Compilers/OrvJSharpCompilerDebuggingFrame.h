/*
 * Declares the J# Debugging page with a constructor invokable through Qt's meta-object system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TJSharpCompilerDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerDebuggingFrame(QWidget* parent = nullptr);
};
