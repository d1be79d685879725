/*
 * Shows the settings of a close-process action in three group boxes and copies them both ways by
 * property name. The constructor builds the widgets, ReadActionData fills them from the action and
 * WriteActionData stores them back. Nothing reaches the action between those two calls, so edits
 * stay in the widgets until a write.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Processes/OrvCloseProcessAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TCloseProcessFrame::TCloseProcessFrame(QWidget* parent)
    : QWidget(parent),
      m_edtProcessID(Named(new QLineEdit(this), "edtProcessID")),
      m_chkTimeout(
          Named(new QCheckBox(QStringLiteral("Terminate process if it has not ended after"), this), "chkTimeout")),
      m_spnTimeoutLimit(Named(new QSpinBox(this), "spnTimeoutLimit")),
      m_rbClose(Named(
          new QRadioButton(QStringLiteral("Send WM_CLOSE message (will confirm closing unsaved documents)"), this),
          "rbClose")),
      m_rbQuit(Named(new QRadioButton(QStringLiteral("Send WM_QUIT message"), this), "rbQuit")) {
  // The spin box clamps to this range: a stored TimeoutLimit of 0 is shown as 1, and the next
  // write stores 1.
  m_spnTimeoutLimit->setRange(1, 1000);
  m_rbQuit->setChecked(true);

  auto* process = Named(new QGroupBox(QStringLiteral("Process"), this), "grpProcess");
  auto* processLayout = new QVBoxLayout(process);
  auto* idLabel = new QLabel(QStringLiteral("Process ID of process to close:"), process);
  idLabel->setBuddy(m_edtProcessID);
  processLayout->addWidget(idLabel);
  processLayout->addWidget(m_edtProcessID);

  auto* message = Named(new QGroupBox(QStringLiteral("Message"), this), "grpMessage");
  auto* messageLayout = new QVBoxLayout(message);
  auto* choices = new QButtonGroup(message);
  // The buttons were created as children of the page, so they move into the box that lays them
  // out; the group makes them exclusive.
  for (QRadioButton* button : {m_rbClose, m_rbQuit}) {
    button->setParent(message);
    choices->addButton(button);
    messageLayout->addWidget(button);
  }

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsRow = new QHBoxLayout(options);
  optionsRow->addWidget(m_chkTimeout);
  optionsRow->addWidget(m_spnTimeoutLimit);
  optionsRow->addWidget(new QLabel(QStringLiteral("seconds."), options));
  optionsRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(process);
  layout->addWidget(message);
  layout->addWidget(options);
  layout->addStretch();
}

QString TCloseProcessFrame::PageName() const { return QStringLiteral("Close Process"); }

void TCloseProcessFrame::ReadActionData(TOrvAction* action) {
  auto* close = qobject_cast<TOrvCloseProcessAction*>(action);
  if (!close) return;
  m_edtProcessID->setText(close->property("ProcessID").toString());
  m_chkTimeout->setChecked(close->property("Timeout").toBool());
  m_spnTimeoutLimit->setValue(close->property("TimeoutLimit").toInt());
  // Both calls are needed, because an exclusive group ignores unchecking its checked button. With
  // m_rbClose checked and SendWMClose false, the first call does nothing and the second, by
  // checking m_rbQuit, clears m_rbClose.
  m_rbClose->setChecked(close->property("SendWMClose").toBool());
  m_rbQuit->setChecked(!close->property("SendWMClose").toBool());
}

void TCloseProcessFrame::WriteActionData(TOrvAction* action) {
  auto* close = qobject_cast<TOrvCloseProcessAction*>(action);
  if (!close) return;
  close->setProperty("ProcessID", m_edtProcessID->text());
  close->setProperty("Timeout", m_chkTimeout->isChecked());
  // Stored even with the timeout box off, so the number is kept for later.
  close->setProperty("TimeoutLimit", m_spnTimeoutLimit->value());
  close->setProperty("SendWMClose", m_rbClose->isChecked());
}
