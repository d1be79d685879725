/*
 * Builds the property page that edits a variable-replacing action and carries values between its
 * widgets and the action. The constructor creates the widgets, lays them out and registers them
 * with m_binder under the action's property names; reading and writing then go through that
 * binder. ReadActionData fills the variable lists before it lets the binder read. UpdateControls
 * derives the enabled state from the radio buttons and the write-back box; it is handed to the
 * binder as its rule and also run once at the end of construction.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvReplaceVariablesAction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TAction = TOrvReplaceVariablesAction;

// A file-or-variable choice laid out in one group.
void LayOut(QGroupBox* group, QRadioButton* file, QLineEdit* edit, QToolButton* button, QRadioButton* variable,
            TVariableCombo* combo) {
  // The combo spans columns 1 and 2, so it sits under the edit and its browse button together, and
  // column 1 takes the spare width.
  auto* grid = new QGridLayout(group);
  grid->addWidget(file, 0, 0);
  grid->addWidget(edit, 0, 1);
  grid->addWidget(button, 0, 2);
  grid->addWidget(variable, 1, 0);
  grid->addWidget(combo, 1, 1, 1, 2);
  grid->setColumnStretch(1, 1);
}

}  // namespace

TReplaceVariablesFrame::TReplaceVariablesFrame(QWidget* parent)
    : QWidget(parent),
      m_rbSourceFile(Named(new QRadioButton(QStringLiteral("Load From File"), this), "rbSourceFile")),
      m_rbSourceVariable(Named(new QRadioButton(QStringLiteral("Load From Variable"), this), "rbSourceVariable")),
      m_edtSourceFile(Named(new QLineEdit(this), "edtSourceFile")),
      m_btnSourceFile(Named(new QToolButton(this), "btnSourceFile")),
      m_cboSourceVariable(Named(new TVariableCombo(this), "cboSourceVariable")),
      m_chkFail(Named(new QCheckBox(QStringLiteral("Fail if any variables do not exist"), this), "chkFail")),
      m_chkIgnoreDollar(
          Named(new QCheckBox(QStringLiteral("Ignore $(Variable) expressions"), this), "chkIgnoreDollar")),
      m_chkIgnorePercent(
          Named(new QCheckBox(QStringLiteral("Ignore %Variable% expressions"), this), "chkIgnorePercent")),
      m_chkWriteBack(Named(new QCheckBox(QStringLiteral("Write back to source"), this), "chkWriteBack")),
      m_grpDestination(Named(new QGroupBox(QStringLiteral("Destination Output"), this), "grpDestination")),
      m_rbDestFile(Named(new QRadioButton(QStringLiteral("Save To File"), m_grpDestination), "rbDestFile")),
      m_rbDestVariable(Named(new QRadioButton(QStringLiteral("Save To Variable"), m_grpDestination), "rbDestVariable")),
      m_edtDestFile(Named(new QLineEdit(m_grpDestination), "edtDestFile")),
      m_btnDestFile(Named(new QToolButton(m_grpDestination), "btnDestFile")),
      m_cboDestVariable(Named(new TVariableCombo(m_grpDestination), "cboDestVariable")),
      m_chkWriteToLog(
          Named(new QCheckBox(QStringLiteral("Write the replaced data to the log"), this), "chkWriteToLog")) {
  m_btnSourceFile->setText(QStringLiteral("..."));
  m_btnDestFile->setText(QStringLiteral("..."));
  m_cboSourceVariable->SetEmptyFirstEntry(true);
  m_cboDestVariable->SetEmptyFirstEntry(true);
  m_cboDestVariable->SetWritableOnly(true);
  // Radio buttons with the same parent exclude one another in Qt, so the two pairs need different
  // parents. The destination pair was created inside its group box, and LayOut moves the source
  // pair into grpSource, because a layout reparents the widgets added to it.
  m_rbSourceFile->setChecked(true);
  m_rbDestFile->setChecked(true);

  auto* source = Named(new QGroupBox(QStringLiteral("Source Data"), this), "grpSource");
  LayOut(source, m_rbSourceFile, m_edtSourceFile, m_btnSourceFile, m_rbSourceVariable, m_cboSourceVariable);
  auto* replacement = Named(new QGroupBox(QStringLiteral("Variable Replacement"), this), "grpReplacement");
  auto* replacementLayout = new QVBoxLayout(replacement);
  replacementLayout->addWidget(m_chkFail);
  replacementLayout->addWidget(m_chkIgnoreDollar);
  replacementLayout->addWidget(m_chkIgnorePercent);
  LayOut(m_grpDestination, m_rbDestFile, m_edtDestFile, m_btnDestFile, m_rbDestVariable, m_cboDestVariable);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(replacement);
  layout->addWidget(m_chkWriteBack);
  layout->addWidget(m_grpDestination);
  layout->addWidget(m_chkWriteToLog);
  layout->addStretch();

  // The strings must match the Q_PROPERTY names in the action's header, and the compiler does not
  // check them. BindChoice ties a radio button to an enum value, so the order of the buttons on
  // screen does not matter.
  m_binder.BindChoice("SourceType", {{m_rbSourceFile, TAction::rfFile}, {m_rbSourceVariable, TAction::rfVariable}});
  m_binder.Bind("SourceFile", m_edtSourceFile);
  m_binder.Bind("SourceVariable", m_cboSourceVariable);
  m_binder.Bind("FailOnVariableErrors", m_chkFail);
  m_binder.Bind("IgnoreDollarExpressions", m_chkIgnoreDollar);
  m_binder.Bind("IgnorePercentExpressions", m_chkIgnorePercent);
  m_binder.Bind("WriteBackToSource", m_chkWriteBack);
  m_binder.BindChoice("DestType", {{m_rbDestFile, TAction::rfFile}, {m_rbDestVariable, TAction::rfVariable}});
  m_binder.Bind("DestFile", m_edtDestFile);
  m_binder.Bind("DestVariable", m_cboDestVariable);
  m_binder.Bind("WriteToLog", m_chkWriteToLog);
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_btnSourceFile, &QToolButton::clicked, this, [this] { Browse(m_edtSourceFile); });
  connect(m_btnDestFile, &QToolButton::clicked, this, [this] { Browse(m_edtDestFile); });
  UpdateControls();
}

QString TReplaceVariablesFrame::PageName() const { return QStringLiteral("Replace Variables"); }

void TReplaceVariablesFrame::UpdateControls() {
  const bool sourceFile = m_rbSourceFile->isChecked();
  m_edtSourceFile->setEnabled(sourceFile);
  m_btnSourceFile->setEnabled(sourceFile);
  m_cboSourceVariable->setEnabled(!sourceFile);
  // A ticked write-back box makes this false and disables the five destination controls, whatever
  // the radio buttons say. With the box clear and Save To Variable chosen, destFile is false, so
  // the combo is enabled while the edit and its button are not. Disabled controls keep their
  // contents.
  const bool destination = !m_chkWriteBack->isChecked();
  const bool destFile = m_rbDestFile->isChecked();
  m_rbDestFile->setEnabled(destination);
  m_rbDestVariable->setEnabled(destination);
  m_edtDestFile->setEnabled(destination && destFile);
  m_btnDestFile->setEnabled(destination && destFile);
  m_cboDestVariable->setEnabled(destination && !destFile);
}

void TReplaceVariablesFrame::Browse(QLineEdit* edit) {
  // Goes in holding the current text and is read back afterwards; when the dialog call returns
  // false the edit stays as it was.
  QString fileName = edit->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files (*.*)|*.*"), QString(),
                          fileName))
    edit->setText(fileName);
}

void TReplaceVariablesFrame::ReadActionData(TOrvAction* action) {
  auto* replace = qobject_cast<TAction*>(action);
  // The cast gives null for a null pointer as well as for another kind of action, and the page
  // then keeps what it shows.
  if (!replace) return;
  {
    // Filling the combos would otherwise signal changes that come from no user. The inner scope
    // lifts the block before the binder reads, so changes made by that read signal normally.
    const QSignalBlocker source(m_cboSourceVariable);
    const QSignalBlocker dest(m_cboDestVariable);
    m_cboSourceVariable->Populate(replace);
    m_cboDestVariable->Populate(replace);
  }
  m_binder.Read(replace);
}

void TReplaceVariablesFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TAction*>(action)) m_binder.Write(action);
}
