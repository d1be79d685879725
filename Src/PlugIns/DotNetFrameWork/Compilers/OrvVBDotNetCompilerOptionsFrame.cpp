/*
 * Describes the general compiler options page as data: a title and a list of field records go to
 * the shared base frame, and no handling code is added here.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetCompilerOptionsFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// The SDKPath record is written with designated initializers while its neighbours use helper
// functions. Members it doesn't name take their defaults, and C++ requires the named ones to
// follow the order in which the record type declares them.
TVBDotNetCompilerOptionsFrame::TVBDotNetCompilerOptionsFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Options"),
                              {Check("chkOptimize", "Optimize", "Optimize"),
                               Defines(true),
                               Edit("txtBaseAddress", "BaseAddress", "Base address"),
                               Edit("txtMainMethod", "MainClass", "Main method"),
                               Check("chkNoLogo", "NoLogo", "Suppress compiler banner information"),
                               Check("chkUTF8", "OutputInUTF8", "Display compiler output using UTF-8 encoding"),
                               Check("chkVerbose", "Verbose", "Output extra information during compilation"),
                               {.kind = F::Folder,
                                .control = "txtSDKPath",
                                .property = "SDKPath",
                                .text = "SDK path",
                                .title = "Select the SDK directory"},
                               Edit("txtRootNamespace", "RootNameSpace", "Root namespace")},
                              parent) {}
