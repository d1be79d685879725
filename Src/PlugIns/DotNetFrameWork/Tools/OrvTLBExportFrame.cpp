/*
 * Collects the assembly, output library, capitalization file and quiet switches for exporting a
 * type library. Every row is bound on creation, so loading and saving happen entirely in the form
 * base.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBExportFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TTLBExportFrame::TTLBExportFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Assembly"), "AssemblyName", kAssemblyFilter);
  File(QStringLiteral("Type library output file"), "OutputFile", QStringLiteral("TypeLibrary Files (*.tlb)|*.tlb"));
  File(QStringLiteral("Capitalization file"), "NamesCaseFile",
       QStringLiteral("Capitalization File (*.txt)|*.txt|All Files|*.*"));
  Check(QStringLiteral("Don't display Logo"), "NoLogo");
  Check(QStringLiteral("Don't display success messages"), "Silent");
}
