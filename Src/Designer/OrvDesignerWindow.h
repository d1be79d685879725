#pragma once

#include "Designer/OrvDesignerDocument.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;
class TOrvDesignerRun;
class TOrvHost;
class TOrvServiceRegistry;
class TCoreWizardService;

// The designer's window: the palette of registered actions, the project's
// tree, the build log. It carries `services` (the host's registry with the UI
// services) for everything it and its pages open, and registers the open
// project's file sets there for the pages.
class TOrvDesignerWindow : public QMainWindow {
  Q_OBJECT
public:
  TOrvDesignerWindow(TOrvHost& host, TOrvServiceRegistry* services, QWidget* parent = nullptr);
  ~TOrvDesignerWindow() override;

  TOrvDesignerDocument& Document() { return m_document; }
  QTreeWidget* Palette() const { return m_palette; }
  QLineEdit* PaletteFilter() const { return m_filter; }
  QTreeWidget* ProjectTree() const { return m_tree; }
  QTreeWidget* LogTree() const { return m_log; }
  QProgressBar* ProgressBar() const { return m_progress; }
  // The window's commands by object name ("actOpen", "actAdd", ...).
  QAction* Command(const char* name) const;

  // The palette entries left by the filter, by display name.
  QStringList VisiblePaletteNames() const;
  TOrvActionPath SelectedPath() const;
  void SelectPath(const TOrvActionPath& path);
  QTreeWidgetItem* ItemAt(const TOrvActionPath& path) const;

  // The commands; the ones that ask for a file name ask the UI services.
  bool OpenFile(const QString& fileName);
  bool SaveFile(const QString& fileName);
  bool Open();
  bool Save();
  bool SaveAs();
  void AddSelectedPaletteAction();
  // True when the dialog was accepted and the project took the edit.
  bool EditProperties(const TOrvActionPath& path);
  bool EditVariables();
  bool EditFileSets();
  bool EditOptions();
  bool RunProject();
  void StopRun();
  bool IsRunning() const;
  // Asks before unsaved changes are dropped; True when they may be.
  bool ConfirmDiscard();
  // Runs the index'th wizard of the host's wizard service on the open project;
  // True when it marked the project modified.
  bool RunWizard(int index);

signals:
  void RunFinished(bool succeeded, bool stopped);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  QAction* MakeCommand(const char* name, const QString& text, const QKeySequence& key,
                       void (TOrvDesignerWindow::*slot)());
  void BuildPalette();
  void FilterPalette(const QString& text);
  void RebuildTree();
  QList<QTreeWidgetItem*> MakeItems(const QList<TOrvAction*>& actions);
  void UpdateState();
  QIcon IconFor(const TOrvAction& action);
  QIcon IconNamed(const QString& image);
  void BuildWizardMenu(QMenu* menu);
  void Report(const QString& text);
  void SelectAfterEdit(const TOrvActionPath& path);

  void OnNew();
  void OnOpen() { Open(); }
  void OnSave() { Save(); }
  void OnSaveAs() { SaveAs(); }
  void OnUndo();
  void OnProperties();
  void OnMoveUp();
  void OnMoveDown();
  void OnIndent();
  void OnOutdent();
  void OnToggleEnabled();
  void OnDelete();
  void OnCopy();
  void OnPaste();
  void OnVariables() { EditVariables(); }
  void OnFileSets() { EditFileSets(); }
  void OnOptions() { EditOptions(); }
  void OnRun() { RunProject(); }
  void OnStop() { StopRun(); }

  void OnLogMessage(const QString& text, int tag);
  void OnLogRawLine(const QString& text, int tag);
  void OnLogGroupStarted(const QString& title, int tag);
  void OnLogGroupEnded(int tag);
  void OnLogProgress(const QString& text, int percent);
  void OnRunFinished(bool succeeded, bool stopped);

  TOrvHost& m_host;
  TOrvServiceRegistry* m_services;
  TOrvDesignerDocument m_document;
  TOrvDesignerRun* m_run;
  QTreeWidget* m_palette;
  QLineEdit* m_filter;
  QTreeWidget* m_tree;
  QTreeWidget* m_log;
  QTreeWidgetItem* m_logGroup = nullptr;
  QProgressBar* m_progress;
  QLabel* m_progressText;
  QHash<QString, QIcon> m_icons;
  TCoreWizardService* m_wizards;  // the host's, null when it has none
};
