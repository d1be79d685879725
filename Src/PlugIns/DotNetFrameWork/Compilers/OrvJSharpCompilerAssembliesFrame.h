/*
 * Declares the J# Assemblies page, which Qt's meta-object system can construct by invocation.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TJSharpCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TJSharpCompilerAssembliesFrame(QWidget* parent = nullptr);
};
