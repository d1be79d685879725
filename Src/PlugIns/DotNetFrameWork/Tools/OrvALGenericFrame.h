/*
 * Declares the tool page for running AL.EXE, whose controls are built in its constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TALGenericFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TALGenericFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Run AL.EXE"); }
};
