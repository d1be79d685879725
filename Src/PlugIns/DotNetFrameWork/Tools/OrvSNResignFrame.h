/*
 * Page for re-signing; the key source is kept as one boolean.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TSNResignFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNResignFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Re-sign Assembly"); }
};
