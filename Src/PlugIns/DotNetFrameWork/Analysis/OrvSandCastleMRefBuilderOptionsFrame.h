/*
 * Declares the page for dependency assemblies and output content, building on the shared assembly
 * choice.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleAssemblySourcePage.h"

class TSandCastleMRefBuilderOptionsFrame : public TSandCastleAssemblySourcePage {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSandCastleMRefBuilderOptionsFrame(QWidget* parent = nullptr);
};
