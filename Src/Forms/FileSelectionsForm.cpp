/*
 * Lets the user build an ordered list of file and folder rules by browsing, typing or dragging,
 * and edits a private copy of the caller's list. The copy, m_list, holds the rules, and the rows
 * below the browser mirror it, tied to it by selection text and destination rather than by
 * pointer. Picking something in the browser or the rows fills the entry fields; adding or updating
 * reads the fields back into m_list and then into a row. UpdateActions derives from fields, focus
 * and rows which commands are enabled, so it runs after nearly any change. Initialise comes before
 * ShowModal, and GetFileSelections returns the result.
 */
#include "Forms/FileSelectionsForm.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The texts in colSelection and colDestination together are the key that leads from a row to its
// entry in m_list.
enum TRowColumn : int { colType = 0, colRecurse = 1, colSelection = 2, colDestination = 3, colSize = 4 };

// Slashes nest groups in QSettings. SelectLastPath and StoreLastPath must use the same group, or
// the remembered folder is not found.
const char* const kSettingsGroup = "8.0/Options/CDBurner";

std::unique_ptr<QSettings> Settings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pelmark"),
                                     QStringLiteral("Orvanto"));
}

// Every file below folder in listing order, descending into a subfolder where
// the listing meets it unless ownFilesOnly.
void CollectFiles(const QString& folder, bool ownFilesOnly, QFileInfoList& out) {
  // Hidden and system entries are taken whatever the Show Hidden box says, since that box changes
  // only the two view models.
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QFileInfo& entry : entries) {
    // A link to a folder fails this test and is no file either, so it is skipped and a link cycle
    // cannot recurse for ever. A link to a file is collected.
    if (entry.isDir() && !entry.isSymLink()) {
      if (!ownFilesOnly) CollectFiles(entry.filePath(), false, out);
    } else if (entry.isFile()) {
      out << entry;
    }
  }
}

// With the action as its default, the button follows the action's enabled state, so UpdateActions
// has to deal with actions alone.
QToolButton* ActionButton(QWidget* parent, QAction* action, QStyle::StandardPixmap icon) {
  action->setIcon(parent->style()->standardIcon(icon));
  auto* button = new QToolButton(parent);
  button->setDefaultAction(action);
  return button;
}

}  // namespace

