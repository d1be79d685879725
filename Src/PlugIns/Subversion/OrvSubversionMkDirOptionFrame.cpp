/*
 * Chooses the svn options this page offers by passing their identifiers to the base option frame.
 */
#include "PlugIns/Subversion/OrvSubversionMkDirOptionFrame.h"

#include "PlugIns/Subversion/OrvSubversionConst.h"

TSubversionMkDirOptionFrame::TSubversionMkDirOptionFrame(QWidget* parent)
    : TSubversionBaseOptionFrame(
          parent, {svoConfigDir, svoEditorCmd, svoFile, svoEncoding, svoQuiet, svoNoAuthCache, svoNonInteractive}) {}
