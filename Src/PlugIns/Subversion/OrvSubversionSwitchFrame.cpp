/*
 * Builds the switch page and ties its editors to properties through m_binder. The Relocate box
 * governs two other editors: it enables Source and decides what the Path button does.
 * RelocateClicked applies both, on each click of the box and after every ReadActionData.
 */
#include "PlugIns/Subversion/OrvSubversionSwitchFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolButton>

// Relocate is read and written first; Source only while it is set.
TSubversionSwitchFrame::TSubversionSwitchFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, false),
      m_cxRelocate(Named(new QCheckBox(QStringLiteral("Relocate"), this), "cxRelocate")) {
  PlaceWorkFolder();
  m_binder.Bind("WorkFolder", m_edtWorkFolder->Edit());
  m_binder.Bind("Relocate", m_cxRelocate);
  auto* destination = ButtonEdit("edtDestination", brURL, brNone);
  AddRow(QStringLiteral("Destination :"), destination);
  AddRevision("Revision", true);
  AddSecurity();
  SetBrowse(m_edtPath, brFolder, brNone);
  PlacePath();
  auto* group = new QGroupBox(this);
  auto* groupForm = new QFormLayout(group);
  m_edtSource = ButtonEdit("edtSource", brURL, brNone);
  // Matches the unticked box until RelocateClicked first runs.
  m_edtSource->setEnabled(false);
  groupForm->addRow(QStringLiteral("Source :"), m_edtSource);
  groupForm->addRow(m_cxRelocate);
  AddFileWidget(group);
  // Unticked, a write yields an invalid QVariant even if the disabled editor still holds text.
  m_binder.BindCustom(
      "Source",
      [this](const QVariant& v) {
        if (m_cxRelocate->isChecked()) m_edtSource->setText(v.toString());
      },
      [this] { return m_cxRelocate->isChecked() ? QVariant(m_edtSource->text()) : QVariant(); });
  m_binder.Bind("Destination", destination->Edit());
  m_binder.Bind("Path", m_edtPath->Edit());
  connect(m_cxRelocate, &QCheckBox::clicked, this, [this] { RelocateClicked(); });
}

void TSubversionSwitchFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  // QCheckBox does not emit clicked when code sets its state, so the loaded value has to be
  // applied here.
  RelocateClicked();
}

void TSubversionSwitchFrame::RelocateClicked() {
  const bool relocate = m_cxRelocate->isChecked();
  m_edtSource->setEnabled(relocate);
  // Relocating, the path names the working copy only; its button browses nothing then.
  if (relocate) {
    // Drops every connection from the button to this frame, so repeated calls leave a single
    // handler.
    m_edtPath->Button()->disconnect(this);
    connect(m_edtPath->Button(), &QToolButton::clicked, this, [this] { GenericMultiPathClick(m_edtPath); });
  } else {
    SetBrowse(m_edtPath, brFolder, brNone);
  }
}
