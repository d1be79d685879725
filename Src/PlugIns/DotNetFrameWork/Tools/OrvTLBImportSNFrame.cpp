/*
 * Edits the strong name settings of an imported assembly: public key, key file, container and
 * delayed signing, each bound separately with no exclusion between them.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvTLBImportSNFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TTLBImportSNFrame::TTLBImportSNFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  File(QStringLiteral("Public key file"), "PublicKeyFile", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  File(QStringLiteral("Key file"), "KeyFile", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  File(QStringLiteral("Key container"), "KeyContainer", kAllFiles);
  Check(QStringLiteral("Delay sign"), "DelaySign");
}
