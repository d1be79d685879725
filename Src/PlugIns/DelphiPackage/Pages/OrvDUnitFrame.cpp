/*
 * Builds one options page shared by two unit test actions; the two derived pages differ only in
 * the action class their Edits accepts. The constructor creates the controls, lays them out and
 * binds each setting to a named value, after which reading and writing go through the binder
 * alone. Both directions ask Edits first, so an action of the wrong class neither fills the page
 * nor is changed by it. One check box governs whether the other CI settings can be edited.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDUnitFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/TestTools/OrvDUnitAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The row is made without a parent, so the caller must add it to a layout, which then owns it. The
// edit and the button already belong to the page.
QHBoxLayout* FileRow(QLineEdit* edit, QToolButton* button) {
  button->setText(QStringLiteral("..."));
  auto* row = new QHBoxLayout;
  row->addWidget(edit, 1);
  row->addWidget(button);
  return row;
}

}  // namespace

TCustomDUnitFrame::TCustomDUnitFrame(QWidget* parent)
    : QWidget(parent),
      m_edtExecutable(Named(new QLineEdit(this), "edtTestExecutable")),
      m_btnExecutable(Named(new QToolButton(this), "btnTestExecutable")),
      m_edtReport(Named(new QLineEdit(this), "edtXMLReportFile")),
      m_btnReport(Named(new QToolButton(this), "btnXMLReportFile")),
      m_chkFailIfFailures(Named(new QCheckBox(QStringLiteral("Fail action if tests fails"), this), "chkFailIfTestFailures")),
      m_cbPassed(Named(new TVariableCombo(this), "cbPassedVariable")),
      m_cbFailed(Named(new TVariableCombo(this), "cbFailedVariable")),
      m_cbTime(Named(new TVariableCombo(this), "cbTestTimeVariable")),
      m_chkRegister(Named(new QCheckBox(QStringLiteral("Register Test results with Quenwick CI"), this), "chkRegister")),
      m_chkFailIfFail(Named(new QCheckBox(QStringLiteral("Fail CI Action if tests fail"), this), "chkFailIfFail")),
      m_chkFailIfError(Named(new QCheckBox(QStringLiteral("Fail CI Action if tests error"), this), "chkFailIfError")),
      m_chkQuiet(Named(new QCheckBox(QStringLiteral("Quiet"), this), "chkQuiet")),
      m_chkVerbose(Named(new QCheckBox(QStringLiteral("Verbose"), this), "chkVerbose")),
      m_cbLoggerType(Named(new QComboBox(this), "cbLoggerType")) {
  // The counts and the time are stored by the action, so just writable variables are offered; the
  // empty first entry stands for storing nothing.
  for (TVariableCombo* combo : {m_cbPassed, m_cbFailed, m_cbTime}) {
    combo->SetEmptyFirstEntry(true);
    combo->SetWritableOnly(true);
  }
  // Filled before the binding below, so the combo has its entries by the time a value is read into
  // it.
  m_cbLoggerType->addItems({QStringLiteral("nunit"), QStringLiteral("junit")});

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("Test executable :"), FileRow(m_edtExecutable, m_btnExecutable));
  form->addRow(QStringLiteral("Report file :"), FileRow(m_edtReport, m_btnReport));
  form->addRow(m_chkFailIfFailures);
  form->addRow(QStringLiteral("Store passed count in variable :"), m_cbPassed);
  form->addRow(QStringLiteral("Store failed count in variable :"), m_cbFailed);
  form->addRow(QStringLiteral("Store test time in variable :"), m_cbTime);
  auto* ciLabel = Named(
      new QLabel(QStringLiteral("The  options below only apply when Orvanto is being run from Quenwick CI"), this),
      "lblQuenwick");
  ciLabel->setEnabled(false);  // greyed: a remark, not a setting
  form->addRow(ciLabel);
  for (QCheckBox* box : {m_chkRegister, m_chkFailIfFail, m_chkFailIfError, m_chkQuiet, m_chkVerbose})
    form->addRow(box);
  form->addRow(QStringLiteral("Logger Type :"), m_cbLoggerType);
  auto* note = Named(new QLabel(QStringLiteral("Note : the test executable must be built as a console application "
                                               "that uses an XML test runner unit. The report file is passed to the "
                                               "test executable as its first command line parameter."),
                                this),
                     "lblNote");
  note->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addStretch();
  layout->addWidget(note);

  m_binder.Bind("TestExecutable", m_edtExecutable);
  m_binder.Bind("XMLReportFile", m_edtReport);
  m_binder.Bind("FailIfTestFailures", m_chkFailIfFailures);
  m_binder.Bind("PassedVariableName", m_cbPassed);
  m_binder.Bind("FailedVariableName", m_cbFailed);
  m_binder.Bind("TestTimeVariable", m_cbTime);
  m_binder.Bind("QuenwickRegisterResults", m_chkRegister);
  m_binder.Bind("QuenwickFailIfTestsFail", m_chkFailIfFail);
  m_binder.Bind("QuenwickFailIfTestsError", m_chkFailIfError);
  m_binder.Bind("QuenwickQuiet", m_chkQuiet);
  m_binder.Bind("QuenwickVerbose", m_chkVerbose);
  m_binder.BindText("XMLLoggerType", m_cbLoggerType);
  // The binder gets the rule to apply, and the direct call after it sets the starting state: the
  // register box begins unchecked, so the five controls that depend on it begin disabled.
  m_binder.SetRule([this] { UpdateControls(); });
  UpdateControls();

  // Both buttons share one handler and differ in the edit they fill and the file filter they pass.
  connect(m_btnExecutable, &QToolButton::clicked, this,
          [this] { Browse(m_edtExecutable, QStringLiteral("Exe Files(*.exe)|*.exe")); });
  connect(m_btnReport, &QToolButton::clicked, this,
          [this] { Browse(m_edtReport, QStringLiteral("Report Files(*.xml)|*.xml")); });
}

void TCustomDUnitFrame::UpdateControls() {
  // Only the enabled state follows the box. Check marks and the logger type keep their values
  // while greyed, so ticking the box again brings them back as they were.
  const bool ci = m_chkRegister->isChecked();
  // The list's type is spelled out because check boxes and a combo have different pointer types,
  // from which no common element type can be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{m_chkFailIfFail, m_chkFailIfError, m_chkQuiet, m_chkVerbose,
                                                   m_cbLoggerType})
    w->setEnabled(ci);
}

void TCustomDUnitFrame::ReadActionData(TOrvAction* action) {
  if (!Edits(action)) return;
  // The variable lists are refilled for this action before the binder sets their values; in the
  // other order the refill would work on combos that already hold the action's choice. Each
  // combo's signals are blocked during its own refill, since that is no edit by the user.
  for (TVariableCombo* combo : {m_cbPassed, m_cbFailed, m_cbTime}) {
    const QSignalBlocker block(combo);
    combo->Populate(action);
  }
  m_binder.Read(action);
}

void TCustomDUnitFrame::WriteActionData(TOrvAction* action) {
  // An action that Edits refuses is left exactly as it was, without a message.
  if (Edits(action)) m_binder.Write(action);
}

// Starts from the edit's current text and writes back only when a file was chosen, so a cancelled
// dialog keeps the old path.
void TCustomDUnitFrame::Browse(QLineEdit* edit, const QString& filter) {
  QString fileName = edit->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), filter, QString(), fileName)) edit->setText(fileName);
}

// The cast gives null for a null action as well as for one of another class, so both are refused
// and the shared code needs no null check of its own.
bool TDUnitFrame::Edits(TOrvAction* action) const { return qobject_cast<TDUnitAction*>(action) != nullptr; }

// Same test for the second action class; everything else on this page comes from the shared base.
bool TOstrakFrame::Edits(TOrvAction* action) const { return qobject_cast<TOstrakAction*>(action) != nullptr; }
