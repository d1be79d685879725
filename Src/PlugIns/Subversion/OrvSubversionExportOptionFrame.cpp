/*
 * Hands the base option frame the five options to show on the export page.
 */
#include "PlugIns/Subversion/OrvSubversionExportOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionExportOptionFrame::TSubversionExportOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(parent, {svoConfigDir, svoQuiet, svoNonRecursive, svoForce, svoNoAuthCache}) {}
