#pragma once

#include "Core/Designer/OrvWizardService.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class TOrvAction;

// "Change Delphi Compiler Version": one generation for every Build Delphi and
// resource compiler action of the selected project.
class TDelphiChangeCompilerVersionWizard : public IWizard {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDelphiChangeCompilerVersionWizard(QObject* parent = nullptr);
  void Execute(TCoreWizardService& service, QWidget* parent) override;
};

// The wizard's dialog. The arrays only refer to the project's actions.
class TChangeDelphiVersionForm : public QDialog {
  Q_OBJECT
public:
  TChangeDelphiVersionForm(TCoreWizardService& service, QWidget* parent = nullptr);

private:
  void OnOk();

  TCoreWizardService& m_service;
  QList<TOrvAction*> m_delphiActions;
  QList<TOrvAction*> m_resourceActions;
  QLabel* m_lblDelphiCount;
  QLabel* m_lblResourceCount;
  QComboBox* m_cbVersion;
  QPushButton* m_btnOk;
};
