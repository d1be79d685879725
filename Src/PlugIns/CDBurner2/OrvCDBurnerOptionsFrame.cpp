/*
 * Shows the global disc burning options and lets the user maintain the burner aliases. The simple
 * settings go through the binder, while the aliases are kept as text rows in the list widget.
 * Adding, editing and deleting change just those rows; WriteOptions later splits them into the two
 * lists of the options object. The row format is therefore shared by Row, which builds it, and by
 * the code that takes it apart.
 */
#include "PlugIns/CDBurner2/OrvCDBurnerOptionsFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"
#include "PlugIns/CDBurner2/OrvCDBurnerDefineAliasForm.h"
#include "PlugIns/CDBurner2/OrvCDBurnerOptions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by all instances of the page; while it is empty the real dialog is used.
std::function<bool(TDefineAliasForm&)> g_runner;

// Returns true when the choice is to be taken over. A runner that has been set replaces the modal
// dialog completely.
bool RunAliasDialog(TDefineAliasForm& form) {
  if (g_runner) return g_runner(form);
  return OrvExecDialog(form) == QDialog::Accepted;
}

// Alias "Main" and burner "Drive A" give "Main [Drive A]". WriteOptions and EditAlias depend on
// this exact form.
QString Row(const QString& alias, const QString& burner) { return alias + QStringLiteral(" [") + burner + u']'; }

QToolButton* Button(QWidget* page, const char* name, const QString& text, const QString& hint) {
  auto* b = Named(new QToolButton(page), name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

}  // namespace

void TCDOptionsFrame::SetDialogRunner(std::function<bool(TDefineAliasForm&)> runner) { g_runner = std::move(runner); }

TCDOptionsFrame::TCDOptionsFrame(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("CD/DVD Burning Options"), this));
  m_chkCaptureAllDebugMsgs =
      Named(new QCheckBox(QStringLiteral("Capture all debug messages"), this), "chkCaptureAllDebugMsgs");
  layout->addWidget(m_chkCaptureAllDebugMsgs);
  layout->addWidget(new QLabel(QStringLiteral("Defined CD/DVD Burner Aliases"), this));
  m_lbAliases = Named(new QListWidget(this), "lbAliases");
  layout->addWidget(m_lbAliases);
  auto* buttons = new QHBoxLayout;
  m_btnAdd = Button(this, "btnAddAlias", QStringLiteral("Add"), QStringLiteral("Add CD Burner alias"));
  m_btnEdit = Button(this, "btnEditAlias", QStringLiteral("Edit"), QStringLiteral("Edit Selected Alias"));
  m_btnDelete = Button(this, "btnDeleteAlias", QStringLiteral("Delete"), QStringLiteral("Delete Alias"));
  for (QToolButton* b : {m_btnAdd, m_btnEdit, m_btnDelete}) buttons->addWidget(b);
  buttons->addStretch();
  layout->addLayout(buttons);
  auto* form = new QFormLayout;
  m_spinDefaultMaxImageSize = Named(new QSpinBox(this), "spinDefaultMaxImageSize");
  m_spinDefaultMaxImageSize->setRange(1, 10000);
  m_spinDefaultMaxImageSize->setSuffix(QStringLiteral(" MB"));
  form->addRow(QStringLiteral("Default Maximum Image Size"), m_spinDefaultMaxImageSize);
  layout->addLayout(form);
  connect(m_btnAdd, &QToolButton::clicked, this, &TCDOptionsFrame::AddAlias);
  connect(m_btnEdit, &QToolButton::clicked, this, &TCDOptionsFrame::EditAlias);
  connect(m_btnDelete, &QToolButton::clicked, this, &TCDOptionsFrame::DeleteAlias);
  connect(m_lbAliases, &QListWidget::itemSelectionChanged, this, &TCDOptionsFrame::UpdateButtons);
  // Nothing is selected yet and no signal has fired, so this call disables Edit and Delete at the
  // start.
  UpdateButtons();
  m_binder.Bind("CaptureAllDebugMsgs", m_chkCaptureAllDebugMsgs);
  m_binder.Bind("DefaultMaxImageSize", m_spinDefaultMaxImageSize);
}

void TCDOptionsFrame::ReadOptions(TOrvOptionsObject* options) {
  auto* cd = qobject_cast<TOrvCDOptions*>(options);
  if (!cd) return;
  m_binder.Read(cd);
  // The alias list pairs two properties a row each.
  m_lbAliases->clear();
  const QStringList aliases = cd->GetBurnerAliases(), burners = cd->GetBurnerList();
  // Stops at the shorter list, so an entry without a partner gets no row.
  for (int i = 0; i < aliases.size() && i < burners.size(); ++i) m_lbAliases->addItem(Row(aliases[i], burners[i]));
  UpdateButtons();
}

void TCDOptionsFrame::WriteOptions(TOrvOptionsObject* options) {
  auto* cd = qobject_cast<TOrvCDOptions*>(options);
  if (!cd) return;
  m_binder.Write(cd);
  QStringList aliases, burners;
  for (int i = 0; i < m_lbAliases->count(); ++i) {
    const QString row = m_lbAliases->item(i)->text();
    // The first bracket splits the row. For "Main [Drive A]" open is 5: the left part "Main "
    // loses its trailing space, and the text after the bracket loses the closing one, which gives
    // "Main" and "Drive A".
    const qsizetype open = row.indexOf(u'[');
    aliases << row.left(open).chopped(open > 0 && row.at(open - 1) == u' ' ? 1 : 0);
    burners << row.mid(open + 1).chopped(1);
  }
  // Both lists gain one entry per row, so they have equal length, as SaveOptions requires. The
  // setters mark the options as modified even when no row has changed.
  cd->SetBurnerAliases(aliases);
  cd->SetBurnerList(burners);
}

void TCDOptionsFrame::AddAlias() {
  TDefineAliasForm form(this);
  form.FillRecorders();
  // A cancelled dialog adds no row.
  if (RunAliasDialog(form)) m_lbAliases->addItem(Row(form.Alias(), form.Burner()));
  UpdateButtons();
}

void TCDOptionsFrame::EditAlias() {
  QListWidgetItem* item = m_lbAliases->currentItem();
  // The current item can be unselected, so both are checked; this matches UpdateButtons, which
  // goes by the selection.
  if (!item || !item->isSelected()) return;
  const QString row = item->text();
  const qsizetype open = row.indexOf(u'[');
  TDefineAliasForm form(this);
  form.FillRecorders();
  // The burner is passed first and the alias second, the reverse of their order in the row.
  form.SetChoice(row.mid(open + 1).chopped(1), row.left(open).chopped(open > 0 && row.at(open - 1) == u' ' ? 1 : 0));
  if (RunAliasDialog(form)) item->setText(Row(form.Alias(), form.Burner()));
}

void TCDOptionsFrame::DeleteAlias() {
  QListWidgetItem* item = m_lbAliases->currentItem();
  if (!item || !item->isSelected()) return;
  // Deleting a QListWidgetItem also takes it out of its list widget, so no separate removal is
  // needed.
  delete item;
  UpdateButtons();
}

void TCDOptionsFrame::UpdateButtons() {
  // Edit and Delete need a selected row, while Add stays available throughout.
  const bool selected = !m_lbAliases->selectedItems().isEmpty();
  m_btnEdit->setEnabled(selected);
  m_btnDelete->setEnabled(selected);
}
