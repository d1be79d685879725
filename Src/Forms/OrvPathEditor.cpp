/*
 * Edits a separator-joined path list in a modal dialog. The text is split into list rows when the
 * dialog is built, the handlers change those rows, and SearchPath joins them again for EditPath
 * once OK is pressed. The edit box is a staging area: clicking a row or browsing fills it, and
 * only Add or Replace carries its text into the list. UpdateActions derives what is enabled from
 * the current row and the edit text, so it has to run after a change to either.
 */
#include "Forms/OrvPathEditor.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "Forms/OrvDialogRunner.h"
#include "Forms/OrvPathList.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The button takes its text, icon and enabled state from the action, so UpdateActions needs to
// touch the actions alone. An action without an icon shows its text.
QToolButton* ActionButton(QWidget* parent, QAction* action, const char* name) {
  auto* button = Named(new QToolButton(parent), name);
  button->setDefaultAction(action);
  button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
  button->setMinimumWidth(80);
  return button;
}

}  // namespace

TOrvPathEdit::TOrvPathEdit(QWidget* parent, const QString& path, QChar separator)
    : QDialog(parent), m_separator(separator) {
  setWindowTitle(QStringLiteral("Search path"));
  m_group = Named(new QGroupBox(QStringLiteral("  Ordered List of Search Paths"), this), "RzGroupBox1");
  m_list = Named(new QListWidget(m_group), "lstSPath");
  m_edit = Named(new QLineEdit(m_group), "txtEditPath");
  m_browse = Named(new QToolButton(m_group), "btnBrowse");
  m_browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  m_actReplace = Named(new QAction(QStringLiteral("Replace"), this), "actReplace");
  m_actAdd = Named(new QAction(QStringLiteral("Add"), this), "actAdd");
  m_actDelete = Named(new QAction(QStringLiteral("Delete"), this), "actDelete");
  m_actMoveUp =
      Named(new QAction(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Move up"), this), "actMoveUp");
  m_actMoveDown =
      Named(new QAction(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Move down"), this), "actMovedown");

  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(ActionButton(m_group, m_actMoveUp, "btnMoveUp"));
  arrows->addWidget(ActionButton(m_group, m_actMoveDown, "btnMoveDown"));
  arrows->addStretch();
  auto* entry = new QHBoxLayout;
  entry->addWidget(m_edit);
  entry->addWidget(m_browse);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ActionButton(m_group, m_actReplace, "btnReplace"));
  buttons->addWidget(ActionButton(m_group, m_actAdd, "btnAdd"));
  buttons->addWidget(ActionButton(m_group, m_actDelete, "btnDelete"));
  auto* grid = new QGridLayout(m_group);
  grid->addWidget(m_list, 0, 0);
  grid->addLayout(arrows, 0, 1);
  grid->addLayout(entry, 1, 0);
  grid->addLayout(buttons, 2, 0);

  auto* box = new QDialogButtonBox(this);
  auto* ok = Named(box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "cmdOK");
  Named(box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "cmdCancel");
  m_help = Named(box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole), "cmdHelp");
  ok->setDefault(true);
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_group);
  layout->addWidget(box);
  resize(480, 360);

  connect(m_actAdd, &QAction::triggered, this, &TOrvPathEdit::Add);
  connect(m_actReplace, &QAction::triggered, this, &TOrvPathEdit::Replace);
  connect(m_actDelete, &QAction::triggered, this, &TOrvPathEdit::Delete);
  connect(m_actMoveUp, &QAction::triggered, this, &TOrvPathEdit::MoveUp);
  connect(m_actMoveDown, &QAction::triggered, this, &TOrvPathEdit::MoveDown);
  connect(m_browse, &QToolButton::clicked, this, &TOrvPathEdit::Browse);
  // Only a mouse click copies the row into the edit box. Moving through the list with the keyboard
  // changes the current row but leaves typed text alone.
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { m_edit->setText(item->text()); });
  connect(m_list, &QListWidget::currentRowChanged, this, &TOrvPathEdit::UpdateActions);
  connect(m_edit, &QLineEdit::textChanged, this, &TOrvPathEdit::UpdateActions);
  // The list is watched for the Delete key, the edit box for tooltip requests.
  m_list->installEventFilter(this);
  m_edit->installEventFilter(this);

  // The text is split once, here. A later SetTheSeparator changes only how SearchPath joins the
  // rows.
  m_list->addItems(OrvSplitPathList(path, separator));
  // Filling the list makes no row current and emits no currentRowChanged, so the first button
  // states are set by hand.
  UpdateActions();
}

// Reads the rows only; text still waiting in the edit box is not part of the result.
QString TOrvPathEdit::SearchPath() const {
  QStringList items;
  for (int i = 0; i < m_list->count(); ++i) items << m_list->item(i)->text();
  return OrvJoinPathList(items, m_separator);
}

void TOrvPathEdit::SetTitle(const QString& title) { m_group->setTitle(title); }

void TOrvPathEdit::SetHelpContext(int context) { m_help->setProperty("helpContext", context); }

void TOrvPathEdit::SetBrowseVisible(bool visible) { m_browse->setVisible(visible); }

// Without an expander the raw text is the hint. Only EFailAction is turned into a message; any
// other exception passes to the caller.
QString TOrvPathEdit::HintFor(const QLineEdit& edit, bool& failed) const {
  failed = false;
  if (!m_expander) return edit.text();
  try {
    return m_expander->ExpandExpression(edit.text(), true);
  } catch (const EFailAction& e) {
    failed = true;
    return e.Message();
  }
}

