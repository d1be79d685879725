/*
 * Moves a folder to a new complete path by renaming it. Both paths are expanded and made local,
 * then a move of a folder into itself is refused, and finally the rename is tried and its system
 * error, if there is one, reported. The inside check compares resolved paths, so a link or a
 * relative part cannot hide that the target lies below the source.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvMoveDirectoryAction.h"

#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QDir>

using namespace OrvFileActions;

namespace {

// The absolute path with links resolved as far as the path exists.
QString Resolved(const QString& path) {
  QString existing = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  QString rest;
  // Walks up to the nearest part that exists, collecting the missing names in rest. If just /data
  // exists, /data/new/x leaves existing at /data and rest at new/x. A move target usually does not
  // exist yet, so it could not be resolved as a whole.
  while (!existing.isEmpty() && !TOrvPathInfo(existing).Exists()) {
    const QFileInfo info(existing);
    rest = rest.isEmpty() ? info.fileName() : info.fileName() + QLatin1Char('/') + rest;
    // At the root the parent is the path itself; without this the loop would not end.
    if (info.path() == existing) break;
    existing = info.path();
  }
  const QString canonical = OrvCanonicalPath(existing);
  // If no canonical form is found, the absolute path is used as it is.
  const QString base = canonical.isEmpty() ? existing : canonical;
  return rest.isEmpty() ? base : TOrvFilePaths::Join(base, rest);
}

}  // namespace

TOrvMoveDirectoryAction::TOrvMoveDirectoryAction(QObject* parent) : TOrvAction(parent) {}

bool TOrvMoveDirectoryAction::Validate() {
  if (m_directory.isEmpty())
    AddError(QStringLiteral("Source directory"), QStringLiteral("A source directory has not been specified"));
  if (m_destinationDirectory.isEmpty())
    AddError(QStringLiteral("Destination directory"), QStringLiteral("A destination directory has not been specified"));
  return TOrvAction::Validate();
}

QString TOrvMoveDirectoryAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [") + m_directory + QStringLiteral(" -> ") + m_destinationDirectory +
         QStringLiteral("]");
}

const TOrvPropertyTable& TOrvMoveDirectoryAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Move Directory]"},
      {"Directory", "Source Directory", "Source directory to move"},
      {"DestinationDirectory", "Destination Directory", "New complete path for the directory"},
  };
  return table;
}

void TOrvMoveDirectoryAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvMoveDirectoryAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// The same folder counts as inside. The slash added to the source keeps the match to whole names:
// /data/ab is not inside /data/a, but /data/a/b is. A source that already ends in a slash, such as
// the root, gets no second one.
bool TOrvMoveDirectoryAction::IsInside(const QString& source, const QString& target) {
  const QString from = Resolved(source);
  const QString to = Resolved(target);
  return to == from || to.startsWith(from.endsWith(QLatin1Char('/')) ? from : from + QLatin1Char('/'));
}

bool TOrvMoveDirectoryAction::Execute() {
  QString source;
  QString target;
  if (!TryExpandExpression(QStringLiteral("Directory"), m_directory, true, source)) return false;
  if (!TryExpandExpression(QStringLiteral("DestinationDirectory"), m_destinationDirectory, true, target)) return false;
  source = LocalPath(source);
  target = LocalPath(target);
  // Captures by reference, so the messages show the expanded local paths; it returns false so that
  // callers can report and leave in one statement.
  const auto fail = [&](const QString& reason) {
    SendMessage(QStringLiteral("Error moving Directory : ") + source + QStringLiteral(" to : ") + target, stError);
    SendMessage(QStringLiteral("Error : ") + reason, stError);
    return false;
  };
  // A folder cannot go inside itself; refused before the system is asked.
  if (IsFolder(source) && IsInside(source, target))
    return fail(QStringLiteral("The destination lies inside the source directory"));
  // An error code of 0 means success; another value is turned into the system's text for the
  // message.
  if (const int error = RenameEntry(source, target, false); error != 0) return fail(TOrvSystemError::Text(error));
  SendMessage(QStringLiteral("Directory : ") + source + QStringLiteral(" moved to : ") + target, stSuccess);
  return true;
}
