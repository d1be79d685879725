/*
 * Builds the settings page of the file iterator and moves values between its widgets and an
 * action. The constructor pairs widgets with property names in m_binder; ReadActionData fills the
 * two combo lists before the binder loads the stored values, and WriteActionData hands the
 * widgets' values back through the same pairs. The toggled handlers keep the recurse, full-path
 * and relative-path boxes consistent while the user clicks, and stand aside while the binder is
 * reading. The two source radio buttons decide which half of the page is enabled.
 */
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIteratorFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "PlugIns/FileAndMiscPackage/Iterators/OrvFileIterator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

TFileIteratorFrame::TFileIteratorFrame(QWidget* parent)
    : QWidget(parent),
      m_cboVariable(Named(new TVariableCombo(this), "cboVariable")),
      m_rbFileSpec(
          Named(new QRadioButton(QStringLiteral("Iterate file spec (ie c:\\MyDir\\*.exe)"), this), "rbFileSpec")),
      m_rbFileSet(Named(new QRadioButton(QStringLiteral("Iterate FileSet"), this), "rbFileSet")),
      m_txtFileSpec(Named(new QLineEdit(this), "txtFileSpec")),
      m_btnFileSpec(Named(new QToolButton(this), "btnFileSpec")),
      m_chkRecurse(Named(new QCheckBox(QStringLiteral("Recurse"), this), "chkRecurse")),
      m_chkIncludePath(
          Named(new QCheckBox(QStringLiteral("Include path when setting variable"), this), "chkIncludePath")),
      m_chkFindAnyFile(Named(new QCheckBox(QStringLiteral("Include hidden and system files"), this), "chkFindAnyFile")),
      m_chkStrictExtension(Named(new QCheckBox(QStringLiteral("Strict extension match"), this), "chkStrictExtension")),
      m_cmbFilesAndDirectories(Named(new QComboBox(this), "cmbFilesAndDirectories")),
      m_cboFileSet(Named(new TFileSetCombo(this), "cboFileSet")),
      m_chkRefreshBefore(Named(new QCheckBox(QStringLiteral("Refresh FileSet contents before first iteration"), this),
                               "chkRefreshBefore")),
      m_chkRefreshAfter(Named(new QCheckBox(QStringLiteral("Refresh FileSet contents after each iteration"), this),
                              "chkRefreshAfter")),
      m_chkRelativePath(
          Named(new QCheckBox(QStringLiteral("Include relative path when setting variable"), this), "chkRelativePath")),
      m_lblRelativeNote(Named(new QLabel(QStringLiteral("Only available on FileSets. Uses base folder of FileSet to "
                                                        "determine relative path."),
                                         this),
                              "lblRelativeNote")) {
  m_cboVariable->SetEmptyFirstEntry(true);
  m_cboVariable->SetWritableOnly(true);
  m_txtFileSpec->setToolTip(QStringLiteral("File Spec"));
  m_txtFileSpec->setPlaceholderText(QStringLiteral("File Spec"));
  m_btnFileSpec->setText(QStringLiteral("..."));
  m_btnFileSpec->setToolTip(QStringLiteral("File Spec"));
  // The item order must match TIncludedAttributes, because the property is bound by index below:
  // "Directories only" is item 1, the value of iaDirectoriesOnly.
  m_cmbFilesAndDirectories->addItems(
      {QStringLiteral("Files only"), QStringLiteral("Directories only"), QStringLiteral("Files & directories")});
  m_lblRelativeNote->setWordWrap(true);
  m_rbFileSpec->setChecked(true);

  // The widgets were created with the page as parent; adding them to this box's layout makes them
  // children of the box. Both radio buttons end up under the same parent, which is what makes Qt
  // treat them as exclusive.
  auto* source = Named(new QGroupBox(QStringLiteral("File source"), this), "grpFileSource");
  auto* grid = new QGridLayout(source);
  int row = 0;
  grid->addWidget(m_rbFileSpec, row++, 0, 1, 3);
  // No increment here, so the edit and its browse button share a row: both land on row 1, and the
  // button's row++ moves the recurse box to row 2.
  grid->addWidget(m_txtFileSpec, row, 1);
  grid->addWidget(m_btnFileSpec, row++, 2);
  grid->addWidget(m_chkRecurse, row++, 1, 1, 2);
  grid->addWidget(m_chkFindAnyFile, row++, 1, 1, 2);
  grid->addWidget(m_rbFileSet, row++, 0, 1, 3);
  grid->addWidget(m_cboFileSet, row++, 1, 1, 2);
  grid->addWidget(m_chkRefreshBefore, row++, 1, 1, 2);
  grid->addWidget(m_chkRefreshAfter, row++, 1, 1, 2);
  grid->addWidget(m_chkRelativePath, row++, 1, 1, 2);
  grid->addWidget(m_lblRelativeNote, row++, 1, 1, 2);
  grid->addWidget(m_chkIncludePath, row++, 0, 1, 3);
  grid->addWidget(m_chkStrictExtension, row++, 0, 1, 3);
  grid->addWidget(m_cmbFilesAndDirectories, row++, 0, 1, 3);
  // Column 0 stays 16 pixels wide as an indent. Radio buttons start in it and span all three
  // columns, while the options that belong to them start in column 1.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);

  auto* variable = Named(new QGroupBox(QStringLiteral("Iterator variable to set"), this), "grpVariable");
  auto* variableLayout = new QVBoxLayout(variable);
  variableLayout->addWidget(m_cboVariable);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(variable);
  layout->addStretch();

  // Written in this order: the setters depend on one another.
  m_binder.Bind("OrvVariable", m_cboVariable);
  m_binder.Bind("FileSpec", m_txtFileSpec);
  // Recurse, IncludeFilePath and IncludeRelativePath share side effects, so the later write wins.
  // With just the relative box ticked, the action gets False, False and then True, and the last
  // setter finds nothing left to clear.
  m_binder.Bind("Recurse", m_chkRecurse);
  m_binder.Bind("StrictExtensionMatch", m_chkStrictExtension);
  m_binder.Bind("IncludeFilePath", m_chkIncludePath);
  m_binder.Bind("FindAnyFile", m_chkFindAnyFile);
  // One boolean serves two buttons: the file spec button stands for UseFileSet being False and the
  // file set button for True.
  m_binder.BindFlags({"UseFileSet"}, {{m_rbFileSpec, {}}, {m_rbFileSet, {"UseFileSet"}}});
  m_binder.Bind("FileSetName", m_cboFileSet);
  m_binder.Bind("FileSetRefreshBefore", m_chkRefreshBefore);
  m_binder.Bind("FileSetRefreshAfterEach", m_chkRefreshAfter);
  m_binder.Bind("IncludeRelativePath", m_chkRelativePath);
  m_binder.BindIndex("IncludedAttributes", m_cmbFilesAndDirectories, TCustomFileIterator::iaFilesOnly);
  m_binder.SetRule([this] { UpdateControls(); });
  connect(m_chkRecurse, &QCheckBox::toggled, this, &TFileIteratorFrame::RecurseToggled);
  connect(m_chkIncludePath, &QCheckBox::toggled, this, &TFileIteratorFrame::IncludePathToggled);
  connect(m_chkRelativePath, &QCheckBox::toggled, this, &TFileIteratorFrame::RelativePathToggled);
  connect(m_btnFileSpec, &QToolButton::clicked, this, &TFileIteratorFrame::BrowseFileSpec);
  // Sets the enabled state for the default choice, file spec, so the page is consistent before an
  // action has been read.
  UpdateControls();
}

