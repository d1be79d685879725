/*
 * Adds an output file row beneath the assembly choice that the base page builds.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleMRefBuilderFrame.h"

#include "Core/Sdk/OrvFileSets.h"

#include <QGridLayout>
#include <QVBoxLayout>

TSandCastleMRefBuilderFrame::TSandCastleMRefBuilderFrame(QWidget* parent)
    : TSandCastleAssemblySourcePage(
          QStringLiteral("Input && Output"), QStringLiteral("Input assemblies"), QStringLiteral("Specify assemblies"),
          "UseInputFileSet", "InputFileSetName", "Assemblies",
          QStringLiteral(".Net Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*"), parent) {
  auto* grid = new QGridLayout;
  // The base constructor has already installed a QVBoxLayout, so the cast succeeds. Another layout
  // type there would make it yield null here.
  qobject_cast<QVBoxLayout*>(layout())->addLayout(grid);
  FileEdit(grid, QStringLiteral("Output file"), "OutputFile", QStringLiteral("All Files (*.*)|*.*"));
}
