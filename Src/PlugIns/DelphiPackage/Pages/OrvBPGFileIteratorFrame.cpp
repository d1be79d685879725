/*
 * Builds the page for an action's group file and variable, and moves both values through a binder
 * that ties each control to a named value. Reading first refills the variable list for the given
 * action and then lets the binder load the fields; writing hands the fields back the same way.
 * Actions of another class are ignored in both directions.
 */
#include "PlugIns/DelphiPackage/Pages/OrvBPGFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/DelphiPackage/ProjectFiles/OrvBPGFileIterator.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TBPGFileIteratorFrame::TBPGFileIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_edtBPG(Named(new QLineEdit(this), "edtBPG")),
      m_btnBPG(Named(new QToolButton(this), "btnBPG")),
      m_cbVariables(Named(new TVariableCombo(this), "cbVariables")) {
  m_cbVariables->SetEmptyFirstEntry(true);
  m_cbVariables->SetWritableOnly(true);
  m_btnBPG->setText(QStringLiteral("..."));

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* form = new QFormLayout(options);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_edtBPG, 1);
  fileRow->addWidget(m_btnBPG);
  form->addRow(QStringLiteral("BPG file :"), fileRow);
  form->addRow(QStringLiteral("Variable :"), m_cbVariables);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addStretch();

  m_binder.Bind("Variable", m_cbVariables);
  m_binder.Bind("BPGFile", m_edtBPG);
  connect(m_btnBPG, &QToolButton::clicked, this, &TBPGFileIteratorFrame::BrowseBPG);
}

QString TBPGFileIteratorFrame::PageName() const { return QStringLiteral("Details"); }

void TBPGFileIteratorFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TCustomBPGFileIterator*>(action)) return;
  {
    // Refilling the list is no edit by the user, so the combo's signals are held back. The block
    // ends with these braces, so changes the binder makes afterwards do signal.
    const QSignalBlocker block(m_cbVariables);
    m_cbVariables->Populate(action);
  }
  m_binder.Read(action);
}

void TBPGFileIteratorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TCustomBPGFileIterator*>(action)) m_binder.Write(action);
}

void TBPGFileIteratorFrame::BrowseBPG() {
  // The current text goes in as the starting name, and the edit is changed only when the call
  // reports a choice.
  QString fileName = m_edtBPG->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("BPG Files(*.bpg)|*.bpg"),
                          QStringLiteral("*.bpg"), fileName))
    m_edtBPG->setText(fileName);
}
