/*
 * Builds three pages for Subversion actions: Status, Info and Pin Externals. Their constructors
 * lay out the controls and register them with m_binder, which moves values between controls and
 * action. Info adds a small editor: a click in its table puts one shared combo over the cell, and
 * FinishEdit copies the choice into the cell text, which is what the binder reads back. Info and
 * Pin Externals also open browse dialogs, which change a field only after the user confirms.
 */
#include "PlugIns/Subversion/OrvSubversionStatusFrames.h"

#include "Core/Designer/OrvDesignerComponents.h"
#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Core/Sdk/TOrvAction.h"
#include "PlugIns/Subversion/OrvSubversionDialogs.h"
#include "PlugIns/Subversion/OrvSubversionPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDetails = QStringLiteral("Details");

// The order is that of TFailCond without fcNone: text number n, counted from 1, stands for value
// n. Moving a text would silently change which counter a condition tests.
const char* const kConditions[] = {"Total Items Modified",
                                   "Total Items Unmodified",
                                   "Total Items Added",
                                   "Total Items Deleted",
                                   "Total Items in Conflict",
                                   "Total Items related to Externals Definition",
                                   "Total Items Ignored",
                                   "Total Items Not Under Version Control",
                                   "Total Items Missing",
                                   "Total Items with Type Mismatch",
                                   "Total Properties Modified",
                                   "Total Properties UnModified",
                                   "Total Properties in Conflict",
                                   "Total Items Unlocked",
                                   "Total Items Locked",
                                   "Total Items with History with Commit",
                                   "Total Items Switched",
                                   "Total Items with Newer Revisions"};
// The highest combo position that stands for a condition. It has to grow with the list above, or
// the new texts would be written as 0.
constexpr int kLastCondition = 18;

// Pairs a caption with the action property that its table row edits.
struct TInfoRow {
  const char* label;
  const char* property;
};

// Gives both the labels and the table rows their order. Row count and table height come from
// std::size, so a new entry needs no other change in the layout.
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

// --- Status -------------------------------------------------------------------------------

