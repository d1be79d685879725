/*
 * Page for regsvcs settings, created without arguments beyond the parent widget.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TRegSvcsFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRegSvcsFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Regsvcs Options"); }
};
