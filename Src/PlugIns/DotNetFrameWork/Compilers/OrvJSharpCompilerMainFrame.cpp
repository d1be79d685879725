/*
 * Builds the J# main page entirely from the shared main frame and MainFields(false, false).
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerMainFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TJSharpCompilerMainFrame::TJSharpCompilerMainFrame(QWidget* parent)
    : TOrvCompilerMainFrame(MainFields(false, false), parent) {}
