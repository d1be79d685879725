#pragma once

#include "Core/Designer/OrvCoreGuiExport.h"
#include "Core/Sdk/OrvServices.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QWidget;
class TOrvAction;
class TCoreWizardService;

// A designer wizard: one step the user starts from the designer's menu. Its
// class is registered by meta-object and made with its Q_INVOKABLE constructor
// each time it runs.
class ORVCOREGUI_EXPORT IWizard : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // The service answers the designer's selected project; parent owns any dialog.
  virtual void Execute(TCoreWizardService& service, QWidget* parent) = 0;
};

// The project a designer window has selected, as wizards see it.
class ORVCOREGUI_EXPORT IOrvWizardProject {
public:
  virtual ~IOrvWizardProject() = default;
  virtual QList<TOrvAction*> ProjectActions() const = 0;  // the top-level actions
  virtual void MarkModified() = 0;
};

struct TOrvRegisteredWizard {
  TOrvClass wizardClass = nullptr;
  QString caption;
  QString description;
  QString image;  // a 16x16 PNG of the registering package, like an action's icon
  bool flags = false;  // kept as the package gave it
};

// The host's wizards. The designer host registers one in its service registry
// before loading packages; a package's design walk registers its wizards there.
class ORVCOREGUI_EXPORT TCoreWizardService {
public:
  void RegisterWizardClass(TOrvClass wizardClass, const QString& caption, const QString& description,
                           const QString& image, bool flags);
  const std::vector<TOrvRegisteredWizard>& Wizards() const { return m_wizards; }
  // Null when the class is not a wizard or cannot be made.
  static std::unique_ptr<IWizard> CreateWizard(TOrvClass wizardClass);

  // Set by the designer window; null while no project is selected.
  void SetSelectedProject(IOrvWizardProject* project) { m_project = project; }
  IOrvWizardProject* SelectedProject() const { return m_project; }
  // The actions of that class (or derived from it) anywhere in the selected
  // project's tree, in tree order; empty without a project.
  QList<TOrvAction*> GetActionsOfType(TOrvClass actionClass) const;
  void MarkSelectedProjectAsModified();

private:
  std::vector<TOrvRegisteredWizard> m_wizards;
  IOrvWizardProject* m_project = nullptr;
};
