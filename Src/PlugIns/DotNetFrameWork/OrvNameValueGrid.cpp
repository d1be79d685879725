/*
 * Keeps a two-column table in step with name=value lines, a pair of buttons and an optional value
 * editor. SetLines fills the rows, edits come in through OnItemChanged, and Lines reads the rows
 * out again. m_acceptedNames holds the last accepted name of each row, so code that inserts or
 * removes a row must change both together. Such code sets m_filling meanwhile, which keeps
 * OnItemChanged from taking half-built rows for edits.
 */
#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

QIcon EllipsisIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
  return QIcon(pixmap);
}

// The value cell's editor: the text with a "..." button for the grid's value editor.
class TValueCellDelegate : public QStyledItemDelegate {
public:
  explicit TValueCellDelegate(TOrvNameValueGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edtValue"));
    edit->setFrame(false);
    QAction* zoom = edit->addAction(EllipsisIcon(), QLineEdit::TrailingPosition);
    zoom->setObjectName(QStringLiteral("actEditValue"));
    zoom->setToolTip(QStringLiteral("..."));
    TOrvNameValueGrid* grid = m_grid;
    const int row = index.row();
    // The editor can be deleted while EditValue runs its dialog; the guard is null then and is
    // tested before the text goes back.
    QPointer<QLineEdit> guard(edit);
    connect(zoom, &QAction::triggered, edit, [grid, guard, row] {
      // The dialog starts from what is typed; opening it may close this editor.
      if (QTableWidgetItem* value = grid->item(row, 1)) value->setText(guard->text());
      // The editor must show the stored text, because on closing it commits what it shows and
      // would overwrite the new value.
      if (grid->EditValue(row) && guard) guard->setText(grid->item(row, 1)->text());
    });
    return edit;
  }

private:
  TOrvNameValueGrid* m_grid;
};

}  // namespace

TOrvNameValueGrid::TOrvNameValueGrid(const QString& nameTitle, const QString& valueTitle, QWidget* parent)
    : QTableWidget(0, 2, parent) {
  setHorizontalHeaderLabels({nameTitle, valueTitle});
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTableWidget::itemChanged, this, &TOrvNameValueGrid::OnItemChanged);
  connect(this, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  // Gives the grid the one empty row it shows from the start.
  SetLines({});
}

QString TOrvNameValueGrid::NameAt(int row) const {
  const QTableWidgetItem* cell = item(row, 0);
  return cell ? cell->text() : QString();
}

void TOrvNameValueGrid::SetValueEditor(std::function<bool(QString&)> edit) {
  m_valueEditor = std::move(edit);
  // A view does not own its column delegate; the grid deletes it as its parent.
  setItemDelegateForColumn(1, new TValueCellDelegate(this));
}

bool TOrvNameValueGrid::EditValue(int row) {
  QTableWidgetItem* value = item(row, 1);
  if (!m_valueEditor || !value) return false;
  QString text = value->text();
  // The editor works on a copy, so a refusal leaves the cell untouched.
  if (!m_valueEditor(text)) return false;
  value->setText(text);
  return true;
}

void TOrvNameValueGrid::SetLines(const QStringList& lines) {
  // With the flag set the uniqueness check is skipped, so names repeated in the lines are kept.
  m_filling = true;
  setRowCount(0);
  m_acceptedNames.clear();
  for (const QString& line : lines) {
    // Only the first "=" splits: a=b=c gives the name a and the value b=c.
    const int eq = line.indexOf(u'=');
    const int row = rowCount();
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(eq < 0 ? line : line.left(eq)));
    setItem(row, 1, new QTableWidgetItem(eq < 0 ? QString() : line.mid(eq + 1)));
    m_acceptedNames << NameAt(row);
  }
  if (rowCount() == 0) {
    insertRow(0);
    setItem(0, 0, new QTableWidgetItem);
    setItem(0, 1, new QTableWidgetItem);
    m_acceptedNames << QString();
  }
  m_filling = false;
  setCurrentCell(0, 0);
  UpdateButtons();
  emit NamesChanged();
}

