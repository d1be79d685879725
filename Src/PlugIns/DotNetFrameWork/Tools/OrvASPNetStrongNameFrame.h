/*
 * Declares the page that sets how the compiled assembly gets its strong name.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TASPNetStrongNameFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPNetStrongNameFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Strong Name"); }
};
