/*
 * Empties a folder while keeping the folder itself, leaving the deletion to TOrvTreeRemover.
 * Execute expands the path, settles what a missing folder means, sets up the remover and turns its
 * outcome into messages.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvCleanDirectoryAction.h"

#include "Core/Platform/OrvSystemError.h"
#include "Core/Platform/OrvTreeRemover.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFileActionSupport.h"

using namespace OrvFileActions;

TCleanDirectoryAction::TCleanDirectoryAction(QObject* parent) : TOrvAction(parent) {}

QString TCleanDirectoryAction::GetFormattedDescription() {
  return QStringLiteral("Clean Directory [ ") + m_directory + QStringLiteral(" ]");
}

bool TCleanDirectoryAction::Execute() {
  QString folder;
  if (!TryExpandExpression(QStringLiteral("Directory"), m_directory, true, folder)) return false;
  folder = LocalPath(folder);
  if (!IsFolder(folder)) {
    SendMessage(QStringLiteral("Directory not found : ") + folder, m_failIfNoDirectory ? stError : stInformation);
    // With m_failIfNoDirectory off, a missing folder counts as already empty: it is logged as
    // information and the action succeeds.
    return !m_failIfNoDirectory;
  }
  SendMessage(QStringLiteral("Cleaning directory : ") + folder);
  TOrvTreeRemover remover;
  remover.clearAttributes = true;
  remover.delayMs = m_enableDelay ? 100 : 0;
  // Pauses go through the action's own Sleep and its result is handed back to the remover; the
  // delay is 100 ms or none.
  remover.sleep = [this](int ms) { return Sleep(ms); };
  if (!remover.RemoveContents(folder)) {
    SendMessage(QStringLiteral("Unable to clean directory : ") + folder, stError);
    // A stop has no path or system error to show, so it is told apart first.
    if (remover.Stopped()) {
      SendMessage(QStringLiteral("Stopped"), stError);
    } else {
      const TOrvTreeRemover::TFailure& failure = remover.Failure();
      SendMessage(QStringLiteral("%1: %2 (system error %3)")
                      .arg(failure.path, TOrvSystemError::Text(failure.errorCode))
                      .arg(failure.errorCode),
                  stError);
    }
    return false;
  }
  SendMessage(QStringLiteral("Directory Cleaned"), stSuccess);
  return true;
}
