/*
 * Declares the NAnt settings page, whose fields are set up in the constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TNAntFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNAntFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("NAnt"); }
};
