/*
 * Edits the file, verb, parameters, working directory and wait flag of a shell-execute action.
 * ReadActionData fills the widgets and also keeps a guarded pointer to the action, which the file
 * box's tooltip needs to expand expressions. WriteActionData stores the edits back, and
 * ValidatePage tests the file text for wildcards with the same check as the action's setter.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecuteFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown while the file box is empty or no action has been read.
const QString kFileHint = QStringLiteral("Full path to the file to perform the action on.");

}  // namespace

TOrvShellExecuteFrame::TOrvShellExecuteFrame(QWidget* parent)
    : QWidget(parent),
      m_edtFileSpec(Named(new QLineEdit(this), "edtFileSpec")),
      m_btnBrowse(Named(new QToolButton(this), "btnBrowse")),
      m_cmbAction(Named(new QComboBox(this), "cmbAction")),
      m_edtParameters(Named(new QLineEdit(this), "edtParameters")),
      m_edtWorkingDir(Named(new QLineEdit(this), "edtWorkingDir")),
      m_chkWait(Named(new QCheckBox(QStringLiteral("Wait for ShellExecute to complete"), this), "chkWait")) {
  m_edtFileSpec->setToolTip(kFileHint);
  // Lets eventFilter refresh the tooltip just before it is shown.
  m_edtFileSpec->installEventFilter(this);
  m_btnBrowse->setText(QStringLiteral("..."));
  m_btnBrowse->setToolTip(QStringLiteral("Browse For File (Ctrl+Alt+O)"));
  m_btnBrowse->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+O")));
  m_cmbAction->addItems({QStringLiteral("edit"), QStringLiteral("explore"), QStringLiteral("find"),
                         QStringLiteral("open"), QStringLiteral("print"), QStringLiteral("properties")});
  m_chkWait->setToolTip(QStringLiteral(
      "Waits up to one minute for the ShellExecute to complete.  Recommended anytime the action is used inside a "
      "loop."));

  auto* fileBox = Named(new QGroupBox(QStringLiteral("File spec"), this), "grpFileSpec");
  auto* fileRow = new QHBoxLayout(fileBox);
  fileRow->addWidget(m_edtFileSpec);
  fileRow->addWidget(m_btnBrowse);

  // Made without a parent; addLayout below hands it to the page layout.
  auto* actionRow = new QHBoxLayout;
  auto* actionLabel = new QLabel(QStringLiteral("Action:"), this);
  actionLabel->setBuddy(m_cmbAction);
  actionRow->addWidget(actionLabel);
  actionRow->addWidget(m_cmbAction);
  actionRow->addStretch();

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* grid = new QGridLayout(options);
  auto* paramsLabel = new QLabel(QStringLiteral("Parameters:"), options);
  paramsLabel->setBuddy(m_edtParameters);
  auto* dirLabel = new QLabel(QStringLiteral("Working dir:"), options);
  dirLabel->setBuddy(m_edtWorkingDir);
  grid->addWidget(paramsLabel, 0, 0);
  grid->addWidget(m_edtParameters, 0, 1);
  grid->addWidget(dirLabel, 1, 0);
  grid->addWidget(m_edtWorkingDir, 1, 1);
  grid->addWidget(m_chkWait, 2, 0, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileBox);
  layout->addLayout(actionRow);
  layout->addWidget(options);
  layout->addStretch();

  connect(m_btnBrowse, &QToolButton::clicked, this, &TOrvShellExecuteFrame::BrowseFile);
}

QString TOrvShellExecuteFrame::PageName() const { return QStringLiteral("Details"); }

void TOrvShellExecuteFrame::ReadActionData(TOrvAction* action) {
  auto* shell = qobject_cast<TOrvShellExecute*>(action);
  if (!shell) return;
  // Set only after the cast succeeds, so the hint never uses an action of another type.
  m_action = action;
  m_edtFileSpec->setText(shell->FileSpec());
  // A verb that is not in the list leaves nothing selected.
  int index = -1;
  // The comparison ignores case, so a stored Print selects print, and the next write stores the
  // list's spelling.
  for (int i = 0; i < m_cmbAction->count(); ++i)
    if (m_cmbAction->itemText(i).compare(shell->property("Action").toString(), Qt::CaseInsensitive) == 0) index = i;
  m_cmbAction->setCurrentIndex(index);
  m_edtParameters->setText(shell->property("Parameters").toString());
  m_edtWorkingDir->setText(shell->property("WorkingDir").toString());
  m_chkWait->setChecked(shell->property("WaitForCompletion").toBool());
}

void TOrvShellExecuteFrame::WriteActionData(TOrvAction* action) {
  auto* shell = qobject_cast<TOrvShellExecute*>(action);
  if (!shell) return;
  // The setter keeps the old file spec when the new text has wildcards; the settings below are
  // stored all the same.
  shell->SetFileSpec(m_edtFileSpec->text());
  shell->setProperty("Action", m_cmbAction->currentText());
  shell->setProperty("Parameters", m_edtParameters->text());
  shell->setProperty("WorkingDir", m_edtWorkingDir->text());
  shell->setProperty("WaitForCompletion", m_chkWait->isChecked());
}

// The message is set only when the page is refused; passing false keeps the check from showing a
// box of its own.
bool TOrvShellExecuteFrame::ValidatePage(QString& message) {
  // The dialog shows the message in its box.
  if (TOrvShellExecute::CheckNoWildcards(m_edtFileSpec->text(), false)) return true;
  message = TOrvShellExecute::WildcardMessage();
  return false;
}

// Returns the fixed hint, the expanded text or, when expansion fails with EFailAction, that
// failure's message, so a bad expression explains itself in the tooltip instead of throwing out of
// the event handler.
QString TOrvShellExecuteFrame::FileSpecHint() const {
  const QString text = m_edtFileSpec->text();
  if (text.isEmpty() || !m_action) return kFileHint;
  try {
    const QString expanded = m_action->ExpandExpression(text, true);
    return expanded.isEmpty() ? QStringLiteral("<Empty Variable>") : expanded;
  } catch (const EFailAction& e) {
    return e.Message();
  }
}

bool TOrvShellExecuteFrame::eventFilter(QObject* watched, QEvent* event) {
  // The filter runs before the line edit handles the event, so the new text is what appears; the
  // event is then passed on, not consumed.
  if (watched == m_edtFileSpec && event->type() == QEvent::ToolTip) m_edtFileSpec->setToolTip(FileSpecHint());
  return QWidget::eventFilter(watched, event);
}

void TOrvShellExecuteFrame::BrowseFile() {
  // When the browse call returns false the box is left as it is. Otherwise the box takes the name,
  // and the action sees it at the next WriteActionData.
  QString fileName = m_edtFileSpec->text();
  if (!ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files(*.*)|*.*"), QString(),
                           fileName))
    return;
  m_edtFileSpec->setText(fileName);
  // With the cursor at the end, the file name part of a long path is in view.
  m_edtFileSpec->setCursorPosition(int(fileName.size()));
}
