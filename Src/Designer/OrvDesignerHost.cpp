/*
 * Sets up the host for the designer and gathers the problems met on the way, so they can be shown
 * once there is a window.
 */
#include "Designer/OrvDesignerHost.h"

#include "Core/Designer/OrvUIServices.h"

#include <QWidget>

TOrvDesignerHost::TOrvDesignerHost(const QString& optionsFile)
    : m_store(optionsFile.isEmpty() ? TOrvOptionsStore::DefaultFileName() : optionsFile) {
  // Registered before the packages load, so that the service is already there for their wizards.
  m_host.Services().Register<TCoreWizardService>(&m_wizards);
  for (const QString& problem : m_host.LoadPackagesFrom(TOrvHost::DefaultPackageFolders()))
    m_problems << QStringLiteral("Package not loaded: %1").arg(problem);
  m_problems += OrvAttachOptions(m_host.OptionsService(), m_store);
  // With no registry to look in, OrvUIServices answers the Qt dialogs.
  m_host.Services().Register<IOrvUIServices>(&OrvUIServices(nullptr));
}

void TOrvDesignerHost::ReportProblems(QWidget* window) const {
  if (!m_problems.isEmpty())
    OrvUIServices(window).ShowMessage(window, QStringLiteral("Orvanto Designer"), m_problems.join(QLatin1Char('\n')));
}
