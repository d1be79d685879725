/*
 * Declares a page whose controls are all made and bound in its constructor.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

// SandCastle XslTransform "XslTransform Options".
class TSandCastleXslTransformFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleXslTransformFrame(QWidget* parent = nullptr);
};
