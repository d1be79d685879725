/*
 * Lets the user edit a file name, two ignore switches and a grid that pairs version fields with
 * variables. Text lives in line edits inside cell widgets, not in table items, so reading, moving
 * and editing rows goes through CellEdit. The binder turns the action's list into rows through
 * SetPairs and back through Pairs. Buttons and edits inside cells store no row number; RowOf looks
 * it up when needed, because deleting a row shifts the ones below it.
 */
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvVariableSelectForm.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The text before the bar is the label, the part after it the patterns, separated by semicolons.
const QString kFilter = QStringLiteral("Win32 and .Net Executables (*.exe, *.dll, *.ocx)|*.exe;*.dll;*.ocx");

}  // namespace

TExtractFileVersionInfoFrame::TExtractFileVersionInfoFrame(QWidget* parent)
    : QWidget(parent),
      m_edtFileName(Named(new QLineEdit(this), "edtFileName")),
      m_btnFileName(Named(new QToolButton(this), "btnFileName")),
      m_grid(Named(new QTableWidget(0, 3, this), "grdVerInfo")),
      m_btnAdd(Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd")),
      m_btnDelete(Named(new QPushButton(QStringLiteral("Delete"), this), "btnDelete")),
      m_actMoveUp(Named(new QAction(QStringLiteral("Move Up"), this), "actMoveUp")),
      m_actMoveDown(Named(new QAction(QStringLiteral("Move Down"), this), "actMoveDown")),
      m_chkIgnoreIfNotFound(
          Named(new QCheckBox(QStringLiteral("Ignore version information fields that aren't found"), this),
                "chkIgnoreIfNotFound")),
      m_chkIgnoreVerBlockMissing(
          Named(new QCheckBox(QStringLiteral("Ignore missing version info block"), this), "chkIgnoreVerBlockMissing")) {
  m_edtFileName->setToolTip(QStringLiteral("Select File"));
  m_btnFileName->setText(QStringLiteral("..."));
  m_btnFileName->setToolTip(QStringLiteral("Select File"));
  m_actMoveUp->setToolTip(QStringLiteral("Move Up"));
  m_actMoveDown->setToolTip(QStringLiteral("Move Down"));

  auto* file = Named(new QGroupBox(QStringLiteral("File"), this), "grpFile");
  auto* fileRow = new QHBoxLayout(file);
  // Adding the edit and the button to this layout makes the group box their parent, although they
  // were created on the page.
  fileRow->addWidget(m_edtFileName);
  fileRow->addWidget(m_btnFileName);

  m_grid->setHorizontalHeaderLabels(
      {QString(), QStringLiteral("File Version Info"), QStringLiteral("Save to Variable")});
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Together with whole-row selection this keeps at most one row selected, which SelectedRow
  // relies on.
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->verticalHeader()->hide();
  // The icon column takes the width it needs, and the two text columns share the rest.
  m_grid->horizontalHeader()->setSectionResizeMode(colImage, QHeaderView::ResizeToContents);
  m_grid->horizontalHeader()->setSectionResizeMode(colName, QHeaderView::Stretch);
  m_grid->horizontalHeader()->setSectionResizeMode(colVariable, QHeaderView::Stretch);
  auto* info = Named(new QGroupBox(QStringLiteral("Version/File information"), this), "grpVerInfo");
  auto* moveUp = Named(new QToolButton(info), "btnMoveUp");
  // The button takes its text, tool tip and enabled state from the action, and a click triggers
  // it.
  moveUp->setDefaultAction(m_actMoveUp);
  auto* moveDown = Named(new QToolButton(info), "btnMoveDown");
  moveDown->setDefaultAction(m_actMoveDown);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnDelete);
  buttons->addStretch();
  buttons->addWidget(moveUp);
  buttons->addWidget(moveDown);
  auto* infoLayout = new QVBoxLayout(info);
  infoLayout->addWidget(m_grid);
  infoLayout->addLayout(buttons);

  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "grpOptions");
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(m_chkIgnoreIfNotFound);
  optionsLayout->addWidget(m_chkIgnoreVerBlockMissing);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(file);
  // The stretch of 1 gives spare height to the grid's group, while the other two keep their
  // natural size.
  layout->addWidget(info, 1);
  layout->addWidget(options);

  connect(m_btnFileName, &QToolButton::clicked, this, &TExtractFileVersionInfoFrame::BrowseFile);
  // AddRow returns the index of the new last row, so the fresh pair is selected at once.
  connect(m_btnAdd, &QPushButton::clicked, this, [this] { SelectRow(AddRow(QString(), QString())); });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] {
    // With nothing selected the row is -1 and nothing is removed. Removing a row also removes its
    // two cell widgets.
    if (const int row = SelectedRow(); row >= 0) m_grid->removeRow(row);
    UpdateButtons();
  });
  connect(m_actMoveUp, &QAction::triggered, this, [this] { MoveSelected(-1); });
  connect(m_actMoveDown, &QAction::triggered, this, [this] { MoveSelected(1); });
  connect(m_grid, &QTableWidget::itemSelectionChanged, this, &TExtractFileVersionInfoFrame::UpdateButtons);

  m_binder.Bind("FileName", m_edtFileName);
  // A list has no single control to bind to, so the grid is converted in both directions.
  m_binder.BindCustom(
      "VerInfoList", [this](const QVariant& value) { SetPairs(value.toStringList()); },
      [this] { return QVariant(Pairs()); });
  m_binder.Bind("IgnoreIfNotFound", m_chkIgnoreIfNotFound);
  m_binder.Bind("IgnoreVerBlockMissing", m_chkIgnoreVerBlockMissing);
  UpdateButtons();
}

