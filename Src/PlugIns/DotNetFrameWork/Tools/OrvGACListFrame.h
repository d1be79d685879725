/*
 * Declares the GAC download cache page, whose controls and bindings are made in its constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TGACListFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TGACListFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("GAC Download Cache"); }
};
