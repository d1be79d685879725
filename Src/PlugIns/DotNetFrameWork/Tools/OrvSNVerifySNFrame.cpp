/*
 * Edits the assembly to verify, whether verification is forced, and whether a valid strong name
 * counts as failure.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNVerifySNFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TSNVerifySNFrame::TSNVerifySNFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Options"));
  File(QStringLiteral("Assembly"), "Assembly", kAssemblyFilter);
  Check(QStringLiteral("Force"), "Force");
  Check(QStringLiteral("Fail if valid strong name"), "FailIfValid");
}
