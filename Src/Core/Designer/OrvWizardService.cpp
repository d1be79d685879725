/*
 * Keeps the registered designer wizards, creates them from their meta-objects and gives them
 * access to the selected project. Without a project, the action search comes back empty and
 * marking as modified does nothing.
 */
#include "Core/Designer/OrvWizardService.h"

#include "Core/Sdk/TOrvAction.h"

namespace {

// Adds an action before its children, which gives tree order, and searches below a match as well.
void Collect(const QList<TOrvAction*>& actions, TOrvClass actionClass, QList<TOrvAction*>& found) {
  for (TOrvAction* action : actions) {
    if (action->metaObject()->inherits(actionClass)) found << action;
    Collect(action->ChildActions(), actionClass, found);
  }
}

}  // namespace

void TCoreWizardService::RegisterWizardClass(TOrvClass wizardClass, const QString& caption,
                                             const QString& description, const QString& image, bool flags) {
  if (!wizardClass) return;
  m_wizards.push_back({wizardClass, caption, description, image, flags});
}

std::unique_ptr<IWizard> TCoreWizardService::CreateWizard(TOrvClass wizardClass) {
  if (!wizardClass || !wizardClass->inherits(&IWizard::staticMetaObject)) return nullptr;
  // A failed newInstance gives null, which passes through the cast to the caller.
  return std::unique_ptr<IWizard>(qobject_cast<IWizard*>(wizardClass->newInstance()));
}

QList<TOrvAction*> TCoreWizardService::GetActionsOfType(TOrvClass actionClass) const {
  QList<TOrvAction*> found;
  if (m_project && actionClass) Collect(m_project->ProjectActions(), actionClass, found);
  return found;
}

void TCoreWizardService::MarkSelectedProjectAsModified() {
  if (m_project) m_project->MarkModified();
}
