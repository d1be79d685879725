/*
 * Builds a page where the user picks a drive, by letter or through a variable, and the variable
 * that receives the result. The binder carries values between the action's properties and the
 * controls, through custom setter and getter pairs where a combo needs a fallback. The variable
 * combos must be filled before those setters run, and a rule keeps just the combo of the chosen
 * radio button enabled.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskFreeSpaceFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvDiskInfoAction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// A stored name not in the list selects its first entry.
void SelectOrFirst(TVariableCombo* combo, const QString& name) {
  combo->SetVariableName(name);
  // Reading the name back shows whether the combo took it; case is ignored, so "Total" still
  // matches an entry "total". The count test leaves an empty list without a selection.
  if (combo->VariableName().compare(name, Qt::CaseInsensitive) != 0 && combo->count() > 0) combo->setCurrentIndex(0);
}

}  // namespace

TDiskFreeSpaceFrame::TDiskFreeSpaceFrame(QWidget* parent)
    : TOrvFilePageBase(QStringLiteral("Get Drive Free Space"), TCustomDiskInfoAction::staticMetaObject, parent),
      m_rbLetter(Named(new QRadioButton(QStringLiteral("Drive letter:"), this), "rbDriveLetter")),
      m_cboDrive(Named(new QComboBox(this), "cboDrive")),
      m_cboDriveVariable(Named(new TVariableCombo(this), "cboDriveVariable")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")) {
  // Kept as a local: the group is exclusive, so m_rbLetter alone tells which of the two is
  // checked.
  auto* rbVariable = Named(new QRadioButton(QStringLiteral("Drive letter from variable:"), this), "rbDriveVariable");
  auto* group = new QButtonGroup(this);
  group->addButton(m_rbLetter);
  group->addButton(rbVariable);
  m_rbLetter->setChecked(true);
  for (char c = 'A'; c <= 'Z'; ++c) m_cboDrive->addItem(QString(QLatin1Char(c)));
  m_cboDriveVariable->SetEmptyFirstEntry(false);
  m_cboVariable->SetEmptyFirstEntry(false);
  // The action stores its result in this variable, so a read-only one is of no use here.
  m_cboVariable->SetWritableOnly(true);
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_rbLetter, 0, 0);
  grid->addWidget(m_cboDrive, 0, 1);
  grid->addWidget(rbVariable, 1, 0);
  grid->addWidget(m_cboDriveVariable, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Read into variable:"), this), 2, 0);
  grid->addWidget(m_cboVariable, 2, 1);
  grid->setRowStretch(3, 1);

  // The list holds capitals, so a stored "d" becomes "D" and selects index 3. Text that matches no
  // letter gives -1, which clears the selection, and the getter then returns "C".
  m_binder.BindCustom(
      "Drive",
      [this](const QVariant& value) { m_cboDrive->setCurrentIndex(m_cboDrive->findText(value.toString().toUpper())); },
      [this] { return QVariant(m_cboDrive->currentIndex() < 0 ? QStringLiteral("C") : m_cboDrive->currentText()); });
  // Choosing the letter button stands for the flag being off, hence its empty set.
  m_binder.BindFlags({"DriveFromVariable"}, {{rbVariable, {"DriveFromVariable"}}, {m_rbLetter, {}}});
  m_binder.BindCustom(
      "DriveVariable", [this](const QVariant& value) { SelectOrFirst(m_cboDriveVariable, value.toString()); },
      [this] { return QVariant(m_cboDriveVariable->VariableName()); });
  m_binder.BindCustom(
      "OrvVariable", [this](const QVariant& value) { SelectOrFirst(m_cboVariable, value.toString()); },
      [this] { return QVariant(m_cboVariable->VariableName()); });
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();
}

void TDiskFreeSpaceFrame::BeforeRead(TOrvAction* action) {
  // SelectOrFirst can only select what the list holds, so both lists are filled from the action
  // before its values are read.
  m_cboDriveVariable->Populate(action);
  m_cboVariable->Populate(action);
}

void TDiskFreeSpaceFrame::UpdateControls() {
  m_cboDrive->setEnabled(m_rbLetter->isChecked());
  m_cboDriveVariable->setEnabled(!m_rbLetter->isChecked());
}
