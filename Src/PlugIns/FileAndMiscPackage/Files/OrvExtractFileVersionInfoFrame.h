#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TOrvExtractFileVerInfoAction;

// The "Details" page of Extract Version Info: the file, the pairs of a
// version-information name and a variable, and the two options.
class TExtractFileVersionInfoFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  enum TColumn : int { colImage, colName, colVariable };

  Q_INVOKABLE explicit TExtractFileVersionInfoFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  QTableWidget* Grid() const { return m_grid; }
  // The editor of a cell in the name or variable column, and its button.
  QLineEdit* CellEdit(int row, int column) const;
  QToolButton* CellButton(int row, int column) const;
  // The pairs as the grid shows them, "name=variable" a row.
  QStringList Pairs() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetPairs(const QStringList& pairs);
  int AddRow(const QString& name, const QString& variable);
  int RowOf(const QObject* cellChild) const;
  int SelectedRow() const;
  void SelectRow(int row);
  void MoveSelected(int by);
  void EditPair(int row);
  void BrowseFile();
  void UpdateButtons();

  QLineEdit* m_edtFileName;
  QToolButton* m_btnFileName;
  QTableWidget* m_grid;
  QPushButton* m_btnAdd;
  QPushButton* m_btnDelete;
  QAction* m_actMoveUp;
  QAction* m_actMoveDown;
  QCheckBox* m_chkIgnoreIfNotFound;
  QCheckBox* m_chkIgnoreVerBlockMissing;
  TOrvExtractFileVerInfoAction* m_action = nullptr;
  TOrvPageBinder m_binder;
};
