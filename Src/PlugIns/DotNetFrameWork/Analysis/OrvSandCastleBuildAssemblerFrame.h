/*
 * Declares a page that consists of its constructor alone, invokable through Qt's meta-object
 * system.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

// SandCastle BuildAssembler "BuildAssembler Options".
class TSandCastleBuildAssemblerFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleBuildAssemblerFrame(QWidget* parent = nullptr);
};
