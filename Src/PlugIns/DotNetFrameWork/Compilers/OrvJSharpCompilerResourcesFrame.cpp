/*
 * Describes the J# Resources page as a field list for the shared fields frame. Linked and embedded
 * resources use the same field kind under different names, while the Win32 resource is a file
 * field with kResFilter.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerResourcesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TJSharpCompilerResourcesFrame::TJSharpCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Resources"),
                              {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
                               Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
                               File("txtWin32Res", "Win32Resources", "Win32 resources", kResFilter)},
                              parent) {}
