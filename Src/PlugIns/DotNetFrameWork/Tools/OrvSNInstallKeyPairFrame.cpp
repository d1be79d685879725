/*
 * Pairs a key file with the container it is to be installed into.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvSNInstallKeyPairFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

TSNInstallKeyPairFrame::TSNInstallKeyPairFrame(QWidget* parent) : TOrvToolFormFrame(parent) {
  File(QStringLiteral("Key file:"), "KeyFile", kKeyFilter);
  Edit(QStringLiteral("Container:"), "ContainerFile");
}
