/*
 * Edits a comma-separated resource list as a two-column grid and hands the edited text back.
 * EditResourceList runs the whole cycle: SetList turns the text into rows, the user edits them in
 * the dialog, and List joins them again once it is accepted. The grid holds the only working copy
 * of the data. SetList leaves at least one row and Delete does not take the last one away, so the
 * buttons can be judged from the rows alone.
 */
#include "PlugIns/DotNetFrameWork/Compilers/OrvDotNetResourceListEditForm.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/DotNetFrameWork/Compilers/OrvCompilerPageParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace OrvCompilerPages;

TDotNetResourceListEditForm::TDotNetResourceListEditForm(const QString& filter, QWidget* parent)
    : QDialog(parent),
      m_filter(filter),
      m_grid(Named(new QTableWidget(0, 2, this), "grdResources")),
      m_add(Named(new QPushButton(QStringLiteral("&Add"), this), "btnAdd")),
      m_delete(Named(new QPushButton(QStringLiteral("&Delete"), this), "btnDelete")) {
  m_grid->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Identifier")});
  m_grid->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_grid);
  auto* row = new QHBoxLayout;
  row->addWidget(m_add);
  row->addWidget(m_delete);
  row->addStretch(1);
  row->addWidget(OkCancel(this));
  layout->addLayout(row);
  connect(m_add, &QAbstractButton::clicked, this, &TDotNetResourceListEditForm::Add);
  connect(m_delete, &QAbstractButton::clicked, this, &TDotNetResourceListEditForm::Delete);
  // Both signals matter: editing a cell can change whether Add applies, and moving the current
  // cell whether Delete does.
  connect(m_grid, &QTableWidget::itemChanged, this, &TDotNetResourceListEditForm::UpdateButtons);
  connect(m_grid, &QTableWidget::currentCellChanged, this, &TDotNetResourceListEditForm::UpdateButtons);
}

void TDotNetResourceListEditForm::AddRow(const QString& file, const QString& identifier) {
  const int row = m_grid->rowCount();
  m_grid->insertRow(row);
  // Column 0 goes in first because an item change runs UpdateButtons, which reads column 0 of the
  // last row.
  m_grid->setItem(row, 0, new QTableWidgetItem(file));
  m_grid->setItem(row, 1, new QTableWidgetItem(identifier));
  // The ellipsis of the file cell.
  auto* browse = new QToolButton(m_grid);
  browse->setText(QStringLiteral("..."));
  // The row is looked up at click time, since deleting a row above shifts the ones below; an index
  // captured here would go stale.
  connect(browse, &QToolButton::clicked, this, [this, browse] {
    for (int r = 0; r < m_grid->rowCount(); ++r) {
      if (m_grid->cellWidget(r, 0) != browse->parentWidget() && m_grid->cellWidget(r, 0) != browse) continue;
      QString name = m_grid->item(r, 0)->text();
      if (ActionBrowseForFile(this, QStringLiteral("Select File"), m_filter, QString(), name))
        m_grid->item(r, 0)->setText(name);
    }
  });
  auto* cell = new QWidget(m_grid);
  auto* cellLayout = new QHBoxLayout(cell);
  cellLayout->setContentsMargins(0, 0, 0, 0);
  cellLayout->addStretch(1);
  cellLayout->addWidget(browse);
  browse->setParent(cell);
  m_grid->setCellWidget(row, 0, cell);
}

void TDotNetResourceListEditForm::SetList(const QString& list) {
  m_grid->setRowCount(0);
  const QStringList items = list.split(u',');
  if (list.isEmpty()) {
    AddRow({}, {});
  } else {
    for (const QString& item : items) {
      // The first "=" divides the item: "a.resx=Main" gives a.resx and Main, while "a.resx" leaves
      // the identifier empty.
      const qsizetype eq = item.indexOf(u'=');
      AddRow(eq < 0 ? item : item.left(eq), eq < 0 ? QString() : item.mid(eq + 1));
    }
  }
  m_grid->setCurrentCell(0, 0);
  UpdateButtons();
}

QString TDotNetResourceListEditForm::List() const {
  QStringList items;
  bool started = false;
  for (int r = 0; r < m_grid->rowCount(); ++r) {
    const QString file = m_grid->item(r, 0)->text();
    const QString id = m_grid->item(r, 1)->text();
    // Empty rows before the first filled one write nothing.
    if (!started && file.isEmpty() && id.isEmpty()) continue;
    started = true;
    // A blank row after a filled one stays as an empty item, so "a,,b" comes back as "a,,b".
    items << (id.isEmpty() ? file : file + u'=' + id);
  }
  return items.join(u',');
}

// Adding waits until the last row names a file, so blank rows do not pile up; a grid without rows
// also refuses.
bool TDotNetResourceListEditForm::CanAdd() const {
  const int last = m_grid->rowCount() - 1;
  return last >= 0 && !m_grid->item(last, 0)->text().isEmpty();
}

// A first row with no file counts as nothing to delete, even if it has an identifier.
bool TDotNetResourceListEditForm::CanDelete() const {
  const int row = m_grid->currentRow();
  if (row < 0) return false;
  return row > 0 || !m_grid->item(0, 0)->text().isEmpty();
}

void TDotNetResourceListEditForm::Add() {
  if (!CanAdd()) return;
  AddRow({}, {});
  m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
  UpdateButtons();
}

void TDotNetResourceListEditForm::Delete() {
  if (!CanDelete()) return;
  if (m_grid->rowCount() == 1) {
    // Emptying the only row instead of removing it keeps a place to type.
    m_grid->item(0, 0)->setText({});
    m_grid->item(0, 1)->setText({});
  } else {
    m_grid->removeRow(m_grid->currentRow());
  }
  UpdateButtons();
}

void TDotNetResourceListEditForm::UpdateButtons() {
  m_add->setEnabled(CanAdd());
  m_delete->setEnabled(CanDelete());
}

bool EditResourceList(QWidget* parent, const QString& caption, const QString& filter, QString& list) {
  TDotNetResourceListEditForm form(filter, parent);
  form.setWindowTitle(caption);
  // The list must be set before the dialog opens, because the constructor leaves the grid without
  // rows.
  form.SetList(list);
  if (OrvExecDialog(form) != QDialog::Accepted) return false;
  list = form.List();
  return true;
}
