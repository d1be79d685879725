/*
 * Builds the delete page: path, work folder and a one-line commit message bound to "Comment", the
 * same name the commit page uses.
 */
#include "PlugIns/Subversion/OrvSubversionDeleteFrame.h"

#include "Core/Designer/OrvPageHelpers.h"

#include <QLineEdit>

TSubversionDeleteFrame::TSubversionDeleteFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, QStringLiteral("Delete Options"), true) {
  PlacePath();
  PlaceWorkFolder();
  auto* comment = Named(new QLineEdit(this), "RzEditComment");
  AddRow(QStringLiteral("Commit message :"), comment);
  m_binder.Bind("Comment", comment);
}
