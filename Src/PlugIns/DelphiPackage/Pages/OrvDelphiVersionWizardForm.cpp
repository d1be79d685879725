/*
 * Lets the user pick one Delphi version and writes it to the Delphi compiler and resource compiler
 * actions that the wizard service returns. Execute builds the dialog on the stack and runs it. The
 * form's constructor collects both action lists once, shows their sizes and fills the version box;
 * OnOk later writes to those same lists, so the actions must stay alive while the dialog is open.
 * Cancel rejects without touching an action.
 */
#include "PlugIns/DelphiPackage/Pages/OrvDelphiVersionWizardForm.h"

#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DelphiPackage/Resources/OrvBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/BuildDelphi/OrvDelphiCompiler.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDelphiChangeCompilerVersionWizard::TDelphiChangeCompilerVersionWizard(QObject* parent) : IWizard(parent) {}

void TDelphiChangeCompilerVersionWizard::Execute(TCoreWizardService& service, QWidget* parent) {
  TChangeDelphiVersionForm form(service, parent);
  OrvExecDialog(form);
}

TChangeDelphiVersionForm::TChangeDelphiVersionForm(TCoreWizardService& service, QWidget* parent)
    : QDialog(parent),
      m_service(service),
      m_delphiActions(service.GetActionsOfType(&TDelphiCompilerAction::staticMetaObject)),
      m_resourceActions(service.GetActionsOfType(&TBorlandResourceCompilerAction::staticMetaObject)),
      m_lblDelphiCount(new QLabel),
      m_lblResourceCount(new QLabel),
      m_cbVersion(new QComboBox),
      m_btnOk(new QPushButton(QStringLiteral("Ok"))) {
  setObjectName(QStringLiteral("ChangeDelphiVersionForm"));
  setWindowTitle(QStringLiteral("Change Delphi Compiler Version"));
  auto* intro =
      new QLabel(QStringLiteral("Change the Delphi compiler version on all Delphi actions in the selected project. "));
  intro->setObjectName(QStringLiteral("lblIntro"));
  intro->setWordWrap(true);
  m_lblDelphiCount->setObjectName(QStringLiteral("lblDelphiCount"));
  m_lblDelphiCount->setText(QStringLiteral("Delphi actions found : ") + QString::number(m_delphiActions.size()));
  m_lblResourceCount->setObjectName(QStringLiteral("lblResourceCount"));
  m_lblResourceCount->setText(QStringLiteral("Resource  Compiler actions found : ") +
                              QString::number(m_resourceActions.size()));
  m_cbVersion->setObjectName(QStringLiteral("cbVersion"));
  m_btnOk->setObjectName(QStringLiteral("btnOk"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("btnCancel"));

  auto* versionLabel = new QLabel(QStringLiteral("New Compiler Version"));
  versionLabel->setBuddy(m_cbVersion);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(m_lblDelphiCount);
  layout->addWidget(m_lblResourceCount);
  layout->addWidget(versionLabel);
  layout->addWidget(m_cbVersion);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnOk);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // With no action of either type both controls stay off, so OnOk is not reached with an empty
  // box, where currentData().toInt() would give 0.
  const bool any = !m_delphiActions.isEmpty() || !m_resourceActions.isEmpty();
  m_btnOk->setEnabled(any);
  m_cbVersion->setEnabled(any);
  if (any) {
    // The C++ Builder generations (5-9) have no Delphi compiler to switch to.
    for (int version = Delphi3; version <= Delphi13; ++version) {
      if (version > Delphi7 && version < Delphi2005) continue;
      // The item data carries the enum value, which OnOk reads back. The row number would not do,
      // because the skipped generations make rows and values drift apart.
      m_cbVersion->addItem(CompilerVersionDisplayName(TCompilerVersion(version)), version);
    }
    // Preselects the item added last, which is the newest version in the range.
    m_cbVersion->setCurrentIndex(m_cbVersion->count() - 1);
  }
  m_btnOk->setDefault(true);
  connect(m_btnOk, &QPushButton::clicked, this, &TChangeDelphiVersionForm::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TChangeDelphiVersionForm::OnOk() {
  const int version = m_cbVersion->currentData().toInt();
  // The cast relies on this list having been requested with TDelphiCompilerAction's meta-object.
  // The resource compiler actions are set by property name instead, so a renamed property there
  // would not be caught at compile time.
  for (TOrvAction* action : m_delphiActions)
    static_cast<TDelphiCompilerAction*>(action)->SetDelphiVersion(TCompilerVersion(version));
  for (TOrvAction* action : m_resourceActions) action->setProperty("CompilerVersion", version);
  m_service.MarkSelectedProjectAsModified();
  accept();
}
