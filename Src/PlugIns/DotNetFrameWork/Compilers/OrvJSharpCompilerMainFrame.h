/*
 * Declares the J# main page, constructible through Qt's meta-object system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TJSharpCompilerMainFrame : public TOrvCompilerMainFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerMainFrame(QWidget* parent = nullptr);
};
