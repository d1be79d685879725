/*
 * Implements the general options page, on which each control edits one Subversion switch of an
 * action. The constructor turns kSwitchRows into controls and records them in m_controls, and
 * reading and writing then walk that list instead of naming switches. Subclasses pass a set of
 * switches that decides what is visible, not what is transferred. An action has to be read before
 * it is written, because a write stores the state of all the controls.
 */
#include "PlugIns/Subversion/OrvSubversionBaseOptionFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionBase.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Describes how a switch looks on the page; its kind, flag or text, is looked up in
// SVNOptionTable.
struct TSwitchRow {
  TSVNOption option;
  const char* name;
  const char* text;    // label of a text row, caption of a flag
  const char* title;   // browse title; none for the encoding and the flags
  const char* filter;  // file filter; none browses for a folder
};

// To offer another switch, add a row here; the constructor and both transfer methods pick it up.
// The rows for the two auto-props switches and for non-interactive are also needed by the click
// handlers.
const TSwitchRow kSwitchRows[] = {
    {svoConfigDir, "edtConfigDir", "Config directory :", "Select SVN Configuration Directory", nullptr},
    {svoEditorCmd, "txtEditorCommand", "External editor :", "Select Diff3 Command", "Executable Files (*.exe)|*.exe"},
    {svoDiff3Cmd, "txtDiff3Command", "Path to diff3.exe :", "Select Diff3 Command File", "All Files (*.*)|*.*"},
    {svoFile, "txtArgsFile", "Commit message file :", "Select ArgsFile", "All Files (*.*)|*.*"},
    {svoEncoding, "cboEncoding", "Encoding :", nullptr, nullptr},
    {svoQuiet, "cxQuiet", "Output minimum text (--quiet)", nullptr, nullptr},
    {svoNonRecursive, "cxNoRecurse", "Don't recurse into subdirectories (--non-recursive)", nullptr, nullptr},
    {svoAutoprops, "cxAutoProps", "Set properties automatically (--auto-props)", nullptr, nullptr},
    {svoNoAutoprops, "cxNoAutoProps", "Don't set properties automatically (--no-auto-props)", nullptr, nullptr},
    {svoForce, "cxForce", "Override any warnings (--force)", nullptr, nullptr},
    {svoNoAuthCache, "cxNoAuthCache", "Don't cache authentication information locally (--no-auth-cache)", nullptr,
     nullptr},
    {svoNonInteractive, "cxNonInteractive", "Non interactive (--non-interactive)", nullptr, nullptr},
    {svoRecursive, "cxRecursive", "Recursive (--recursive)", nullptr, nullptr},
};

const QString kUsageWarning = QStringLiteral(
    "Turning Non-Interactive off may affect Orvanto's ability to process this action, and could result in Orvanto "
    "APPEARING to hang when the action in run. It is strongly recommended that you do NOT turn off this option.\n\n"
    "Click OK to take your chances, or CANCEL to leave the Non-Interactive switch turned on.");

}  // namespace

TSubversionBaseOptionFrame::TSubversionBaseOptionFrame(QWidget* parent) : TSubversionBaseOptionFrame(parent, {}) {}