TSubversionStatusFrame::TSubversionStatusFrame(QWidget* parent) : TSubversionBaseActionFrame(parent, kDetails, true) {
  PlacePath();
  PlaceWorkFolder();
  AddHeading(QStringLiteral("Options"));
  const std::pair<const char*, const char*> flags[] = {{"cxShowUpdates", "Show updates (--show-updates)"},
                                                       {"cxVerbose", "Verbose (--verbose)"},
                                                       {"cxNoIgnore", "No ignore (--no-ignore)"}};
  // Property for the switch at the same index in flags; the two arrays must stay in step.
  const char* const flagProperties[] = {"ShowUpdates", "Verbose", "NoIgnore"};
  for (int i = 0; i < 3; ++i) {
    auto* box = Named(new QCheckBox(QString::fromLatin1(flags[i].second), this), flags[i].first);
    AddWidget(box);
    m_binder.Bind(flagProperties[i], box);
  }
  AddHeading(QStringLiteral("Fail action if"));
  auto* rows = new QWidget(this);
  auto* grid = new QGridLayout(rows);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int n = 1; n <= 4; ++n) {
    // The digit completes widget and property names alike: row 2 makes cbxFailCond2 and binds
    // FailCond2.
    const QByteArray suffix = QByteArray::number(n);
    auto* condition = Named(new QComboBox(rows), "cbxFailCond" + suffix);
    condition->addItem(QString());
    for (const char* text : kConditions) condition->addItem(QString::fromLatin1(text));
    if (n > 1) condition->addItem(QString());
    auto* logic = Named(new QComboBox(rows), "cbxFailLogic" + suffix);
    // The position is the TFailLogic value, from "Less than" at 0 to "Greater than or Equal" at 4.
    logic->addItems({"Less than", "Less than or Equal", "Equal", "Greater than", "Greater than or Equal"});
    auto* count = Named(new QSpinBox(rows), "spiFailCond" + suffix);
    count->setRange(0, 10000);
    grid->addWidget(condition, n - 1, 0);
    grid->addWidget(logic, n - 1, 1);
    grid->addWidget(count, n - 1, 2);
    // The trailing empty entry stores no condition, as the first does: a value
    // outside the conditions would count as -1 and fail every "Less than".
    m_binder.BindCustom(
        "FailCond" + suffix,
        [condition](const QVariant& v) {
          // Guards against values the list has no text for. Position 19 exists in rows 2 to 4, yet
          // a stored 19 also selects nothing.
          const int index = v.toInt();
          condition->setCurrentIndex(index >= 0 && index <= kLastCondition ? index : -1);
        },
        [condition] {
          // Nothing selected, the first blank and the trailing blank all come out as 0, which the
          // action skips.
          const int index = condition->currentIndex();
          return QVariant(index >= 1 && index <= kLastCondition ? index : 0);
        },
        {condition});
    m_binder.BindIndex("FailLogic" + suffix, logic);
    m_binder.Bind("FailCondCount" + suffix, count);
  }
  AddWidget(rows);
  auto* logicGroup = new QGroupBox(QStringLiteral("Comparison logic"), this);
  // The group box as parent keeps this pair apart from other radio buttons on the page.
  auto* rbAND = Named(new QRadioButton(QStringLiteral("AND terms"), logicGroup), "rbAND");
  auto* rbOR = Named(new QRadioButton(QStringLiteral("OR terms"), logicGroup), "rbOR");
  auto* logicLayout = new QHBoxLayout(logicGroup);
  logicLayout->addWidget(rbAND);
  logicLayout->addWidget(rbOR);
  AddWidget(logicGroup);
  // One flag drives two buttons: reading checks the matching one, which unchecks the other, and
  // writing needs to look only at rbAND.
  m_binder.BindCustom(
      "FailComparisonLogicAND", [rbAND, rbOR](const QVariant& v) { (v.toBool() ? rbAND : rbOR)->setChecked(true); },
      [rbAND] { return QVariant(rbAND->isChecked()); }, {rbAND, rbOR});
  auto* sixteen = Named(new QCheckBox(QStringLiteral("Subversion 1.6 or higher"), this), "chkSubversion16");
  AddWidget(sixteen);
  // Decides which column the action searches for the mark of a newer revision, so a wrong setting
  // makes that one total unreliable.
  m_binder.Bind("SubVersion16OrHigher", sixteen);
}

// --- Info ---------------------------------------------------------------------------------