QString TExtractFileVersionInfoFrame::PageName() const { return QStringLiteral("Details"); }

void TExtractFileVersionInfoFrame::ReadActionData(TOrvAction* action) {
  // Kept for the pair dialog opened by EditPair. An action of another type leaves it null, and the
  // controls then keep what they show.
  m_action = qobject_cast<TOrvExtractFileVerInfoAction*>(action);
  if (m_action) m_binder.Read(action);
  UpdateButtons();
}

void TExtractFileVersionInfoFrame::WriteActionData(TOrvAction* action) {
  // Writes to the action passed in, which need not be the one that was read.
  if (qobject_cast<TOrvExtractFileVerInfoAction*>(action)) m_binder.Write(action);
}

QLineEdit* TExtractFileVersionInfoFrame::CellEdit(int row, int column) const {
  // Null for a cell without a widget, such as the icon column, whose content is a table item.
  QWidget* cell = m_grid->cellWidget(row, column);
  return cell ? cell->findChild<QLineEdit*>() : nullptr;
}

QToolButton* TExtractFileVersionInfoFrame::CellButton(int row, int column) const {
  QWidget* cell = m_grid->cellWidget(row, column);
  return cell ? cell->findChild<QToolButton*>() : nullptr;
}

QStringList TExtractFileVersionInfoFrame::Pairs() const {
  QStringList pairs;
  for (int row = 0; row < m_grid->rowCount(); ++row)
    pairs << CellEdit(row, colName)->text() + u'=' + CellEdit(row, colVariable)->text();
  return pairs;
}

void TExtractFileVersionInfoFrame::SetPairs(const QStringList& pairs) {
  // Old rows go first, so reading another action replaces the pairs instead of adding to them.
  m_grid->setRowCount(0);
  for (const QString& line : pairs)
    AddRow(TOrvExtractFileVerInfoAction::PairName(line), TOrvExtractFileVerInfoAction::PairVariable(line));
}

