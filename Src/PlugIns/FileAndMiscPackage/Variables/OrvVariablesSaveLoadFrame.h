#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

// The "Details" page of Save Variables to INI and Load Variables from INI:
// the file and a grid of every variable, checked for those listed (with their
// type for a load).
class TVariablesSaveLoadForm : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  enum TColumn : int { colChecked = 0, colVariable = 1, colType = 2 };

  Q_INVOKABLE explicit TVariablesSaveLoadForm(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  // Checked rows in grid order.
  QStringList CheckedVariables() const;
  QStringList CheckedTypes() const;

private:
  void FillGrid(const QStringList& names);
  void AddRow(const QString& name);
  int FindRow(const QString& name) const;
  void SetType(int row, const QString& type);
  void UpdateCount();
  void UpdateControls();
  void BrowseIni();

  QLineEdit* m_edtIniFile;
  QToolButton* m_btnIniFile;
  QTableWidget* m_grdVariables;
  QLabel* m_lblSelected;
  QCheckBox* m_chkSaveAll;
  bool m_load = false;
  TOrvPageBinder m_binder;
};