QStringList TOrvNameValueGrid::Lines() const {
  QStringList lines;
  for (int row = 0; row < rowCount(); ++row) {
    const QTableWidgetItem* value = item(row, 1);
    // The "=" is written even for an empty value, so a line set as debug is read back as debug=.
    lines << NameAt(row) + u'=' + (value ? value->text() : QString());
  }
  // From the last line to the first, every line without a name goes.
  for (int i = lines.size() - 1; i >= 0; --i)
    if (lines[i].startsWith(u'=')) lines.removeAt(i);
  return lines;
}

QStringList TOrvNameValueGrid::Names() const {
  QStringList names;
  for (int row = 0; row < rowCount(); ++row)
    if (!NameAt(row).isEmpty()) names << NameAt(row);
  return names;
}

bool TOrvNameValueGrid::HasName(const QString& name) const {
  return Names().contains(name, Qt::CaseInsensitive);
}

void TOrvNameValueGrid::AddName(const QString& name) {
  if (HasName(name)) return;
  if (!NameAt(rowCount() - 1).isEmpty()) Add();
  // Done without m_filling on purpose: OnItemChanged then records the name, updates the buttons
  // and emits NamesChanged.
  item(rowCount() - 1, 0)->setText(name);
}

void TOrvNameValueGrid::AppendEmptyRow() {
  const int row = rowCount();
  m_filling = true;
  insertRow(row);
  setItem(row, 0, new QTableWidgetItem);
  setItem(row, 1, new QTableWidgetItem);
  m_acceptedNames << QString();
  m_filling = false;
  UpdateButtons();
}

bool TOrvNameValueGrid::CanAdd() const { return rowCount() > 0 && !NameAt(rowCount() - 1).isEmpty(); }

bool TOrvNameValueGrid::CanDelete() const {
  const int row = currentRow();
  // The first row can go only when it has a name, even if other rows follow. Without a current row
  // the index is -1 and the answer is false.
  if (row == 0) return !NameAt(0).isEmpty();
  return rowCount() > 0 && row >= 0;
}

void TOrvNameValueGrid::Add() {
  if (!CanAdd()) return;
  AppendEmptyRow();
  setCurrentCell(rowCount() - 1, 0);
  UpdateButtons();
}

void TOrvNameValueGrid::Delete() {
  int row = currentRow();
  if (rowCount() == 0 || row < 0) return;
  m_filling = true;
  if (row > 0 || rowCount() > 1) {
    removeRow(row);
    m_acceptedNames.removeAt(row);
  } else {
    item(0, 0)->setText(QString());
    item(0, 1)->setText(QString());
    m_acceptedNames[0].clear();
  }
  m_filling = false;
  // Deleting the last of three rows turns row 2 into 1, the new last row; otherwise the row that
  // moved up is selected. A named first row gets the cursor in its value cell, any other in its
  // name cell.
  row = std::min(row, rowCount() - 1);
  setCurrentCell(row, row == 0 && !NameAt(0).isEmpty() ? 1 : 0);
  UpdateButtons();
  emit NamesChanged();
}

void TOrvNameValueGrid::SetButtons(QAbstractButton* add, QAbstractButton* remove) {
  m_add = add;
  m_delete = remove;
  connect(add, &QAbstractButton::clicked, this, &TOrvNameValueGrid::Add);
  connect(remove, &QAbstractButton::clicked, this, &TOrvNameValueGrid::Delete);
  UpdateButtons();
}

void TOrvNameValueGrid::UpdateButtons() {
  // Both pointers are null until SetButtons is called, and the constructor already gets here
  // through SetLines.
  if (m_add) m_add->setEnabled(CanAdd());
  if (m_delete) m_delete->setEnabled(CanDelete());
}

void TOrvNameValueGrid::OnItemChanged(QTableWidgetItem* changed) {
  if (m_filling || changed->column() != 0) return;
  const int row = changed->row();
  const QString name = changed->text();
  for (int other = 0; m_uniqueNames && other < rowCount(); ++other) {
    if (other != row && !name.isEmpty() && NameAt(other).compare(name, Qt::CaseInsensitive) == 0) {
      // Blocking the grid's signals keeps the put-back from entering this method again. With rows
      // a and b, typing A over b restores b, and NamesChanged is not emitted.
      const QSignalBlocker block(this);
      changed->setText(m_acceptedNames.value(row));  // a name may stand once
      return;
    }
  }
  if (row < m_acceptedNames.size()) m_acceptedNames[row] = name;
  UpdateButtons();
  emit NamesChanged();
}
