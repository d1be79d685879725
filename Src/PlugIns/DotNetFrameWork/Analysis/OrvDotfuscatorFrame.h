#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvAnalysisPage.h"

// Dotfuscator "Settings".
class TDotfuscatorFrame : public TOrvAnalysisPage {
  Q_OBJECT
public:
  // Creates and binds all controls; values arrive with ReadActionData.
  Q_INVOKABLE explicit TDotfuscatorFrame(QWidget* parent = nullptr);
};