// Builds the page from the table. An empty visible set means no restriction, which is what the
// public constructor passes.
TSubversionBaseOptionFrame::TSubversionBaseOptionFrame(QWidget* parent, const QSet<TSVNOption>& visible)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("General options"), this));
  auto* form = new QFormLayout;
  layout->addLayout(form);
  layout->addStretch();
  for (const TSwitchRow& row : kSwitchRows) {
    // Ends up with a box for a flag, a combo for the encoding or an edit for other text, and the
    // unused pointers stay null.
    TControl control{row.option, nullptr, nullptr, nullptr, nullptr, nullptr};
    if (SVNOptionTable(row.option).Kind == svkFlag) {
      control.box = Named(new QCheckBox(QString::fromLatin1(row.text), this), row.name);
      control.row = control.box;
      form->addRow(control.box);
    } else {
      if (row.option == svoEncoding) {
        control.combo = Named(new QComboBox(this), row.name);
        // Must be editable for setCurrentText to show a stored encoding that is not in the list.
        control.combo->setEditable(true);
        control.combo->setMaxVisibleItems(14);
        control.combo->addItems(SvnEncodingNames());
        control.row = control.combo;
      } else {
        auto* edit = new TSvnButtonEdit(row.name, this);
        control.edit = edit->Edit();
        control.row = edit;
        const char* title = row.title;
        const char* filter = row.filter;
        // The edit is captured by value because control is local to this pass of the loop.
        connect(edit->Button(), &QToolButton::clicked, this,
                [this, e = control.edit, title, filter] { Browse(e, title, filter); });
      }
      control.label = new QLabel(QString::fromLatin1(row.text), this);
      form->addRow(control.label, control.row);
    }
    // With {svoConfigDir, svoDiff3Cmd} two of the thirteen rows show; with an empty set all
    // thirteen do.
    const bool shown = visible.isEmpty() || visible.contains(row.option);
    control.row->setVisible(shown);
    if (control.label) control.label->setVisible(shown);
    m_controls << control;
    // These three boxes are remembered because clicks on them have side effects, connected after
    // the loop once they all exist.
    if (row.option == svoAutoprops) m_cxAutoProps = control.box;
    if (row.option == svoNoAutoprops) m_cxNoAutoProps = control.box;
    if (row.option == svoNonInteractive) m_cxNonInteractive = control.box;
  }
  // Uses clicked and not toggled, so the boxes exclude each other only when the user clicks, and
  // loading an action shows its stored flags unchanged.
  connect(m_cxAutoProps, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) m_cxNoAutoProps->setChecked(false);
  });
  connect(m_cxNoAutoProps, &QCheckBox::clicked, this, [this](bool checked) {
    if (checked) m_cxAutoProps->setChecked(false);
  });
  connect(m_cxNonInteractive, &QCheckBox::clicked, this, [this](bool checked) { NonInteractiveClicked(checked); });
}

// Leaves the controls untouched when the action is not a Subversion one.
void TSubversionBaseOptionFrame::ReadActionData(TOrvAction* action) {
  m_action = qobject_cast<TOrvSubversionBaseAction*>(action);
  if (!m_action) return;
  for (const TControl& c : m_controls) {
    if (c.box) c.box->setChecked(m_action->GetFlagOption(c.option));
    if (c.edit) c.edit->setText(m_action->GetArgumentOption(c.option));
    if (c.combo) c.combo->setCurrentText(m_action->GetArgumentOption(c.option));
  }
}

// Writes to the action given, which need not be the one last read. Encoding text is stored as
// typed, whether or not it is in the list.
void TSubversionBaseOptionFrame::WriteActionData(TOrvAction* action) {
  auto* svn = qobject_cast<TOrvSubversionBaseAction*>(action);
  if (!svn) return;
  for (const TControl& c : m_controls) {
    if (c.box) svn->SetFlagOption(c.option, c.box->isChecked());
    if (c.edit) svn->SetArgumentOption(c.option, c.edit->text());
    if (c.combo) svn->SetArgumentOption(c.option, c.combo->currentText());
  }
}

// Browses for a file when there is a filter and for a folder when it is null; a Cancel keeps the
// text.
void TSubversionBaseOptionFrame::Browse(QLineEdit* edit, const char* title, const char* filter) {
  QString chosen = edit->text();
  const bool accepted =
      filter ? ActionBrowseForFile(this, QString::fromLatin1(title), QString::fromLatin1(filter), QString(), chosen)
             : ActionBrowseForDirectory(this, QString::fromLatin1(title), chosen);
  if (accepted) edit->setText(chosen);
}

// Asks for confirmation when the switch is turned off and restores the tick on refusal. Restoring
// it raises no clicked signal, so the question is not asked twice.
void TSubversionBaseOptionFrame::NonInteractiveClicked(bool checked) {
  if (checked) return;
  if (!OrvUIServices(this).Confirm(this, QStringLiteral(" Usage Warning"), kUsageWarning))
    m_cxNonInteractive->setChecked(true);
}
