/*
 * Builds the C# compiler's debugging page as a list of field descriptions, with no widget code of
 * its own.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvCSharpCompilerDebuggingFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

// Each entry gives a control name, a property name and a label. The property name is matched as
// text, so it must be spelled exactly as the action spells it.
TCSharpCompilerDebuggingFrame::TCSharpCompilerDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Debugging"),
          {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
           Check("chkChecked", "Checked", "Check integer arithmetic at run time"),
           Check("chkFullPath", "FullPaths", "Specify the absolute path to the file in compiler output"),
           Combo("cbDebug", "Debug", "Debug", kDebugItems),
           Combo("cbWarningLevel", "WarningLevel", "Warning level", kWarningItems),
           Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
          parent) {}
