/*
 * Page for running SN.EXE with options typed by the user.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TSNGenericFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNGenericFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Run SN.EXE"); }
};
