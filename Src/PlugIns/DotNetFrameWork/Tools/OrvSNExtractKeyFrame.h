/*
 * Page for extracting a public key; its two choices are stored as numbers.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Tools/OrvToolFormFrame.h"

class TSNExtractKeyFrame : public TOrvToolFormFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSNExtractKeyFrame(QWidget* parent = nullptr);
  QString PageName() const override { return QStringLiteral("Extract Public Key"); }
};
