/*
 * Keeps two editors of one action, the property pages and the inspector, in step by passing values
 * through the action itself. The tab shown last decides which side holds the newest edits, so each
 * tab change is compared with the remembered one. Accepting applies the pages first and validates
 * afterwards, so the problems listed concern the settings just entered.
 */
#include "Designer/OrvActionDialog.h"

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPropertyInspector.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"

#include <QTabWidget>

#include <exception>

QStringList OrvActionProblems(TOrvAction& action) {
  QStringList problems;
  // Outside a run an expansion may raise; that is one more problem to show.
  try {
    action.Validate();
  } catch (const std::exception& e) {
    problems << QString::fromUtf8(e.what());
  }
  // Errors recorded before an exception was raised are still collected, and follow its text in the
  // list.
  for (const TOrvValidationError& e : action.TakeValidationErrors())
    problems << QStringLiteral("%1: %2").arg(e.displayName, e.message);
  return problems;
}

TOrvActionDialog::TOrvActionDialog(const TOrvActionService& service, TOrvAction* action, QWidget* parent,
                                   TOrvServiceRegistry* services)
    : TOrvPropertyDialog(service, action, parent, services),
      m_action(action),
      m_inspector(new TOrvPropertyInspector(&service)) {
  m_inspector->setObjectName(QStringLiteral("inspector"));
  m_inspector->SetAction(action);
  m_inspectorTab = Tabs()->addTab(m_inspector, QStringLiteral("Properties"));
  // Set before the signal is connected, so the first tab change already has a tab to compare with.
  m_shownTab = Tabs()->currentIndex();
  connect(Tabs(), &QTabWidget::currentChanged, this, &TOrvActionDialog::OnTabChanged);
}

void TOrvActionDialog::OnTabChanged(int index) {
  // A change from one page to another matches neither branch, so no data moves.
  if (index == m_inspectorTab && m_shownTab != m_inspectorTab) {
    for (QWidget* page : Pages()) qobject_cast<IPropertyPage*>(page)->WriteActionData(m_action);
    m_inspector->RefreshValues();
  } else if (m_shownTab == m_inspectorTab && index != m_inspectorTab) {
    for (QWidget* page : Pages()) qobject_cast<IPropertyPage*>(page)->ReadActionData(m_action);
  }
  m_shownTab = index;
}

void TOrvActionDialog::accept() {
  // The inspector's edits are the newest: the pages take them before they write.
  if (m_shownTab == m_inspectorTab)
    for (QWidget* page : Pages()) qobject_cast<IPropertyPage*>(page)->ReadActionData(m_action);
  if (!Apply()) return;
  const QStringList problems = OrvActionProblems(*m_action);
  if (!problems.isEmpty() &&
      !OrvUIServices(this).Confirm(this, windowTitle(),
                                   QStringLiteral("%1\n\nKeep these settings anyway?").arg(problems.join('\n'))))
    return;
  QDialog::accept();
}
