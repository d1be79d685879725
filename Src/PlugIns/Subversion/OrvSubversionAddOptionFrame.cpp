/*
 * Gives its base option page the list of six svn options it is built with.
 */
#include "PlugIns/Subversion/OrvSubversionAddOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionAddOptionFrame::TSubversionAddOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent,
                                 {svoConfigDir, svoQuiet, svoNonRecursive, svoAutoprops, svoNoAutoprops, svoForce}) {}
