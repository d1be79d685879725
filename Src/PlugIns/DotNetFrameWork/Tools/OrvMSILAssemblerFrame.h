/*
 * Property page for assembly source settings; its invokable constructor lets Qt's meta-object
 * system create it.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TMSILAssemblerFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TMSILAssemblerFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Assembly Source"); }
};
