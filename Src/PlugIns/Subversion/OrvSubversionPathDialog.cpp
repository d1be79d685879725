/*
 * Turns a blank-separated line of Subversion paths into a list the user can edit, and back into a
 * line. GetSubversionPaths fills the dialog from the line, sets work folder and type before
 * showing it, and rebuilds the line on OK. While the dialog is open, the two browse buttons put a
 * picked folder or file into the entry edit, relative to the work folder that the resolver holds
 * as its base.
 */
#include "PlugIns/Subversion/OrvSubversionPathDialog.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvCommandLine.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"
#include "PlugIns/Subversion/OrvSubversionUtils.h"

#include <QToolButton>

TSubversionPathDialog::TSubversionPathDialog(QWidget* owner)
    : TSvnListDialog(owner, QStringLiteral("Subversion File/Folder Dialog"),
                     QStringLiteral(" File/Folder list builder "), QStringLiteral("Ordered list of files/folders"),
                     true),
      m_resolver(CreateXPPath()) {
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  m_entry->AltButton()->setText(QStringLiteral("File"));
  connect(m_entry->Button(), &QToolButton::clicked, this, [this] { Browse(true); });
  connect(m_entry->AltButton(), &QToolButton::clicked, this, [this] { Browse(false); });
}

// The list holds bare paths and GetPath quotes them again, so a path with blanks stays one entry:
// "my dir" src becomes the two entries my dir and src.
void TSubversionPathDialog::SetPath(const QString& text) {
  QStringList entries;
  for (const QString& item : LineItems(text)) entries << StripQuotes(item);
  SetEntries(entries);
}

QString TSubversionPathDialog::GetPath() const {
  QStringList items;
  for (const QString& entry : Entries()) items << DoubleQuoteString(entry, true);
  return items.join(kBlank);
}

void TSubversionPathDialog::SetWorkingFolder(const QString& folder) {
  if (folder != m_workingFolder) {
    m_workingFolder = folder;
    SetResolverBase(*m_resolver, folder);
    // Browsing needs a real folder to start from, which a text with an unexpanded variable cannot
    // give.
    if (OrvStringContainsVariable(folder)) {
      m_entry->Button()->setEnabled(false);
      m_entry->AltButton()->setEnabled(false);
    }
  }
  UpdateActions();
}

void TSubversionPathDialog::SetDialogType(TPathDialogType type) {
  if (type == pdtFiles) m_entry->Button()->setEnabled(false);
  if (type == pdtFolders) m_entry->AltButton()->setEnabled(false);
}

void TSubversionPathDialog::EntryChanged() {
  const bool browsable = !OrvStringContainsVariable(m_entry->text());
  m_entry->Button()->setEnabled(browsable);
  m_entry->AltButton()->setEnabled(browsable);
}

void TSubversionPathDialog::Browse(bool folder) {
  QString absolute;
  // An entry that cannot be made absolute opens no picker. The absolute path goes in as the
  // current location and comes back as the choice; a choice that RelativeTo cannot express empties
  // the edit.
  if (m_resolver->AbsolutePath(m_entry->text(), absolute)) {
    const bool accepted = folder ? ActionBrowseForDirectory(this, QStringLiteral("Select Path"), absolute)
                                 : ActionBrowseForFile(this, QStringLiteral("Select File"),
                                                       QStringLiteral("All Files (*.*)|*.*"), QString(), absolute);
    if (accepted) m_entry->setText(RelativeTo(*m_resolver, absolute));
  }
  UpdateActions();
}

bool GetSubversionPaths(QWidget* owner, QString& path, const QString& workingFolder, TPathDialogType type,
                        TOrvAction* action) {
  TSubversionPathDialog dialog(owner);
  dialog.SetPath(path);
  dialog.SetAction(action);
  dialog.SetWorkingFolder(workingFolder);
  dialog.SetDialogType(type);
  dialog.FormShow();
  if (OrvExecDialog(dialog) != QDialog::Accepted) {
    path.clear();
    return false;
  }
  path = dialog.GetPath();
  return true;
}
