/*
 * Resolves the file set's name to an object for the length of one operation. Execute stops with a
 * logged error at an empty name or a failed lookup, and otherwise its result is that of
 * DoFileSetOperation.
 */
#include "Core/Sdk/TFileSetBaseAction.h"

#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvProjectObjects.h"

TFileSetBaseAction::TFileSetBaseAction(QObject* parent) : TOrvAction(parent) {}

bool TFileSetBaseAction::Execute() {
  if (m_fileSetName.isEmpty()) {
    SendMessage(QStringLiteral("FileSet not specified."), stError);
    return false;
  }
  IOrvProjectObjectService* service = GetProjectObjectService();
  IOrvProjectObject* object =
      service ? service->AcquireObject(m_fileSetName, QString::fromLatin1(OrvFileSetObjectType)) : nullptr;
  // The guard takes the object before the cast, so one of another type also goes back when Execute
  // returns.
  const TOrvProjectObjectGuard guard(service, object);
  auto* fileSet = dynamic_cast<IOrvFileSet*>(object);
  if (!fileSet) {
    SendMessage(QStringLiteral("Could not find FileSet: ") + m_fileSetName, stError);
    return false;
  }
  return DoFileSetOperation(*fileSet);
}

bool TFileSetBaseAction::EnsureListed(IOrvFileSet& fileSet, QString& error) {
  return fileSet.IsRefreshed() || fileSet.Refresh(this, &error);
}

bool TFileSetBaseAction::Validate() {
  // The error has to be added first, because the inherited Validate answers from the errors
  // collected so far.
  if (m_fileSetName.isEmpty()) AddError(QStringLiteral("FileSet"), QStringLiteral("FileSet name has not been set"));
  return TOrvAction::Validate();
}

QString TFileSetBaseAction::GetFormattedDescription() {
  return GetActionName() + QStringLiteral(" [ ") + m_fileSetName + QStringLiteral(" ]");
}
