/*
 * Builds the page on which the file name and variable of a TReadTextFileIterator are edited. The
 * constructor binds both inputs to properties by name; ReadActionData fills the variable list
 * first and then lets the binder load the values, and WriteActionData lets it store them. Both
 * ignore other action types.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvReadTextFileIteratorAction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TReadTextFileIteratorFrame::TReadTextFileIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_cbVariable(Named(new TVariableCombo(this), "cbVariable")),
      m_edtFile(Named(new QLineEdit(this), "edtFile")),
      m_btnFile(Named(new QToolButton(this), "btnFile")) {
  m_cbVariable->SetEmptyFirstEntry(true);
  // The iterator writes each line to the chosen variable, so that variable has to be writable.
  m_cbVariable->SetWritableOnly(true);
  m_btnFile->setText(QStringLiteral("..."));

  auto* file = Named(new QGroupBox(QStringLiteral("Filename"), this), "grpFilename");
  auto* fileRow = new QHBoxLayout(file);
  fileRow->addWidget(m_edtFile, 1);
  fileRow->addWidget(m_btnFile);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* form = new QFormLayout(options);
  form->addRow(QStringLiteral("Variable"), m_cbVariable);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(options);
  layout->addStretch();

  // VariableName is a second name for the base's OrvVariable, so the choice ends up there.
  m_binder.Bind("VariableName", m_cbVariable);
  m_binder.Bind("TextFileName", m_edtFile);
  connect(m_btnFile, &QToolButton::clicked, this, &TReadTextFileIteratorFrame::BrowseFile);
}

QString TReadTextFileIteratorFrame::PageName() const { return QStringLiteral("Details"); }

void TReadTextFileIteratorFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TReadTextFileIterator*>(action)) return;
  {
    // Keeps the refill from being taken for a user's change; signals are back on when the scope
    // ends.
    const QSignalBlocker block(m_cbVariable);
    m_cbVariable->Populate(action);
  }
  m_binder.Read(action);
}

void TReadTextFileIteratorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TReadTextFileIterator*>(action)) m_binder.Write(action);
}

void TReadTextFileIteratorFrame::BrowseFile() {
  // The typed path is the starting value, and it stays in the edit if the helper returns false.
  QString fileName = m_edtFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("Text files (*.txt)|*.txt|All Files|*.*"),
                          QString(), fileName))
    m_edtFile->setText(fileName);
}
