/*
 * Hands the base option frame the ten options to show on the import page, among them both
 * automatic property switches.
 */
#include "PlugIns/Subversion/OrvSubversionImportOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionImportOptionFrame::TSubversionImportOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoEditorCmd, svoFile, svoEncoding, svoQuiet, svoNonRecursive,
                                          svoAutoprops, svoNoAutoprops, svoNoAuthCache, svoNonInteractive}) {}
