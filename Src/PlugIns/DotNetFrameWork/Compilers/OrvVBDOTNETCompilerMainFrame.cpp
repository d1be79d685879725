/*
 * Builds the main compiler page by passing the result of MainFields(false, true) to the shared
 * base frame.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDOTNETCompilerMainFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TVBDOTNETCompilerMainFrame::TVBDOTNETCompilerMainFrame(QWidget* parent)
    : TOrvCompilerMainFrame(MainFields(false, true), parent) {}
