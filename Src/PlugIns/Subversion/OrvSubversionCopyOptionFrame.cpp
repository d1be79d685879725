/*
 * Offers six switches on the copy options page: those of commit without the non-recursive one.
 */
#include "PlugIns/Subversion/OrvSubversionCopyOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionCopyOptionFrame::TSubversionCopyOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent,
                                 {svoConfigDir, svoFile, svoEncoding, svoQuiet, svoNoAuthCache, svoNonInteractive}) {}
