/*
 * Declares the tool page for the ASP .Net IIS install, whose controls are built in its
 * constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TASPdotNetIISInstallFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TASPdotNetIISInstallFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("ASP .Net IIS Install"); }
};
