/*
 * Builds the settings page of the folder iterator and copies values between its widgets and an
 * action. The constructor lays out three groups, binds each input to a property name and links the
 * recurse and path boxes. ReadActionData fills the variable list before the binder loads the
 * values, and WriteActionData sends them back through the same bindings.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFolderIteratorAction.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TFolderIteratorFrame::TFolderIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")),
      m_txtDir(Named(new QLineEdit(this), "txtDir")),
      m_btnDir(Named(new QToolButton(this), "btnDir")),
      m_chkRecurse(Named(new QCheckBox(QStringLiteral("Recurse"), this), "chkRecurse")),
      m_chkIncludePath(Named(new QCheckBox(QStringLiteral("Include path"), this), "chkIncludePath")),
      m_chkHidden(Named(new QCheckBox(QStringLiteral("Iterate hidden and system directories"), this), "chkHidden")) {
  m_cboVariable->SetEmptyFirstEntry(true);
  m_cboVariable->SetWritableOnly(true);
  m_txtDir->setToolTip(QStringLiteral("Starting Directory"));
  m_txtDir->setPlaceholderText(QStringLiteral("Starting Directory"));
  m_btnDir->setText(QStringLiteral("..."));

  auto* variable = Named(new QGroupBox(QStringLiteral("Iterator variable"), this), "grpVariable");
  (new QVBoxLayout(variable))->addWidget(m_cboVariable);
  auto* folder = Named(new QGroupBox(QStringLiteral("Starting folder"), this), "grpFolder");
  auto* folderRow = new QHBoxLayout(folder);
  // The stretch of 1 gives spare width to the edit, so the browse button keeps its natural size.
  folderRow->addWidget(m_txtDir, 1);
  folderRow->addWidget(m_btnDir);
  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(m_chkRecurse);
  optionsLayout->addWidget(m_chkIncludePath);
  optionsLayout->addWidget(m_chkHidden);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(variable);
  layout->addWidget(folder);
  layout->addWidget(options);
  layout->addStretch();

  // Bound under the iterator's own property name; the action hides the inherited OrvVariable,
  // which refers to the same variable.
  m_binder.Bind("VariableName", m_cboVariable);
  m_binder.Bind("StartingFolder", m_txtDir);
  m_binder.Bind("Recurse", m_chkRecurse);
  m_binder.Bind("IncludeFolderPath", m_chkIncludePath);
  m_binder.Bind("IncludeHiddenSystem", m_chkHidden);
  // The boxes follow the action's setter rules.
  connect(m_chkRecurse, &QCheckBox::toggled, this, [this](bool on) {
    // Ticking the path box runs the handler below with True, which does nothing, so the two
    // handlers cannot loop. The Reading check lets stored values load untouched.
    if (!m_binder.Reading() && on) m_chkIncludePath->setChecked(true);
  });
  connect(m_chkIncludePath, &QCheckBox::toggled, this, [this](bool on) {
    // Clearing the path box also clears Recurse, so the page never offers the action recursion
    // with bare folder names.
    if (!m_binder.Reading() && !on) m_chkRecurse->setChecked(false);
  });
  connect(m_btnDir, &QToolButton::clicked, this, &TFolderIteratorFrame::Browse);
}

QString TFolderIteratorFrame::PageName() const { return QStringLiteral("Details"); }

void TFolderIteratorFrame::ReadActionData(TOrvAction* action) {
  auto* iterator = qobject_cast<TFolderIterator*>(action);
  // A null action or one of another type leaves the page unchanged.
  if (!iterator) return;
  {
    // Filling the list must not look like a user's choice. The block ends with this scope, before
    // the binder selects the stored variable.
    const QSignalBlocker block(m_cboVariable);
    m_cboVariable->Populate(iterator);
  }
  m_binder.Read(iterator);
}

void TFolderIteratorFrame::WriteActionData(TOrvAction* action) {
  // The cast serves only as a type test; the binder writes through property names and takes the
  // plain action.
  if (qobject_cast<TFolderIterator*>(action)) m_binder.Write(action);
}

void TFolderIteratorFrame::Browse() {
  QString folder = m_txtDir->text();
  // The folder variable carries the current text in and the chosen one out, and cancelling the
  // dialog keeps the edit as it was.
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), folder)) m_txtDir->setText(folder);
}
