/*
 * Describes the page for warnings, overflow checks and debug output as field records for the
 * shared base frame. Control and property names can differ: chkNoCode is tied to Quiet, so look
 * settings up by the second argument.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvVBDotNetDebuggingFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TVBDotNetDebuggingFrame::TVBDotNetDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(
          QStringLiteral("Debugging"),
          {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
           Check("chkNoCode", "Quiet", "Prevent compiler from displaying code for syntax-related errors and warnings"),
           Check("chkRemoveIntChecks", "RemoveIntChecks", "Disable interger overflow checking"),
           Combo("cbDebug", "Debug", "Debug", kDebugItems),
           Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
          parent) {}
