/*
 * Builds the info page, whose grid maps each field of the result to a project variable. The cells
 * hold the data that the binder loads and stores, and one shared combo box is laid over a cell to
 * edit it. EditCell opens the combo on a row; FinishEdit writes the choice back once the selection
 * changes or the focus leaves. Both go by m_editedRow, which is -1 while no edit is running.
 * ReadActionData has to come before editing, as it fills the combo.
 */
#include "PlugIns/Subversion/OrvSubversionInfoFrame.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

namespace {

// One grid row: its caption and the action property its cell is bound to.
struct TInfoRow {
  const char* label;
  const char* property;
};

// Grid size, captions and bindings all follow this table, so a new line here adds a complete row.
// The second text must match a property name of the action.
const TInfoRow kInfoRows[] = {
    {"Path :", "PathTargetVariable"},
    {"URL :", "URLTargetVariable"},
    {"Repository UUID :", "UUIDTargetVariable"},
    {"Repository root :", "RootTargetVariable"},
    {"Node kind :", "NodeTargetVariable"},
    {"Repository revision :", "RevisionTargetVariable"},
    {"Last change author :", "AuthorTargetVariable"},
    {"Last change date :", "ChangedTargetVariable"},
    {"Last change revision :", "ChangedRevisionTargetVariable"},
};

}  // namespace

// The combo is a child of the grid's viewport, so a cell rectangle from visualItemRect serves as
// its geometry without conversion.
TSubversionInfoFrame::TSubversionInfoFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true),
      m_grid(Named(new QTableWidget(int(std::size(kInfoRows)), 1, this), "TargetGrid")),
      m_combo(Named(new TVariableCombo(m_grid->viewport()), "ComboBox1")) {
  SetBrowse(m_edtPath, brNone, brURL);
  m_edtPath->Button()->setVisible(true);
  connect(m_edtPath->Button(), &QToolButton::clicked, this, [this] { BrowsePath(); });
  PlacePath();
  PlaceWorkFolder();
  AddRevision();
  AddHeading(QStringLiteral("Security"));
  AddUser();
  AddPassword();
  AddHeading(QStringLiteral("Target variables"));

  m_grid->horizontalHeader()->setVisible(false);
  m_grid->verticalHeader()->setVisible(false);
  m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* targets = new QWidget(this);
  auto* grid = new QGridLayout(targets);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each label beside its row: the rows and labels share one fixed height.
  const int rowHeight = fontMetrics().height() + 8;
  const int rows = int(std::size(kInfoRows));
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // Room for all rows plus the frame above and below, since the scroll bars are off: nine rows of
  // 24 pixels and a frame of 1 give 218.
  m_grid->setFixedHeight(rows * rowHeight + 2 * m_grid->frameWidth());
  grid->setVerticalSpacing(0);
  for (int row = 0; row < rows; ++row) {
    // A new table has no items, and the lambdas below use the item without a null check.
    m_grid->setItem(row, 0, new QTableWidgetItem);
    auto* label = new QLabel(QString::fromLatin1(kInfoRows[row].label), targets);
    label->setFixedHeight(rowHeight);
    grid->addWidget(label, row, 0);
    const char* property = kInfoRows[row].property;
    m_binder.BindCustom(
        property, [this, row](const QVariant& v) { m_grid->item(row, 0)->setText(v.toString()); },
        [this, row] { return QVariant(m_grid->item(row, 0)->text()); });
  }
  grid->addWidget(m_grid, 0, 1, int(std::size(kInfoRows)), 1);
  AddWidget(targets);

  m_combo->SetWritableOnly(true);
  m_combo->SetEmptyFirstEntry(true);
  m_combo->setMaxVisibleItems(10);
  m_combo->hide();
  m_combo->installEventFilter(this);
  connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { EditCell(row); });
  // Index changes outside an edit, as when the list is being filled, must not touch a cell.
  connect(m_combo, &QComboBox::currentIndexChanged, this, [this] {
    if (m_editedRow >= 0) FinishEdit();
  });
}

void TSubversionInfoFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  // A new resolver for each action, so no base path is carried over from the one before.
  m_resolver = CreateXPPath();
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  m_grid->setColumnWidth(0, m_grid->viewport()->width());
  m_combo->hide();
  m_combo->Populate(action);
}

void TSubversionInfoFrame::EditCell(int row) {
  m_editedRow = -1;  // placing the list is no choice
  m_grid->setCurrentCell(row, 0);
  const QRect cell = m_grid->visualItemRect(m_grid->item(row, 0)).adjusted(1, 1, -1, -1);
  m_combo->setGeometry(cell);
  m_combo->SetVariableName(m_grid->item(row, 0)->text());
  // Set only after the combo shows the cell's variable; otherwise that index change would end the
  // edit at once.
  m_editedRow = row;
  m_combo->show();
  m_combo->setFocus();
}

void TSubversionInfoFrame::FinishEdit() {
  if (m_editedRow < 0) return;
  const int row = m_editedRow;
  // Cleared before the combo is hidden, because the loss of focus that follows calls FinishEdit
  // again and must find nothing to do.
  m_editedRow = -1;
  m_grid->item(row, 0)->setText(m_combo->VariableName());
  m_combo->hide();
  m_grid->setFocus();
}

bool TSubversionInfoFrame::eventFilter(QObject* watched, QEvent* event) {
  // Opening the drop-down list takes the focus from the combo too, so the edit goes on while that
  // list is visible.
  if (watched == m_combo && event->type() == QEvent::FocusOut && !m_combo->view()->isVisible()) FinishEdit();
  return TSubversionBaseActionFrame::eventFilter(watched, event);
}

void TSubversionInfoFrame::BrowsePath() {
  // Browsing may come before ReadActionData has made a resolver.
  if (!m_resolver) {
    m_resolver = CreateXPPath();
    m_resolver->SetMetaCharacter(QStringLiteral("%"));
  }
  try {
    // Set anew for each browse, since the work folder can be edited in between. If the resolver
    // throws on it, the path stays as it was.
    m_resolver->SetBasePath(m_edtWorkFolder->text());
  } catch (const EXPPath&) {
    return;
  }
  QString folder;
  if (!m_resolver->AbsolutePath(m_edtPath->text(), folder)) return;
  if (!ActionBrowseForDirectory(this, QStringLiteral("Select Path"), folder)) return;
  QString relative;
  m_edtPath->setText(m_resolver->RelativePath(folder, relative) ? relative : QString());
}
