/*
 * Page for strong name checks, made of directly bound fields without custom conversion.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TSNVerifySNFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNVerifySNFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Verify Strong Name"); }
};
