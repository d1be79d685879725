/*
 * Assembly page for ngen, using the inherited form, version section and property binding.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TNGen20AssemblyFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TNGen20AssemblyFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Assembly"); }
};
