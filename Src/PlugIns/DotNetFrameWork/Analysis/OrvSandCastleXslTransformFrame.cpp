/*
 * Lays out the input file, the output file and the list of transform files, each tied to an action
 * property by its name.
 */
#include "PlugIns/DotNetFrameWork/Analysis/OrvSandCastleXslTransformFrame.h"

#include <QGridLayout>

TSandCastleXslTransformFrame::TSandCastleXslTransformFrame(QWidget* parent)
    : TOrvAnalysisPage(QStringLiteral("XslTransform Options"), parent) {
  auto* grid = new QGridLayout(this);
  const QString xml = QStringLiteral("Xml Files (*.xml)|*.xml|All Files (*.*)|*.*");
  FileEdit(grid, QStringLiteral("Input file"), "InputFile", xml);
  FileEdit(grid, QStringLiteral("Output file"), "OutputFile", xml);
  // The returned list is not kept, since nothing here needs it after binding.
  FileList(grid, QStringLiteral("Transform files"), "TransformFiles",
           QStringLiteral("Xsl Files (*.xsl)|*.xsl|All Files (*.*)|*.*"));
}
