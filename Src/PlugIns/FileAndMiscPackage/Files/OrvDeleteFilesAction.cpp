#include "PlugIns/FileAndMiscPackage/Files/OrvDeleteFilesAction.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Platform/OrvTreeRemover.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <cerrno>

using namespace OrvFileActions;

TCustomDeleteFilesAction::TCustomDeleteFilesAction(QObject* parent) : TOrvAction(parent) {}

TDeleteFilesAction::TDeleteFilesAction(QObject* parent) : TCustomDeleteFilesAction(parent) {}

bool TCustomDeleteFilesAction::Validate() {
  if (m_fileSpec.isEmpty()) AddError(QStringLiteral("File Spec"), QStringLiteral("The file spec has not been set"));
  return TOrvAction::Validate();
}

QString TCustomDeleteFilesAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 ]").arg(m_fileSpec);
}

const TOrvPropertyTable& TCustomDeleteFilesAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Delete Files]"},
      {"FileSpec", "File specification",
       "Either specify the name/path of a file, or use a file specification that includes wild cards (* or ?)"},
      {"DeleteReadOnly", "Delete read only files", "Force deletion of files marked as Read Only"},
      {"DeleteHidden", "Delete hidden files", "Force deletion of files marked as Hidden"},
      {"FailIfNoFile", "Fail if no file", "Force the action to fail if no files are deleted"},
      {"LogFilesDeleted", "Log deleted files", "Log each file that is actually deleted"},
  };
  return table;
}

void TCustomDeleteFilesAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TCustomDeleteFilesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TCustomDeleteFilesAction::Execute() {
  m_filesAffected = 0;
  QString spec;
  try {
    spec = ExpandExpression(m_fileSpec, true).trimmed();
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Unable to delete file: "), stError);
    SendMessage(QStringLiteral("Error: ") + e.Message(), stError);
    return false;
  }
  if (spec.isEmpty()) return !m_failIfNoFile;

  int count = 0;
  bool ok = true;
  const auto summary = [&] {
    m_filesAffected = count;
    if (count == 0 && m_failIfNoFile) {
      SendMessage(QStringLiteral("Failing because 0 files deleted."), stError);
      ok = false;
    } else if (ok) {
      SendMessage(
          count == 1 ? QStringLiteral("1 file deleted.") : QString::number(count) + QStringLiteral(" files deleted."),
          stSuccess);
    }
  };
  try {
    ok = DeleteMatches(spec, count);
  } catch (...) {
    summary();
    throw;
  }
  summary();
  return ok;
}

bool TCustomDeleteFilesAction::DeleteMatches(const QString& spec, int& count) {
  const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(TOrvFilePaths::FromProject(spec));
  // A bare mask would act on whatever the working folder happens to be.
  if (!parts.hasFolder || parts.folder == QLatin1String("/")) {
    SendMessage(QStringLiteral("Unable to delete files: ") + spec, stError);
    SendMessage(QStringLiteral("File spec must include a path"), stError);
    return false;
  }
  SendMessage(QStringLiteral("Deleting files matching filespec: ") + spec);
  for (const TOrvFoundEntry& entry : FindMatches(parts)) {
    if (entry.isDirectory) continue;
    const QString full = parts.EntryPath(entry.name);
    const qint64 read = TOrvFileAttributes::Get(full);
    if (read >= 0 && (quint32(read) & faSystem) != 0) continue;
    if (read >= 0 && (m_deleteReadOnly || m_deleteHidden)) {
      quint32 attributes = quint32(read);
      if (m_deleteReadOnly) attributes &= ~quint32(faReadOnly);
      if (m_deleteHidden) attributes &= ~quint32(faHidden);
      TOrvFileAttributes::Set(full, attributes & ~quint32(faDirectory));
    }
    // Linux would unlink a read-only file; Windows refuses, and the option exists for that.
    int error = TOrvFileAttributes::IsReadOnly(full) && !TOrvTreeRemover::IsLink(full) ? EACCES : 0;
    if (error == 0) error = TOrvTreeRemover::RemoveFile(full);
    if (error == 0 && TOrvTreeRemover::EntryExists(full)) {
      SendMessage(QStringLiteral("Error deleting file: ") + full, stError);
      SendMessage(QStringLiteral("Error reason: ") + TOrvSystemError::Text(0), stError);
      return false;
    }
    if (error != 0) {
      // A file that vanished under us is a failure too: the user asked for it to be deleted here.
      SendMessage(QStringLiteral("Error deleting file : ") + full, stError);
      SendMessage(QStringLiteral("Error Reason: ") + TOrvSystemError::Text(error), stError);
      return false;
    }
    ++count;
    if (m_logFilesDeleted) SendMessage(QStringLiteral("Deleted file: ") + full);
  }
  return true;
}
