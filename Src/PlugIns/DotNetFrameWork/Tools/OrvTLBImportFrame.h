/*
 * Main importer page; the doubled ampersand shows as one in Qt labels.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TTLBImportFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Files && Options"); }
};
