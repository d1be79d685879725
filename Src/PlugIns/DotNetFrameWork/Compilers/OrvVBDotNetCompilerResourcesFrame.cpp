/*
 * Describes the page for linked and embedded resources, icon files and language strictness as one
 * list of field records for the shared base frame.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerResourcesFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// Qt captions treat a single ampersand as a shortcut mark, so the title doubles it to show one.
// The two resource lists share the kind F::Resources and differ by property: LinkResources for the
// linked ones, Resources for the embedded ones.
TVBDotNetCompilerResourcesFrame::TVBDotNetCompilerResourcesFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Resources && Language"),
                              {Kind(F::Resources, "txtResource", "LinkResources", "Link resources"),
                               Kind(F::Resources, "txtEmbedResrouce", "Resources", "Embedded resources"),
                               File("txtICOFile", "Icon", "Icon", kIconFilter),
                               File("txtWin32Res", "Win32Resources", "Win32 resources", kResFilter),
                               Check("chkExplicit", "OptionExplicit", "Require explicit declaration of variables"),
                               Check("chkStrict", "OptionStrict", "Enforce strict type sematics"),
                               Combo("cbStringCompare", "OptionCompare", "String compare",
                                     {"Binary (default)", "Use Locale-specific text semantics"})},
                              parent) {}
