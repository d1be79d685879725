/*
 * Declares the page on which a property set, an AssemblyInfo file and two failure switches are
 * chosen.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TAssemblyInfoToPropSetFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TAssemblyInfoToPropSetFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("PropertySet from AssemblyInfo"); }
};
