/*
 * Shows a list of compiler warnings in a two-column grid and returns the ones whose state was
 * changed. Catalogue lines fill the grid with captions and default states, then the caller's
 * earlier changes are laid over them by name. Each edit of a value passes through MarkRow, which
 * restyles the cell when it departs from its default. On OK the grid is compared with the
 * catalogue again and only the differences are handed back, so the row number must stay the index
 * into m_defaults throughout.
 */
#include "PlugIns/DelphiPackage/Pages/OrvCompilerWarningsForm.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The "Value" column is edited with a drop-down of the three states.
class TStateDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* combo = new QComboBox(parent);
    combo->addItems(TDelphiCompilerWarningsForm::ValueNames());
    return combo;
  }
  // The match ignores case. A text outside the three states finds no entry, so the index becomes
  // -1 and the combo opens with nothing selected.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* combo = static_cast<QComboBox*>(editor);
    combo->setCurrentIndex(combo->findText(index.data().toString(), Qt::MatchFixedString));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }
};

// A line without an equals sign is a name as a whole, with an empty value.
QString NameOf(const QString& line) { return line.section(QLatin1Char('='), 0, 0); }
QString ValueOf(const QString& line) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : line.mid(eq + 1);
}

// The value shown for a catalogue line: its state suffix named, or the suffix as it stands.
QString DefaultText(const QString& line) {
  // The last two characters hold the state: Name=Some text|2 has the suffix |2 and shows as Error.
  const QString suffix = ValueOf(line).right(2);
  if (suffix == QLatin1String("|0")) return QStringLiteral("False");
  if (suffix == QLatin1String("|1")) return QStringLiteral("True");
  if (suffix == QLatin1String("|2")) return QStringLiteral("Error");
  return suffix;
}

}  // namespace

QStringList TDelphiCompilerWarningsForm::ValueNames() {
  return {QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("Error")};
}

TDelphiCompilerWarningsForm::TDelphiCompilerWarningsForm(QWidget* parent, const QString& caption, int helpContext,
                                                         const QStringList& list, const QStringList& changed)
    : QDialog(parent), m_defaults(list), m_grid(Named(new QTableWidget(0, 2, this), "grdWarnings")) {
  setWindowTitle(caption);
  m_grid->setHorizontalHeaderLabels({QStringLiteral("Warning"), QStringLiteral("Value")});
  m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_grid->verticalHeader()->hide();
  // The grid does not take ownership of a delegate, so the delegate is made its child to be freed
  // with it.
  m_grid->setItemDelegateForColumn(1, new TStateDelegate(m_grid));
  m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);

  auto* defaults = Named(new QPushButton(QStringLiteral("&Defaults"), this), "btnDefaults");
  auto* ok = Named(new QPushButton(QStringLiteral("&OK"), this), "btnOK");
  auto* cancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "btnCancel");
  m_btnHelp = Named(new QPushButton(QStringLiteral("&Help"), this), "btnHelp");
  m_btnHelp->setProperty("helpContext", helpContext);
  ok->setDefault(true);
  connect(defaults, &QPushButton::clicked, this, &TDelphiCompilerWarningsForm::LoadDefaults);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(m_btnHelp);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  resize(520, 480);

  // Connected before the earlier changes are applied, so that setting their texts marks the rows
  // too. Column 0 is left out, as captions have no default to compare with.
  connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 1) MarkRow(item->row());
  });
  LoadList(m_defaults);
  ApplyChanges(changed);
}

void TDelphiCompilerWarningsForm::LoadList(const QStringList& list) {
  // Dropping all rows first discards the old items with their bold font and colour, so a reload
  // starts unmarked.
  m_grid->setRowCount(0);
  m_grid->setRowCount(int(list.size()));
  for (int row = 0; row < list.size(); ++row) {
    const QString value = ValueOf(list[row]);
    // Cuts the two-character state off the value, leaving the caption: Some text|1 becomes Some
    // text.
    auto* caption = new QTableWidgetItem(value.left(value.size() - 2));
    caption->setFlags(caption->flags() & ~Qt::ItemIsEditable);
    m_grid->setItem(row, 0, caption);
    m_grid->setItem(row, 1, new QTableWidgetItem(DefaultText(list[row])));
  }
}

// Also drops the changes given to the constructor. The caller's list is not touched until the
// dialog is accepted.
void TDelphiCompilerWarningsForm::LoadDefaults() { LoadList(m_defaults); }

void TDelphiCompilerWarningsForm::ApplyChanges(const QStringList& changed) {
  for (const QString& line : changed) {
    const QString name = NameOf(line);
    int row = -1;
    // Names are compared without regard to case and the first match wins; a name missing from the
    // catalogue is skipped.
    for (int i = 0; i < m_defaults.size() && row < 0; ++i)
      if (NameOf(m_defaults[i]).compare(name, Qt::CaseInsensitive) == 0) row = i;
    if (row < 0) continue;
    bool ok = false;
    const int state = ValueOf(line).trimmed().toInt(&ok);
    // A value that is no number counts as 0, so Name=abc shows False. A number outside 0 to 2,
    // such as 5, leaves the default in place.
    const int value = ok ? state : 0;
    if (value >= 0 && value <= 2) m_grid->item(row, 1)->setText(ValueNames()[value]);
  }
}

int TDelphiCompilerWarningsForm::CurrentState(int row) const {
  const QString text = m_grid->item(row, 1)->text();
  if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return 1;
  if (text == QLatin1String("Error")) return 2;
  return 0;
}

int TDelphiCompilerWarningsForm::DefaultState(int row) const {
  const QString& line = m_defaults[row];
  // The state is the line's last character, so it has to be a single digit; an empty line or
  // another character counts as 0.
  const int digit = line.isEmpty() ? -1 : line.back().digitValue();
  return digit < 0 ? 0 : digit;
}

bool TDelphiCompilerWarningsForm::IsMarked(int row) const {
  const QTableWidgetItem* item = m_grid->item(row, 1);
  return item && item->font().bold();
}

void TDelphiCompilerWarningsForm::MarkRow(int row) {
  QTableWidgetItem* item = m_grid->item(row, 1);
  if (!item || row >= m_defaults.size()) return;
  const bool changed = item->text().compare(DefaultText(m_defaults[row]), Qt::CaseInsensitive) != 0;
  // Setting the font or colour would raise itemChanged and lead back into this method. Only the
  // widget's signals are blocked; the model still tells the view to repaint.
  const QSignalBlocker block(m_grid);  // styling the cell is no edit
  QFont font = item->font();
  font.setBold(changed);
  item->setFont(font);
  item->setForeground(changed ? QBrush(QColor(0, 0, 128)) : QBrush());
}

// Lines come out in catalogue order and with the catalogue's spelling of the name: a default of
// Name=Text|1 now set to Error gives Name=2. A warning put back to its default yields no line.
QStringList TDelphiCompilerWarningsForm::ChangedList() const {
  QStringList changed;
  for (int row = 0; row < m_defaults.size() && row < m_grid->rowCount(); ++row)
    if (CurrentState(row) != DefaultState(row))
      changed << NameOf(m_defaults[row]) + QLatin1Char('=') + QString::number(CurrentState(row));
  return changed;
}

bool DisplayWarningsForm(QWidget* owner, const QString& caption, int helpContext, const QStringList& list,
                         QStringList& changed) {
  TDelphiCompilerWarningsForm form(owner, caption, helpContext, list, changed);
  if (OrvExecDialog(form) != QDialog::Accepted) return false;
  // The form outlives its closed dialog until this function returns, so the grid can still be read
  // here.
  changed = form.ChangedList();
  return true;
}
