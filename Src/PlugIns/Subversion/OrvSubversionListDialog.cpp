/*
 * Edits an ordered list of texts through one entry field and a set of buttons. Selecting a row
 * copies its text into the field, and Add and Replace write the trimmed field back. Changes of
 * text, selection or list end in UpdateActions, which enables the buttons that apply; the Add and
 * Replace handlers rely on that state. Derived dialogs load the list with SetEntries before
 * FormShow selects the first row, and judge the field through EntryChanged and EntryAcceptable.
 */
#include "PlugIns/Subversion/OrvSubversionListDialog.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSvnListDialog::TSvnListDialog(QWidget* owner, const QString& caption, const QString& group, const QString& label,
                               bool secondButton)
    : QDialog(owner),
      m_entry(new TSvnButtonEdit("ListItemEdit", this, secondButton)),
      m_list(Named(new QListWidget(this), "ListBox")),
      m_btnUp(Button(QStringLiteral("Up"), "btnUp", this)),
      m_btnDown(Button(QStringLiteral("Down"), "btnDown", this)),
      m_btnReplace(Button(QStringLiteral("&Replace"), "btnReplace", this)),
      m_btnAdd(Button(QStringLiteral("&Add"), "btnAdd", this)),
      m_btnDelete(Button(QStringLiteral("&Delete"), "btnDelete", this)),
      m_btnOK(Button(QStringLiteral("OK"), "btnOK", this)) {
  setWindowTitle(caption);
  setSizeGripEnabled(true);
  m_btnUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  m_btnDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  m_btnOK->setDefault(true);
  auto* cancel = Button(QStringLiteral("Cancel"), "btnCancel", this);

  auto* box = new QGroupBox(group, this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(label, box), 0, 0);
  grid->addWidget(m_list, 1, 0);
  auto* moves = new QVBoxLayout;
  moves->addWidget(m_btnUp);
  moves->addWidget(m_btnDown);
  moves->addStretch();
  grid->addLayout(moves, 1, 1);
  grid->addWidget(m_entry, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnReplace);
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnDelete);
  buttons->addStretch();
  buttons->addWidget(m_btnOK);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addLayout(buttons);

  connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 once the list is empty. The field then keeps its text, so the last entry
    // deleted can be added again.
    if (row >= 0) m_entry->setText(m_list->item(row)->text());
    UpdateActions();
  });
  connect(m_entry->Edit(), &QLineEdit::textChanged, this, [this] {
    // Has to come first: a derived dialog can update here what EntryAcceptable answers, and
    // UpdateActions asks for it.
    EntryChanged();
    UpdateActions();
  });
  connect(m_btnAdd, &QPushButton::clicked, this, [this] {
    // The button state stands for the checks on blank, unacceptable and duplicate text made in
    // UpdateActions.
    if (!m_btnAdd->isEnabled()) return;
    m_list->addItem(m_entry->text().trimmed());
    // Selecting the new row also puts the trimmed text back into the field: " a " becomes "a".
    m_list->setCurrentRow(m_list->count() - 1);
    UpdateActions();
  });
  connect(m_btnDelete, &QPushButton::clicked, this, [this] {
    // takeItem gives up ownership, so the item is deleted here. Without a selected row it returns
    // null, which delete accepts.
    delete m_list->takeItem(m_list->currentRow());
    UpdateActions();
  });
  connect(m_btnReplace, &QPushButton::clicked, this, [this] {
    if (!m_btnReplace->isEnabled()) return;
    // The current item exists, as Replace is enabled only with a row selected.
    m_list->currentItem()->setText(m_entry->text().trimmed());
    UpdateActions();
  });
  connect(m_btnUp, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(m_btnDown, &QPushButton::clicked, this, [this] { Move(1); });
  connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The derived part does not exist yet, so this call reaches the EntryAcceptable of this class.
  UpdateActions();
}

QStringList TSvnListDialog::Entries() const {
  QStringList entries;
  for (int i = 0; i < m_list->count(); ++i) entries << m_list->item(i)->text();
  return entries;
}

void TSvnListDialog::SetEntries(const QStringList& entries) {
  m_list->clear();
  m_list->addItems(entries);
  UpdateActions();
}

void TSvnListDialog::FormShow() {
  if (m_list->count() > 0) m_list->setCurrentRow(0);
  m_list->setFocus();
  UpdateActions();
}

// Leaves out the current row, so an entry is no duplicate of itself when replaced. For Add,
// UpdateActions checks that row separately.
bool TSvnListDialog::Contains(const QString& text) const {
  for (int i = 0; i < m_list->count(); ++i)
    if (i != m_list->currentRow() && m_list->item(i)->text() == text) return true;
  return false;
}

void TSvnListDialog::Move(int step) {
  const int row = m_list->currentRow();
  const int other = row + step;
  // Covers a missing selection and both ends: in a list of three, row 2 moved by 1 would be 3 and
  // stays put.
  if (row < 0 || other < 0 || other >= m_list->count()) return;
  // Taking the item out selects a neighbour and copies its text into the field; setCurrentRow
  // below brings back the moved one. From a, b, c, row 0 moved by 1 leaves b, c and goes in at 1,
  // giving b, a, c.
  QListWidgetItem* item = m_list->takeItem(row);
  m_list->insertItem(other, item);
  m_list->setCurrentRow(other);
  UpdateActions();
}

void TSvnListDialog::UpdateActions() {
  const int row = m_list->currentRow();
  const int count = m_list->count();
  const QString text = m_entry->text();
  const QString trimmed = text.trimmed();
  // Derived dialogs are asked only about text that is not blank.
  const bool usable = !trimmed.isEmpty() && EntryAcceptable();
  const bool selectedEquals = row >= 0 && m_list->item(row)->text() == trimmed;
  m_btnUp->setEnabled(row > 0);
  m_btnDown->setEnabled(row >= 0 && row < count - 1);
  m_btnReplace->setEnabled(row >= 0 && m_list->item(row)->text() != text && usable && !Contains(trimmed));
  // With a and b listed and a selected, typing b or a leaves both Add and Replace disabled, while
  // an acceptable c enables both.
  m_btnAdd->setEnabled(usable && !Contains(trimmed) && !selectedEquals);
  m_btnDelete->setEnabled(row >= 0);
  // An empty list cannot be accepted.
  m_btnOK->setEnabled(count > 0);
}
