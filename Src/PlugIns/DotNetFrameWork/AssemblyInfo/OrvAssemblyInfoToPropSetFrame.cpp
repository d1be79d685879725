/*
 * Builds the settings page for loading a property set from an AssemblyInfo file. The constructor
 * does all the work: each row names the action property it edits, and these strings must match the
 * Q_PROPERTY names exactly.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/OrvAssemblyInfoToPropSetFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Sdk/OrvPropertySets.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvDotNetBuildTools.h"
#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TAssemblyInfoToPropSetFrame::TAssemblyInfoToPropSetFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  AddRow(QStringLiteral("Property set"), SetCombo(this, m_binder, "PropertySetName", OrvDotNetPropertySetKinds()));
  File(QStringLiteral("AssemblyInfo file"), "AssemblyInfoPath", kAssemblyInfoFilter);
  Check(QStringLiteral("Fail if a complete AssemblyVersion attribute is not present"), "FailIncompleteVersion");
  Check(QStringLiteral("Fail if no properties are assigned"), "FailNoProperties");
}
