/*
 * Hands the base frame three options to offer: config dir, quiet and recursive.
 */
#include "PlugIns/Subversion/OrvSubversionRevertOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionRevertOptionFrame::TSubversionRevertOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoQuiet, svoRecursive}) {}
