/*
 * Builds the settings page on which the user picks a lock file or a global mutex and fills in the
 * details. The constructor creates the widgets and ties each one to an action property by name
 * through the binder, which then does the copying in ReadActionData and WriteActionData.
 * UpdateControls serves as the binder's rule and keeps only the chosen half of the page enabled.
 */
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Misc/OrvMutexAction.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// The property names given to the binder are plain strings that must match the Q_PROPERTY names of
// TOrvMutexAction; the compiler does not check them.
TMutexActionFrame::TMutexActionFrame(QWidget* parent)
    : QWidget(parent),
      m_rbFile(Named(new QRadioButton(QStringLiteral("Lock a file against access:"), this), "rbFile")),
      m_rbMutex(Named(new QRadioButton(QStringLiteral("Acquire a global mutex:"), this), "rbMutex")),
      m_lblFile(Named(new QLabel(QStringLiteral("File path:"), this), "lblFile")),
      m_edtFile(Named(new QLineEdit(this), "edtFile")),
      m_btnFile(Named(new QToolButton(this), "btnFile")),
      m_chkCreateFile(Named(new QCheckBox(QStringLiteral("Create file if it does not exist"), this), "chkCreateFile")),
      m_chkDeleteFile(
          Named(new QCheckBox(QStringLiteral("Delete the file when releasing the lock"), this), "chkDeleteFile")),
      m_lblMutex(Named(new QLabel(QStringLiteral("Mutex name:"), this), "lblMutex")),
      m_edtMutex(Named(new QLineEdit(this), "edtMutex")),
      m_chkCreateMutex(
          Named(new QCheckBox(QStringLiteral("Create mutex if it does not exist"), this), "chkCreateMutex")) {
  m_btnFile->setText(QStringLiteral("..."));
  m_rbMutex->setChecked(true);
  // The two radio buttons end up in different group boxes, and Qt makes radio buttons exclusive by
  // themselves only among siblings. Without this group both could be checked at once.
  auto* choice = new QButtonGroup(this);
  choice->addButton(m_rbFile);
  choice->addButton(m_rbMutex);

  auto* file = Named(new QGroupBox(QStringLiteral("Lock file"), this), "grpFile");
  auto* fileLayout = new QVBoxLayout(file);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_lblFile);
  fileRow->addWidget(m_edtFile);
  fileRow->addWidget(m_btnFile);
  fileLayout->addWidget(m_rbFile);
  fileLayout->addLayout(fileRow);
  fileLayout->addWidget(m_chkCreateFile);
  fileLayout->addWidget(m_chkDeleteFile);
  auto* mutex = Named(new QGroupBox(QStringLiteral("Lock global mutex object"), this), "grpMutex");
  auto* mutexLayout = new QVBoxLayout(mutex);
  auto* mutexRow = new QHBoxLayout;
  mutexRow->addWidget(m_lblMutex);
  mutexRow->addWidget(m_edtMutex);
  mutexLayout->addWidget(m_rbMutex);
  mutexLayout->addLayout(mutexRow);
  mutexLayout->addWidget(m_chkCreateMutex);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  layout->addWidget(mutex);
  layout->addStretch();

  connect(m_btnFile, &QToolButton::clicked, this, [this] { BrowseFile(); });
  // Each button stands for one value of the Mode property, so the pairs must follow the enum.
  m_binder.BindChoice("Mode", {{m_rbFile, TOrvMutexAction::mmFileLock}, {m_rbMutex, TOrvMutexAction::mmGlobalMutex}});
  m_binder.Bind("FileName", m_edtFile);
  m_binder.Bind("CreateNewFile", m_chkCreateFile);
  m_binder.Bind("DeleteOnUnlock", m_chkDeleteFile);
  m_binder.Bind("MutexName", m_edtMutex);
  m_binder.Bind("CreateNewMutex", m_chkCreateMutex);
  m_binder.Watch(m_rbFile);
  m_binder.Watch(m_rbMutex);
  m_binder.SetRule([this] { UpdateControls(); });
  // Called directly so that the enabled state fits the preset mutex choice before any action has
  // been read.
  UpdateControls();
}

QString TMutexActionFrame::PageName() const { return QStringLiteral("Lock/Mutex"); }

// The radio buttons are in neither list, so they stay usable and the user can switch back.
void TMutexActionFrame::UpdateControls() {
  const bool file = m_rbFile->isChecked();
  // The list type is spelled out because the pointers have different classes, and a bare braced
  // list could not be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblFile, m_edtFile, m_btnFile, m_chkCreateFile, m_chkDeleteFile})
    w->setEnabled(file);
  for (QWidget* w : std::initializer_list<QWidget*>{m_lblMutex, m_edtMutex, m_chkCreateMutex}) w->setEnabled(!file);
}

// Starts from the path already typed, and replaces it only when the dialog call returns true, so a
// cancelled choice leaves the text alone.
void TMutexActionFrame::BrowseFile() {
  QString file = m_edtFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select Lock File"), QStringLiteral("All Files (*.*)|*.*"), QString(),
                          file))
    m_edtFile->setText(file);
}

// The cast gives null for a null pointer or another kind of action, and the page then keeps what
// it shows.
void TMutexActionFrame::ReadActionData(TOrvAction* action) {
  if (qobject_cast<TOrvMutexAction*>(action)) m_binder.Read(action);
}

// The same check as on reading keeps these properties from being written to an action of another
// type.
void TMutexActionFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvMutexAction*>(action)) m_binder.Write(action);
}
