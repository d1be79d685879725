/*
 * Lets the user edit a read-text-file action: the path, the target variable and three options. The
 * constructor creates the controls, lays them out in two group boxes and ties each to an action
 * property by name in m_binder. Loading and storing then go through that binder, and both do
 * nothing when the action is of another type. Loading also refills the variable list first.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvReadFileFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvReadTextFileAction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TReadFileFrame::TReadFileFrame(QWidget* parent)
    : QWidget(parent),
      m_edtFile(Named(new QLineEdit(this), "edtFile")),
      m_chkSaveFileContentsToVar(
          Named(new QCheckBox(QStringLiteral("Put file contents into Variable"), this), "chkSaveFileContentsToVar")),
      m_cbVariable(Named(new TVariableCombo(this), "cbVariable")),
      m_chkEscapeVars(Named(new QCheckBox(QStringLiteral("Escape any variables"), this), "chkEscapeVars")),
      m_chkSharedReading(Named(new QCheckBox(QStringLiteral("Allow reading of files in use by other processes."), this),
                               "chkSharedReading")) {
  // The empty entry lets the user pick no variable, in which case the action stores nothing. Only
  // writable ones are offered, since Execute sets the chosen variable.
  m_cbVariable->SetEmptyFirstEntry(true);
  m_cbVariable->SetWritableOnly(true);
  auto* browse = Named(new QToolButton(this), "btnFile");
  browse->setText(QStringLiteral("..."));
  // The current text goes in with name, and the edit is changed only when the call returns true.
  connect(browse, &QToolButton::clicked, this, [this] {
    QString name = m_edtFile->text();
    if (ActionBrowseForFile(this, QStringLiteral("Select File"),
                            QStringLiteral("Text files (*.txt)|*.txt|All Files|*.*"), QString(), name))
      m_edtFile->setText(name);
  });

  auto* file = new QGroupBox(QStringLiteral("Filename"), this);
  auto* fileRow = new QHBoxLayout(file);
  fileRow->addWidget(m_edtFile);
  fileRow->addWidget(browse);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(m_chkSaveFileContentsToVar);
  optionsLayout->addWidget(m_cbVariable);
  optionsLayout->addWidget(m_chkEscapeVars);
  optionsLayout->addWidget(m_chkSharedReading);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(options);
  layout->addStretch();

  m_binder.Bind("FileName", m_edtFile);
  m_binder.Bind("OrvVariable", m_cbVariable);
  m_binder.Bind("PutContentsInVar", m_chkSaveFileContentsToVar);
  m_binder.Bind("EscapeVariables", m_chkEscapeVars);
  m_binder.Bind("AllowSharedReading", m_chkSharedReading);
}

QString TReadFileFrame::PageName() const { return QStringLiteral("Read File"); }

void TReadFileFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvReadTextFileAction*>(action)) return;
  {
    // The blocker lasts until the closing brace, so refilling the combo sends no signals. The list
    // is filled before Read, so that the stored variable is set against this action's entries.
    const QSignalBlocker block(m_cbVariable);
    m_cbVariable->Populate(action);
  }
  m_binder.Read(action);
}

void TReadFileFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvReadTextFileAction*>(action)) m_binder.Write(action);
}
