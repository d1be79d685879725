/*
 * Builds a details page by placing the work folder, the path and the targets.
 */
#include "PlugIns/Subversion/OrvSubversionAddFrame.h"

#include "PlugIns/Subversion/OrvSubversionPageParts.h"

TSubversionAddFrame::TSubversionAddFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddTargets();
}
