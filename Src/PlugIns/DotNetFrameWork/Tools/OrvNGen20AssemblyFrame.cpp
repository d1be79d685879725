/*
 * Asks which assembly ngen should handle, either by file path or by its name in the global
 * assembly cache.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvNGen20AssemblyFrame.h"

TNGen20AssemblyFrame::TNGen20AssemblyFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  auto* byFile = Radio(QStringLiteral("Specify assembly by file:"));
  File(QString(), "AssemblyPath", QStringLiteral("Executables, Libraries (*.exe,*.dll)|*.exe;*.dll|All Files|*.*"),
       QStringLiteral("Select Assembly"));
  auto* byName = Radio(QStringLiteral("Specify an assembly in the global assembly cache:"));
  Memo(QStringLiteral("(To select specific assembly properties, separate them with commas, ie: MyAssemblyName,\n"
                      " Version=2.1.0, processorArchitecture=MSIL)"),
       "AssemblyName");
  // One boolean covers both radios: the file choice clears UseAssemblyName and the name choice
  // sets it. Path and name are bound separately.
  m_binder.BindFlags({"UseAssemblyName"}, {{byFile, {}}, {byName, {"UseAssemblyName"}}});
}
