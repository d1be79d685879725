/*
 * Declares a page whose constructor does all the work and can be invoked through the meta-object.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

// SandCastle XslTransform "Arguments".
class TSandCastleXslTransformArgumentsFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleXslTransformArgumentsFrame(QWidget* parent = nullptr);
};
