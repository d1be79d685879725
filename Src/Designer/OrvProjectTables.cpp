/*
 * Two table editors for parts of a project, each filled from the project on construction and then
 * edited freely as cell text. Nothing typed is judged until Store, which builds a local collection
 * from the rows, stops at the first bad one with a reason, and replaces the project's collection
 * only after every row has passed. Pressing OK runs that same Store against an empty throwaway
 * project, so a table that cannot be stored keeps its dialog open. The table, the buttons and the
 * reading of cells come from helpers that both dialogs share.
 */
#include "Designer/OrvProjectTables.h"

#include "Core/Designer/OrvUIServices.h"
#include "Core/Host/OrvProject.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// The order matters: TypeName and Like pick entries by index, and the type combo box lists them in
// this order.
const QStringList kTypes = {QStringLiteral("String"), QStringLiteral("Integer"), QStringLiteral("Boolean")};

// The int and long long types show as Integer. Whatever is neither one of these nor a bool, a
// double or an invalid value for instance, shows as String.
QString TypeName(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool: return kTypes[2];
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return kTypes[1];
    default: return kTypes[0];
  }
}

// A blank value that matters only for its type: Store hands it to FromText along with the cell's
// text.
QVariant Like(const QString& type) {
  if (type == kTypes[1]) return QVariant(0);
  if (type == kTypes[2]) return QVariant(false);
  return QVariant(QString());
}

// The type is the cell's text, edited with a combo box only while the cell is
// being edited: a combo box per row would be a widget and a persistent index per
// variable, and every row inserted would update them all.
class TTypeDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* types = new QComboBox(parent);
    types->addItems(kTypes);
    return types;
  }
  // The cast holds because createEditor makes nothing but combo boxes. The box is not editable, so
  // a text missing from its list leaves the first type selected.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
  }
  // This writes the edit role, which a table widget item keeps as one with the display role, so
  // the chosen type is the text that the cell shows and Store reads.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }
};

QTableWidget* MakeTable(QDialog* dialog, const QStringList& headers) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), dialog);
  table->setObjectName(QStringLiteral("tblItems"));
  table->setHorizontalHeaderLabels(headers);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  return table;
}

// Add and Delete under the table, OK and Cancel below.
void Lay(QDialog* dialog, QTableWidget* table, const std::function<void()>& add) {
  auto* addButton = new QPushButton(QStringLiteral("Add"), dialog);
  addButton->setObjectName(QStringLiteral("btnAdd"));
  auto* deleteButton = new QPushButton(QStringLiteral("Delete"), dialog);
  deleteButton->setObjectName(QStringLiteral("btnDelete"));
  QObject::connect(addButton, &QPushButton::clicked, dialog, add);
  QObject::connect(deleteButton, &QPushButton::clicked, dialog, [table] {
    // currentRow is -1 while no cell is current, as in an empty table, and then nothing is
    // removed.
    if (table->currentRow() >= 0) table->removeRow(table->currentRow());
  });
  auto* row = new QHBoxLayout;
  row->addWidget(addButton);
  row->addWidget(deleteButton);
  row->addStretch();
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(table);
  layout->addLayout(row);
  layout->addWidget(buttons);
  dialog->resize(560, 320);
}

// A cell without an item reads as empty text, the same as one holding only spaces.
QString CellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text().trimmed() : QString();
}

// Splitting drops empty parts but not blank ones, hence the second test: "*.h; ;*.cpp;" gives
// "*.h" and "*.cpp".
QStringList Patterns(const QString& text) {
  QStringList patterns;
  for (const QString& p : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!p.trimmed().isEmpty()) patterns << p.trimmed();
  return patterns;
}

}  // namespace

TOrvVariablesDialog::TOrvVariablesDialog(TOrvProject& project, QWidget* parent)
    : QDialog(parent), m_project(project), m_table(MakeTable(this, {"Name", "Value", "Type", "Read-only"})) {
  setWindowTitle(QStringLiteral("Project Variables"));
  // A view does not own its delegates, so the table is also made the parent that deletes this one.
  m_table->setItemDelegateForColumn(2, new TTypeDelegate(m_table));
  Lay(this, m_table, [this] { m_table->setCurrentCell(AddRow(), 0); });
  // All rows at once: a row inserted at a time is a model signal and a view update each.
  const std::vector<TOrvVariableStore::Entry>& entries = project.Variables().Entries();
  m_table->setRowCount(static_cast<int>(entries.size()));
  for (int row = 0; row < m_table->rowCount(); ++row) {
    const TOrvVariableStore::Entry& e = entries[static_cast<size_t>(row)];
    FillRow(row, e.name, TOrvVariableStore::ToText(e.value), TypeName(e.value), e.readOnly);
  }
}

// Returns the index of the appended row: with three rows present, the new one is 3.
int TOrvVariablesDialog::AddRow(const QString& name, const QString& value, const QString& type, bool readOnly) {
  const int row = m_table->rowCount();
  m_table->insertRow(row);
  FillRow(row, name, value, type, readOnly);
  return row;
}

