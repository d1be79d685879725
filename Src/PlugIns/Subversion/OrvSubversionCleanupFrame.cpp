/*
 * Uses the base command page unchanged, with work folder and path.
 */
#include "PlugIns/Subversion/OrvSubversionCleanupFrame.h"

TSubversionCleanupFrame::TSubversionCleanupFrame(QWidget* parent) : TSubversionBaseActionFrame(parent) {}
