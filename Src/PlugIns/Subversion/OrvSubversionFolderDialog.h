#pragma once

#include "PlugIns/Subversion/XPPath.h"

#include <QDialog>

#include <memory>

class TOrvAction;
class TSvnButtonEdit;

class TSubversionFolderDialog : public QDialog {
  Q_OBJECT
public:
  explicit TSubversionFolderDialog(QWidget* owner = nullptr);
  void SetFolder(const QString& folder);
  QString Folder() const;
  void SetWorkingFolder(const QString& folder);
  void SetAction(TOrvAction* action) { m_action = action; }

private:
  void Browse();

  std::unique_ptr<IXPPath> m_resolver;
  QString m_workingFolder;
  TOrvAction* m_action = nullptr;
  TSvnButtonEdit* m_edtFolder;
};

// Shows the dialog; True for OK. On Cancel the text is emptied: callers keep their edit unchanged then.
bool GetSubversionFolder(QWidget* owner, QString& folder, TOrvAction* action, const QString& workingFolder);
