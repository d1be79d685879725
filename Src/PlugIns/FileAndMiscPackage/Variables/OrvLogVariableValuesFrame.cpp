/*
 * Lets the user choose between logging all variables and ticking single ones in a list. Loading
 * fills the list from the action's current variables before the binder runs, because the stored
 * names are applied by ticking items that already exist. Saving collects the ticked items back
 * into the stored text. A rule turns off the list and its helpers while all variables are chosen.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValuesFrame.h"

#include "Core/Base/OrvValueText.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvLogVariableValues.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TLogVarFrame::TLogVarFrame(QWidget* parent)
    : QWidget(parent),
      m_rbSelected(Named(new QRadioButton(QStringLiteral("Log selected variables"), this), "rbSelected")),
      m_rbAll(Named(new QRadioButton(QStringLiteral("Log all defined variables"), this), "rbAll")),
      m_lstVariables(Named(new QListWidget(this), "lstVariables")),
      m_chkFail(Named(new QCheckBox(QStringLiteral("Fail if any variables do not exist at runtime"), this), "chkFail")),
      m_btnCheckAll(Named(new QPushButton(QStringLiteral("Check All"), this), "btnCheckAll")),
      m_btnUncheckAll(Named(new QPushButton(QStringLiteral("Uncheck All"), this), "btnUncheckAll")) {
  // One button is set from the start, so the page has a valid choice even before an action is
  // read.
  m_rbSelected->setChecked(true);
  auto* group = Named(new QGroupBox(QStringLiteral("Variables to log"), this), "grpVariables");
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(m_rbSelected);
  groupLayout->addWidget(m_rbAll);
  groupLayout->addWidget(m_lstVariables, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnCheckAll);
  buttons->addWidget(m_btnUncheckAll);
  buttons->addStretch();
  groupLayout->addLayout(buttons);
  groupLayout->addWidget(m_chkFail);
  (new QVBoxLayout(this))->addWidget(group);

  // Both buttons stand for one bool: "all" goes with LogAllVariables being set, "selected" with it
  // being clear.
  m_binder.BindFlags({"LogAllVariables"}, {{m_rbSelected, {}}, {m_rbAll, {"LogAllVariables"}}});
  // The list is stored through its text; reading checks the listed names.
  m_binder.BindCustom(
      "VariableStorageString",
      [this](const QVariant& stored) {
        const QStringList names = OrvParseStringList(stored.toString());
        for (int i = 0; i < m_lstVariables->count(); ++i) {
          QListWidgetItem* item = m_lstVariables->item(i);
          // Case is ignored, so a stored "VERSION" ticks the item "Version". Items not named are
          // explicitly cleared, so no ticks remain from an earlier read.
          const bool listed = names.contains(item->text(), Qt::CaseInsensitive);
          item->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
        }
      },
      [this] {
        // The text is rebuilt from the ticked items in list order and with the list's spelling:
        // the "VERSION" above is returned as "Version".
        QStringList names;
        for (int i = 0; i < m_lstVariables->count(); ++i)
          if (m_lstVariables->item(i)->checkState() == Qt::Checked) names << m_lstVariables->item(i)->text();
        return QVariant(OrvStringListText(names));
      });
  m_binder.Bind("FailIfNotDefined", m_chkFail);
  // The fail option is disabled along with the list because logging all variables never looks at
  // it. Disabling leaves the ticks as they are, so switching back to "selected" restores the
  // earlier choice.
  m_binder.SetRule([this] {
    const bool selected = m_rbSelected->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_lstVariables, m_chkFail, m_btnCheckAll, m_btnUncheckAll})
      w->setEnabled(selected);
  });
  connect(m_btnCheckAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
  connect(m_btnUncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
}

QString TLogVarFrame::PageName() const { return QStringLiteral("Log Variables"); }

void TLogVarFrame::CheckAll(bool checked) {
  for (int i = 0; i < m_lstVariables->count(); ++i)
    m_lstVariables->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TLogVarFrame::ReadActionData(TOrvAction* action) {
  auto* log = qobject_cast<TOrvLogVariablesAction*>(action);
  if (!log) return;
  // The page can be given an action more than once; without clearing, names would appear twice.
  m_lstVariables->clear();
  for (const QString& name : log->GetVariablesList(false)) {
    auto* item = new QListWidgetItem(name, m_lstVariables);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows a check box only once it has a check state, so this is needed even though
    // it starts unticked.
    item->setCheckState(Qt::Unchecked);
  }
  // Runs last, since the binding can only tick items already in the list.
  m_binder.Read(log);
}

void TLogVarFrame::WriteActionData(TOrvAction* action) {
  if (qobject_cast<TOrvLogVariablesAction*>(action)) m_binder.Write(action);
}
