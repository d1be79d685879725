/*
 * Builds the C# compiler's assemblies page from a list of field descriptions handed to the base
 * frame.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerAssembliesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// Modules, references and locations come from shared helpers; only the standard library switch is
// described here.
TCSharpCompilerAssembliesFrame::TCSharpCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Assemblies"),
                              {Check("chkDoNotImport", "NoSTDLib", "Do not import standard library (mscorlib.dll)"),
                               Modules(), References(), Locations()},
                              parent) {}
