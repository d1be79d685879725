/*
 * Describes the J# Assemblies page as a title and a field list for the shared fields frame, and
 * adds no behaviour of its own.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerAssembliesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TJSharpCompilerAssembliesFrame::TJSharpCompilerAssembliesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Assemblies"),
          {Check("chkSecureScoping", "SecureScoping", "Make package-scoped members internal to the assembly"),
           References(), Locations()},
          parent) {}
