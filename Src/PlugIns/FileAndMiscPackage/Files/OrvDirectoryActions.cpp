#include "PlugIns/FileAndMiscPackage/Files/OrvDirectoryActions.h"

#include "Core/Platform/OrvFileAttributes.h"
#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemError.h"
#include "Core/Platform/OrvTreeRemover.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <sys/stat.h>
#include <cerrno>

using namespace OrvFileActions;

namespace {

constexpr int kDelayMs = 100;
constexpr int kTopRetryMs = 1500;

// What the Windows codes 2 and 3 (file or path not found) stand for here.
bool NotFound(int code) { return code == ENOENT || code == ENOTDIR; }

// A stop during one of the waits.
struct EStopped {};

int MakeDirectory(const QString& folder, bool force) {
  const QByteArray native = OrvEncodeFileName(folder);
  if (::mkdir(native.constData(), 0777) == 0) return 0;
  const int code = errno;
  if (!force || code != ENOENT) return code;
  const QString parent = QFileInfo(folder).path();
  if (parent == folder) return code;
  if (const int rc = MakeDirectory(parent, true); rc != 0 && rc != EEXIST) return rc;
  return ::mkdir(native.constData(), 0777) == 0 ? 0 : errno;
}

}  // namespace

// --- TFileOrDirectoryAction ---

TFileOrDirectoryAction::TFileOrDirectoryAction(QObject* parent) : TOrvAction(parent) {}

void TFileOrDirectoryAction::GetPropertyHelp(QStringList& list) {
  TOrvAction::GetPropertyHelp(list);
  list << QStringLiteral(
      "Force=Use Force Directories to create a directory and all parent directories that do not already exist.");
}

// --- TCreateDirectoryAction ---

TCreateDirectoryAction::TCreateDirectoryAction(QObject* parent) : TFileOrDirectoryAction(parent) {}

bool TCreateDirectoryAction::Validate() {
  if (m_fileOrDirectory.isEmpty())
    AddError(QStringLiteral("Directory"), QStringLiteral("The name of the directory to create has not been set"));
  return TOrvAction::Validate();
}

QString TCreateDirectoryAction::GetFormattedDescription() {
  return QStringLiteral("Create Directory [ ") + m_fileOrDirectory + QStringLiteral(" ]");
}

void TCreateDirectoryAction::GetPropertyHelp(QStringList& list) {
  TFileOrDirectoryAction::GetPropertyHelp(list);
  list << QStringLiteral("FileOrDirectory=The name of the new directory to create.")
       << QStringLiteral(
              "Force=Force directories will create the directory and all parent directories that do not already "
              "exist.");
}

void TCreateDirectoryAction::GetPropertyAlias(QStringList& list) {
  TFileOrDirectoryAction::GetPropertyAlias(list);
  list << QStringLiteral("[Create Directory]");
  const qsizetype at = list.indexOf(QRegularExpression(QStringLiteral("^FileOrDirectory=")));
  if (at >= 0)
    list[at] = QStringLiteral("FileOrDirectory=Directory");
  else
    list << QStringLiteral("FileOrDirectory=Directory");
  list << QStringLiteral("Force=Force Directories");
}

bool TCreateDirectoryAction::Execute() {
  QString folder;
  try {
    folder = LocalPath(ExpandExpression(m_fileOrDirectory, true).trimmed());
    if (folder.isEmpty()) return true;
    if (IsFolder(folder)) {
      SendMessage(QStringLiteral("Directory already exists: ") + folder, stSuccess);
      return true;
    }
    const int error = MakeDirectory(folder, m_force);
    if (error == 0) {
      SendMessage(QStringLiteral("Created directory: ") + folder, stSuccess);
      return true;
    }
    SendMessage(QStringLiteral("Unable to create directory: ") + folder, stError);
    const QString reason = TOrvSystemError::Text(error).trimmed();
    if (!reason.isEmpty()) SendMessage(reason, stError);
    return false;
  } catch (const EFailAction& e) {
    SendMessage(QStringLiteral("Error creating directory: ") + folder, stError);
    SendMessage(e.Message(), stError);
    return false;
  }
}

// --- TDeleteDirectoryAction ---

TDeleteDirectoryAction::TDeleteDirectoryAction(QObject* parent) : TFileOrDirectoryAction(parent) {}

bool TDeleteDirectoryAction::Validate() {
  if (m_fileOrDirectory.isEmpty())
    AddError(QStringLiteral("Directory"), QStringLiteral("The directory to delete has not been set"));
  return TOrvAction::Validate();
}

QString TDeleteDirectoryAction::GetFormattedDescription() {
  return (m_deleteTree ? QStringLiteral("Delete Tree [ ") : QStringLiteral("Delete Directory [ ")) + m_fileOrDirectory +
         QStringLiteral(" ]");
}

void TDeleteDirectoryAction::GetHiddenProperties(QStringList& list) {
  TFileOrDirectoryAction::GetHiddenProperties(list);
  list << QStringLiteral("Force");
}

