/*
 * Copies or moves the files of a file set into a destination folder, one after another. A run
 * lists or refreshes the set, expands the destination, works out a target for each file and
 * transfers it; the first failure is thrown, and the handlers at the end close the message group
 * and report it. Progress covers the whole set: the bytes finished, the current file's size and
 * the last percentage are shared between the transfer step and its callback, and are reset when a
 * run starts.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvFileSetCopyMove.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileTransfer.h"
#include "Core/Platform/OrvSystemError.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QDir>

#include <cerrno>
#include <cmath>

using namespace OrvFileActions;

TOrvFileSetCopyMoveAction::TOrvFileSetCopyMoveAction(QObject* parent) : TFileSetBaseAction(parent) {
  // Goes with the stop check between files and the cancel flag handed to each transfer.
  SetCanTerminate(true);
}

QString TOrvFileSetCopyMoveAction::GetFormattedDescription() {
  if (m_fileSetName.isEmpty()) return TOrvAction::GetFormattedDescription();
  return (m_move ? QStringLiteral("FileSet Move [ ") : QStringLiteral("FileSet Copy [ ")) + m_fileSetName +
         QStringLiteral(" ]");
}

const TOrvPropertyTable& TOrvFileSetCopyMoveAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"DestinationFolder", "Destination Folder", "The new location to move or copy the files to"},
      {"RecreateHierarchy", "Recreate Hierarchy",
       "If this option is not set, then all the files in the FileSet (regardless of their path) will be placed in "
       "the destination directory"},
      {"Move", "Move Files", "Set this to Move files, otherwise a copy will be performed"},
      {"FailIfFileNotFound", "Fail if file not found",
       "The action will fail if any of the files in the FileSet are not found when performing the copy or move"},
      {"RefreshBefore", "Refresh before copy/move",
       "If this option is set the FileSet will be refreshed before this action runs.  This means it will be "
       "recreated by using the patterns/filters from the FileSet Define action."},
      {"OverwriteMode", "Overwrite mode",
       "Select what you would like the action to do if files of the same name are found in the destination "
       "directory"},
      {"ClearAttributes", "Clear attributes",
       "This option removes the following flags from the newly created files: ReadOnly, System, Hidden, Archive"},
      {"FileSetName", "FileSet name", "The name of the FileSet to use"},
  };
  return table;
}

void TOrvFileSetCopyMoveAction::GetPropertyHelp(QStringList& list) {
  TFileSetBaseAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TOrvFileSetCopyMoveAction::GetPropertyAlias(QStringList& list) {
  TFileSetBaseAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

// Swaps the base folder's part of the path for destination, which must already end in a slash.
// With base /src and destination /out/, /src/a/b.txt becomes /out/a/b.txt, or /out/b.txt when the
// hierarchy is not recreated. An empty base counts as outside.
QString TOrvFileSetCopyMoveAction::TargetFor(const QString& file, const QString& base, const QString& destination,
                                             bool* outsideBase) const {
  const bool contained = !base.isEmpty() && file.contains(base);
  if (outsideBase) *outsideBase = !contained;
  if (m_recreateHierarchy && contained) {
    QString target = file;
    // The closing slash limits the match to whole folder names: /src/ is not found in /src2/a.txt,
    // which then gets the flat target.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    const qsizetype at = target.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (at >= 0) return target.replace(at, prefix.size(), destination);
  }
  // Files of the same name meet here: /src/a/x.txt and /src/b/x.txt both give /out/x.txt, and the
  // overwrite mode settles what happens to the second.
  return destination + QFileInfo(file).fileName();
}

bool TOrvFileSetCopyMoveAction::DoFileSetOperation(IOrvFileSet& fileSet) {
  m_bytesDone = 0;
  m_fileSize = 0;
  // -1 differs from every real percentage, so even a first value of 0 is sent.
  m_lastPercent = -1;
  m_progressText.clear();
  const QString verb = GetVerb();
  bool groupOpen = false;
  try {
    QString error;
    if (m_refreshBefore) {
      SendMessage(QStringLiteral("Refreshing file list..."));
      if (!fileSet.Refresh(this, &error)) throw ECopyMoveError(error);
    } else if (!EnsureListed(fileSet, error)) {
      throw ECopyMoveError(error);
    }
    // Taken after the set is listed or refreshed, because the percentages are measured against it.
    m_totalBytes = fileSet.TotalBytes();
    QString destination;
    if (!TryExpandExpression(QStringLiteral("Destination Folder"), m_destinationFolder, true, destination))
      return false;
    destination = TOrvFilePaths::FromProject(destination);
    if (!destination.endsWith(QLatin1Char('/'))) destination += QLatin1Char('/');
    const QString base = fileSet.BaseFolder();
    const QStringList files = fileSet.Files();

    StartMessageGroup(QStringLiteral("%1 %2 files").arg(verb).arg(files.size()), 0, stInformation);
    // Tells the handlers below whether there is a group to close; errors thrown before this point
    // have none.
    groupOpen = true;
    for (const QString& file : files) {
      // A stop ends the run as not successful; files already transferred stay where they are.
      if (GetStopSignalled()) {
        EndMessageGroup(stInformation);
        return false;
      }
      if (!IsFile(file)) {
        if (m_failIfFileNotFound) throw ECopyMoveError(QStringLiteral("File not found : ") + file);
        SendMessage(QStringLiteral("Skipping file not found : ") + file, stWarning);
        continue;
      }
      bool outside = false;
      const QString target = TargetFor(file, base, destination, &outside);
      // Without the hierarchy option all files go flat into the destination, so being outside the
      // base needs no warning.
      if (m_recreateHierarchy && outside)
        SendMessage(QStringLiteral("WARNING : File ") + file +
                        QStringLiteral(" not contained within FileSet base directory. Cannot recreate hierarchy. File "
                                       "will be copied to root of target directory."),
                    stWarning);
      DoFileOperation(file, target);
    }
    EndMessageGroup(stInformation);
    groupOpen = false;
    SendMessage(QStringLiteral("Finished ") + verb + QStringLiteral(" files in FileSet ") + m_fileSetName, stSuccess);
    return true;
  } catch (const ECopyMoveError& e) {
    // This handler must stand before the one for EFailAction, the base class, or these messages
    // would get the general prefix as well.
    if (groupOpen) EndMessageGroup(stInformation);
    SendMessage(e.Message(), stError);
  } catch (const EFailAction& e) {
    if (groupOpen) EndMessageGroup(stInformation);
    SendMessage(QStringLiteral("An error occurred : ") + e.Message(), stError);
  } catch (const std::exception& e) {
    if (groupOpen) EndMessageGroup(stInformation);
    SendMessage(QStringLiteral("An error occurred : ") + QString::fromLocal8Bit(e.what()), stError);
  }
  return false;
}

// Handles one file: it makes the target folder, settles an existing target by the overwrite mode,
// transfers, then clears attributes. Failures are thrown as ECopyMoveError, while a skipped file
// returns normally and the loop goes on.
void TOrvFileSetCopyMoveAction::DoFileOperation(const QString& source, const QString& target) {
  m_progressText = GetVerb() + QLatin1Char(' ') + source + QStringLiteral(" to ") + target + QStringLiteral("...");
  SendMessage(m_progressText);
  // Before the first callback m_lastPercent is still -1, so it is raised to 0 for display.
  SendProgress(m_progressText, qMax(0, m_lastPercent));

  const QString folder = QFileInfo(target).path();
  if (!TOrvPathInfo(folder).IsDir()) {
    // Cleared first so that an older error is not reported for this folder; if the call sets none,
    // EIO stands in.
    errno = 0;
    if (!OrvMakePath(folder))
      throw ECopyMoveError(QStringLiteral("Error : Unable to create directory ") + folder + QStringLiteral(" - ") +
                           TOrvSystemError::Text(errno != 0 ? errno : EIO));
  }
  if (IsFile(target)) {
    if (m_overwriteMode == owFail)
      throw ECopyMoveError(QStringLiteral("Error : Destination file ") + target + QStringLiteral(" already exists."));
    if (m_overwriteMode == owIgnore) {
      SendMessage(QStringLiteral("(Destination file already exists. Skipping.)"), stWarning);
      return;
    }
    SendMessage(QStringLiteral("Overwriting destination file ") + target, stWarning);
    // Just owOverwrite and owReadOnly get this far, as owFail has thrown and owIgnore has
    // returned. The first refuses a read-only target, the second removes the flag and carries on.
    // A negative result skips the test.
    const qint64 attributes = TOrvFileAttributes::Get(target);
    if (attributes >= 0 && (quint32(attributes) & faReadOnly) != 0) {
      if (m_overwriteMode == owOverwrite)
        throw ECopyMoveError(QStringLiteral("Error : Destination file ") + target + QStringLiteral(" is read only."));
      int error = 0;
      if (!TOrvFileAttributes::Set(target, quint32(attributes) & ~quint32(faReadOnly | faDirectory), &error))
        throw ECopyMoveError(QStringLiteral("Error : Unable to write to destination file ") + target +
                             QStringLiteral(". ") + TOrvSystemError::Text(error));
    }
  }
  const bool replace = m_overwriteMode == owOverwrite || m_overwriteMode == owReadOnly;
  const auto progress = [this](qint64 done, qint64 total) { ProgressCallback(done, total); };
  int error = 0;
  const bool ok =
      m_move ? TOrvFileTransfer::Move(source, target, replace, progress, CancelFlag(), error)
             : TOrvFileTransfer::Copy(source, target, m_overwriteMode == owFail, progress, CancelFlag(), error);
  if (!ok)
    throw ECopyMoveError(QStringLiteral("Error : Unable to copy file. Received ") + TOrvSystemError::Text(error));
  // The file is already in place by now, so a failure here stops the run but does not undo the
  // transfer.
  if (m_clearAttributes) {
    int clearError = 0;
    if (!TOrvFileAttributes::Set(target, faNormal, &clearError))
      throw ECopyMoveError(QStringLiteral("Error : Could not clear attributes on destination file. Received ") +
                           TOrvSystemError::Text(clearError));
  }
  // Adds the size the callback last stored, so the next file's progress starts where this one
  // ended. A skipped file returns earlier and adds nothing.
  m_bytesDone += m_fileSize;
}

// Turns one file's progress into a percentage of the whole set: with 300 bytes done, 200
// transferred and 1000 in total, 500 / 1000 gives 50. The file size is stored before the check on
// the total, which prevents a division by zero. A percentage equal to the last one is not sent
// again.
void TOrvFileSetCopyMoveAction::ProgressCallback(qint64 transferred, qint64 total) {
  m_fileSize = total;
  if (m_totalBytes <= 0) return;
  const int percent = int(std::lround(double(m_bytesDone + transferred) / double(m_totalBytes) * 100.0));
  if (percent == m_lastPercent) return;
  m_lastPercent = percent;
  SendProgress(m_progressText, percent);
}
