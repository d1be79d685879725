/*
 * Declares the C# options page; the constructor supplies its title and fields.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TCSharpCompilerOptionsFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerOptionsFrame(QWidget* parent = nullptr);
};