const TOrvPropertyTable& TDeleteDirectoryAction::PropertyTable() {
  static const TOrvPropertyTable table = {
      {"[Delete Directory]"},
      {"FileOrDirectory", "Directory", "The name of the directory to delete"},
      {"DeleteTree", "Delete Tree",
       "Set this if the directory is not empty and all files and subdirectories will also be deleted"},
      {"DeleteReadOnly", "Delete read only directories",
       "Delete Read Only Files, only has any affect when Delete Tree is True"},
      {"DeleteHidden", "Delete hidden directories",
       "Hidden directories will usually cause the action to fail, setting this will force hidden directories to be "
       "deleted"},
      {"LogDeletedFiles", "Log Deleted Files", "Records the name of each file and subdirectory deleted"},
  };
  return table;
}

void TDeleteDirectoryAction::GetPropertyHelp(QStringList& list) {
  TFileOrDirectoryAction::GetPropertyHelp(list);
  OrvAppendPropertyHelp(list, PropertyTable());
}

void TDeleteDirectoryAction::GetPropertyAlias(QStringList& list) {
  TFileOrDirectoryAction::GetPropertyAlias(list);
  OrvAppendPropertyAlias(list, PropertyTable());
}

bool TDeleteDirectoryAction::Execute() {
  QString folder;
  try {
    folder = LocalPath(ExpandExpression(m_fileOrDirectory, true));
    return DeleteFolder(folder);
  } catch (const EStopped&) {
    SendMessage(QStringLiteral("Stopped"), stError);
  } catch (const EFailAction& e) {
    SendMessage(e.Message(), stError);
  }
  SendMessage(QStringLiteral("Failed to delete directory : ") + folder, stError);
  return false;
}

bool TDeleteDirectoryAction::DeleteFolder(const QString& folder) {
  // A link named as the folder goes itself; what it points to stays.
  if (TOrvTreeRemover::IsLink(folder)) {
    if (const int error = TOrvTreeRemover::RemoveFile(folder); error != 0)
      throw EFailAction(QStringLiteral("Error deleting directory : [%1] ").arg(TOrvSystemError::Text(error)));
    SendMessage(QStringLiteral("Directory deleted: ") + folder, stSuccess);
    return true;
  }
  if (!IsFolder(folder)) {
    SendMessage(QStringLiteral("Delete directory not necessary because directory does not exist: ") + folder,
                stSuccess);
    return !m_failIfNoDirectory;
  }
  if (m_deleteReadOnly || m_deleteHidden) {
    const qint64 read = TOrvFileAttributes::Get(folder);
    if (read >= 0) {
      quint32 attributes = quint32(read) & ~quint32(faDirectory);
      if (m_deleteReadOnly) attributes &= ~quint32(faReadOnly);
      if (m_deleteHidden) attributes &= ~quint32(faHidden);
      TOrvFileAttributes::Set(folder, attributes == 0 ? quint32(faNormal) : attributes);
    }
  }
  if (m_deleteTree) RemoveTree(folder);
  if (m_enableDelay && !Sleep(kDelayMs)) throw EStopped{};

  int error = TOrvTreeRemover::RemoveFolder(folder);
  if (error != 0) {
    SendMessage(TOrvSystemError::Text(error) + QStringLiteral(" : Retrying.."), stWarning);
    if (!Sleep(kTopRetryMs)) throw EStopped{};
    error = TOrvTreeRemover::RemoveFolder(folder);
    if (error != 0) {
      if (!TOrvTreeRemover::EntryExists(folder)) {
        error = 0;
      } else if (NotFound(error)) {
        if (m_failIfNoDirectory) return false;
        error = 0;
      } else {
        throw EFailAction(QStringLiteral("Error deleting directory : [%1] ").arg(TOrvSystemError::Text(error)));
      }
    }
  }
  SendMessage(QStringLiteral("Directory deleted: ") + folder, stSuccess);
  return true;
}

void TDeleteDirectoryAction::RemoveTree(const QString& folder) {
  TOrvTreeRemover remover;
  remover.clearAttributes = m_deleteReadOnly;
  remover.delayMs = m_enableDelay ? kDelayMs : 0;
  remover.sleep = [this](int ms) { return Sleep(ms); };
  remover.onRetry = [this](const QString&, int error) {
    SendMessage(TOrvSystemError::Text(error) + QStringLiteral(" : Retrying.."), stWarning);
  };
  if (m_logDeletedFiles) {
    remover.onEvent = [this](TOrvTreeRemover::TEvent event, const QString& path) {
      switch (event) {
        case TOrvTreeRemover::teDeletingFile:
          SendMessage(QStringLiteral("Deleting ") + path + QStringLiteral("..."));
          break;
        case TOrvTreeRemover::teEnteringFolder:
          SendMessage(QStringLiteral("Recursing directory ") + path + QStringLiteral("/*.*..."));
          break;
        case TOrvTreeRemover::teRemovingFolder: SendMessage(QStringLiteral("Removing directory ") + path); break;
      }
    };
  }
  if (remover.RemoveContents(folder)) return;
  if (remover.Stopped()) throw EStopped{};
  const TOrvTreeRemover::TFailure& failure = remover.Failure();
  const QString format = failure.isFolder ? QStringLiteral("Error deleting directory : [%1] \r\n%2")
                                          : QStringLiteral("Error deleting file : [%1] \r\n%2");
  throw EFailAction(format.arg(failure.path, TOrvSystemError::Text(failure.errorCode)));
}
