/*
 * Renames a folder or a file, as m_renameDir decides. Validate reports missing settings; Execute
 * expands the source, checks that it exists as the right kind, works out the target and calls
 * RenameEntry, whose non-zero error number it turns into log lines. Help and alias texts both come
 * from one property table. TRenameDirAction inherits all of this and adds only its constructor
 * here.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvRenameDirectoryAction.h"

#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

using namespace OrvFileActions;

TCustomRenameDirAction::TCustomRenameDirAction(QObject* parent) : TOrvAction(parent) {}

TRenameDirAction::TRenameDirAction(QObject* parent) : TCustomRenameDirAction(parent) {}

bool TCustomRenameDirAction::Validate() {
  // Only the path of the chosen kind is checked, so the other may stay empty. The checks do not
  // stop at the first error, so a missing path and a missing new name are reported together.
  if (m_renameDir && m_sourceDirectory.isEmpty())
    AddError(QStringLiteral("Directory"), QStringLiteral("The existing directory has not been set"));
  if (!m_renameDir && m_sourceFile.isEmpty())
    AddError(QStringLiteral("File"), QStringLiteral("The existing file name has not been set"));
  if (m_newDirName.isEmpty())
    AddError(QStringLiteral("New name"), QStringLiteral("The new name of the directory or file has not been set"));
  return TOrvAction::Validate();
}

QString TCustomRenameDirAction::GetFormattedDescription() {
  return QStringLiteral("Rename [ ") + (m_renameDir ? m_sourceDirectory : m_sourceFile) + QStringLiteral(" ] to [ ") +
         m_newDirName + QStringLiteral(" ]");
}

const TOrvPropertyTable& TCustomRenameDirAction::PropertyTable() {
  // Built on the first call and then shared by all instances. The first row holds just the
  // heading; the others hold property name, alias and help text.
  static const TOrvPropertyTable table = {
      {"[Rename File or Directory]"},
      {"SourceDirectory", "Source Directory", "The name of the source directory if renaming a directory"},
      {"NewDirName", "New Name", "The new name of the file or directory"},
      {"SourceFile", "Source File", "The name of the file if renaming a file"},
      {"RenameDir", "Rename Directory", "Choose to rename a file or a directory"},
  };
  return table;
}

void TCustomRenameDirAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomRenameDirAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TCustomRenameDirAction::Execute() {
  QString source;
  if (m_renameDir) {
    if (!TryExpandExpression(QStringLiteral("Directory Name"), m_sourceDirectory, true, source)) return false;
    source = LocalPath(source);
    if (!IsFolder(source)) {
      SendMessage(QStringLiteral("Directory ") + Quoted(source) + QStringLiteral(" doesn't exist"), stError);
      return false;
    }
  } else {
    if (!TryExpandExpression(QStringLiteral("File Name"), m_sourceFile, true, source)) return false;
    source = LocalPath(source);
    if (!IsFile(source)) {
      SendMessage(QStringLiteral("File ") + Quoted(source) + QStringLiteral(" doesn't exist"), stError);
      return false;
    }
  }
  QString newName;
  if (!TryExpandExpression(QStringLiteral("New Name"), m_newDirName, true, newName)) return false;

  QString target;
  // For a source "/data/old" the parent is "/data", so the new name "new" leads to the target
  // "/data/new".
  const QString parent = QFileInfo(source).path();
  if (m_renameDir) {
    // "/" is the separator here, so it is as much path information as "\" and ":".
    if (newName.contains(QLatin1Char('\\')) || newName.contains(QLatin1Char(':')) ||
        newName.contains(QLatin1Char('/'))) {
      SendMessage(QStringLiteral("Error: New name contains illegal characters"), stError);
      SendMessage(QStringLiteral("Make sure new name does not contain path or drive information"), stError);
      return false;
    }
    target = TOrvFilePaths::Join(parent, newName);
  } else {
    // The test for "/" comes after the conversion by FromProject. A plain "b.txt" is joined to the
    // source's folder, while "sub/b.txt" has a folder part and is taken as the target as it
    // stands.
    const QString local = TOrvFilePaths::FromProject(newName);
    target = local.contains(QLatin1Char('/')) ? local : TOrvFilePaths::Join(parent, local);
  }

  const QString kind = m_renameDir ? QStringLiteral("Directory ") : QStringLiteral("File ");
  // The overwrite flag is masked out for a folder, so a value left over from a file rename has no
  // effect there.
  const int error = RenameEntry(source, target, !m_renameDir && m_overWriteExisting);
  if (error != 0) {
    SendMessage(QStringLiteral("Unable to rename ") + kind + Quoted(source) + QStringLiteral(" to ") + Quoted(newName),
                stError);
    SendMessage(TOrvSystemError::Text(error), stError);
    return false;
  }
  SendMessage(kind + Quoted(source) + QStringLiteral(" renamed to ") + Quoted(newName), stSuccess);
  return true;
}
