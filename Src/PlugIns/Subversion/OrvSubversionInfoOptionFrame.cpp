/*
 * Hands the base option frame the four options to show on the info page.
 */
#include "PlugIns/Subversion/OrvSubversionInfoOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionInfoOptionFrame::TSubversionInfoOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoFile, svoNoAuthCache, svoNonInteractive}) {}
