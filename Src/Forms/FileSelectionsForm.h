#pragma once

#include "Forms/FileSelections.h"
#include "Forms/OrvDialogsExport.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAction;
class QCheckBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

// One item of the shell file list as the dialog uses it.
struct TOrvShellItem {
  QString path;
  bool isFolder = false;  // as the shell marks it; a .zip archive still counts as a file
  QString sizeText;
};

// The modal "File Selection" dialog: browse the file system, build a list of
// files and folders each with a destination on the target medium.
class ORVDIALOGS_EXPORT TFrmFileSelections : public QDialog {
  Q_OBJECT
public:
  explicit TFrmFileSelections(QWidget* parent = nullptr);
  ~TFrmFileSelections() override;

  // Edits a clone of the caller's list, which the caller keeps; null keeps the empty list.
  void Initialise(const TFileSelectionList* fileSelections);
  // Fills the rows, selects the last folder, then runs the dialog.
  int ShowModal();
  // A new clone of the edited list, owned by the caller.
  std::unique_ptr<TFileSelectionList> GetFileSelections() const;
  QCheckBox* RzCheckBoxShowHidden() const { return m_showHidden; }

  // The handlers behind the controls, callable from tests.
  void FolderTreeClicked(const QString& folder);
  void ShellItemsSelected(const QList<TOrvShellItem>& items);
  void RowsSelected();
  void AddShellItems(const QList<TOrvShellItem>& items, Qt::KeyboardModifiers modifiers);
  void AddFromFields();
  void UpdateFile();
  void RemoveFiles();
  void LoadSelections();
  void SaveSelections();
  void UpdateActions();
  QList<TOrvShellItem> SelectedShellItems() const;

  // The destination of a folder on the medium: the path with its root (or
  // //server/share part) removed and its separators as backslashes; a
  // relative path has no root and gives the empty string.
  static QString RemoveDrivePart(const QString& path);
  // The reason a destination is refused, empty when it is accepted; an empty destination becomes "\".
  static QString CheckDestination(QString& destination);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Showing();
  void RebuildRows();
  void AddSelectionToList(TFileSelection* entry);
  void FillRow(QTreeWidgetItem* row, TFileSelection* entry);
  void AddEntry(std::unique_ptr<TFileSelection> entry);
  void RememberFieldsState();
  void SetFolderFields(bool folder);
  bool ShellListFocused() const;
  void SelectLastPath();
  void StoreLastPath();
  QString CurrentTreeFolder() const;
  void SetShowHidden(bool show);

  std::unique_ptr<TFileSelectionList> m_list;
  bool m_deletingFiles = false;
  bool m_recurseOriginalState = false;
  bool m_regExprOriginalState = false;

  QFileSystemModel* m_treeModel;
  QFileSystemModel* m_listModel;
  QTreeView* m_tree;
  QListView* m_shellList;
  QCheckBox* m_showHidden;
  QLineEdit* m_currDir;
  QLineEdit* m_fileSpec;
  QLabel* m_lblFileSpec;
  QCheckBox* m_regExpr;
  QCheckBox* m_recurse;
  QLineEdit* m_destination;
  QTreeWidget* m_rows;
  QAction* m_actAdd;
  QAction* m_actRemove;
  QAction* m_actUpdate;
  QAction* m_actLoad;
  QAction* m_actSave;
  QList<QAction*> m_viewActions;
};

// Edits list in place: on OK the caller's list is replaced by the edited one
// and True returned; on Cancel list is untouched.
ORVDIALOGS_EXPORT bool EditFileSelections(std::unique_ptr<TFileSelectionList>& list);
