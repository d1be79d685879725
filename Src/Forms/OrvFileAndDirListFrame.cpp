/*
 * Lets the user build a list of files, folders and masks on a settings page. Add opens a menu
 * whose entries lead to a file dialog, a folder browser or an input box; what comes back is
 * compared with the list and then joins its end. The list widget itself holds the entries, with no
 * second copy, so a subclass loads and saves by filling and reading lbFiles. The Allow flags are
 * plain state until AddClicked applies them to the menu.
 */
#include "Forms/OrvFileAndDirListFrame.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Core/Designer/OrvUIServices.h"
#include "Forms/OrvDialogRunner.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFilesAndDirListFrame::TFilesAndDirListFrame(QWidget* parent) : QWidget(parent) {
  m_image = Named(new QLabel(this), "Image3");
  m_image->setPixmap(style()->standardIcon(QStyle::SP_DirIcon).pixmap(24, 24));
  m_image->setGeometry(8, 8, 24, 24);
  m_heading = Named(new QLabel(QStringLiteral("Exclude Files"), this), "lblHeading");
  QFont bold = m_heading->font();
  bold.setBold(true);
  m_heading->setFont(bold);
  m_heading->move(40, 12);
  m_bevel = Named(new QFrame(this), "Bevel1");
  m_bevel->setFrameShape(QFrame::HLine);
  m_bevel->setFrameShadow(QFrame::Sunken);
  m_lbFiles = Named(new QListWidget(this), "lbFiles");
  m_lbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_lbFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // New entries must stay where they are added: EditClicked takes the last row to be the one it
  // has just appended.
  m_lbFiles->setSortingEnabled(false);
  m_btnAdd = Named(new QPushButton(QStringLiteral("Add"), this), "btnAdd");
  m_btnEdit = Named(new QPushButton(QStringLiteral("Edit"), this), "btnEdit");
  m_btnDelete = Named(new QPushButton(QStringLiteral("Delete"), this), "btnDelete");
  m_menu = Named(new QMenu(this), "PopupMenu1");
  m_menuFiles = Named(m_menu->addAction(QStringLiteral("Files...")), "menuFiles");
  m_menuFolder = Named(m_menu->addAction(QStringLiteral("Folder...")), "menuFolder");
  m_menuOther = Named(m_menu->addAction(QStringLiteral("Other...")), "menuOther");

  // The heading and its rule keep the fixed positions the rule's width rule
  // relies on; the list and buttons below follow the page's size.
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_btnAdd);
  buttons->addWidget(m_btnEdit);
  buttons->addWidget(m_btnDelete);
  buttons->addStretch();
  auto* body = new QHBoxLayout;
  body->addWidget(m_lbFiles);
  body->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  // The top margin of 40 keeps the list clear of the heading, which is placed by hand and not by
  // this layout.
  layout->setContentsMargins(8, 40, 8, 8);
  layout->addLayout(body);
  // Needed once the bold font and position are set, since the rule is placed from the heading's
  // measured width.
  SetHeading(m_heading->text());
  resize(500, 320);

  // The lambda drops the checked flag that clicked carries. Connected directly, that flag, false
  // for a plain button, would arrive as popup and the menu would not open.
  connect(m_btnAdd, &QPushButton::clicked, this, [this] { AddClicked(); });
  connect(m_btnEdit, &QPushButton::clicked, this, &TFilesAndDirListFrame::EditClicked);
  connect(m_btnDelete, &QPushButton::clicked, this, &TFilesAndDirListFrame::DeleteClicked);
  connect(m_menuFiles, &QAction::triggered, this, &TFilesAndDirListFrame::FilesClicked);
  connect(m_menuFolder, &QAction::triggered, this, &TFilesAndDirListFrame::FolderClicked);
  connect(m_menuOther, &QAction::triggered, this, &TFilesAndDirListFrame::OtherClicked);
}

bool TFilesAndDirListFrame::CheckFileName(QString&) { return true; }

QString TFilesAndDirListFrame::PageName() const { return QStringLiteral("Unknown"); }

// Keeps only the pointer and takes no ownership. An override that relies on Action() has to call
// this version too.
void TFilesAndDirListFrame::ReadActionData(TOrvAction* action) { m_action = action; }

void TFilesAndDirListFrame::WriteActionData(TOrvAction*) {}

