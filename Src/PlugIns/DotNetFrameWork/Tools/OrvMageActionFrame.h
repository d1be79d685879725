/*
 * Page for the general Mage options, with reading and writing left to the form base.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TOrvMageActionFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOrvMageActionFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Mage Options"); }
};
