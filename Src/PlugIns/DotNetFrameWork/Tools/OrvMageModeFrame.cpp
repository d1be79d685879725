/*
 * Lets the user pick which kind of manifest Mage works on and fill in the fields for that kind.
 * The chosen mode is stored as a number, and each mode's radio button is linked to its own fields.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvMageModeFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

TOrvMageModeFrame::TOrvMageModeFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  // Values follow caption order: application is 0, deployment 1 and update 2. Inserting a caption
  // would shift both the stored numbers and the modes[] indexes used below.
  const auto modes = Choice("ManifestType", {QStringLiteral("Application manifest"),
                                             QStringLiteral("Deployment manifest"), QStringLiteral("Update manifest")});
  QLineEdit* files =
      Folder(QStringLiteral("Application files"), "ApplicationFilesPath", QStringLiteral("Select Directory"));
  QLineEdit* appTo = File(QStringLiteral("Filename (leave blank for default)"), "AppToFile", kManifestFilter);
  QLineEdit* deployTo = File(QStringLiteral("Filename (leave blank for default)"), "DeployToFile",
                             QStringLiteral("Application Files (*.application)|*.application|All Files|*.*"));
  QLineEdit* manifest = File(QStringLiteral("Application manifest path"), "AppManifestPath", kManifestFilter);
  QLineEdit* url = Edit(QStringLiteral("Provider URL"), "ProviderUrl");
  QCheckBox* local = Check(QStringLiteral("Allow local install"), "InstallLocal");
  QLineEdit* target = File(QStringLiteral("Target manifest"), "UpdateTarget", kAllFiles);
  EnableWith(modes[0], {files, appTo});
  EnableWith(modes[1], {deployTo, manifest, url, local});
  EnableWith(modes[2], {target});
}
