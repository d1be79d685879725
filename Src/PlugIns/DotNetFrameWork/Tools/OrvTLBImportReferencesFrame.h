/*
 * References page of the importer; the text box holds the whole list.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TTLBImportReferencesFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTLBImportReferencesFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("References"); }
};