TSubversionInfoFrame::TSubversionInfoFrame(QWidget* parent)
    : TSubversionBaseActionFrame(parent, kDetails, true),
      m_grid(Named(new QTableWidget(int(std::size(kInfoRows)), 1, this), "TargetGrid")),
      m_combo(Named(new TVariableCombo(m_grid->viewport()), "ComboBox1")) {
  SetBrowse(m_edtPath, brNone, brURL);
  // Made visible after SetBrowse, because this page handles the click itself in BrowsePath.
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
  // The table gets exactly the height of its rows further down, so there is nothing to scroll.
  m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_grid->horizontalHeader()->setStretchLastSection(true);
  // Cells cannot be typed into; a click opens the combo instead.
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* targets = new QWidget(this);
  auto* grid = new QGridLayout(targets);
  grid->setContentsMargins(0, 0, 0, 0);
  // Each label beside its row: the rows and labels share one fixed height.
  const int rowHeight = fontMetrics().height() + 8;
  const int rows = int(std::size(kInfoRows));
  m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
  // Nine rows of 24 pixels with a frame of 1 give 9 * 24 + 2 = 218. Anything less would cut off
  // the last row, as there is no scroll bar to reach it.
  m_grid->setFixedHeight(rows * rowHeight + 2 * m_grid->frameWidth());
  // A gap between labels would add up from row to row and push the lower ones out of line with the
  // table.
  grid->setVerticalSpacing(0);
  for (int row = 0; row < rows; ++row) {
    // item() returns null for a cell that was not set, and the binder callbacks, EditCell and
    // FinishEdit use it without a check.
    m_grid->setItem(row, 0, new QTableWidgetItem);
    auto* label = new QLabel(QString::fromLatin1(kInfoRows[row].label), targets);
    label->setFixedHeight(rowHeight);
    grid->addWidget(label, row, 0);
    const char* property = kInfoRows[row].property;
    // The cell text is the value itself, with no second store beside it. Row is captured by value
    // because it changes with the loop.
    m_binder.BindCustom(
        property, [this, row](const QVariant& v) { m_grid->item(row, 0)->setText(v.toString()); },
        [this, row] { return QVariant(m_grid->item(row, 0)->text()); });
  }
  // The table takes column 1 across all label rows, so it stands beside the whole block of labels.
  grid->addWidget(m_grid, 0, 1, int(std::size(kInfoRows)), 1);
  AddWidget(targets);

  m_combo->SetWritableOnly(true);
  m_combo->SetEmptyFirstEntry(true);
  m_combo->setMaxVisibleItems(10);
  m_combo->hide();
  // The filter notices when the combo loses focus, which ends an edit even if no other entry was
  // picked.
  m_combo->installEventFilter(this);
  connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { EditCell(row); });
  // Filling the combo or setting its text can change the index as well; a change counts as a
  // choice only while a row is open.
  connect(m_combo, &QComboBox::currentIndexChanged, this, [this] {
    if (m_editedRow >= 0) FinishEdit();
  });
}

// After the base class has had the action, a fresh resolver replaces the old one and the combo
// gets the variables of this action.
void TSubversionInfoFrame::ReadActionData(TOrvAction* action) {
  TSubversionBaseActionFrame::ReadActionData(action);
  m_resolver = CreateXPPath();
  m_resolver->SetMetaCharacter(QStringLiteral("%"));
  // The single column fills the visible width, so the combo that EditCell lays over a cell covers
  // the whole row.
  m_grid->setColumnWidth(0, m_grid->viewport()->width());
  m_combo->hide();
  m_combo->Populate(action);
}

// Opens the shared combo over one row. m_editedRow takes the row only once the combo is in place
// and shows the cell's text; set earlier, the index change from SetVariableName would run
// FinishEdit at once.
void TSubversionInfoFrame::EditCell(int row) {
  m_editedRow = -1;  // placing the list is no choice
  m_grid->setCurrentCell(row, 0);
  // visualItemRect answers in viewport coordinates and the combo is a child of the viewport, so no
  // mapping is needed. The combo is one pixel smaller on each side: a cell of 100 by 24 gives 98
  // by 22.
  const QRect cell = m_grid->visualItemRect(m_grid->item(row, 0)).adjusted(1, 1, -1, -1);
  m_combo->setGeometry(cell);
  m_combo->SetVariableName(m_grid->item(row, 0)->text());
  m_editedRow = row;
  m_combo->show();
  m_combo->setFocus();
}

// Reached both from a picked entry and from lost focus, so it may be called twice for one edit;
// the second call finds no open row and returns.
void TSubversionInfoFrame::FinishEdit() {
  if (m_editedRow < 0) return;
  const int row = m_editedRow;
  // Cleared before the combo is hidden and the table gets the focus, since either can send
  // FocusOut to the combo and lead back here.
  m_editedRow = -1;
  m_grid->item(row, 0)->setText(m_combo->VariableName());
  m_combo->hide();
  m_grid->setFocus();
}

// Opening the drop-down list takes the focus from the combo too. The visible list tells that case
// from leaving the editor, so the edit stays open while the user chooses. The event is passed on
// in either case.
bool TSubversionInfoFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_combo && event->type() == QEvent::FocusOut && !m_combo->view()->isVisible()) FinishEdit();
  return TSubversionBaseActionFrame::eventFilter(watched, event);
}

