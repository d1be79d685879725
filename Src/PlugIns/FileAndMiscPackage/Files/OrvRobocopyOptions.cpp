/*
 * Holds the global setting for where robocopy.exe lives and hands it to callers through the host's
 * options service. Loading falls back to a search of the system folder, and RobocopyOptions gives
 * callers the shared object as an interface.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvRobocopyOptions.h"

#include "Core/Platform/OrvFileNameCodec.h"
#include "Core/Platform/OrvSystemFolder.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

#include <QFileInfo>

TOrvRobocopyOptions::TOrvRobocopyOptions(QObject* parent) : TOrvOptionsObject(parent) {}

QString TOrvRobocopyOptions::GetName() const { return QStringLiteral("Robocopy"); }

QString TOrvRobocopyOptions::GetCategory() const { return QStringLiteral("Archivers"); }

QString TOrvRobocopyOptions::GetOptionKey() const { return QStringLiteral("Robocopy"); }

int TOrvRobocopyOptions::GetOptionType() const { return 1; }

void TOrvRobocopyOptions::LoadOptions() {
  TOrvOptionsObject::LoadOptions();
  // A stored path wins over the search. The field is set directly, so a path found here does not
  // mark the options as modified.
  if (m_robocopyPath.isEmpty()) m_robocopyPath = TryToFindRobocopyPath();
}

void TOrvRobocopyOptions::SetRobocopyPath(const QString& value) {
  if (value == m_robocopyPath) return;
  m_robocopyPath = value;
  SetModified(true);
}

QString TOrvRobocopyOptions::TryToFindRobocopyPath() {
  const QString path = TOrvSystemFolder::FileName(QStringLiteral("robocopy.exe"));
  return TOrvPathInfo(path).IsFile() ? path : QString();
}

IOrvRobocopyOptions* RobocopyOptions(const TOrvServiceRegistry* services) {
  const TOrvOptionsService* service = services ? services->Find<TOrvOptionsService>() : nullptr;
  if (!service) return nullptr;
  // The strings equal those from GetCategory and GetName. An object of another type, or none,
  // gives null.
  return qobject_cast<TOrvRobocopyOptions*>(
      service->FindOptions(QStringLiteral("Archivers"), QStringLiteral("Robocopy")));
}
