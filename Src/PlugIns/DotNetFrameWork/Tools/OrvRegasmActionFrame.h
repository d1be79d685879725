/*
 * Page for regasm; all its mode logic lives in the constructor's lambdas.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TOrvRegasmActionFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvRegasmActionFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Regasm Options"); }
};
