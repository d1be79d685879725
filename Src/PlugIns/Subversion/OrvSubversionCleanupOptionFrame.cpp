/*
 * Shows just the config directory and diff3 rows of the general options page.
 */
#include "PlugIns/Subversion/OrvSubversionCleanupOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionCleanupOptionFrame::TSubversionCleanupOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoDiff3Cmd}) {}