// m_list starts as an empty list and is never null, which the other methods rely on.
TFrmFileSelections::TFrmFileSelections(QWidget* parent) : QDialog(parent), m_list(new TFileSelectionList) {
  setWindowTitle(QStringLiteral("File Selection"));
  m_treeModel = new QFileSystemModel(this);
  m_treeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  m_treeModel->setRootPath(QDir::rootPath());
  m_listModel = new QFileSystemModel(this);
  m_listModel->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

  m_tree = Named(new QTreeView(this), "PTShellTree1");
  m_tree->setModel(m_treeModel);
  for (int c = 1; c < m_treeModel->columnCount(); ++c) m_tree->hideColumn(c);
  m_tree->setHeaderHidden(true);
  m_shellList = Named(new QListView(this), "PTShellList1");
  m_shellList->setModel(m_listModel);
  m_shellList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_shellList->setDragEnabled(true);
  m_shellList->setViewMode(QListView::ListMode);
  m_shellList->setContextMenuPolicy(Qt::ActionsContextMenu);

  m_showHidden =
      Named(new QCheckBox(QStringLiteral("Show Hidden Files and Directories"), this), "RzCheckBoxShowHidden");
  // Set before the toggled signal is connected, so SetShowHidden does not run; the filters given
  // to both models above already include hidden entries.
  m_showHidden->setChecked(true);
  m_currDir = Named(new QLineEdit(this), "edtCurrDir");
  m_fileSpec = Named(new QLineEdit(this), "edtFileSpec");
  m_lblFileSpec = Named(new QLabel(QStringLiteral("File spec:"), this), "lblFileSpec");
  m_regExpr = Named(new QCheckBox(QStringLiteral("Regular Expression"), this), "chkRegExpr");
  m_recurse = Named(new QCheckBox(QStringLiteral("Recurse"), this), "chkRecurse");
  m_destination = Named(new QLineEdit(this), "edtDestination");

  m_rows = Named(new QTreeWidget(this), "lvSelections");
  m_rows->setColumnCount(5);
  m_rows->setHeaderLabels({QStringLiteral("Type"), QStringLiteral("Recurse"), QStringLiteral("File/Folder"),
                           QStringLiteral("Destination"), QString()});
  m_rows->hideColumn(colSize);
  m_rows->setRootIsDecorated(false);
  m_rows->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_rows->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Row texts serve as lookup keys, so editing them in place would cut a row off from its entry.
  m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_rows->setAcceptDrops(true);
  m_rows->viewport()->setAcceptDrops(true);
  // Drag and drop events of an item view arrive at its viewport, so the filter goes there and not
  // on m_rows itself.
  m_rows->viewport()->installEventFilter(this);
  m_rows->header()->resizeSection(colType, 50);
  m_rows->header()->resizeSection(colRecurse, 60);
  m_rows->header()->resizeSection(colSelection, 300);

  m_actAdd = Named(new QAction(QStringLiteral("Add Selected File(s)"), this), "actAddFiles");
  m_actRemove = Named(new QAction(QStringLiteral("Remove Selected File(s)"), this), "actRemoveFiles");
  m_actUpdate = Named(new QAction(QStringLiteral("Update File/Folder"), this), "actUpdateFile");
  m_actLoad = Named(new QAction(QStringLiteral("Load Selection from File"), this), "actLoadSelections");
  m_actSave = Named(new QAction(QStringLiteral("Save Selection to File"), this), "actSaveSelections");
  auto* viewGroup = new QActionGroup(this);
  const QList<std::pair<const char*, QString>> views = {{"actIconView", QStringLiteral("Icon View")},
                                                        {"actSmallIconView", QStringLiteral("Small Icon View")},
                                                        {"actListView", QStringLiteral("List View")},
                                                        {"actReportView", QStringLiteral("Report View")}};
  auto* viewMenu = new QMenu(QStringLiteral("View"), this);
  for (const auto& [name, text] : views) {
    QAction* action = Named(viewGroup->addAction(text), name);
    action->setCheckable(true);
    viewMenu->addAction(action);
    m_viewActions << action;
  }
  m_viewActions[2]->setChecked(true);  // the shell list starts in list view
  m_shellList->addAction(viewMenu->menuAction());

  // Layout: browser on top, entry fields and buttons, then the selection rows.
  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_tree);
  splitter->addWidget(m_shellList);
  splitter->setSizes({220, 420});
  auto* viewButtons = new QHBoxLayout;
  const QStyle::StandardPixmap viewIcons[] = {QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView,
                                              QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView};
  for (int i = 0; i < 4; ++i) {
    QToolButton* button = ActionButton(this, m_viewActions[i], viewIcons[i]);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);  // icons only
    viewButtons->addWidget(button);
  }
  viewButtons->addStretch();
  viewButtons->addWidget(m_showHidden);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File/folder:"), m_currDir);
  auto* specRow = new QHBoxLayout;
  specRow->addWidget(m_fileSpec);
  specRow->addWidget(m_regExpr);
  specRow->addWidget(m_recurse);
  fields->addRow(m_lblFileSpec, specRow);
  fields->addRow(QStringLiteral("Destination:"), m_destination);
  auto* actionButtons = new QHBoxLayout;
  actionButtons->addWidget(ActionButton(this, m_actAdd, QStyle::SP_ArrowDown));
  actionButtons->addWidget(ActionButton(this, m_actRemove, QStyle::SP_TrashIcon));
  actionButtons->addWidget(ActionButton(this, m_actUpdate, QStyle::SP_BrowserReload));
  actionButtons->addStretch();
  actionButtons->addWidget(ActionButton(this, m_actLoad, QStyle::SP_DialogOpenButton));
  actionButtons->addWidget(ActionButton(this, m_actSave, QStyle::SP_DialogSaveButton));
  auto* box = new QDialogButtonBox(this);
  Named(box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btnOK");
  Named(box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "btnCancel");
  // The browser's folder is remembered on OK only; Cancel leaves the stored one alone.
  connect(box, &QDialogButtonBox::accepted, this, [this] {
    StoreLastPath();
    accept();
  });
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(viewButtons);
  layout->addWidget(splitter, 3);
  layout->addLayout(fields);
  layout->addLayout(actionButtons);
  layout->addWidget(m_rows, 2);
  layout->addWidget(box);
  resize(720, 600);

  connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    const QString folder = m_treeModel->filePath(index);
    m_shellList->setRootIndex(m_listModel->setRootPath(folder));
    FolderTreeClicked(folder);
  });
  // Clicking an item that is already selected changes no selection, yet must refill the fields
  // after the user has moved on to a row, so clicks are handled besides selection changes.
  connect(m_shellList, &QListView::clicked, this, [this] { ShellItemsSelected(SelectedShellItems()); });
  // This has to follow setModel, which gives the view a new selection model.
  connect(m_shellList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { ShellItemsSelected(SelectedShellItems()); });
  connect(m_rows, &QTreeWidget::itemClicked, this, [this] { RowsSelected(); });
  connect(m_rows, &QTreeWidget::itemSelectionChanged, this, [this] {
    // While rows are being removed or cleared, selection changes are ignored so that the fields do
    // not follow rows that are about to go.
    if (m_deletingFiles) return;
    // RowsSelected returns early on an empty selection without reaching UpdateActions, so Remove
    // is switched off here.
    m_actRemove->setEnabled(!m_rows->selectedItems().isEmpty());
    RowsSelected();
  });
  connect(m_showHidden, &QCheckBox::toggled, this, &TFrmFileSelections::SetShowHidden);
  for (int i = 0; i < 4; ++i) {
    // Icon and small icon view share a mode and differ in icon size, 32 against 16 pixels. List
    // and report view both use list mode with 16 pixel icons.
    static const QListView::ViewMode modes[] = {QListView::IconMode, QListView::IconMode, QListView::ListMode,
                                                QListView::ListMode};
    connect(m_viewActions[i], &QAction::triggered, this, [this, i] {
      m_shellList->setViewMode(modes[i]);
      m_shellList->setIconSize(i == 0 ? QSize(32, 32) : QSize(16, 16));
      m_viewActions[i]->setChecked(true);
    });
  }
  connect(m_actAdd, &QAction::triggered, this, [this] {
    // The focus decides the source: the browser's selected items, with Ctrl and Shift as held at
    // that moment, or else the entry fields. A tool button takes no focus when clicked, so the
    // list still has it here.
    if (ShellListFocused())
      AddShellItems(SelectedShellItems(), QApplication::keyboardModifiers());
    else
      AddFromFields();
  });
  connect(m_actRemove, &QAction::triggered, this, &TFrmFileSelections::RemoveFiles);
  connect(m_actUpdate, &QAction::triggered, this, &TFrmFileSelections::UpdateFile);
  connect(m_actLoad, &QAction::triggered, this, &TFrmFileSelections::LoadSelections);
  connect(m_actSave, &QAction::triggered, this, &TFrmFileSelections::SaveSelections);
  for (QLineEdit* edit : {m_currDir, m_fileSpec, m_destination})
    connect(edit, &QLineEdit::textChanged, this, &TFrmFileSelections::UpdateActions);
  for (QCheckBox* check : {m_regExpr, m_recurse})
    connect(check, &QCheckBox::toggled, this, &TFrmFileSelections::UpdateActions);
  // Add, Update and Remove depend on which widget has the focus, so a focus change alone must
  // refresh them.
  connect(qApp, &QApplication::focusChanged, this, &TFrmFileSelections::UpdateActions);
  UpdateActions();
}

