/*
 * Binds three edits of a save action to its properties by name. Reading and writing both go
 * through m_binder, so a further option needs a widget and a Bind call in the constructor, but no
 * change to either method.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveOptionsFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TVariablesSaveOptionsFrame::TVariablesSaveOptionsFrame(QWidget* parent)
    : QWidget(parent),
      m_edtSection(Named(new QLineEdit(this), "edtSection")),
      m_chkEraseSection(Named(new QCheckBox(QStringLiteral("Erase section before saving"), this), "chkEraseSection")),
      m_edtKey(Named(new TPasswordEdit(this), "edtKey")) {
  auto* options = Named(new QGroupBox(QStringLiteral("Save options"), this), "grpSaveOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("INI file section name"), m_edtSection);
  form->addRow(m_chkEraseSection);
  form->addRow(new QLabel(QStringLiteral("Encryption Key (leave blank to save unencrypted)"), options));
  form->addRow(m_edtKey);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addStretch();

  // The names must match the action's Q_PROPERTY names exactly. EncryptionKey shares its member
  // with Cookie, the property that is stored, so editing the key here also changes what is saved.
  m_binder.Bind("SectionName", m_edtSection);
  m_binder.Bind("EraseSection", m_chkEraseSection);
  m_binder.Bind("EncryptionKey", m_edtKey);
}

QString TVariablesSaveOptionsFrame::PageName() const { return QStringLiteral("Save Options"); }

// Tests for the save class rather than the common base, since EraseSection does not exist on a
// load action.
void TVariablesSaveOptionsFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvVariablesSaveAction*>(action)) m_binder.Read(action);
}

void TVariablesSaveOptionsFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvVariablesSaveAction*>(action)) m_binder.Write(action);
}
