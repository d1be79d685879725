/*
 * Limits the general options page to the switches offered for checkout; the others stay hidden.
 */
#include "PlugIns/Subversion/OrvSubversionCheckoutOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionCheckoutOptionFrame::TSubversionCheckoutOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(
          parent, {svoConfigDir, svoDiff3Cmd, svoQuiet, svoNonRecursive, svoForce, svoNoAuthCache, svoNonInteractive}) {
}
