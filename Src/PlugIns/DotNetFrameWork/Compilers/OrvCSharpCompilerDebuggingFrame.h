/*
 * Declares the C# page for warnings, run-time checks and debug output.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TCSharpCompilerDebuggingFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerDebuggingFrame(QWidget* parent = nullptr);
};
