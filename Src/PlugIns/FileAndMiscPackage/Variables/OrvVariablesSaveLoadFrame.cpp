/*
 * Moves the settings of a save or load action into one shared page and back. ReadActionData takes
 * the mode from the action's class, rebuilds the grid from the action's variable list, then checks
 * the listed names and, for a load, picks their types. Between reading and writing, the grid
 * itself holds the selection, so WriteActionData collects the checked rows again. The file name
 * and the save-all switch travel through m_binder instead.
 */
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Variables/OrvVariablesSaveLoadAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The order matters: SetType falls back to index 0, so a missing or unknown type shows as String.
const QStringList kTypes = {QStringLiteral("String"), QStringLiteral("Integer"), QStringLiteral("Boolean")};

}  // namespace

TVariablesSaveLoadForm::TVariablesSaveLoadForm(QWidget* parent)
    : QWidget(parent),
      m_edtIniFile(Named(new QLineEdit(this), "edtIniFile")),
      m_btnIniFile(Named(new QToolButton(this), "btnIniFile")),
      m_grdVariables(Named(new QTableWidget(0, 3, this), "grdVariables")),
      m_lblSelected(Named(new QLabel(QStringLiteral("0 variables selected"), this), "lblSelected")),
      m_chkSaveAll(Named(new QCheckBox(QStringLiteral("Save all"), this), "chkSaveAll")) {
  m_btnIniFile->setText(QStringLiteral("..."));
  m_grdVariables->setHorizontalHeaderLabels({QString(), QStringLiteral("Variable"), QStringLiteral("Type")});
  m_grdVariables->verticalHeader()->hide();
  m_grdVariables->horizontalHeader()->setSectionResizeMode(colVariable, QHeaderView::Stretch);
  m_grdVariables->setSelectionBehavior(QAbstractItemView::SelectRows);

  auto* ini = Named(new QGroupBox(QStringLiteral("INI file"), this), "grpIniFile");
  auto* iniRow = new QHBoxLayout(ini);
  iniRow->addWidget(m_edtIniFile, 1);
  iniRow->addWidget(m_btnIniFile);

  auto* variables = Named(new QGroupBox(QStringLiteral("Variables"), this), "grpVariables");
  auto* variablesLayout = new QVBoxLayout(variables);
  variablesLayout->addWidget(m_chkSaveAll);
  variablesLayout->addWidget(m_grdVariables, 1);
  variablesLayout->addWidget(m_lblSelected);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ini);
  layout->addWidget(variables, 1);

  m_binder.Bind("INIFile", m_edtIniFile);
  m_binder.Bind("SaveAll", m_chkSaveAll);
  m_binder.SetRule([this] { UpdateControls(); });
  // The signal fires for a change to any item, but only the check column alters the count. The
  // type combos are cell widgets, not items, so they do not pass through here.
  connect(m_grdVariables, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == colChecked) UpdateCount();
  });
  connect(m_btnIniFile, &QToolButton::clicked, this, &TVariablesSaveLoadForm::BrowseIni);
}

QString TVariablesSaveLoadForm::PageName() const { return QStringLiteral("Details"); }

// Saving every variable leaves nothing to choose.
void TVariablesSaveLoadForm::UpdateControls() { m_grdVariables->setEnabled(m_load || !m_chkSaveAll->isChecked()); }

// Appends one unchecked row with all three cells filled. FindRow, SetType and the Checked methods
// use the cells without a null test, so no row may lack one.
void TVariablesSaveLoadForm::AddRow(const QString& name) {
  const int row = m_grdVariables->rowCount();
  m_grdVariables->insertRow(row);
  auto* check = new QTableWidgetItem;
  check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  check->setCheckState(Qt::Unchecked);
  m_grdVariables->setItem(row, colChecked, check);
  auto* variable = new QTableWidgetItem(name);
  // Without the editable flag the name cannot be typed over. That matters because its text is what
  // gets matched and written back.
  variable->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  m_grdVariables->setItem(row, colVariable, variable);
  auto* type = new QComboBox(m_grdVariables);
  type->setObjectName(QStringLiteral("cmbType%1").arg(row));
  type->addItems(kTypes);
  m_grdVariables->setCellWidget(row, colType, type);
}

// Setting the row count to 0 also deletes the old items and combos, which the table owns.
void TVariablesSaveLoadForm::FillGrid(const QStringList& names) {
  m_grdVariables->setRowCount(0);
  for (const QString& name : names) AddRow(name);
}