// The two wildcards serve different ends: the first is the text the "Other..." box starts with,
// the second is appended to a chosen folder.
void TFilesAndDirListFrame::SetupDialog(const QString& heading, const QString& defaultOtherWildCard,
                                        const QString& defaultFolderWildCard) {
  SetHeading(heading);
  m_defaultOtherWildCard = defaultOtherWildCard;
  m_defaultFolderWildCard = defaultFolderWildCard;
}

void TFilesAndDirListFrame::SetHeading(const QString& heading) {
  m_heading->setText(heading);
  m_heading->adjustSize();
  // The rule starts 10 pixels after the text and ends at x = 490. A heading 100 wide at x = 40
  // gives left = 150 and a rule 340 wide.
  const int left = m_heading->x() + m_heading->width() + 10;
  m_bevel->setGeometry(left, m_heading->y() + m_heading->height() / 2 - 1, 490 - left, 2);
}

void TFilesAndDirListFrame::SetFileSpec(const QString& filter) { m_fileFilter = filter; }

void TFilesAndDirListFrame::SetFileMultiSel(bool multiSelect) {
  m_fileMultiSel = multiSelect;
  m_menuFiles->setText(multiSelect ? QStringLiteral("Files...") : QStringLiteral("File..."));
}

// With popup false only the menu entries are brought in line with the Allow flags, which lets a
// caller check them without a menu on screen.
void TFilesAndDirListFrame::AddClicked(bool popup) {
  m_menuFiles->setEnabled(m_allowFiles);
  m_menuOther->setEnabled(m_allowOther);
  m_menuFolder->setEnabled(m_allowFolders);
  if (popup) m_menu->popup(m_btnAdd->mapToGlobal(QPoint(0, m_btnAdd->height())));
}

void TFilesAndDirListFrame::FilesClicked() {
  QStringList files;
  if (!OrvBrowseForFiles(this, QStringLiteral("Open"), m_fileFilter, m_fileMultiSel, files)) return;
  // Each name is a copy because CheckFileName may rewrite it through its reference. A name already
  // listed is skipped before it is vetted.
  for (QString file : files) {
    if (Contains(file)) continue;
    if (CheckFileName(file)) Append(file);
  }
}

void TFilesAndDirListFrame::FolderClicked() {
  QString folder;
  if (!ActionBrowseForDirectory(this, QStringLiteral("Select a folder"), folder) || folder.isEmpty()) return;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  const QString entry = folder + m_defaultFolderWildCard;
  if (!Contains(entry)) Append(entry);
}

void TFilesAndDirListFrame::OtherClicked() {
  QString text = m_defaultOtherWildCard;
  if (!OrvInputBox(this, QStringLiteral("Other Filespec"), QStringLiteral("Filespec:"), text)) return;
  if (text.isEmpty() || Contains(text)) return;
  if (CheckFileName(text)) Append(text);
}

void TFilesAndDirListFrame::EditClicked() {
  QListWidgetItem* item = m_lbFiles->currentItem();
  // In extended selection an item can be current without being selected, so both are required
  // before editing.
  if (!item || !item->isSelected()) return;
  QString value = item->text();
  if (!OrvInputBox(this, QStringLiteral("Edit value"), QStringLiteral("New value:"), value)) return;
  if (!CheckFileName(value)) return;
  // Removal waits until the new value is confirmed and accepted, so a cancel or a refusal leaves
  // the list as it was. An accepted empty value deletes the entry; any other moves to the end:
  // editing a to d in a, b, c gives b, c, d.
  delete m_lbFiles->takeItem(m_lbFiles->row(item));
  if (value.isEmpty()) return;
  Append(value);
  m_lbFiles->clearSelection();
  m_lbFiles->setCurrentRow(m_lbFiles->count() - 1);
}

void TFilesAndDirListFrame::DeleteClicked() {
  // Runs from the end because each removal shifts the later rows down. With rows 1 and 2 selected,
  // going upwards would remove row 1 and then step over the old row 2. takeItem hands the item to
  // the caller, hence the delete.
  for (int i = m_lbFiles->count() - 1; i >= 0; --i)
    if (m_lbFiles->item(i)->isSelected()) delete m_lbFiles->takeItem(i);
}

bool TFilesAndDirListFrame::Contains(const QString& text) const {
  for (int i = 0; i < m_lbFiles->count(); ++i)
    if (m_lbFiles->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void TFilesAndDirListFrame::Append(const QString& text) { m_lbFiles->addItem(text); }
