/*
 * Declares the C# main page, which adds only its constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TCSharpCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerMainFrame(QWidget* parent = nullptr);
};
