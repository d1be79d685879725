/*
 * Builds the commit page: the constructor adds the path, security, message and work folder parts
 * in that order and binds the message to "Comment". ValidatePage warns about an empty message but
 * returns true either way, so it does not block the page.
 */
#include "PlugIns/Subversion/OrvSubversionCommitFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QPlainTextEdit>

TSubversionCommitFrame::TSubversionCommitFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true), m_memMessage(MessageEdit(this, "memMessage")) {
  PlacePath(QStringLiteral("Items to commit :"));
  AddSecurity();
  AddHeading(QStringLiteral("Commit message"));
  AddWidget(m_memMessage);
  m_binder.Bind("Comment", m_memMessage);
  PlaceWorkFolder();
}

bool TSubversionCommitFrame::ValidatePage(QString&) {
  if (m_memMessage->toPlainText().isEmpty())
    OrvUIServices(this).ShowMessage(this, QStringLiteral("Error"),
                                    QStringLiteral("Warning: the commit message is empty"));
  return true;
}