QString TFileIteratorFrame::PageName() const { return QStringLiteral("Details"); }

// Disabling a half leaves its values alone, so switching the source back and forth loses nothing,
// and WriteActionData still covers the disabled widgets.
void TFileIteratorFrame::UpdateControls() {
  const bool spec = m_rbFileSpec->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{m_txtFileSpec, m_btnFileSpec, m_chkRecurse, m_chkFindAnyFile})
    w->setEnabled(spec);
  for (QWidget* w : std::initializer_list<QWidget*>{m_cboFileSet, m_chkRefreshBefore, m_chkRefreshAfter,
                                                    m_chkRelativePath, m_lblRelativeNote})
    w->setEnabled(!spec);
}

// The boxes follow the same rules as the action's setters, plus one of the
// page's own: clearing the relative-path box clears "Recurse".
void TFileIteratorFrame::RecurseToggled(bool on) {
  if (!m_binder.Reading() && on) m_chkIncludePath->setChecked(true);
}

// Without the Reading check, loading an action could change boxes the binder had already set:
// ticking this one could clear the relative-path box, whose handler would then clear a stored
// Recurse.
void TFileIteratorFrame::IncludePathToggled(bool on) {
  if (m_binder.Reading()) return;
  if (on)
    m_chkRelativePath->setChecked(false);
  else
    m_chkRecurse->setChecked(false);
}

// Ticking this with the path and recurse boxes on sets off a chain: the path box is cleared, its
// own handler clears Recurse, and only the relative box stays ticked. The chain ends because
// toggled is emitted only when a state really changes.
void TFileIteratorFrame::RelativePathToggled(bool on) {
  if (m_binder.Reading()) return;
  if (on)
    m_chkIncludePath->setChecked(false);
  else
    m_chkRecurse->setChecked(false);
}

void TFileIteratorFrame::ReadActionData(TOrvAction* action) {
  // The cast is to the base class, so derived iterators can use the page too. A null action or one
  // of another type leaves the widgets as they were.
  auto* iterator = qobject_cast<TCustomFileIterator*>(action);
  if (!iterator) return;
  // The lists are filled before the binder picks the stored names in them.
  {
    // The blockers keep list filling from looking like a user's choice. They end with this scope,
    // so both combos signal normally again when the binder reads.
    const QSignalBlocker variables(m_cboVariable);
    const QSignalBlocker fileSets(m_cboFileSet);
    m_cboVariable->Populate(iterator);
    m_cboFileSet->Populate(OrvFileSetDesignServicesFor(iterator, OrvFindServices(this)));
  }
  m_binder.Read(iterator);
}

void TFileIteratorFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TCustomFileIterator*>(action)) m_binder.Write(action);
}

// The current text goes in as the starting name and the choice comes back in the same variable.
// The edit is changed only when the dialog reports success, so cancelling keeps the old spec.
void TFileIteratorFrame::BrowseFileSpec() {
  QString fileName = m_txtFileSpec->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("All Files(*.*)|*.*"), QString(),
                          fileName))
    m_txtFileSpec->setText(fileName);
}
