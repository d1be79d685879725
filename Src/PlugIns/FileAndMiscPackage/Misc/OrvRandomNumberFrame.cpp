/*
 * Builds the settings page for the random number action: the number type, the two limits and the
 * target variable. The constructor ties the widgets to the action's properties through the binder.
 * ReadActionData fills the variable list for the given action before the binder loads the values,
 * and WriteActionData lets the binder store them.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvRandomNumberAction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TRandomFrame::TRandomFrame(QWidget* parent)
    : QWidget(parent),
      m_rbInteger(Named(new QRadioButton(QStringLiteral("Integer"), this), "rbInteger")),
      m_rbReal(Named(new QRadioButton(QStringLiteral("Real"), this), "rbReal")),
      m_spnLower(Named(new QSpinBox(this), "spnLower")),
      m_spnUpper(Named(new QSpinBox(this), "spnUpper")),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")) {
  // Both radio buttons land in the same group box, so Qt keeps them exclusive without a button
  // group.
  m_rbInteger->setChecked(true);
  // Negative limits cannot be entered here, and the top value is one below the largest 32-bit int.
  for (QSpinBox* spin : {m_spnLower, m_spnUpper}) spin->setRange(0, 2147483646);
  m_cboVariable->SetEmptyFirstEntry(true);
  m_cboVariable->SetWritableOnly(true);

  auto* type = Named(new QGroupBox(QStringLiteral("Random number type"), this), "grpType");
  auto* typeLayout = new QVBoxLayout(type);
  typeLayout->addWidget(m_rbInteger);
  typeLayout->addWidget(m_rbReal);
  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("Lower range (minimum value)"), m_spnLower);
  form->addRow(QStringLiteral("Upper range (maximum value)"), m_spnUpper);
  auto* variable = Named(new QGroupBox(QStringLiteral("Save random number to variable"), this), "grpVariable");
  (new QVBoxLayout(variable))->addWidget(m_cboVariable);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(type);
  layout->addWidget(options);
  layout->addWidget(variable);
  layout->addStretch();

  // One bool property serves two buttons: Integer is paired with the RandInt flag and Real with no
  // flag.
  m_binder.BindFlags({"RandInt"}, {{m_rbReal, {}}, {m_rbInteger, {"RandInt"}}});
  m_binder.Bind("LowerRange", m_spnLower);
  m_binder.Bind("Range", m_spnUpper);
  m_binder.Bind("Variable", m_cboVariable);
}

QString TRandomFrame::PageName() const { return QStringLiteral("Details"); }

void TRandomFrame::ReadActionData(TOrvAction* action) {
  auto* random = qobject_cast<TOrvRandomNumberAction*>(action);
  if (!random) return;
  {
    // Filling the list changes the combo box, and the blocker keeps those changes from being
    // signalled as if the user had made them. The inner scope ends the blocking before the binder
    // reads.
    const QSignalBlocker block(m_cboVariable);
    m_cboVariable->Populate(random);
  }
  // Must follow Populate, so that the list of this action's variables is in place when the stored
  // name is loaded.
  m_binder.Read(random);
}

// An action of another type, or null, is ignored.
void TRandomFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvRandomNumberAction*>(action)) m_binder.Write(action);
}
