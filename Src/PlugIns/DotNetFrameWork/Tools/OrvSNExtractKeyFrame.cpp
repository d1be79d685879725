/*
 * Chooses where a public key is read from and where it is written, for the strong name tool.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNExtractKeyFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TSNExtractKeyFrame::TSNExtractKeyFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  Heading(QStringLiteral("Input file"));
  // Each Choice starts its own button group, so source and output are picked independently. Stored
  // values are positions: 0 key file, 1 assembly, 2 container.
  Choice("ExtractFromType", {QStringLiteral("Extract the public key from a key file"),
                             QStringLiteral("Extract the public key from an assembly"),
                             QStringLiteral("Extract the public key from a container")});
  File(QString(), "FromAssembly", kAssemblyFilter);
  File(QString(), "FromKeyFile", kKeyFilter);
  Edit(QString(), "FromContainer");
  Heading(QStringLiteral("Output"));
  Choice("ExtractToType", {QStringLiteral("Output to key file"), QStringLiteral("Output to CSV"),
                           QStringLiteral("Output to clipboard as CSV")});
  File(QString(), "ToKeyFile", kKeyFilter);
  File(QString(), "ToCSV", QStringLiteral("CSV Files (*.csv)|*.csv"));
}
