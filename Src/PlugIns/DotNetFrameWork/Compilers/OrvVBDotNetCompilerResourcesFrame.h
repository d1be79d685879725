/*
 * Declares the resources and language page, which can be constructed through Qt's meta-object
 * system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TVBDotNetCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TVBDotNetCompilerResourcesFrame(QWidget* parent = nullptr);
};
