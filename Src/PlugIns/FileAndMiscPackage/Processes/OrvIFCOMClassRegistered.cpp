/*
 * Decides whether a COM class is registered and steers the run by it. Execute expands the stored
 * ID, asks TOrvComRegistry and keeps the answer; GetNextActionSource then reads that answer
 * through TestResult, so Execute must have run first.
 */
#include "PlugIns/FileAndMiscPackage/Processes/OrvIFCOMClassRegistered.h"

#include "Core/Platform/OrvComRegistry.h"

TOrvIfCOMClassRegistered::TOrvIfCOMClassRegistered(QObject* parent) : TOrvAction(parent) {}

QString TOrvIfCOMClassRegistered::BracedClassId(const QString& text) {
  // Text with a brace at just one end is left for the GUID check to judge, so {1234 does not
  // become {{1234}.
  if (!text.startsWith(QLatin1Char('{')) && !text.endsWith(QLatin1Char('}')))
    return QLatin1Char('{') + text + QLatin1Char('}');
  return text;
}

void TOrvIfCOMClassRegistered::ResetBuildStatus() {
  m_registered = false;
  m_actionStatus = 0;
}

bool TOrvIfCOMClassRegistered::Execute() {
  m_actionStatus = 0;
  m_registered = false;
  const TOrvComRegistry com;
  QString text;
  if (m_useProgID) {
    if (!TryExpandExpression(QStringLiteral("Programmatic ID"), m_progID, true, text)) {
      SendMessage(QStringLiteral("Programmatic ID is invalid."), stError);
      return false;
    }
    // A programmatic ID with no class ID counts as not registered, not as an error.
    if (const std::optional<QString> classId = com.ClassIdOf(text)) m_registered = com.CanInstantiate(*classId);
  } else {
    if (!TryExpandExpression(QStringLiteral("Class ID (GUID)"), m_clsid, true, text)) {
      SendMessage(QStringLiteral("Class ID (GUID) is invalid."), stError);
      return false;
    }
    text = BracedClassId(text);
    if (!TOrvComRegistry::IsGuid(text)) {
      SendMessage(QStringLiteral("Class ID ") + text + QStringLiteral(" is not a valid GUID."), stError);
      return false;
    }
    m_registered = com.CanInstantiate(text);
  }
  SendMessage(QStringLiteral("COM Class ") + text +
              (m_registered ? QStringLiteral(" is registered.") : QStringLiteral(" is not registered.")));
  // With Invert on and the class registered, TestResult is false: the action fails here, or else
  // succeeds with status 9 and its children are skipped.
  if (m_failIfNotRegistered) return TestResult();
  if (!TestResult()) m_actionStatus = kStatusTestFailed;
  return true;
}

void TOrvIfCOMClassRegistered::GetNextActionSource(TOrvNextActionSourceState state, TOrvNextAction& next) {
  if (state == nssAfterExecute && !TestResult()) next = naSkipChildren;
}