TFrmFileSelections::~TFrmFileSelections() = default;

// Works on a clone, so the caller's list stays as it is until the caller takes the result. Null
// keeps the current list.
void TFrmFileSelections::Initialise(const TFileSelectionList* fileSelections) {
  if (fileSelections) m_list = fileSelections->Clone();
  RebuildRows();
}

int TFrmFileSelections::ShowModal() {
  Showing();
  return OrvExecDialog(*this);
}

std::unique_ptr<TFileSelectionList> TFrmFileSelections::GetFileSelections() const { return m_list->Clone(); }

// The first row is selected last, which fires RowsSelected and fills the fields from it.
// RebuildRows leaves nothing selected, so this selection counts as a change even when there is
// just one row.
void TFrmFileSelections::Showing() {
  RebuildRows();
  SelectLastPath();
  if (m_rows->topLevelItemCount() > 0) {
    m_rows->topLevelItem(0)->setSelected(true);
    m_rows->setCurrentItem(m_rows->topLevelItem(0));
  }
}

void TFrmFileSelections::RebuildRows() {
  m_deletingFiles = true;
  m_rows->clear();
  m_deletingFiles = false;
  // There can be fewer rows than entries: AddSelectionToList skips entries with an empty selection
  // text and repeats of a key already shown.
  for (int i = 0; i < m_list->SelectionCount(); ++i) AddSelectionToList(m_list->Selection(i));
  m_rows->clearSelection();
}

