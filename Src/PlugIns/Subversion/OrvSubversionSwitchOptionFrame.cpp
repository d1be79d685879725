/*
 * Picks the seven options of the switch page, svoDiff3Cmd and svoFile among them, for the base
 * frame.
 */
#include "PlugIns/Subversion/OrvSubversionSwitchOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionSwitchOptionFrame::TSubversionSwitchOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(
          parent, {svoConfigDir, svoDiff3Cmd, svoFile, svoQuiet, svoNonRecursive, svoNoAuthCache, svoNonInteractive}) {}
