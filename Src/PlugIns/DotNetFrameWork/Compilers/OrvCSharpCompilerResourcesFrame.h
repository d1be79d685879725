/*
 * Declares the C# page for resources, icon and Win32 resource file.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerBaseFrames.h"

class TCSharpCompilerResourcesFrame : public TOrvCompilerFieldsFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCSharpCompilerResourcesFrame(QWidget* parent = nullptr);
};
