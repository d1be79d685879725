/*
 * Offers two switches on the delete options page, config directory and quiet.
 */
#include "PlugIns/Subversion/OrvSubversionDeleteOptionsFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionDeleteOptionsFrame::TSubversionDeleteOptionsFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoQuiet}) {}
