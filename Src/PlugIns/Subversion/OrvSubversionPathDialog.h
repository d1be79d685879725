#pragma once

#include "PlugIns/Subversion/OrvSubversionListDialog.h"
#include "PlugIns/Subversion/XPPath.h"

#include <memory>

class TOrvAction;

enum TPathDialogType { pdtFiles, pdtFolders, pdtBoth };

// Working-copy files and folders, relative to the work folder.
class TSubversionPathDialog : public TSvnListDialog {
  Q_OBJECT
public:
  explicit TSubversionPathDialog(QWidget* owner = nullptr);
  void SetPath(const QString& text);
  QString GetPath() const;
  void SetWorkingFolder(const QString& folder);
  void SetDialogType(TPathDialogType type);
  void SetAction(TOrvAction* action) { m_action = action; }

protected:
  void EntryChanged() override;

private:
  void Browse(bool folder);

  std::unique_ptr<IXPPath> m_resolver;
  QString m_workingFolder;
  TOrvAction* m_action = nullptr;
};

// Shows the dialog; True for OK. On Cancel the text is emptied: callers keep their edit unchanged then.
bool GetSubversionPaths(QWidget* owner, QString& path, const QString& workingFolder, TPathDialogType type,
                        TOrvAction* action);