void TFrmFileSelections::AddSelectionToList(TFileSelection* entry) {
  const QString selection = entry->Selection();
  if (selection.isEmpty()) return;
  for (int i = 0; i < m_rows->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = m_rows->topLevelItem(i);
    if (row->text(colSelection) == selection && row->text(colDestination) == entry->Destination()) return;
  }
  auto* row = new QTreeWidgetItem(m_rows);
  // The texts must be in place before the row is selected, because selecting it makes RowsSelected
  // look up the entry by them.
  FillRow(row, entry);
  m_rows->clearSelection();
  row->setSelected(true);
  m_rows->setCurrentItem(row);
}

void TFrmFileSelections::FillRow(QTreeWidgetItem* row, TFileSelection* entry) {
  row->setIcon(colType, style()->standardIcon(entry->IsFolder() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
  row->setData(colType, Qt::UserRole, entry->IsFolder() ? 0 : 1);  // the image index
  // The recurse column stays blank for a file, where the flag has no meaning.
  row->setText(colRecurse,
               entry->IsFolder() ? (entry->Recurse() ? QStringLiteral("Yes") : QStringLiteral("No")) : QString());
  row->setText(colSelection, entry->Selection());
  row->setText(colDestination, entry->Destination());
  row->setText(colSize, entry->Size());
}

// Offers the clicked folder as a new rule with the pattern *.* and the root as destination. The
// two check boxes keep their state, and their remembered originals are not renewed here.
void TFrmFileSelections::FolderTreeClicked(const QString& folder) {
  m_shellList->setRootIndex(m_listModel->setRootPath(folder));
  if (m_tree->currentIndex() != m_treeModel->index(folder)) m_tree->setCurrentIndex(m_treeModel->index(folder));
  m_currDir->setText(folder);
  SetFolderFields(true);
  m_fileSpec->setText(QStringLiteral("*.*"));
  m_destination->setText(QStringLiteral("\\"));
  m_currDir->setModified(false);
  m_fileSpec->setModified(false);
  m_destination->setModified(false);
  UpdateActions();
}

void TFrmFileSelections::ShellItemsSelected(const QList<TOrvShellItem>& items) {
  // With several items selected, the first in row order alone fills the fields; adding from the
  // browser still takes them all.
  if (items.isEmpty() || items.first().path.isEmpty()) return;
  const TOrvShellItem& item = items.first();
  m_currDir->setText(item.path);
  m_destination->setText(QStringLiteral("\\"));
  SetFolderFields(item.isFolder);
  if (item.isFolder) {
    m_fileSpec->setText(QStringLiteral("*.*"));
    m_recurse->setChecked(true);
    m_regExpr->setChecked(false);
    // Replaces the root set above: the folder /data/pics is offered with the destination
    // \data\pics, while a file keeps \.
    m_destination->setText(RemoveDrivePart(item.path));
  } else {
    m_fileSpec->clear();
    m_recurse->setChecked(false);
    m_regExpr->setChecked(false);
  }
  RememberFieldsState();
}

// Shows the first selected row's entry in the fields. The values come from m_list and not from the
// row, since the row does not show whether the pattern is a regular expression.
void TFrmFileSelections::RowsSelected() {
  const QList<QTreeWidgetItem*> selected = m_rows->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* row = selected.first();
  TFileSelection* entry = m_list->FindSelection(row->text(colSelection), row->text(colDestination));
  Q_ASSERT_X(entry, "TFrmFileSelections", "a row without an entry");
  if (!entry) return;
  m_currDir->setText(entry->Path());
  m_fileSpec->setText(entry->RegExprPattern());
  m_recurse->setChecked(entry->Recurse());
  m_regExpr->setChecked(entry->IsRegExpr());
  m_destination->setText(entry->Destination());
  SetFolderFields(entry->IsFolder());
  RememberFieldsState();
}

// The enabled state is more than display: AddFromFields and UpdateFile read
// m_fileSpec->isEnabled() to tell a folder from a file. Disabling the field for another reason
// would turn folder rules into file rules.
void TFrmFileSelections::SetFolderFields(bool folder) {
  m_fileSpec->setEnabled(folder);
  m_lblFileSpec->setEnabled(folder);
  m_recurse->setEnabled(folder);
  m_regExpr->setEnabled(folder);
}

// Makes the present field contents the baseline for "modified". The flags and check box states
// must be stored before UpdateActions, which compares against them.
void TFrmFileSelections::RememberFieldsState() {
  m_currDir->setModified(false);
  m_fileSpec->setModified(false);
  m_destination->setModified(false);
  m_recurseOriginalState = m_recurse->isChecked();
  m_regExprOriginalState = m_regExpr->isChecked();
  UpdateActions();
}

// An entry whose selection text and destination are already listed is dropped silently. The list
// parses its own entry from the text form, so the one passed in is freed on return.
void TFrmFileSelections::AddEntry(std::unique_ptr<TFileSelection> entry) {
  if (m_list->DoesSelectionExist(entry->Selection(), entry->Destination())) return;
  TFileSelection* added = m_list->AddSelection(entry->AsString());
  // The entry must be in m_list before its row appears, because the new row is selected at once
  // and RowsSelected then searches m_list for it.
  AddSelectionToList(added);
}

void TFrmFileSelections::AddShellItems(const QList<TOrvShellItem>& items, Qt::KeyboardModifiers modifiers) {
  m_rows->setUpdatesEnabled(false);
  for (const TOrvShellItem& item : items) {
    // Ctrl turns a folder into one entry for each file below it, and Ctrl with Shift takes just
    // the folder's own files. Without Ctrl the folder becomes a single recursive entry.
    if (item.isFolder && (modifiers & Qt::ControlModifier)) {
      QFileInfoList files;
      CollectFiles(item.path, modifiers & Qt::ShiftModifier, files);
      for (const QFileInfo& file : files) {
        auto entry = std::make_unique<TFileSelection>();
        entry->SetPath(file.filePath());
        // Whole kilobytes, rounded down: 2047 bytes show as 1KB and 500 bytes as 0KB.
        entry->SetSize(QString::number(file.size() / 1024) + QStringLiteral("KB"));
        // The file keeps its folder on the target: /a/b/c.txt gets the destination \a\b\, with a
        // closing backslash that folder entries do not have.
        entry->SetDestination(RemoveDrivePart(file.path() + QLatin1Char('/')));
        AddEntry(std::move(entry));
      }
      continue;
    }
    auto entry = std::make_unique<TFileSelection>();
    entry->SetPath(item.path);
    entry->SetIsFolder(item.isFolder);
    entry->SetRecurse(item.isFolder);
    entry->SetSize(item.sizeText);
    // A file picked by itself goes to the root of the target, unlike one collected from a folder
    // above.
    entry->SetDestination(item.isFolder ? RemoveDrivePart(item.path) : QStringLiteral("\\"));
    AddEntry(std::move(entry));
  }
  m_rows->setUpdatesEnabled(true);
  UpdateActions();
}

void TFrmFileSelections::AddFromFields() {
  QString destination = m_destination->text();
  const QString reason = CheckDestination(destination);
  // Written back even when the check fails, as CheckDestination may have replaced an empty text
  // with the root.
  m_destination->setText(destination);
  if (!reason.isEmpty()) {
    OrvErrorBox(this, QStringLiteral("Unable to add/modify selection: \r\n\r\n") + reason);
    return;
  }
  auto entry = std::make_unique<TFileSelection>();
  entry->SetPath(m_currDir->text());
  entry->SetRegExprPattern(m_fileSpec->text());
  // For a file, any leftover pattern is dropped when AddEntry asks for the selection text, so it
  // need not be cleared here.
  entry->SetIsFolder(m_fileSpec->isEnabled());
  entry->SetRecurse(m_recurse->isChecked());
  entry->SetIsRegExpr(m_regExpr->isChecked());
  entry->SetDestination(destination);
  AddEntry(std::move(entry));
  UpdateActions();
}

void TFrmFileSelections::UpdateFile() {
  QString destination = m_destination->text();
  const QString reason = CheckDestination(destination);
  m_destination->setText(destination);
  if (!reason.isEmpty()) {
    OrvErrorBox(this, QStringLiteral("Unable to add/modify selection: \r\n\r\n") + reason);
    return;
  }
  const QList<QTreeWidgetItem*> selected = m_rows->selectedItems();
  if (selected.size() != 1) return;
  QTreeWidgetItem* row = selected.first();
  // The row still carries the old texts, so the entry has to be found before anything is changed.
  // FillRow then writes the new texts, keeping row and entry tied.
  TFileSelection* entry = m_list->FindSelection(row->text(colSelection), row->text(colDestination));
  if (!entry) return;
  entry->SetPath(m_currDir->text());
  entry->SetDestination(destination);
  entry->SetRegExprPattern(m_fileSpec->text());
  entry->SetIsFolder(m_fileSpec->isEnabled());
  entry->SetRecurse(m_recurse->isChecked());
  entry->SetIsRegExpr(m_regExpr->isChecked());
  // The path may now name something else, so the old size no longer applies.
  entry->SetSize(QString());
  FillRow(row, entry);
  // The stored values become the new baseline, which disables Update until the next edit.
  RememberFieldsState();
}

void TFrmFileSelections::RemoveFiles() {
  m_deletingFiles = true;
  // Runs backwards because deleting a row moves the later ones up. With rows 1 and 3 selected, 3
  // goes first and 1 keeps its index.
  for (int i = m_rows->topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* row = m_rows->topLevelItem(i);
    if (!row->isSelected()) continue;
    // The entry goes first, while the row's texts are still there to find it by.
    m_list->DeleteSelection(row->text(colSelection), row->text(colDestination));
    delete row;
  }
  m_deletingFiles = false;
  // Selecting the first remaining row makes RowsSelected fill the fields from it. When no row is
  // left, the fields keep their last contents.
  if (m_rows->topLevelItemCount() > 0) {
    m_rows->clearSelection();
    m_rows->topLevelItem(0)->setSelected(true);
    m_rows->setCurrentItem(m_rows->topLevelItem(0));
  }
  UpdateActions();
}

void TFrmFileSelections::LoadSelections() {
  QStringList files;
  if (!OrvBrowseForFiles(this, QStringLiteral("Load Selection"), QStringLiteral("Text (*.txt)|*.txt"), false, files))
    return;
  std::unique_ptr<TFileSelectionList> loaded;
  try {
    // Loaded into a local list first, so a file that cannot be read or parsed leaves the current
    // rules untouched. On success the file's rules replace them; nothing is merged.
    loaded = std::make_unique<TFileSelectionList>(files.constFirst());
  } catch (const EFailAction& e) {
    OrvErrorBox(this, QStringLiteral("Error loading selections: ") + e.Message());
    return;
  }
  m_list = std::move(loaded);
  Showing();
  OrvInformationBox(this, QStringLiteral("Selections Loaded."));
}

void TFrmFileSelections::SaveSelections() {
  QString fileName;
  if (!OrvBrowseForSaveFile(this, QStringLiteral("Save Selection"), QStringLiteral("Text (*.txt)|*.txt"), fileName))
    return;
  try {
    // Saves m_list, so edits in the fields that were not yet added or applied are not written.
    m_list->SaveSelectionsToFile(fileName);
  } catch (const EFailAction& e) {
    OrvErrorBox(this, e.Message());
    return;
  }
  OrvInformationBox(this, QStringLiteral("Selections Saved."));
}

void TFrmFileSelections::UpdateActions() {
  const QList<QTreeWidgetItem*> selected = m_rows->selectedItems();
  const bool shellFocus = ShellListFocused();
  // Built the same way as an entry's selection text, so it can be compared with rows and entries:
  // /data with *.* gives "/data <*.*>".
  const QString fieldsSelection = TFileSelection::GenerateSelectionString(m_currDir->text(), m_fileSpec->text());
  const bool sameAsRow = !selected.isEmpty() && selected.first()->text(colSelection) == fieldsSelection;
  // Typing sets these flags and setText clears them, so filling the fields from code does not
  // count as an edit.
  const bool modified = m_currDir->isModified() || m_fileSpec->isModified() || m_destination->isModified();
  const bool checksChanged =
      m_recurse->isChecked() != m_recurseOriginalState || m_regExpr->isChecked() != m_regExprOriginalState;
  // A changed check box by itself enables Update only while the fields still describe the selected
  // row; otherwise the change would belong to some other item.
  m_actUpdate->setEnabled(!shellFocus && selected.size() == 1 && !m_currDir->text().isEmpty() &&
                          (modified || (sameAsRow && checksChanged)));
  // Recurse and the regular expression flag are not part of the key. A rule that differs in those
  // alone counts as present and has to be changed through Update.
  m_actAdd->setEnabled(!m_currDir->text().isEmpty() && !m_rows->hasFocus() &&
                       !m_list->DoesSelectionExist(fieldsSelection, m_destination->text()));
  m_actRemove->setEnabled(!shellFocus && !selected.isEmpty() && sameAsRow);
  m_actSave->setEnabled(m_list->SelectionCount() > 0);
  m_actLoad->setEnabled(true);
}

QList<TOrvShellItem> TFrmFileSelections::SelectedShellItems() const {
  QList<TOrvShellItem> items;
  QModelIndexList indexes = m_shellList->selectionModel()->selectedIndexes();
  // The selection model promises no order, while ShellItemsSelected relies on the first item and
  // additions should follow the order on screen.
  std::sort(indexes.begin(), indexes.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  for (const QModelIndex& index : indexes) {
    if (index.column() != 0) continue;
    const QString path = m_listModel->filePath(index);
    // A directory with the suffix zip, in upper or lower case, is treated as a file.
    const bool folder = m_listModel->isDir(index) && QFileInfo(path).suffix().toLower() != QLatin1String("zip");
    // Column 1 of the file system model is the size as display text; folders get none.
    items << TOrvShellItem{path, folder, folder ? QString() : m_listModel->data(index.siblingAtColumn(1)).toString()};
  }
  return items;
}

// Turns an absolute path into a destination with backslashes. /home/a gives \home\a, and
// //srv/share/a/b loses server and share and gives \a\b. A bare //srv/share or a relative path
// gives an empty string.
QString TFrmFileSelections::RemoveDrivePart(const QString& path) {
  QString rest;
  if (path.startsWith(QLatin1String("//"))) {
    // //server/share is the root of a network path.
    const qsizetype server = path.indexOf(QLatin1Char('/'), 2);
    const qsizetype share = server < 0 ? -1 : path.indexOf(QLatin1Char('/'), server + 1);
    rest = share < 0 ? QString() : path.mid(share);
  } else if (path.startsWith(QLatin1Char('/'))) {
    rest = path;
  } else {
    return {};
  }
  return rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Returns an empty string when the destination is acceptable, else the reason to show. An empty
// destination is changed to the root in the caller's variable.
QString TFrmFileSelections::CheckDestination(QString& destination) {
  if (destination.isEmpty()) destination = QStringLiteral("\\");
  if (!destination.startsWith(QLatin1Char('\\'))) return QStringLiteral("The destination must start with a \"\\\"");
  // The forward slash is refused too, so the backslash is the one separator: \a\b passes, \a/b
  // does not.
  for (QChar c : destination)
    if (QStringLiteral("/:*?\"<>|").contains(c))
      return QStringLiteral("The destination directory can't contain the following characters:  / : * ? \" < > |");
  return {};
}

bool TFrmFileSelections::ShellListFocused() const { return m_shellList->hasFocus(); }

QString TFrmFileSelections::CurrentTreeFolder() const {
  const QModelIndex index = m_tree->currentIndex();
  return index.isValid() ? m_treeModel->filePath(index) : QString();
}

void TFrmFileSelections::SelectLastPath() {
  auto settings = Settings();
  settings->beginGroup(QLatin1String(kSettingsGroup));
  if (!settings->contains(QStringLiteral("LastPath"))) return;
  const QString folder = settings->value(QStringLiteral("LastPath")).toString();
  const QModelIndex index = m_treeModel->index(folder);
  // A remembered folder that no longer exists has no index, and both views then stay as they are.
  if (!index.isValid()) return;
  // Setting the index in code emits no clicked signal, so the entry fields are left alone and the
  // list view has to be pointed at the folder separately.
  m_tree->setCurrentIndex(index);
  m_tree->scrollTo(index);
  m_shellList->setRootIndex(m_listModel->setRootPath(folder));
}

void TFrmFileSelections::StoreLastPath() {
  auto settings = Settings();
  settings->beginGroup(QLatin1String(kSettingsGroup));
  // Stores the tree's current folder, not an item selected in the list; with no current folder the
  // value is empty.
  settings->setValue(QStringLiteral("LastPath"), CurrentTreeFolder());
}

void TFrmFileSelections::SetShowHidden(bool show) {
  for (QFileSystemModel* model : {m_treeModel, m_listModel}) {
    // Just the hidden flag is changed, because the models differ in the rest: the tree shows
    // folders alone, the list files as well.
    QDir::Filters filter = model->filter();
    filter.setFlag(QDir::Hidden, show);
    model->setFilter(filter);
  }
  m_listModel->sort(0);
}

bool TFrmFileSelections::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_rows->viewport()) {
    // Moves must be accepted as well as the entry, or the drop would be refused. Both event types
    // derive from QDropEvent, which makes the cast below valid.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      // Drags from elsewhere fall through to the default handling. Returning true for our own
      // keeps the tree widget from treating them as its own item drops.
      if (drag->source() == m_shellList) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->source() == m_shellList) {
        // A drop adds as from the shell list, whatever has the focus.
        AddShellItems(SelectedShellItems(), drop->modifiers());
        drop->acceptProposedAction();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Returns false on Cancel and leaves list as it was. On OK the old list is destroyed and replaced,
// so pointers to its entries must not be used afterwards. A null list starts the dialog empty.
bool EditFileSelections(std::unique_ptr<TFileSelectionList>& list) {
  TFrmFileSelections dialog;
  dialog.Initialise(list.get());
  if (dialog.ShowModal() != QDialog::Accepted) return false;
  list = dialog.GetFileSelections();
  return true;
}
