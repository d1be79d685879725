/*
 * Lets the user type or browse for one folder and hands it back as text. GetSubversionFolder fills
 * the dialog, runs it and copies the text out on OK. Browsing makes the text absolute against the
 * working folder and the picked folder relative again, so SetWorkingFolder has to run first to
 * give the resolver its base.
 */
#include "PlugIns/Subversion/OrvSubversionFolderDialog.h"

#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TSubversionFolderDialog::TSubversionFolderDialog(QWidget* owner)
    : QDialog(owner), m_resolver(CreateXPPath()), m_edtFolder(new TSvnButtonEdit("edtFolder", this)) {
  setWindowTitle(QStringLiteral("Subversion Folder Dialog"));
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  QPushButton* ok = nullptr;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_edtFolder);
  layout->addLayout(OkCancelRow(this, ok));
  connect(m_edtFolder->Button(), &QToolButton::clicked, this, [this] { Browse(); });
}

void TSubversionFolderDialog::SetFolder(const QString& folder) { m_edtFolder->setText(folder); }

QString TSubversionFolderDialog::Folder() const { return m_edtFolder->text(); }

void TSubversionFolderDialog::SetWorkingFolder(const QString& folder) {
  // The member starts empty, so an empty folder returns here and the resolver gets no base.
  if (folder == m_workingFolder) return;
  m_workingFolder = folder;
  SetResolverBase(*m_resolver, folder);
  // A folder with a variable in it names no fixed place to browse from, so only typing remains.
  if (OrvStringContainsVariable(folder)) m_edtFolder->Button()->setEnabled(false);
}

void TSubversionFolderDialog::Browse() {
  QString absolute;
  // Text that cannot be made absolute ends the browse with the field unchanged.
  if (!m_resolver->AbsolutePath(m_edtFolder->text(), absolute)) return;
  if (ActionBrowseForDirectory(this, QStringLiteral("Select Work Folder"), absolute))
    m_edtFolder->setText(RelativeTo(*m_resolver, absolute));
}

bool GetSubversionFolder(QWidget* owner, QString& folder, TOrvAction* action, const QString& workingFolder) {
  TSubversionFolderDialog dialog(owner);
  dialog.SetFolder(folder);
  dialog.SetAction(action);
  dialog.SetWorkingFolder(workingFolder);
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    folder.clear();
    return false;
  }
  folder = dialog.Folder();
  return true;
}
