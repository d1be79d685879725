/*
 * Finds the project's property set by its configured name when the action runs, and lets the
 * derived operation's result decide whether the action succeeds.
 */
#include "Core/Sdk/TPropertySetBaseAction.h"

#include "Core/Sdk/OrvPropertySets.h"

TPropertySetBaseAction::TPropertySetBaseAction(QObject* parent) : TOrvAction(parent) {}

bool TPropertySetBaseAction::Execute() {
  if (m_propertySetName.isEmpty()) {
    SendMessage(QStringLiteral("PropertySet not specified."), stError);
    return false;
  }
  const TOrvPropertySetList* sets = OrvPropertySetsFor(this);
  TOrvPropertySet* set = sets ? sets->Find(m_propertySetName) : nullptr;
  if (!set) {
    SendMessage(QStringLiteral("Could not find PropertySet: ") + m_propertySetName, stError);
    return false;
  }
  return DoPropertySetOperation(*set);
}

bool TPropertySetBaseAction::Validate() {
  // The base validation runs even after this error, so its findings are recorded in the same pass.
  if (m_propertySetName.isEmpty())
    AddError(QStringLiteral("PropertySet"), QStringLiteral("PropertySet name has not been set"));
  return TOrvAction::Validate();
}
