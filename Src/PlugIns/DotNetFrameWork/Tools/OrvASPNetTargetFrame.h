/*
 * Declares the page that sets where and how the application is compiled.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TASPNetTargetFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetTargetFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Target"); }
};