// Resolves the path field against the work folder to get the dialog's start folder, then turns the
// chosen folder back into a relative path. A failure before the dialog, or a cancel in it, leaves
// the field unchanged.
void TSubversionInfoFrame::BrowsePath() {
  // Covers a browse before ReadActionData has run; the set-up is the same as there.
  if (!m_resolver) {
    m_resolver = CreateXPPath();
    m_resolver->SetMetaCharacter(QStringLiteral("%"));
  }
  try {
    m_resolver->SetBasePath(m_edtWorkFolder->text());
  } catch (const EXPPath&) {
    // A work folder the resolver rejects ends the browse without a message or a dialog.
    return;
  }
  // Goes into the dialog as the start folder and comes back as the choice.
  QString folder;
  if (!m_resolver->AbsolutePath(m_edtPath->text(), folder)) return;
  if (!ActionBrowseForDirectory(this, QStringLiteral("Select Path"), folder)) return;
  QString relative;
  // When no relative form can be made, the field is emptied.
  m_edtPath->setText(m_resolver->RelativePath(folder, relative) ? relative : QString());
}

// --- Pin Externals ------------------------------------------------------------------------

TSubversionPinExternalsFrame::TSubversionPinExternalsFrame(QWidget* parent) : QWidget(parent) {
  // The page keeps no members for these controls. They live as its children, and the lambdas below
  // copy the pointers, which stay valid after the constructor returns.
  auto* workFolder = new TSvnButtonEdit("edtWorkFolder", this);
  auto* user = Named(new QLineEdit(this), "txtUser");
  auto* password = Named(new TPasswordEdit(this), "txtPassword");
  auto* source = new TSvnButtonEdit("edtSource", this, true);
  // Only the alternative button stays in view; both are still connected to the same handler below.
  source->Button()->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SvnHeading(QStringLiteral("File and Folder Options"), this));
  auto* files = new QFormLayout;
  files->addRow(QStringLiteral("Work Folder :"), workFolder);
  files->addRow(QStringLiteral("Source :"), source);
  layout->addLayout(files);
  layout->addWidget(SvnHeading(QStringLiteral("Security"), this));
  auto* security = new QFormLayout;
  security->addRow(QStringLiteral("User Name :"), user);
  security->addRow(QStringLiteral("Password :"), password);
  layout->addLayout(security);
  layout->addStretch();
  setTabOrder(workFolder->Edit(), user);
  setTabOrder(user, password);
  setTabOrder(password, source->Edit());

  // The binder gets the inner line edits, since TSvnButtonEdit combines an edit with its buttons.
  m_binder.Bind("WorkFolder", workFolder->Edit());
  m_binder.Bind("Username", user);
  m_binder.Bind("Password", password);
  m_binder.Bind("Source", source->Edit());
  connect(workFolder->Button(), &QToolButton::clicked, this, [this, workFolder] {
    // The dialog works on a copy, so a cancel leaves the field as it was.
    QString folder = workFolder->text();
    if (ActionBrowseForDirectory(this, QStringLiteral("Select Work Folder"), folder)) workFolder->setText(folder);
  });
  for (QToolButton* button : {source->Button(), source->AltButton()})
    connect(button, &QToolButton::clicked, this, [this, source] {
      // The current text goes in and the selection comes back in the same variable; m_action is
      // the action from the last ReadActionData.
      QString urls = source->text();
      if (GetSubversionURLs(this, m_action, urls)) source->setText(urls);
    });
}

// Keeps the pointer after the read, because the URL dialog needs the action on a later click. It
// must therefore outlive such clicks or be replaced by another read.
void TSubversionPinExternalsFrame::ReadActionData(TOrvAction* action) {
  m_action = action;
  m_binder.Read(action);
}

// Writes to the action passed in, which need not be the one kept in m_action.
void TSubversionPinExternalsFrame::WriteActionData(TOrvAction* action) { m_binder.Write(action); }
