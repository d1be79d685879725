/*
 * Small options page that adds no state or overrides beyond its title.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TNGen20UpdateFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20UpdateFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
};
