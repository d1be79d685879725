/*
 * Offers seven switches on the commit options page; the list handed to the base frame is all it
 * adds.
 */
#include "PlugIns/Subversion/OrvSubversionCommitOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionCommitOptionFrame::TSubversionCommitOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(
          parent, {svoConfigDir, svoFile, svoEncoding, svoQuiet, svoNonRecursive, svoNoAuthCache, svoNonInteractive}) {}
