/*
 * Copies or moves the files that match a spec, with the shared logic in TCustomCopyFilesAction and
 * just the wording and the transfer itself left to two subclasses. Execute expands both paths,
 * then TransferTree takes the spec's own matches and, with m_recurse, those in the folders below.
 * Each file passes through TransferFile, which may create its folder, and ProcessFile, which
 * applies the rules for existing targets, calls DoCopyMove and counts. The sets of folders and
 * targets describe a single run, so Execute clears them before the first file.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCopyMove.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFilePaths.h"
#include "Core/Platform/OrvFileSearch.h"
#include "Core/Platform/OrvFileTransfer.h"
#include "Core/Platform/OrvFileWalker.h"
#include "Core/Platform/OrvSystemError.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

// The entries a file spec matches. A plain name is looked up directly, as
// it needs no right to list its folder.
QList<TOrvFoundEntry> FindMatches(const TOrvFileSpec& parts) {
  if (TOrvFilePaths::HasWildcards(parts.mask)) return TOrvFileSearch::Find(parts.SearchFolder(), parts.mask);
  if (parts.mask.isEmpty()) return {};
  const TOrvPathInfo info(parts.EntryPath(parts.mask));
  // A link is accepted even when Exists is false, so a link by that name still counts as a match.
  if (!info.Exists() && !info.IsSymLink()) return {};
  return {TOrvFoundEntry{parts.mask, info.IsDir()}};
}

// mkpath does not say why it failed; the last failing call leaves errno.
bool ForceDirectories(const QString& folder, int& errorCode) {
  // Cleared so that an error left by an earlier call is not taken for the cause. If it is still 0
  // after a failure, EIO stands in, so a failure never reports code 0.
  errno = 0;
  if (OrvMakePath(folder)) return true;
  errorCode = errno != 0 ? errno : EIO;
  return false;
}

bool ExistsAsFile(const QString& path) {
  const TOrvPathInfo info(path);
  return info.Exists() && !info.IsDir();
}

}  // namespace

// --- TCustomCopyFilesAction ---

TCustomCopyFilesAction::TCustomCopyFilesAction(QObject* parent) : TOrvAction(parent) { SetCanTerminate(true); }

// Several matches need a folder to go to, so a new spec with wildcards turns m_targetIsDir on.
// Setting the same spec again does not, which keeps a later choice to turn it off.
void TCustomCopyFilesAction::SetFileSpec(const QString& value) {
  if (value != m_fileSpec && TOrvFilePaths::HasWildcards(value)) SetTargetIsDir(true);
  m_fileSpec = value;
}

// Together with SetRecurse this keeps one rule: recursion implies a folder as target. Turning the
// folder off ends recursion, and turning recursion on sets the folder. Writing m_recurse directly
// here avoids the two setters calling each other in a circle.
void TCustomCopyFilesAction::SetTargetIsDir(bool value) {
  m_targetIsDir = value;
  if (!value) m_recurse = false;
}

void TCustomCopyFilesAction::SetRecurse(bool value) {
  m_recurse = value;
  if (value) SetTargetIsDir(true);
}

bool TCustomCopyFilesAction::Validate() {
  if (m_fileSpec.isEmpty()) AddError(QStringLiteral("File Spec"), QStringLiteral("The file spec has not been set"));
  if (m_target.isEmpty())
    AddError(QStringLiteral("Target"), QStringLiteral("The target file/directory has not been set"));
  return TOrvAction::Validate();
}

QString TCustomCopyFilesAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ %1 -> %2 ]").arg(m_fileSpec, m_target);
}

void TCustomCopyFilesAction::GetHiddenProperties(QStringList& list) {
  TOrvAction::GetHiddenProperties(list);
  list << QStringLiteral("ErrorCount") << QStringLiteral("FilesAffected");
}

TOrvPropertyTable TCustomCopyFilesAction::PropertyTable() {
  // The table is built on each call because its texts depend on the virtual Verb; a static table
  // would keep the words of whichever action asked first.
  const QString v = Verb().toLower();
  return {
      {QLatin1Char('[') + Verb() + QStringLiteral(" Files]")},
      {"Force", "Force Directories",
       "Use force directories to create a directory and all parent directories that do not already exist."},
      {"FileSpec", "File Specification",
       QStringLiteral("The file specification of the files to ") + v +
           QStringLiteral(". Wildcards (*, ?) may be used")},
      {"Target", "Destination", "The destination file or directory"},
      {"TargetIsDir", "Destination is a directory", "Specifies that the destination is a directory"},
      {"FailIfExists", "Fail if file exists", "Fail if the target file exists"},
      {"OverwriteReadOnly", "Overwrite read only", "Overwrite read only files"},
      {"Recurse", "Recurse subdirectories", v + QStringLiteral(" files in subdirectories also")},
      {"ClearAttributes", "Clear attributes", QStringLiteral("Clear the files attribute flags after the ") + v},
      {"FailIfZeroFiles", "Fail if zero files affected", {}},
      {"[Logging]"},
      {"LogFilesAffected", "Log each file affected",
       QStringLiteral("Logs the full name/path of the file before and after the ") + v},
  };
}

void TCustomCopyFilesAction::GetPropertyAlias(QStringList& list) {
  TOrvAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

void TCustomCopyFilesAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

// Rounds to the nearest percent, ties to even: 2 of 3 gives 66 with a rest of 2, and 4 > 3 makes
// it 67. 1 of 200 is a tie at 0 and stays 0; 3 of 200 is a tie at 1 and becomes 2. A total of zero
// or less gives 0.
int TCustomCopyFilesAction::ProgressPercent(qint64 transferred, qint64 total) {
  if (total <= 0) return 0;
  // Integer arithmetic, so a half is a half and goes to the even neighbour.
  const qint64 scaled = transferred * 100;
  qint64 percent = scaled / total;
  const qint64 twiceRest = (scaled % total) * 2;
  if (twiceRest > total || (twiceRest == total && (percent & 1) != 0)) ++percent;
  return static_cast<int>(percent);
}

void TCustomCopyFilesAction::TransferProgress(qint64 transferred, qint64 total) {
  const int percent = ProgressPercent(transferred, total);
  // Sends a message just when the whole percent changes, so many small chunks do not flood the
  // host. ProcessFile has already sent the 0 for each file.
  if (percent == m_lastPercent) return;
  m_lastPercent = percent;
  SendProgress(m_progressText, percent);
}

// May be called more than once: the flag makes sure that a group is ended one time, whether by an
// error on the way or by Execute at the end.
void TCustomCopyFilesAction::CloseFilesGroup() {
  if (!m_groupOpen) return;
  m_groupOpen = false;
  EndMessageGroup(stInformation);
}

void TCustomCopyFilesAction::LogFailure(const QString& source, const QString& target, const QString& reason) {
  // The group is closed first so that the error stands outside the list of files.
  if (m_logFilesAffected) CloseFilesGroup();
  SendMessage(QStringLiteral("Failed to ") + Verb().toLower() + QStringLiteral(" File : ") + source +
                  QStringLiteral(" -> ") + target,
              stError);
  SendMessage(reason, stError);
}

bool TCustomCopyFilesAction::Execute() {
  m_filesAffected = 0;
  QString source;
  QString target;
  if (!TryExpandExpression(QStringLiteral("Source File Spec"), m_fileSpec, true, source)) return false;
  if (!TryExpandExpression(QStringLiteral("Target File Spec"), m_target, true, target)) return false;
  source = source.trimmed();
  target = target.trimmed();

  SendMessage(VerbTrans() + QStringLiteral(" files: ") + source + QStringLiteral(" -> ") + target);
  m_groupOpen = false;
  if (m_logFilesAffected) {
    StartMessageGroup(QStringLiteral("Files ") + VerbPast(), 0, stInformation);
    m_groupOpen = true;
  }

  const QString past = VerbPast().toLower();
  // A failed run mentions its count only if some files were done before the error; with none there
  // is no summary.
  const auto summary = [&](bool ok) {
    if (ok)
      SendMessage(QString::number(m_filesAffected) + QStringLiteral(" files ") + past, stSuccess);
    else if (m_filesAffected > 0)
      SendMessage(QString::number(m_filesAffected) + QStringLiteral(" files ") + past +
                      QStringLiteral(" before error occurred"),
                  stError);
  };

  bool result = false;
  // Project paths may use "\" as separator.
  source = TOrvFilePaths::FromProject(source);
  target = TOrvFilePaths::FromProject(target);
  // Kept without trailing separators for the walk's filter, which compares it with folder paths.
  m_targetRoot = TOrvFilePaths::WithoutTrailingSeparators(target);
  m_seenFolders.clear();
  m_createdFolders.clear();
  m_writtenTargets.clear();
  try {
    result = TransferTree(source, target);
  } catch (...) {
    // The files already transferred stay as they are, so their number is logged before the
    // exception goes on.
    summary(false);
    throw;
  }
  if (m_logFilesAffected) CloseFilesGroup();
  // Catches runs that ended well but did nothing, including the one where TransferTree found no
  // match and still returned true.
  if (result && m_failIfZeroFiles && m_filesAffected == 0) {
    SendMessage(QStringLiteral("Failing because zero files ") + past, stError);
    result = false;
  }
  summary(result);
  return result;
}

bool TCustomCopyFilesAction::TransferTree(const QString& spec, const QString& target) {
  const bool wild = TOrvFilePaths::HasWildcards(spec);
  const TOrvFileSpec parts = TOrvFilePaths::SplitSpec(spec);
  const QList<TOrvFoundEntry> matches = FindMatches(parts);

  // Returning true is not a success here: the count is still 0 and m_failIfZeroFiles is set, so
  // Execute fails the run. With m_recurse the search goes on, as folders below may hold matches.
  if (matches.isEmpty() && m_failIfZeroFiles && !m_recurse) {
    CloseFilesGroup();
    SendMessage(QStringLiteral("File not found \"%1\"").arg(spec), stError);
    return true;
  }

  const QString targetBase = TOrvFilePaths::WithoutTrailingSeparators(target);
  for (const TOrvFoundEntry& entry : matches) {
    // Folders that match are passed over. With m_targetIsDir, base "out" and entry "a.txt" give
    // "out/a.txt"; without it the target is used as the full file name.
    if (!entry.isDirectory && !TransferFile(parts.EntryPath(entry.name),
                                            m_targetIsDir ? TOrvFilePaths::Join(targetBase, entry.name) : target))
      return false;
    if (!wild) break;
  }
  if (!m_recurse) return true;

  // The source folder's own entries are done above; the walk adds those below it.
  TOrvFileWalker walker(parts.hasFolder ? parts.folder : QString());
  walker.SetMask(parts.mask);
  walker.SetRecursive(true);
  walker.SetKinds(wkFiles);
  walker.AddStopFlag(CancelFlag());
  // A target inside the source would have its own copies copied again. It is
  // looked up on each folder, as Force may create it during the run.
  walker.SetDescendFilter([this](const TOrvWalkEntry& folder) {
    if (m_targetRoot.isEmpty()) return true;
    // Canonical paths are compared so that links or other spellings of the same folder still
    // match. An empty result matches no folder, and the walk goes down as usual.
    const QString targetRoot = OrvCanonicalPath(m_targetRoot);
    return targetRoot.isEmpty() || OrvCanonicalPath(folder.path) != targetRoot;
  });
  bool ok = true;
  const TOrvWalkResult walked = walker.Walk([&](const TOrvWalkEntry& entry) {
    // Entries at depth 0 were handled by the loop above and would otherwise be transferred twice.
    if (entry.depth == 0) return true;
    // The segments carry the subfolders over to the target: "sub" and "a.txt" under base "out"
    // become "out/sub/a.txt". Returning false after a failed file ends the walk.
    ok = TransferFile(entry.path, TOrvFilePaths::Join(targetBase, entry.segments.join(QLatin1Char('/'))));
    return ok;
  });
  return ok && walked != wrStopped;
}

// With m_force the target's folder is looked up or created once per run and then remembered in
// m_seenFolders. Without it no folder is created, and a missing one is left for the transfer to
// report.
bool TCustomCopyFilesAction::TransferFile(const QString& source, const QString& target) {
  if (m_force) {
    const QString folder = QFileInfo(target).path();
    if (m_seenFolders.contains(folder)) return ProcessFile(source, target);
    // Must be read before the folder is created, as it decides whether the folder enters
    // m_createdFolders. Parents made along the way are not entered; files for them get the normal
    // check for existing targets.
    const bool existed = TOrvPathInfo(folder).IsDir();
    int error = 0;
    if (!existed && !ForceDirectories(folder, error)) {
      if (m_logFilesAffected) CloseFilesGroup();
      SendMessage(QStringLiteral("Failed to create directory structure for directory \"%1\". %2")
                      .arg(folder, TOrvSystemError::Text(error)),
                  stError);
      return false;
    }
    m_seenFolders.insert(folder);
    if (!existed) m_createdFolders.insert(folder);
  }
  return ProcessFile(source, target);
}

bool TCustomCopyFilesAction::ProcessFile(const QString& source, const QString& target) {
  // In a folder this run created only what it wrote can be there; the
  // transfer itself still refuses to replace what it must not.
  const QString folder = m_createdFolders.isEmpty() ? QString() : QFileInfo(target).path();
  const bool fresh = !folder.isEmpty() && m_createdFolders.contains(folder);
  // Spares a lookup per file in new folders. A target already written in this run is excluded, so
  // a second source with the same target meets the usual rules.
  const bool knownAbsent = fresh && !m_writtenTargets.contains(target);
  if (!knownAbsent && ExistsAsFile(target)) {
    // The order matters: m_failIfExists wins over m_overwrite, and the read-only rule applies just
    // to files that may be overwritten. A skipped file returns true, so the run goes on without
    // counting it.
    if (m_failIfExists) {
      LogFailure(source, target, QStringLiteral("File Already Exists!"));
      return false;
    }
    if (!m_overwrite) {
      SendMessage(QStringLiteral("Skipping existing file ") + target);
      return true;
    }
    if (TOrvFileAttributes::IsReadOnly(target)) {
      if (!m_overwriteReadOnly) {
        LogFailure(source, target, QStringLiteral("File Already Exists and is marked as Read Only"));
        return false;
      }
      // The read-only flag has to go before the transfer. The other attributes are kept unless
      // m_clearAttributes is set or they could not be read (a negative value), in which case the
      // file is set to normal.
      const qint64 attributes = TOrvFileAttributes::Get(target);
      TOrvFileAttributes::Set(
          target, m_clearAttributes || attributes < 0 ? quint32(faNormal) : quint32(attributes) & ~quint32(faReadOnly));
    }
  }

  m_lastPercent = 0;
  m_progressText = VerbTrans() + QStringLiteral(" File : ") + source + QStringLiteral(" to : ") + target;
  SendProgress(m_progressText, 0);

  m_lastError = 0;
  // Set for the duration of this one call; it tells DoCopyMove which kind of transfer fits.
  m_targetKnownAbsent = knownAbsent;
  const bool moved = DoCopyMove(source, target);
  m_targetKnownAbsent = false;
  if (!moved) {
    const int error = m_lastError;
    LogFailure(source, target, QStringLiteral("Win32 Error : ") + TOrvSystemError::Text(error));
    return false;
  }
  // Reached after a successful transfer only, so the count, the record of written targets and the
  // cleared attributes never cover a failed file.
  ++m_filesAffected;
  if (fresh) m_writtenTargets.insert(target);
  if (m_clearAttributes) TOrvFileAttributes::Set(target, faNormal);
  if (m_logFilesAffected) SendMessage(VerbPast() + QLatin1Char(' ') + source + QStringLiteral(" to ") + target);
  return true;
}

// --- TCopyFilesAction ---

TCopyFilesAction::TCopyFilesAction(QObject* parent) : TCustomCopyFilesAction(parent) {}

QString TCopyFilesAction::Verb() { return QStringLiteral("Copy"); }
QString TCopyFilesAction::VerbTrans() { return QStringLiteral("Copying"); }
QString TCopyFilesAction::VerbPast() { return QStringLiteral("Copied"); }

// Picks CopyNew when ProcessFile knows that the target is absent and Copy otherwise. Both get
// m_failIfExists, progress and the cancel flag, and the error code is handed on for the failure
// message.
bool TCopyFilesAction::DoCopyMove(const QString& source, const QString& target) {
  int error = 0;
  const auto progress = [this](qint64 done, qint64 total) { TransferProgress(done, total); };
  const bool ok = m_targetKnownAbsent
                      ? TOrvFileTransfer::CopyNew(source, target, m_failIfExists, progress, CancelFlag(), error)
                      : TOrvFileTransfer::Copy(source, target, m_failIfExists, progress, CancelFlag(), error);
  SetLastTransferError(ok ? 0 : error);
  return ok;
}

// --- TMoveFilesAction ---

TMoveFilesAction::TMoveFilesAction(QObject* parent) : TCustomCopyFilesAction(parent) {}

QString TMoveFilesAction::Verb() { return QStringLiteral("Move"); }
QString TMoveFilesAction::VerbTrans() { return QStringLiteral("Moving"); }
QString TMoveFilesAction::VerbPast() { return QStringLiteral("Moved"); }

bool TMoveFilesAction::DoCopyMove(const QString& source, const QString& target) {
  // Moving a file onto its own path is treated as done, so the file is not touched by the
  // transfer. The comparison is by exact text, and ProcessFile applies its rules for existing
  // targets before this point.
  if (source == target) {
    SendMessage(QStringLiteral("Skipping same file ") + source);
    return true;
  }
  int error = 0;
  const bool ok = TOrvFileTransfer::Move(
      source, target, m_overwrite || m_overwriteReadOnly,
      [this](qint64 done, qint64 total) { TransferProgress(done, total); }, CancelFlag(), error);
  // Stores 0 on success, so m_lastError holds a code just when the move failed.
  SetLastTransferError(ok ? 0 : error);
  return ok;
}
