/*
 * Builds the update page from the base frame's row helpers, called in screen order, then adds one
 * check box bound to FailOnConflicts; reading and writing are not overridden.
 */
#include "PlugIns/Subversion/OrvSubversionUpdateFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>

TSubversionUpdateFrame::TSubversionUpdateFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddRevision();
  AddSecurity();
  AddHeading(QStringLiteral("Action"));
  auto* fail = Named(new QCheckBox(QStringLiteral("Fail on conflicts"), this), "cxFailOnConflicts");
  AddWidget(fail);
  m_binder.Bind("FailOnConflicts", fail);
}
