/*
 * Builds the C# compiler's resources page from field descriptions handed to the base frame.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerResourcesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// Linked and embedded resources share one field kind and differ in the property they fill. The
// icon and Win32 resource fields are paths, each with its own file filter.
TCSharpCompilerResourcesFrame::TCSharpCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Resources"),
          {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
           Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
           Path("txtICOFile", "Icon", "Icon", "Insert ico file into output file", "Add Icons", "*.ico", u','),
           Path("txtWin32Res", "Win32Resources", "Win32 resources", "Insert Resource Files into output file",
                "Resource Files", "*.res", u',')},
          parent) {}
