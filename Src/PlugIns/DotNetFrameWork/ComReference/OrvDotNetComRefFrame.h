/*
 * Declares the options page on which the COM reference to update is described.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TDotNetComRefFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDotNetComRefFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
};
