/*
 * Page for type library export; the base supplies the SDK version section too.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TTLBExportFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBExportFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("TLB Export Options"); }
};
