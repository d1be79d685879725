/*
 * Page for choosing a manifest mode; the constructor wires the modes to their fields.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TOrvMageModeFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvMageModeFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Manifest Options"); }
};