void TOrvPathEdit::Add() {
  const QString text = m_edit->text();
  if (text.isEmpty()) return;
  QStringList items;
  for (int i = 0; i < m_list->count(); ++i) items << m_list->item(i)->text();
  // The comparison ignores case, so "/usr/Include" is refused beside "/usr/include". The typed
  // text then stays in the box to be corrected.
  if (OrvPathListContains(items, text)) {
    OrvErrorBox(this, QStringLiteral("You can't add duplicate items"));
    return;
  }
  m_list->addItem(text);
  m_edit->clear();
  // A longer list can let the current row move down where it was the last one before.
  UpdateActions();
}

void TOrvPathEdit::Replace() {
  // The row test also protects the next line, as currentItem is null when no row is current. The
  // item is changed in place and keeps its position.
  if (m_edit->text().isEmpty() || m_list->currentRow() < 0) return;
  m_list->currentItem()->setText(m_edit->text());
}

void TOrvPathEdit::Delete() {
  const int row = m_list->currentRow();
  // The Delete key reaches this method without going through the action, so its disabled state is
  // no guard here.
  if (row < 0) return;
  delete m_list->takeItem(row);
  // The following item moves into the freed row and becomes current; after removing the last one,
  // the new last row does. Deleting row 2 of 3 leaves 2 items, and min(2, 1) picks row 1.
  if (m_list->count() > 0)
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
  else
    m_list->setCurrentRow(-1);
  // The row number may be the same as before although the count has changed, so the states are
  // recomputed directly.
  UpdateActions();
}

void TOrvPathEdit::MoveUp() {
  const int row = m_list->currentRow();
  if (row <= 0) return;
  m_list->insertItem(row - 1, m_list->takeItem(row));
  // The moved item stays current, so repeated clicks carry the same item further up.
  m_list->setCurrentRow(row - 1);
}

void TOrvPathEdit::MoveDown() {
  const int row = m_list->currentRow();
  if (row < 0 || row >= m_list->count() - 1) return;
  // Taking the item out first shifts its successor down, so inserting at row + 1 lands behind it:
  // moving a in a, b, c leaves b, c, and inserting at 1 gives b, a, c.
  m_list->insertItem(row + 1, m_list->takeItem(row));
  m_list->setCurrentRow(row + 1);
}

void TOrvPathEdit::Browse() {
  // The current text is the starting value handed to the browser, and the choice returns to the
  // edit box, not to the list.
  QString chosen = m_edit->text();
  bool ok = false;
  if (m_options == poSelectDir)
    ok = ActionBrowseForDirectory(this, QStringLiteral("Select Directory"), chosen);
  else
    ok = ActionBrowseForFile(this, QStringLiteral("Select File"), OrvFileFilter(m_fileSpec), {}, chosen);
  if (ok) m_edit->setText(chosen);
}

void TOrvPathEdit::UpdateActions() {
  // The row is -1 when nothing is current, which disables everything that needs a row. With 3
  // items and row 2, Move up is enabled and Move down is not, since 2 < 2 fails.
  const int row = m_list->currentRow();
  const bool selected = row >= 0 && row < m_list->count();
  const bool hasText = !m_edit->text().isEmpty();
  m_actMoveDown->setEnabled(selected && row < m_list->count() - 1);
  m_actMoveUp->setEnabled(row > 0);
  m_actDelete->setEnabled(selected);
  m_actAdd->setEnabled(hasText);
  m_actReplace->setEnabled(hasText && selected);
}

bool TOrvPathEdit::eventFilter(QObject* watched, QEvent* event) {
  // Returning true consumes the key release. The edit box is not matched here, so Delete keeps its
  // usual meaning while typing.
  if (watched == m_list && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Delete();
    return true;
  }
  // The hint is worked out at each request and so follows the current text. An empty box falls
  // through to the default handling.
  if (watched == m_edit && event->type() == QEvent::ToolTip && !m_edit->text().isEmpty()) {
    bool failed = false;
    const QString hint = HintFor(*m_edit, failed);
    QPalette palette = QToolTip::palette();
    // A failed expansion shows on light red, RGB 255, 128, 128.
    if (failed) palette.setColor(QPalette::ToolTipBase, QColor(255, 128, 128));
    const QPalette previous = QToolTip::palette();
    QToolTip::setPalette(palette);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), hint, m_edit);
    QToolTip::setPalette(previous);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The caption names the window, while title heads the group box around the list. The dialog
// borrows the action only for the length of this call.
bool EditPath(TOrvAction* action, QString& path, const QString& caption, const QString& title, const QString& fileSpec,
              int helpContext, QChar separator, TOrvPathEditOptions options, bool hideBrowseButton) {
  TOrvPathEdit dialog(QApplication::activeWindow(), path, separator);
  dialog.SetTheSeparator(separator);
  dialog.SetHelpContext(helpContext);
  dialog.setWindowTitle(caption);
  dialog.SetTitle(title);
  dialog.SetFileSpec(fileSpec);
  dialog.SetOptions(options);
  dialog.SetBrowseVisible(!hideBrowseButton);
  dialog.SetExpander(action);
  if (OrvExecDialog(dialog) != QDialog::Accepted) return false;
  path = dialog.SearchPath();
  return true;
}
