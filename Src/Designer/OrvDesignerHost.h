#pragma once

#include "Core/Host/OrvHost.h"
#include "Core/Designer/OrvWizardService.h"
#include "Core/Host/OrvOptionsStore.h"

#include <QStringList>

class QWidget;

// The host as the designer and its tools set it up: the packages of the
// default folders loaded with their pages, the options attached to the
// per-user store (as orvrun does), the Qt dialogs registered as the UI services,
// and the wizard service the packages register their wizards with.
class TOrvDesignerHost {
public:
  // An empty name takes the store's default file.
  explicit TOrvDesignerHost(const QString& optionsFile = {});

  TOrvHost& Host() { return m_host; }
  // Packages that did not load and options that did not read, for the user.
  const QStringList& Problems() const { return m_problems; }
  void ReportProblems(QWidget* window) const;

private:
  TCoreWizardService m_wizards;  // outlives the host, whose registry names it
  TOrvHost m_host{true};
  TOrvOptionsStore m_store;
  QStringList m_problems;
};
