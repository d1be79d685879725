/*
 * Lays out the checkout page, hiding the shared path edit in favour of source and destination
 * rows, which land above Security although they are added last.
 */
#include "PlugIns/Subversion/OrvSubversionCheckoutFrame.h"

#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QLineEdit>

TSubversionCheckoutFrame::TSubversionCheckoutFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  AddRevision();
  AddSecurity();
  TSvnButtonEdit* destination = AddSourceAndDestination(brNone, brURLs, brFolder, brNone).second;
  connect(destination->Edit(), &QLineEdit::textChanged, this, [this, destination] { GenericPathChange(destination); });
}
