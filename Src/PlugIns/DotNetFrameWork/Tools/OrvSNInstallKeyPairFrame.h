/*
 * Page for installing a key pair, relying on the base for loading and storing.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TSNInstallKeyPairFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNInstallKeyPairFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Install Key Pair"); }
};
