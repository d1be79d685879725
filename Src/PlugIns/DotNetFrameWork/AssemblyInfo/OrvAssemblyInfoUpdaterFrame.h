/*
 * Declares the page for the updater's file list, switches and version property set.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TAssemblyInfoUpdaterFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoUpdaterFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Options"); }
};
