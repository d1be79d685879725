/*
 * Builds the C# compiler's main page by passing a shared set of fields to its base.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerMainFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TCSharpCompilerMainFrame::TCSharpCompilerMainFrame(QWidget* parent)
    : TOrvCompilerMainFrame(MainFields(true, false), parent) {}
