/*
 * Declares the assembly settings page; its invokable constructor can be called through Qt's
 * meta-object system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TVBDotNetCompilerAssembliesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerAssembliesFrame(QWidget* parent = nullptr);
};
