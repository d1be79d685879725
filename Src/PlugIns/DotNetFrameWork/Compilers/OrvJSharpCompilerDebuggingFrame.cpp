/*
 * Describes the J# Debugging page as a field list for the shared fields frame. The field names are
 * plain strings, so the compiler cannot catch a mismatch; "SupressWarnings" has the same spelling
 * as the action's m_supressWarnings.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvJSharpCompilerDebuggingFrame.h"

#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

using namespace OrvCompilerPages;

TJSharpCompilerDebuggingFrame::TJSharpCompilerDebuggingFrame(QWidget* parent)
    : TOrvCompilerFieldsFrame(QStringLiteral("Debugging"),
                              {Check("chkWarnAsError", "WarnAsError", "Promote warnings to errors"),
                               Combo("cbDebug", "Debug", "Debug", kDebugItems),
                               Combo("cbWarningLevel", "WarningLevel", "Warning level", kWarningItems),
                               Edit("txtSupressWarnings", "SupressWarnings", "Suppress warnings")},
                              parent) {}
