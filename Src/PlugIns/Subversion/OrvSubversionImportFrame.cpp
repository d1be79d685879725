/*
 * Lays out the import page: the path field is hidden, and work folder, security, message, source
 * and destination follow.
 */
#include "PlugIns/Subversion/OrvSubversionImportFrame.h"

#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QPlainTextEdit>

TSubversionImportFrame::TSubversionImportFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddSecurity();
  AddMessage();
  AddSourceAndDestination(brFolder, brNone, brNone, brURL);
}
