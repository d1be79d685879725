/*
 * Declares the page for input assemblies and the output file, building on the shared assembly
 * choice.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleAssemblySourcePage.h"

class TSandCastleMRefBuilderFrame : public TSandCastleAssemblySourcePage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleMRefBuilderFrame(QWidget* parent = nullptr);
};
