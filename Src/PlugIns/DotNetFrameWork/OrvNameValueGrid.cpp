#include "PlugIns/DotNetFrameWork/OrvNameValueGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QSignalBlocker>

TOrvNameValueGrid::TOrvNameValueGrid(const QString& nameTitle, const QString& valueTitle, QWidget* parent)
    : QTableWidget(0, 2, parent) {
  setHorizontalHeaderLabels({nameTitle, valueTitle});
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTableWidget::itemChanged, this, &TOrvNameValueGrid::OnItemChanged);
  connect(this, &QTableWidget::currentCellChanged, this, [this] { UpdateButtons(); });
  SetLines({});
}

QString TOrvNameValueGrid::NameAt(int row) const {
  const QTableWidgetItem* cell = item(row, 0);
  return cell ? cell->text() : QString();
}

void TOrvNameValueGrid::SetLines(const QStringList& lines) {
  m_filling = true;
  setRowCount(0);
  m_acceptedNames.clear();
  for (const QString& line : lines) {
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
  item(rowCount() - 1, 0)->setText(name);
}

bool TOrvNameValueGrid::CanAdd() const { return rowCount() > 0 && !NameAt(rowCount() - 1).isEmpty(); }

bool TOrvNameValueGrid::CanDelete() const {
  const int row = currentRow();
  if (row == 0) return !NameAt(0).isEmpty();
  return rowCount() > 0 && row >= 0;
}

void TOrvNameValueGrid::Add() {
  if (!CanAdd()) return;
  const int row = rowCount();
  m_filling = true;
  insertRow(row);
  setItem(row, 0, new QTableWidgetItem);
  setItem(row, 1, new QTableWidgetItem);
  m_acceptedNames << QString();
  m_filling = false;
  setCurrentCell(row, 0);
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
  if (m_add) m_add->setEnabled(CanAdd());
  if (m_delete) m_delete->setEnabled(CanDelete());
}

void TOrvNameValueGrid::OnItemChanged(QTableWidgetItem* changed) {
  if (m_filling || changed->column() != 0) return;
  const int row = changed->row();
  const QString name = changed->text();
  for (int other = 0; other < rowCount(); ++other) {
    if (other != row && !name.isEmpty() && NameAt(other).compare(name, Qt::CaseInsensitive) == 0) {
      const QSignalBlocker block(this);
      changed->setText(m_acceptedNames.value(row));  // a name may stand once
      return;
    }
  }
  if (row < m_acceptedNames.size()) m_acceptedNames[row] = name;
  UpdateButtons();
  emit NamesChanged();
}
