/*
 * Declares an option page that shows one definition at a time from a list held in memory, with
 * m_currentJDK tying the list row, the definition and the editors together.
 */
#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "PlugIns/JavaPackage/OrvJDKOptions.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The JDK list: copies of the definitions are edited and replace the list on write.
class TOrvJDKOptFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TOrvJDKOptFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QString(); }
  void InitPage(IOrvOptionPageOwner* owner) override;
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override;

  int CurrentJDK() const { return m_currentJDK; }

private:
  // Fills the editors from m_currentJDK, so that has to be set first.
  void ShowSelected();
  IJDKInfoRef Selected() const;
  void AddJdk();
  void DeleteJdk();
  void DefaultToggled(bool on);
  // Class-path rows of the selected definition.
  void AddPath();
  void ReplacePath();
  void DeletePath();
  void MovePath(int delta);
  // Every method that changes the path rows ends with this, or the change would stay in the widget
  // and be lost.
  void StorePaths();
  void UpdatePathButtons();

  // Same order and length as the rows of m_list, apart from moments when its signals are blocked.
  QList<IJDKInfoRef> m_jdks;
  int m_currentJDK = -1;
  // True while ShowSelected fills the editors; the home path and default handlers then return at
  // once.
  bool m_switching = false;

  QListWidget* m_list;
  QPushButton* m_add;
  QPushButton* m_delete;
  QLineEdit* m_name;
  QCheckBox* m_default;
  QLineEdit* m_home;
  QComboBox* m_compilerType;
  QListWidget* m_paths;
  QLineEdit* m_pathEntry;
  QPushButton* m_pathAdd;
  QPushButton* m_pathDelete;
  QPushButton* m_pathReplace;
  QToolButton* m_pathUp;
  QToolButton* m_pathDown;
};
