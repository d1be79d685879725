/*
 * Builds a page that chooses between no signing, a key file and a key container, held as
 * UseStrongName, with an input for each kind of key.
 */
#include "PlugIns/DotNetFrameWork/Tools/OrvASPNetStrongNameFrame.h"

#include "PlugIns/DotNetFrameWork/Tools/OrvToolPageParts.h"

#include <QCheckBox>
#include <QRadioButton>

TASPNetStrongNameFrame::TASPNetStrongNameFrame(QWidget* parent) : TOrvToolFormFrame(parent, false) {
  Heading(QStringLiteral("Create strong name assembly"));
  const auto radios = Choice("UseStrongName", {QStringLiteral("Do not sign assembly with strong name key"),
                                               QStringLiteral("Use strong name key file: (-keyfile)"),
                                               QStringLiteral("Use strong name key container: (-keycontainer)")});
  File(QString(), "KeyFilePath", QStringLiteral("Key File (*.snk)|*.snk|All Files|*.*"));
  Edit(QString(), "KeyContainerName");
  // The third radio is the container choice; the compiler action likewise adds -aptca and
  // -delaySign for a container alone.
  EnableWith(radios[2], {Check(QStringLiteral("Allow partially trusted callers (-aptca)"), "AllowPartiallyTrusted"),
                         Check(QStringLiteral("Do not fully sign assembly at creation (-delaysign)"), "DelaySigning")});
}
