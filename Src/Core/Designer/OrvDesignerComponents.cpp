/*
 * Implements the name lists, the password edit and the name/value grid that property pages are
 * built from. The lists share one pattern: a refill notes the chosen name, clears, adds the new
 * names and selects the noted one again through IndexOfName. The grid counts rows from 1 and
 * passes cell changes through OnItemChanged, which checks names and emits StringsChanged. While
 * m_updating is set that handler does nothing, so the grid's own multi-step changes are announced
 * once, at their end. The name cell's UserRole holds the last accepted name, ready to be put back
 * when a new one is refused.
 */
#include "Core/Designer/OrvDesignerComponents.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/OrvFileSets.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/TOrvAction.h"

#include <QHeaderView>

namespace {

// Selects the entry equal to the name without regard to case; -1 when none.
int IndexOfName(const QComboBox& combo, const QString& name) {
  // An empty name matches nothing, not even a blank first entry; the caller decides what -1
  // selects.
  if (name.isEmpty()) return -1;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace

TVariableCombo::TVariableCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  SetVariableNames({});
}

void TVariableCombo::SetEmptyFirstEntry(bool emptyFirst) {
  // The names must be read before m_emptyFirst changes, because VariableNames uses the flag to
  // skip the blank entry. With the flag already off, the blank would be taken for a name.
  const QStringList names = VariableNames();
  const QString chosen = VariableName();
  m_emptyFirst = emptyFirst;
  SetVariableNames(names);
  SetVariableName(chosen);
}

void TVariableCombo::Populate(TOrvAction* action) {
  SetVariableNames(action ? action->GetVariablesList(m_writableOnly) : QStringList());
}

void TVariableCombo::SetVariableNames(QStringList names) {
  const QString chosen = VariableName();
  names.sort(Qt::CaseInsensitive);
  clear();
  if (m_emptyFirst) addItem(QString());
  addItems(names);
  SetVariableName(chosen);
}

QStringList TVariableCombo::VariableNames() const {
  QStringList names;
  for (int i = m_emptyFirst ? 1 : 0; i < count(); ++i) names << itemText(i);
  return names;
}

void TVariableCombo::SetVariableName(const QString& name) {
  const int index = IndexOfName(*this, name);
  setCurrentIndex(index >= 0 ? index : (m_emptyFirst ? 0 : -1));
}

QString TVariableCombo::VariableName() const { return currentIndex() < 0 ? QString() : currentText(); }

TPasswordEdit::TPasswordEdit(QWidget* parent) : QLineEdit(parent) {
  setEchoMode(QLineEdit::Password);
  // The echo mode only hides the characters on screen; the hints also ask the input method not to
  // predict or capitalise them.
  setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

TFixedValueListEditor::TFixedValueListEditor(QWidget* parent) : QTableWidget(0, 2, parent) {
  SetTitleCaptions(QStringLiteral("Name"), QStringLiteral("Value"));
  horizontalHeader()->setStretchLastSection(true);
  verticalHeader()->setVisible(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  EnsureOneRow();
  connect(this, &QTableWidget::itemChanged, this, &TFixedValueListEditor::OnItemChanged);
}

void TFixedValueListEditor::SetTitleCaptions(const QString& nameTitle, const QString& valueTitle) {
  setHorizontalHeaderLabels({nameTitle, valueTitle});
}

QStringList TFixedValueListEditor::TitleCaptions() const {
  return {horizontalHeaderItem(0)->text(), horizontalHeaderItem(1)->text()};
}

void TFixedValueListEditor::SetKeyEditable(bool editable) {
  m_keyEditable = editable;
  for (int r = 1; r <= rowCount(); ++r) {
    // Existing rows are changed here, while cells made later get the same flag from Cell.
    QTableWidgetItem* item = Cell(r, 0);
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
  }
}

// Turns a row counted from 1 into the table's own, counted from 0, and creates the cell if the
// table has none. Key and Value use item() instead, so reading them creates nothing.
QTableWidgetItem* TFixedValueListEditor::Cell(int row, int column) const {
  QTableWidgetItem* cell = item(row - 1, column);
  if (cell) return cell;
  cell = new QTableWidgetItem;
  if (column == 0 && !m_keyEditable) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
  const_cast<TFixedValueListEditor*>(this)->setItem(row - 1, column, cell);
  return cell;
}

void TFixedValueListEditor::EnsureOneRow() {
  if (rowCount() > 0) return;
  m_updating = true;
  insertRow(0);
  Cell(1, 0);
  Cell(1, 1);
  m_updating = false;
}

void TFixedValueListEditor::SetStrings(const QStringList& lines) {
  m_updating = true;
  setRowCount(0);
  for (const QString& line : lines) {
    // The split is at the first "=": "a=b=c" gives the name "a" and the value "b=c". A line
    // without one becomes a name with an empty value.
    const int eq = line.indexOf(QLatin1Char('='));
    const int row = rowCount() + 1;
    insertRow(row - 1);
    Cell(row, 0)->setText(eq < 0 ? line : line.left(eq));
    Cell(row, 1)->setText(eq < 0 ? QString() : line.mid(eq + 1));
    // A loaded name counts as accepted, so a refused edit can return to it. Duplicates among the
    // lines are not checked here.
    Cell(row, 0)->setData(Qt::UserRole, Key(row));
  }
  m_updating = false;
  EnsureOneRow();
  emit StringsChanged();
}

QStringList TFixedValueListEditor::Strings() const {
  QStringList lines;
  // The "=" is written even for an empty value, so a line loaded as "a" comes back as "a=".
  for (int r = 1; r <= DataRowCount(); ++r) lines << Key(r) + QLatin1Char('=') + Value(r);
  return lines;
}

int TFixedValueListEditor::DataRowCount() const {
  // Only a single row with both cells empty counts as no data; among several rows an empty one is
  // counted.
  if (rowCount() == 1 && Key(1).isEmpty() && Value(1).isEmpty()) return 0;
  return rowCount();
}

QString TFixedValueListEditor::Key(int row) const {
  const QTableWidgetItem* cell = item(row - 1, 0);
  return cell ? cell->text() : QString();
}

QString TFixedValueListEditor::Value(int row) const {
  const QTableWidgetItem* cell = item(row - 1, 1);
  return cell ? cell->text() : QString();
}

void TFixedValueListEditor::SetKey(int row, const QString& key) {
  // m_updating stays off, so OnItemChanged treats this like typing: a duplicate is put back when
  // names must be unique.
  if (row >= 1 && row <= rowCount()) Cell(row, 0)->setText(key);
}

void TFixedValueListEditor::SetValue(int row, const QString& value) {
  if (row >= 1 && row <= rowCount()) Cell(row, 1)->setText(value);
}

int TFixedValueListEditor::FindRow(const QString& key) const {
  for (int r = 1; r <= rowCount(); ++r)
    if (Key(r).compare(key, Qt::CaseInsensitive) == 0) return r;
  return 0;
}

int TFixedValueListEditor::Row() const {
  // The table reports -1 when no cell is current, which becomes 0 here.
  const int row = currentRow() + 1;
  return row >= 1 && row <= rowCount() ? row : 0;
}

void TFixedValueListEditor::SetRow(int row, int column) {
  if (row >= 1 && row <= rowCount()) setCurrentCell(row - 1, column);
}

int TFixedValueListEditor::AppendRow(const QString& key, const QString& value) {
  // The placeholder row takes the first entry.
  int row = DataRowCount() == 0 ? 1 : rowCount() + 1;
  // Text and stored name are set under the guard, so the name is not checked against other rows
  // and listeners hear of the complete row once.
  m_updating = true;
  if (row > rowCount()) insertRow(row - 1);
  Cell(row, 0)->setText(key);
  Cell(row, 0)->setData(Qt::UserRole, key);
  Cell(row, 1)->setText(value);
  m_updating = false;
  emit StringsChanged();
  return row;
}

void TFixedValueListEditor::DeleteRow(int row) {
  if (row < 1 || row > rowCount()) return;
  removeRow(row - 1);
  EnsureOneRow();
  emit StringsChanged();
}

void TFixedValueListEditor::OnItemChanged(QTableWidgetItem* changed) {
  if (m_updating) return;
  const int row = changed->row() + 1;
  if (changed->column() == 0) {
    const QString key = changed->text();
    // Empty names may repeat, since a new row starts without one.
    if (m_keyUnique && !key.isEmpty()) {
      for (int r = 1; r <= rowCount(); ++r) {
        if (r != row && Key(r).compare(key, Qt::CaseInsensitive) == 0) {
          m_updating = true;
          // With rows "A" and "B", typing "a" over "B" finds row 1 and puts "B" back from the
          // stored name. The guard keeps this write from being handled as another edit.
          changed->setText(changed->data(Qt::UserRole).toString());
          m_updating = false;
          emit DuplicateKeyRefused(key);
          return;
        }
      }
    }
    // Storing the name fires itemChanged again; without the guard one edit would emit
    // StringsChanged twice.
    m_updating = true;
    changed->setData(Qt::UserRole, key);
    m_updating = false;
  }
  emit StringsChanged();
}

bool TFixedValueListEditor::CanAdd() const { return !Key(rowCount()).isEmpty(); }

int TFixedValueListEditor::Add() {
  if (!CanAdd()) return 0;
  m_updating = true;
  const int row = rowCount() + 1;
  insertRow(row - 1);
  Cell(row, 0);
  Cell(row, 1);
  m_updating = false;
  SetRow(row, 0);
  // With locked names the row is still added and selected, but no editor opens.
  if (m_keyEditable) editItem(Cell(row, 0));
  emit StringsChanged();
  return row;
}

bool TFixedValueListEditor::CanDelete() const {
  const int row = Row();
  // Row 1 needs a name to be deletable, while lower rows may be empty. With nothing selected the
  // row is 0 and the answer is False.
  if (row == 1) return !Key(1).isEmpty();
  return DataRowCount() > 0 && row >= 1;
}

void TFixedValueListEditor::DeleteSelected() {
  const int row = Row();
  if (DataRowCount() == 0 || row < 1) return;
  m_updating = true;
  if (row > 1 || rowCount() > 1) {
    removeRow(row - 1);
  } else {
    Cell(1, 0)->setText(QString());
    // The stored name is cleared with the text, or a later refusal could bring the deleted name
    // back.
    Cell(1, 0)->setData(Qt::UserRole, QString());
    Cell(1, 1)->setText(QString());
  }
  m_updating = false;
  // The row that moved up is selected, or the new last one: deleting row 3 of 3 selects row 2. On
  // a named row 1 the cursor goes to the value, otherwise to the name.
  const int next = qMin(row, rowCount());
  SetRow(next, next == 1 && !Key(1).isEmpty() ? 1 : 0);
  emit StringsChanged();
}

TFileSetCombo::TFileSetCombo(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TFileSetCombo::Populate(IOrvFileSetDesignServices* services) {
  const QString chosen = FileSetName();
  clear();
  if (services) addItems(services->FileSetNames());
  SetFileSetName(chosen);
}

void TFileSetCombo::SetFileSetName(const QString& name) { setCurrentIndex(IndexOfName(*this, name)); }

QString TFileSetCombo::FileSetName() const { return currentIndex() < 0 ? QString() : currentText(); }

IOrvPropertySetDesignServices* OrvPropertySetDesignServices(const QObject* from) {
  TOrvServiceRegistry* services = OrvFindServices(from);
  // Null when there is no registry or it has no such service. Populate accepts null, so the result
  // can be passed straight on.
  return services ? services->Find<IOrvPropertySetDesignServices>() : nullptr;
}

TPropertySetCombo::TPropertySetCombo(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TPropertySetCombo::Populate(IOrvPropertySetDesignServices* services, const QString& kinds) {
  const QString chosen = PropertySetName();
  clear();
  if (services) addItems(services->PropertySetNames(kinds));
  SetPropertySetName(chosen);
}

void TPropertySetCombo::SetPropertySetName(const QString& name) { setCurrentIndex(IndexOfName(*this, name)); }

QString TPropertySetCombo::PropertySetName() const { return currentIndex() < 0 ? QString() : currentText(); }
