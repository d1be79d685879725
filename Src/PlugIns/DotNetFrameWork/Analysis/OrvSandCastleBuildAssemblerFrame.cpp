/*
 * Lays out two file rows, each bound to an action property by name, and a note on the working
 * directory below them.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleBuildAssemblerFrame.h"

#include <QGridLayout>
#include <QLabel>

TSandCastleBuildAssemblerFrame::TSandCastleBuildAssemblerFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("BuildAssembler Options"), parent) {
  auto* grid = new QGridLayout(this);
  FileEdit(grid, QStringLiteral("Manifest location"), "ManifestFile",
           QStringLiteral("XML Manifest (*.xml)|*.xml|All Files (*.*)|*.*"));
  FileEdit(grid, QStringLiteral("Configuration file location"), "ConfigFile",
           QStringLiteral("Configuration File (*.config)|*.config|All Files (*.*)|*.*"));
  grid->addWidget(
      new QLabel(QStringLiteral("Note: The working directory will be set to the directory that contains the "
                                "configuration file."),
                 this),
      grid->rowCount(), 0, 1, 3);
  // After the note, rowCount() is one past the last used row, so an empty row takes the spare
  // height and the controls stay at the top.
  grid->setRowStretch(grid->rowCount(), 1);
}
