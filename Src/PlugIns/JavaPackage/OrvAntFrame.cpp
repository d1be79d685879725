/*
 * Edits an Ant action's build settings. ReadActionData fills the widgets from the action's named
 * properties and WriteActionData copies them back. The table shows one name=value line per row and
 * keeps a blank row when there are none. AddRow, DeleteRow and the grid's own change signals lead
 * to UpdateButtons, which works out the button states from the table's contents. ReadActionData
 * also remembers the action, because the browse buttons need it to prepare the starting path of
 * their dialogs.
 */
#include "PlugIns/JavaPackage/OrvAntFrame.h"

#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/JavaPackage/OrvAnt.h"
#include "PlugIns/JavaPackage/OrvJavaPageParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TAntFrame::TAntFrame(QWidget* parent) : QWidget(parent) {
  auto* form = new QFormLayout();
  const TOrvButtonEdit build = OrvMakeButtonEdit(this, "edtBuildFile", "btnBuildFile");
  m_buildFile = build.edit;
  form->addRow(QStringLiteral("Build file :"), build.row);
  m_targets = Named(new QLineEdit(this), "edtTargets");
  form->addRow(QStringLiteral("Targets"), m_targets);
  form->addRow(QString(), new QLabel(QStringLiteral("separate multiple targets with spaces"), this));
  m_grid = Named(new QTableWidget(1, 2, this), "grdProperties");
  m_grid->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_add = Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd");
  m_delete = Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(m_add);
  buttons->addWidget(m_delete);
  buttons->addStretch();
  const TOrvButtonEdit prop = OrvMakeButtonEdit(this, "edtPropFile", "btnPropFile");
  m_propFile = prop.edit;
  m_failOnWarnings =
      Named(new QCheckBox(QStringLiteral("Fail if warnings or error messages are detected in log output"), this),
            "chkFailOnWarnings");

  // The form and the button row were made without a parent; adding them here hands them to this
  // layout.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("Properties"), this));
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  auto* propForm = new QFormLayout();
  propForm->addRow(QStringLiteral("Property file :"), prop.row);
  layout->addLayout(propForm);
  layout->addWidget(m_failOnWarnings);

  connect(m_add, &QPushButton::clicked, this, &TAntFrame::AddRow);
  connect(m_delete, &QPushButton::clicked, this, &TAntFrame::DeleteRow);
  // Moving between cells and typing in one can both change what the buttons may do, so both
  // signals are watched.
  connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  connect(m_grid, &QTableWidget::cellChanged, this, [this] { UpdateButtons(); });
  connect(build.button, &QToolButton::clicked, this, [this] {
    BrowseFile(m_buildFile, QStringLiteral("Select Build File"),
               QStringLiteral("XML Files (*.xml)|*.xml|All Files (*.*)|*.*"));
  });
  connect(prop.button, &QToolButton::clicked, this, [this] {
    BrowseFile(m_propFile, QStringLiteral("Select Property File"),
               QStringLiteral("XML Files (*.xml)|*.xml|Text Files (*.txt)|*.txt|All files|*.*"));
  });
  // The grid starts with one row of unset cells, so both buttons begin disabled.
  UpdateButtons();
}

// A cell that was never filled has no item and reads as empty text.
QString TAntFrame::CellText(int row, int column) const {
  const QTableWidgetItem* item = m_grid->item(row, column);
  return item ? item->text() : QString();
}

