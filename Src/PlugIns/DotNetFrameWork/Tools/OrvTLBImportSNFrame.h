/*
 * Strong name page of the importer, shown without the version section.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TTLBImportSNFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportSNFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Strong Name"); }
};
