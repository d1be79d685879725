/*
 * Edits the package file, password and output file of the encrypt action. ReadActionData fills the
 * controls from the action and WriteActionData puts them back; both do nothing for an action of
 * another type. The format version and the EncryptForBrindle flag have no control here, so writing
 * the page leaves them as they were.
 */
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/ExtraActions/OrvExtraPageParts.h"
#include "PlugIns/ExtraActions/OrvVerrinEncryptPkgAction.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TVerrinEncryptPkgFrame::TVerrinEncryptPkgFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  OrvAddHeading(this, layout, QStringLiteral("Export options"));
  layout->addWidget(new QLabel(QStringLiteral("Orvanto ActionPackage file"), this));
  // The browse edit gets the address of m_action, not its value, because no action is known yet;
  // ReadActionData sets it later.
  m_edtPkgFile = OrvAddBrowseEdit(this, layout, "edtPkgFile", QStringLiteral("Select File"),
                                  QStringLiteral("ActionPackages (*.orvap)|*.orvap"), &m_action);
  layout->addWidget(new QLabel(QStringLiteral("Password"), this));
  m_edtPwd = Named(new TPasswordEdit(this), "edtPwd");
  layout->addWidget(m_edtPwd);
  layout->addWidget(new QLabel(QStringLiteral("Encrypted output file"), this));
  m_edtOutFile = OrvAddBrowseEdit(this, layout, "edtOutFile", QStringLiteral("Select File"),
                                  QStringLiteral("Encrypted ActionPackages (*.orvapx)|*.orvapx"), &m_action);
  layout->addStretch();
}

void TVerrinEncryptPkgFrame::ReadActionData(TOrvAction* action) {
  auto* a = qobject_cast<TOrvVerrinEncryptPkgAction*>(action);
  if (!a) return;
  // Set after the cast has succeeded, so the browse edits work with an action this page really
  // shows.
  m_action = action;
  m_edtPkgFile->setText(a->property("ActionPackageFile").toString());
  m_edtPwd->SetPassword(a->GetPWDCookie());
  m_edtOutFile->setText(a->property("OutputEncryptedFile").toString());
}

void TVerrinEncryptPkgFrame::WriteActionData(TOrvAction* action) {
  auto* a = qobject_cast<TOrvVerrinEncryptPkgAction*>(action);
  if (!a) return;
  // The file names are private MEMBER properties without accessors, so they are reached by
  // property name.
  a->setProperty("ActionPackageFile", m_edtPkgFile->text());
  a->SetPWDCookie(m_edtPwd->Password());
  a->setProperty("OutputEncryptedFile", m_edtOutFile->text());
}
