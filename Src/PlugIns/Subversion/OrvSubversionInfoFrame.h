#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"
#include "PlugIns/Subversion/XPPath.h"

#include <memory>

class QTableWidget;
class TOrvAction;
class TVariableCombo;

// The nine fields of the information output mapped to project variables.
class TSubversionInfoFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionInfoFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;

  QTableWidget* Grid() const { return m_grid; }
  TVariableCombo* Combo() const { return m_combo; }
  // Puts the variable list over the cell of the row.
  void EditCell(int row);
  // The cell being edited takes the chosen variable (none empties it).
  void FinishEdit();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BrowsePath();

  std::unique_ptr<IXPPath> m_resolver;
  QTableWidget* m_grid;
  TVariableCombo* m_combo;
  int m_editedRow = -1;
};
