/*
 * Builds the copy page from a source and destination pair, a revision, security, a message and a
 * server side switch. The inherited path field is hidden because the pair takes its place.
 */
#include "PlugIns/Subversion/OrvSubversionCopyFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TSubversionCopyFrame::TSubversionCopyFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  m_edtPath->setVisible(false);
  PlaceWorkFolder();
  TSvnButtonEdit* destination = AddSourceAndDestination(brFolder, brURL, brFolder, brURL).second;
  // A destination holding a variable cannot be browsed, so both of its buttons follow the text.
  // The frame is the context object, which ends the connection with it.
  connect(destination->Edit(), &QLineEdit::textChanged, this, [destination](const QString& text) {
    const bool browsable = !OrvStringContainsVariable(text);
    destination->Button()->setEnabled(browsable);
    destination->AltButton()->setEnabled(browsable);
  });
  AddRevision();
  AddSecurity();
  AddMessage();
  auto* serverSide = Named(new QCheckBox(QStringLiteral("Server side copy"), this), "chkServerSideCopy");
  serverSide->setToolTip(
      QStringLiteral("Enable this option when both source and destination are server side "
                     "locations and a working folder is not required"));
  AddWidget(serverSide);
  m_binder.Bind("ServerSideCopy", serverSide);
  // A server side copy needs no working folder, so the field is off while the box is checked.
  m_binder.SetRule([this, serverSide] { m_edtWorkFolder->setEnabled(!serverSide->isChecked()); });
}