// Returns the first row whose name matches in any case, or -1 when there is none.
int TVariablesSaveLoadForm::FindRow(const QString& name) const {
  for (int row = 0; row < m_grdVariables->rowCount(); ++row)
    if (m_grdVariables->item(row, colVariable)->text().compare(name, Qt::CaseInsensitive) == 0) return row;
  return -1;
}

// MatchFixedString ignores case, so " integer " is trimmed and selects Integer.
void TVariablesSaveLoadForm::SetType(int row, const QString& type) {
  auto* combo = qobject_cast<QComboBox*>(m_grdVariables->cellWidget(row, colType));
  const int index = combo->findText(type.trimmed(), Qt::MatchFixedString);
  combo->setCurrentIndex(index >= 0 ? index : 0);
}

void TVariablesSaveLoadForm::UpdateCount() {
  m_lblSelected->setText(QStringLiteral("%1 variables selected").arg(CheckedVariables().size()));
}

QStringList TVariablesSaveLoadForm::CheckedVariables() const {
  QStringList names;
  for (int row = 0; row < m_grdVariables->rowCount(); ++row)
    if (m_grdVariables->item(row, colChecked)->checkState() == Qt::Checked)
      names << m_grdVariables->item(row, colVariable)->text();
  return names;
}

// Walks the rows with the same test and order as CheckedVariables, so entry i here is the type of
// entry i there. Change both loops together, or types will attach to the wrong names.
QStringList TVariablesSaveLoadForm::CheckedTypes() const {
  QStringList types;
  for (int row = 0; row < m_grdVariables->rowCount(); ++row)
    if (m_grdVariables->item(row, colChecked)->checkState() == Qt::Checked)
      types << qobject_cast<QComboBox*>(m_grdVariables->cellWidget(row, colType))->currentText();
  return types;
}

void TVariablesSaveLoadForm::ReadActionData(TOrvAction* action) {
  auto* saveLoad = qobject_cast<TOrvVariablesSaveLoadAction*>(action);
  if (!saveLoad) return;
  // Set before the grid is filled, because the mode decides which list GetVariablesList is asked
  // for and whether types are applied.
  m_load = qobject_cast<TOrvVariablesLoadAction*>(action) != nullptr;
  m_grdVariables->setColumnHidden(colType, !m_load);
  m_chkSaveAll->setVisible(!m_load);
  const QStringList variables = action->property("Variables").toStringList();
  // A save action has no such property, so this yields an empty list.
  const QStringList types = action->property("VariableTypes").toStringList();
  {
    // Each setCheckState below would otherwise emit itemChanged and recount the whole grid. The
    // label is set once after the block instead.
    const QSignalBlocker block(m_grdVariables);
    FillGrid(action->GetVariablesList(m_load));
    for (int i = 0; i < variables.size(); ++i) {
      int row = FindRow(variables[i]);
      // A listed name the project no longer has keeps its row, so writing does not drop it.
      if (row < 0) {
        AddRow(variables[i]);
        row = m_grdVariables->rowCount() - 1;
      }
      m_grdVariables->item(row, colChecked)->setCheckState(Qt::Checked);
      // The type list may be shorter than the names: with A, B, C and Integer, Boolean, row C
      // keeps String.
      if (m_load && i < types.size()) SetType(row, types[i]);
    }
  }
  m_lblSelected->setText(QStringLiteral("%1 variables selected").arg(variables.size()));
  m_binder.Read(action);
}

// The checked rows are written even while "Save all" disables the grid, so the selection survives
// turning that switch on. Names come out in grid order, not in the order they were read.
void TVariablesSaveLoadForm::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<TOrvVariablesSaveLoadAction*>(action)) return;
  m_binder.Write(action);
  action->setProperty("Variables", CheckedVariables());
  // The cast is needed: on a save action setProperty would create a dynamic property of that name.
  if (qobject_cast<TOrvVariablesLoadAction*>(action)) action->setProperty("VariableTypes", CheckedTypes());
}

// The edit changes only when the dialog reports a choice; cancelling leaves the text as it was.
void TVariablesSaveLoadForm::BrowseIni() {
  QString fileName = m_edtIniFile->text();
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), QStringLiteral("Ini Files (*.ini)|*.INI"), QString(),
                          fileName))
    m_edtIniFile->setText(fileName);
}
