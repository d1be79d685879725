/*
 * Offers a folder tree beside the files of the chosen folder and returns one choice as text. The
 * label under the views is the only record of that choice: tree clicks, file changes and focus
 * returning to the tree write it, and Selection reads it. Tree and list have separate models with
 * different filters, so an index from one is not valid in the other and folders pass between them
 * as path strings.
 */
#include "Forms/OrvSelectFileOrDirectory.h"

#include "Core/Designer/OrvPageHelpers.h"
#include "Forms/OrvDialogRunner.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

TOrvSelectFileOrDirectory::TOrvSelectFileOrDirectory(QWidget* parent, const QString& caption, const QString& selection,
                                                     const QString& fileSpec)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Select Directory"));
  m_treeModel = new QFileSystemModel(this);
  m_treeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  m_treeModel->setRootPath(QDir::rootPath());
  m_listModel = new QFileSystemModel(this);
  m_listModel->setFilter(QDir::Files);
  // Files that do not match are hidden instead of being shown greyed out.
  m_listModel->setNameFilterDisables(false);
  // "*.cpp;*.h" becomes two patterns, and a trailing semicolon adds no empty one. An empty
  // specification sets no name filter, so all files are listed.
  if (!fileSpec.isEmpty()) m_listModel->setNameFilters(fileSpec.split(QLatin1Char(';'), Qt::SkipEmptyParts));
  m_tree = Named(new QTreeView(this), "ShellTree");
  m_tree->setModel(m_treeModel);
  // Column 0 holds the name; the remaining columns are hidden to leave a plain folder tree.
  for (int c = 1; c < m_treeModel->columnCount(); ++c) m_tree->hideColumn(c);
  m_tree->setHeaderHidden(true);
  m_files = Named(new QListView(this), "ShellList");
  m_files->setModel(m_listModel);
  auto* title = new QLabel(QStringLiteral("Selection : "), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  m_selection = Named(new QLabel(selection, this), "lblSelection");

  auto* splitter = new QSplitter(this);
  splitter->addWidget(m_tree);
  splitter->addWidget(m_files);
  auto* selectionRow = new QHBoxLayout;
  selectionRow->addWidget(title);
  selectionRow->addWidget(m_selection, 1);
  auto* box = new QDialogButtonBox(this);
  Named(box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), "btnOK");
  Named(box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), "btnCancel");
  Named(box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole), "btnHelp");
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addLayout(selectionRow);
  layout->addWidget(box);
  resize(600, 420);

  // The folder part of the selection, when the tree knows it.
  const QFileInfo info(selection);
  // A folder stands for itself, anything else for its parent: "/etc/hosts" opens "/etc". Relative
  // paths resolve against the current directory, and an empty selection opens no folder.
  const QString folder = selection.isEmpty() ? QString() : info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  const QModelIndex index = folder.isEmpty() ? QModelIndex() : m_treeModel->index(folder);
  if (index.isValid()) {
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // setRootPath returns the folder's index in the list's own model, the only kind the file view
    // accepts.
    m_files->setRootIndex(m_listModel->setRootPath(folder));
  }
  setWindowTitle(caption);

  connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& i) { FolderChosen(m_treeModel->filePath(i)); });
  // This must follow setModel, which gives the view a new selection model; a connection made
  // earlier would watch the wrong one.
  connect(m_files->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) { FileChosen(m_listModel->fileName(i)); });
  m_tree->installEventFilter(this);
}

QString TOrvSelectFileOrDirectory::Selection() const { return m_selection->text(); }

// Keeps label and file view in step: the folder becomes the choice and its files are listed.
void TOrvSelectFileOrDirectory::FolderChosen(const QString& folder) {
  m_selection->setText(folder);
  m_files->setRootIndex(m_listModel->setRootPath(folder));
}

void TOrvSelectFileOrDirectory::FileChosen(const QString& caption) { m_selection->setText(caption); }

// Going back to the tree makes its current folder the choice again, replacing a file picked in the
// list. The event still goes on to the base class, so focus works as usual.
bool TOrvSelectFileOrDirectory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree && event->type() == QEvent::FocusIn && m_tree->currentIndex().isValid())
    m_selection->setText(m_treeModel->filePath(m_tree->currentIndex()));
  return QDialog::eventFilter(watched, event);
}

bool SelectFileOrDirectory(const QString& caption, QString& selection, const QString& fileSpec) {
  TOrvSelectFileOrDirectory dialog(QApplication::activeWindow(), caption, selection, fileSpec);
  // The result is stored first because the selection is read for either button, while the dialog
  // still exists.
  const bool ok = OrvExecDialog(dialog) == QDialog::Accepted;
  selection = dialog.Selection();
  return ok;
}
