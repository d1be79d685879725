/*
 * Declares the C# assemblies page; its content is given wholly by the constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TCSharpCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerAssembliesFrame(QWidget* parent = nullptr);
};