// An action of another type leaves the widgets and m_action as they were.
void TAntFrame::ReadActionData(TOrvAction* action) {
  if (!qobject_cast<TAntAction*>(action)) return;
  m_action = action;
  m_buildFile->setText(action->property("BuildFile").toString());
  m_targets->setText(action->property("Targets").toString());
  const QStringList lines = action->property("Properties").toStringList();
  // Signals stay blocked to the end of the method, so UpdateButtons doesn't run on half-filled
  // rows; the call at the end makes up for it.
  const QSignalBlocker block(m_grid);
  m_grid->clearContents();
  // The grid keeps one row, empty when there are no properties.
  m_grid->setRowCount(std::max<int>(1, static_cast<int>(lines.size())));
  // Splits at the first equals sign, as BuildAntArguments does: opts=a=b shows opts and a=b. A
  // line without the sign goes whole into the name column.
  for (int i = 0; i < lines.size(); ++i) {
    const qsizetype eq = lines[i].indexOf(u'=');
    m_grid->setItem(i, 0, new QTableWidgetItem(eq < 0 ? lines[i] : lines[i].left(eq)));
    m_grid->setItem(i, 1, new QTableWidgetItem(eq < 0 ? QString() : lines[i].mid(eq + 1)));
  }
  m_grid->setCurrentCell(0, 0);
  m_propFile->setText(action->property("PropFile").toString());
  m_failOnWarnings->setChecked(action->property("FailOnWarnings").toBool());
  UpdateButtons();
}

void TAntFrame::WriteActionData(TOrvAction* action) {
  if (!qobject_cast<TAntAction*>(action)) return;
  action->setProperty("BuildFile", m_buildFile->text());
  action->setProperty("Targets", m_targets->text());
  QStringList lines;
  for (int row = 0; row < m_grid->rowCount(); ++row) {
    const QString name = CellText(row, 0);
    const QString value = CellText(row, 1);
    // The row the grid keeps when empty is no property.
    if (name.isEmpty() && value.isEmpty()) continue;
    // A row with a value but no name is stored as =value, which the action passes over when it
    // builds Ant's arguments.
    lines << name + u'=' + value;
  }
  action->setProperty("Properties", lines);
  action->setProperty("PropFile", m_propFile->text());
  action->setProperty("FailOnWarnings", m_failOnWarnings->isChecked());
}

void TAntFrame::AddRow() {
  const int row = m_grid->rowCount();
  m_grid->insertRow(row);
  m_grid->setCurrentCell(row, 0);
  m_grid->setFocus();
  UpdateButtons();
}

// Removes the current row, or row 0 when none is current. The last remaining row is blanked
// instead, so the grid doesn't run empty.
void TAntFrame::DeleteRow() {
  if (m_grid->rowCount() == 0) return;
  const int current = std::max(0, m_grid->currentRow());
  if (current > 0 || m_grid->rowCount() > 1) {
    m_grid->removeRow(current);
  } else {
    const QSignalBlocker block(m_grid);
    m_grid->setItem(0, 0, new QTableWidgetItem());
    m_grid->setItem(0, 1, new QTableWidgetItem());
  }
  // Keeps the cursor's position or falls back to the new last row: deleting row 2 of rows 0 to 2
  // leaves two, and min(2, 1) picks row 1.
  const int row = std::min(current, m_grid->rowCount() - 1);
  if (row == 0)
    m_grid->setCurrentCell(0, CellText(0, 0).isEmpty() ? 0 : 1);
  else
    m_grid->setCurrentCell(row, 0);
  UpdateButtons();
}

// Add needs a name in the last row, so unnamed rows don't pile up at the end. On row 0, or with no
// current row, Delete needs a name in the first row; on later rows it is enabled.
void TAntFrame::UpdateButtons() {
  const int rows = m_grid->rowCount();
  m_add->setEnabled(rows == 0 || !CellText(rows - 1, 0).isEmpty());
  const int current = m_grid->currentRow();
  m_delete->setEnabled(current <= 0 ? !CellText(0, 0).isEmpty() : rows >= 1);
}

// The variable file goes in as the starting path and comes back as the choice; the field keeps its
// text when the dialog call returns false.
void TAntFrame::BrowseFile(QLineEdit* field, const QString& title, const QString& filter) {
  QString file = OrvExpandForDialog(m_action, field->text());
  if (ActionBrowseForFile(this, title, filter, QString(), file)) field->setText(file);
}
