/*
 * Page for resgen's output settings; input files have their own page.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TResGenFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TResGenFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Resources"); }
};
