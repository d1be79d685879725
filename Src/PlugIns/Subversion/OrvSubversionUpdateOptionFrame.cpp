/*
 * Picks the six options of the update page, svoDiff3Cmd included, for the base frame.
 */
#include "PlugIns/Subversion/OrvSubversionUpdateOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionUpdateOptionFrame::TSubversionUpdateOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(
          parent, {svoConfigDir, svoDiff3Cmd, svoQuiet, svoNonRecursive, svoNoAuthCache, svoNonInteractive}) {}
