/*
 * Page for resgen's input list, which is bound as a whole.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TResGenInputFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TResGenInputFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Input Files"); }
};
