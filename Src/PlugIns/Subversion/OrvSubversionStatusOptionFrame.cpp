/*
 * Passes the five options its page offers to the base frame and adds nothing else.
 */
#include "PlugIns/Subversion/OrvSubversionStatusOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionStatusOptionFrame::TSubversionStatusOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoQuiet, svoNonRecursive, svoNoAuthCache, svoNonInteractive}) {
}
