/*
 * Logging page of the importer, holding no state besides its bound boxes.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TTLBImpLoggingFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImpLoggingFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Logging"); }
};
