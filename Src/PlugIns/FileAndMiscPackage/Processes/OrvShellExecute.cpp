#include "PlugIns/FileAndMiscPackage/Processes/OrvShellExecute.h"

#include "Core/Platform/OrvFileSearch.h"
#include "Core/Platform/OrvShellExecutor.h"
#include "PlugIns/FileAndMiscPackage/OrvCommonActionsLibraries.h"

#include <QFileInfo>

TOrvShellExecute::TOrvShellExecute(QObject* parent) : TOrvAction(parent) {}

QString TOrvShellExecute::WildcardMessage() {
  return QStringLiteral(
      "Wildcards are not allowed.  Use with the FileIterator action to perform action on multiple "
      "files.");
}

bool TOrvShellExecute::CheckNoWildcards(const QString& text, bool showMessage, const QObject* from) {
  if (!TOrvFileSearch::HasWildcards(text)) return true;
  // Only an interactive host shows a box, and only on its own thread: a script on the run
  // thread may set the property too. Elsewhere the value is just refused.
  if (showMessage) OrvShowDesignMessage(from, QStringLiteral("Shell Execute"), WildcardMessage());
  return false;
}

void TOrvShellExecute::SetFileSpec(const QString& value) {
  if (value == m_fileSpec || !CheckNoWildcards(value, true, this)) return;
  m_fileSpec = value;
}

bool TOrvShellExecute::Validate() {
  if (m_fileSpec.isEmpty()) AddError(QStringLiteral("Filename"), QStringLiteral("A filename has not been specified"));
  return TOrvAction::Validate();
}

QString TOrvShellExecute::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_action + QLatin1Char(' ') + m_fileSpec + QStringLiteral(" ]");
}

bool TOrvShellExecute::Execute() {
  const QString file = ExpandExpression(m_fileSpec, true);
  const QString parameters = ExpandExpression(m_parameters, true);
  const QString workingDir = ExpandExpression(m_workingDir, true);
  // Only a file is handed on; a folder or anything else is not there for this action.
  if (file.isEmpty() || !QFileInfo(file).isFile()) {
    SendMessage(QStringLiteral("File does not exist: ") + m_fileSpec, stError);
    return false;
  }
  TOrvShellExecutor shell;
  QString error;
  // The verb is used as stored, never expanded.
  if (!shell.Start(m_action, file, parameters, workingDir, &error)) {
    SendMessage(QStringLiteral("ShellExecute Failed with error: ") + error, stError);
    return false;
  }
  if (m_waitForCompletion && !shell.WaitForFinished(WaitLimitMs())) {
    SendMessage(QStringLiteral("Timed Out waiting to ") + m_action + QLatin1Char(' ') + file, stError);
    return false;
  }
  return true;
}
