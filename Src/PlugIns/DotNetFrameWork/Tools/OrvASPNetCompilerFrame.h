/*
 * Declares the page that picks the application to compile and the starting directory.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TASPNetCompilerFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetCompilerFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Compiler Options"); }
};
