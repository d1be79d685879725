/*
 * Declares the page that holds the grid of attribute names and values to write.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TAssemblyInfoUpdaterEntriesFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoUpdaterEntriesFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Attributes"); }
};
