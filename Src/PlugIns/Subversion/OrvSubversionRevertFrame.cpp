/*
 * Builds the revert page in one pass: work folder, then path, then targets.
 */
#include "PlugIns/Subversion/OrvSubversionRevertFrame.h"

#include "PlugIns/Subversion/OrvSubversionPageParts.h"

TSubversionRevertFrame::TSubversionRevertFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlaceWorkFolder();
  PlacePath();
  AddTargets();
}
