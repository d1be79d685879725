/*
 * Lays out the export page by hiding the inherited path field, then placing work folder, revision,
 * security, source and destination.
 */
#include "PlugIns/Subversion/OrvSubversionExportFrame.h"

#include "PlugIns/Subversion/OrvSubversionPageParts.h"

TSubversionExportFrame::TSubversionExportFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddRevision();
  AddSecurity();
  AddSourceAndDestination(brFolder, brURL, brFolder, brNone);
}
