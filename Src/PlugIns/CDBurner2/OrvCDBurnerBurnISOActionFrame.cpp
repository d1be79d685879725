/*
 * Lays out the property page for burning an ISO file and binds each field to a property of the
 * action. After the constructor has set up the bindings, the binder moves the values both ways,
 * and the browse button only changes the edit's text.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerBurnISOActionFrame.h"

#include "Core/Designer/OrvUIServices.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TBurnISOFrame::TBurnISOFrame(QWidget* parent) : TDiscActionPage(QStringLiteral("Burn ISO Image"), parent) {
  auto* form = new QFormLayout(this);
  m_burner.Create(this, m_binder);
  m_burner.Combo()->setToolTip(QStringLiteral("CD Burner Alias"));
  form->addRow(QStringLiteral("CD/DVD Burner"), m_burner.Combo());
  form->addRow(new QLabel(QStringLiteral("Set up burner aliases in Tools->Options menu"), this));
  QLineEdit* isoFile = FileField(this, "edtFilename", QStringLiteral("ISO file"), form, [this](QLineEdit* e) {
    QString file = e->text();
    // The file variable goes in with the present text and comes back with the choice.
    if (ActionBrowseForFile(this, QStringLiteral("Select File"), kIsoFilter, QStringLiteral(".iso"), file))
      e->setText(file);
  });
  isoFile->setToolTip(QStringLiteral("Select an ISO file to be burnt to CDR/RW"));
  auto* close = Check(this, "chkCloseDisc", QStringLiteral("Close disc (finalize)"), form);
  auto* test = Check(this, "chkTestWrite", QStringLiteral("Test write"), form);
  auto* eject = Check(this, "chkEjectAfterWrite", QStringLiteral("Eject after write"), form);
  auto* verification = VerificationCombo(this, form);
  // The strings must match the action's Q_PROPERTY names, as the binder finds the values by them.
  m_binder.Bind("ISOFile", isoFile);
  m_binder.Bind("CloseDisc", close);
  m_binder.Bind("TestWrite", test);
  m_binder.Bind("EjectAfter", eject);
  // Bound by position and not by text, unlike the burner alias.
  m_binder.BindIndex("BurnVerificationLevel", verification);
}

// Reached through ReadActionData, so the action is already known to be a TOrvCDBurnISOAction.
void TBurnISOFrame::Read(TOrvAction* action) {
  m_action = action;
  m_binder.Read(action);
}