int TExtractFileVersionInfoFrame::AddRow(const QString& name, const QString& variable) {
  const int row = m_grid->rowCount();
  m_grid->insertRow(row);
  auto* image = new QTableWidgetItem(QIcon(QStringLiteral(":/OrvCommonActions/EXTRACTFILEINFO.png")), QString());
  // Leaves out the editable flag, so the icon cell can be selected but not typed into.
  image->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  m_grid->setItem(row, colImage, image);
  // Each text column is a button column: its button opens the pair dialog.
  for (const auto& [column, text] : {std::pair{int(colName), name}, std::pair{int(colVariable), variable}}) {
    auto* cell = new QWidget(m_grid);
    // The edit and the button must be direct children of the cell, as RowOf compares their parent
    // with the grid's cell widgets.
    auto* edit = new QLineEdit(text, cell);
    auto* button = new QToolButton(cell);
    button->setText(QStringLiteral("..."));
    auto* cellLayout = new QHBoxLayout(cell);
    cellLayout->setContentsMargins(0, 0, 0, 0);
    cellLayout->setSpacing(0);
    cellLayout->addWidget(edit);
    cellLayout->addWidget(button);
    // The filter reports focus to eventFilter; a click into the edit does not reach the grid and
    // would not select the row by itself.
    edit->installEventFilter(this);
    // The button is captured instead of the row: if row 0 is deleted, the button made in row 2 is
    // in row 1 and RowOf finds it there.
    connect(button, &QToolButton::clicked, this, [this, button] {
      const int at = RowOf(button);
      SelectRow(at);
      EditPair(at);
    });
    m_grid->setCellWidget(row, column, cell);
  }
  return row;
}

int TExtractFileVersionInfoFrame::RowOf(const QObject* cellChild) const {
  for (int row = 0; row < m_grid->rowCount(); ++row)
    for (int column : {int(colName), int(colVariable)})
      if (cellChild->parent() == m_grid->cellWidget(row, column)) return row;
  // Reached when the widget is in no cell of the grid; SelectRow and EditPair both ignore -1.
  return -1;
}

bool TExtractFileVersionInfoFrame::eventFilter(QObject* watched, QEvent* event) {
  // Editing a cell selects its row, as a click on the grid would.
  if (event->type() == QEvent::FocusIn) SelectRow(RowOf(watched));
  // The event is passed on, so the edit still receives its focus.
  return QWidget::eventFilter(watched, event);
}

int TExtractFileVersionInfoFrame::SelectedRow() const {
  // selectedRows lists only fully selected rows, which whole-row selection provides.
  const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void TExtractFileVersionInfoFrame::SelectRow(int row) {
  // Takes the -1 of RowOf as well as an index past the end, so callers need no check of their own.
  if (row < 0 || row >= m_grid->rowCount()) return;
  m_grid->selectRow(row);
  UpdateButtons();
}

void TExtractFileVersionInfoFrame::MoveSelected(int by) {
  const int row = SelectedRow();
  const int to = row + by;
  // The test on row is needed besides the one on the target: with no selection, moving down gives
  // -1 + 1 = 0, which looks like a valid target. Row 0 moved up gives -1 and stops here.
  if (row < 0 || to < 0 || to >= m_grid->rowCount()) return;
  for (int column : {int(colName), int(colVariable)}) {
    // The texts change places while the cell widgets stay, since the grid owns those and replacing
    // one would delete it. The selection then follows the pair to its new row.
    const QString text = CellEdit(row, column)->text();
    CellEdit(row, column)->setText(CellEdit(to, column)->text());
    CellEdit(to, column)->setText(text);
  }
  SelectRow(to);
}

void TExtractFileVersionInfoFrame::EditPair(int row) {
  if (row < 0) return;
  QString name = CellEdit(row, colName)->text();
  QString variable = CellEdit(row, colVariable)->text();
  // Name and variable go in as the current texts and come back changed; when the dialog returns
  // false, the cells keep what they had.
  if (!SelectVariable(m_action, name, variable, this)) return;
  CellEdit(row, colName)->setText(name);
  CellEdit(row, colVariable)->setText(variable);
}

void TExtractFileVersionInfoFrame::BrowseFile() {
  QString fileName = m_edtFileName->text();
  // The current text is passed in, and the edit is updated only if the call returns true.
  if (ActionBrowseForFile(this, QStringLiteral("Select File"), kFilter, QString(), fileName))
    m_edtFileName->setText(fileName);
}

// The two move actions stay enabled at the ends of the list, where MoveSelected does nothing.
void TExtractFileVersionInfoFrame::UpdateButtons() { m_btnDelete->setEnabled(SelectedRow() >= 0); }
