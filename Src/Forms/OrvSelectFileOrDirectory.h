#pragma once

#include "Forms/OrvDialogsExport.h"

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QListView;
class QTreeView;

// Picks one file or folder: a folder tree beside the folder's files, the
// choice shown under them.
class ORVDIALOGS_EXPORT TOrvSelectFileOrDirectory : public QDialog {
  Q_OBJECT
public:
  TOrvSelectFileOrDirectory(QWidget* parent, const QString& caption, const QString& selection, const QString& fileSpec);

  QString Selection() const;
  // What a click in the tree and a change of file item do.
  void FolderChosen(const QString& folder);
  void FileChosen(const QString& caption);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QFileSystemModel* m_treeModel;
  QFileSystemModel* m_listModel;
  QTreeView* m_tree;
  QListView* m_files;
  QLabel* m_selection;
};

// True when OK was pressed; selection receives the dialog's choice whichever button closed it.
ORVDIALOGS_EXPORT bool SelectFileOrDirectory(const QString& caption, QString& selection, const QString& fileSpec);