// The row must already exist, made by setRowCount or insertRow. The table takes ownership of the
// items and deletes those they replace.
void TOrvVariablesDialog::FillRow(int row, const QString& name, const QString& value, const QString& type,
                                  bool readOnly) {
  m_table->setItem(row, 0, new QTableWidgetItem(name));
  m_table->setItem(row, 1, new QTableWidgetItem(value));
  m_table->setItem(row, 2, new QTableWidgetItem(type));
  auto* flag = new QTableWidgetItem;
  // Without the editable flag the cell can be ticked but opens no text editor.
  flag->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  flag->setCheckState(readOnly ? Qt::Checked : Qt::Unchecked);
  m_table->setItem(row, 3, flag);
}

// An empty table is valid and leaves the project without variables.
bool TOrvVariablesDialog::Store(TOrvProject& project, QString* error) const {
  TOrvVariableStore store;
  for (int row = 0; row < m_table->rowCount(); ++row) {
    const QString name = CellText(m_table, row, 0);
    if (name.isEmpty()) {
      *error = QStringLiteral("Row %1 has no name").arg(row + 1);
      return false;
    }
    if (store.IsDefined(name)) {
      *error = QStringLiteral("The variable \"%1\" is given twice").arg(name);
      return false;
    }
    const QString type = CellText(m_table, row, 2);
    // Tested before Like is called, since Like would quietly treat an unknown name as String.
    if (!kTypes.contains(type)) {
      *error = QStringLiteral("The variable \"%1\" has the unknown type \"%2\"").arg(name, type);
      return false;
    }
    QVariant value;
    QString why;
    // Unlike the name and the type, the value is not trimmed, so spaces around a text reach
    // FromText as typed.
    if (!TOrvVariableStore::FromText(m_table->item(row, 1)->text(), Like(type), value, &why)) {
      *error = QStringLiteral("The variable \"%1\": %2").arg(name, why);
      return false;
    }
    store.Define(name, value, m_table->item(row, 3)->checkState() == Qt::Checked);
  }
  // Each row has passed by now, so clearing here cannot lose the old variables to a bad row.
  project.Variables().Clear();
  for (const TOrvVariableStore::Entry& e : store.Entries()) project.Variables().Define(e.name, e.value, e.readOnly);
  return true;
}

// Returning without QDialog::accept keeps the dialog open with the entries in place, so that they
// can be corrected.
void TOrvVariablesDialog::accept() {
  QString error;
  TOrvProject check;
  if (!Store(check, &error)) {
    OrvUIServices(this).ShowMessage(this, windowTitle(), error);
    return;
  }
  QDialog::accept();
}

TOrvFileSetsDialog::TOrvFileSetsDialog(TOrvProject& project, QWidget* parent)
    : QDialog(parent), m_project(project), m_table(MakeTable(this, {"Name", "Base folder", "Include", "Exclude"})) {
  setWindowTitle(QStringLiteral("File Sets"));
  Lay(this, m_table, [this] { m_table->setCurrentCell(AddRow(), 0); });
  TOrvFileSetList& sets = project.FileSets();
  m_table->setRowCount(sets.Count());
  for (int i = 0; i < sets.Count(); ++i) {
    const TOrvFileSet* set = sets.At(i);
    // Each pattern list becomes one cell joined by ";", the separator at which Patterns splits it
    // again.
    FillRow(i, {set->Name(), set->BaseFolderExpression(), set->Includes().join(';'), set->Excludes().join(';')});
  }
}

int TOrvFileSetsDialog::AddRow(const QString& name, const QString& baseFolder, const QString& includes,
                               const QString& excludes) {
  const int row = m_table->rowCount();
  m_table->insertRow(row);
  FillRow(row, {name, baseFolder, includes, excludes});
  return row;
}

void TOrvFileSetsDialog::FillRow(int row, const QStringList& cells) {
  for (int c = 0; c < cells.size(); ++c) m_table->setItem(row, c, new QTableWidgetItem(cells[c]));
}

// The sets are built aside first: an early return frees those made so far and leaves the project
// as it was.
bool TOrvFileSetsDialog::Store(TOrvProject& project, QString* error) const {
  std::vector<std::unique_ptr<TOrvFileSet>> sets;
  QSet<QString> names;  // case-folded, as the list compares them
  for (int row = 0; row < m_table->rowCount(); ++row) {
    const QString name = CellText(m_table, row, 0);
    if (name.isEmpty()) {
      *error = QStringLiteral("Row %1 has no name").arg(row + 1);
      return false;
    }
    // "Docs" and "docs" fold to the same key, so the second of them is refused.
    if (names.contains(name.toCaseFolded())) {
      *error = QStringLiteral("The file set \"%1\" is given twice").arg(name);
      return false;
    }
    names.insert(name.toCaseFolded());
    const QStringList includes = Patterns(CellText(m_table, row, 2));
    const QStringList excludes = Patterns(CellText(m_table, row, 3));
    for (const QString& pattern : includes + excludes) {
      QString why;
      if (!TOrvFileSet::IsValidPattern(pattern, &why)) {
        *error = QStringLiteral("The file set \"%1\": %2").arg(name, why);
        return false;
      }
    }
    sets.push_back(std::make_unique<TOrvFileSet>(name, CellText(m_table, row, 1), includes, excludes));
  }
  project.FileSets().Clear();
  // Ownership of each set moves into the project, and the local vector is left with null pointers.
  for (auto& set : sets) project.FileSets().Add(std::move(set));
  return true;
}

void TOrvFileSetsDialog::accept() {
  QString error;
  TOrvProject check;
  if (!Store(check, &error)) {
    OrvUIServices(this).ShowMessage(this, windowTitle(), error);
    return;
  }
  QDialog::accept();
}
