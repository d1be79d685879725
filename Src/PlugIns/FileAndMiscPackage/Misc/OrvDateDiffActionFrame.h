#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class TOrvAction;
class TVariableCombo;

// The "Date Diff" page of Get DateTime Difference.
class TDateDiffActionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDateDiffActionFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();
  // The result list offers the variables that can take the chosen kind of result.
  void FillResultVariables();

  TVariableCombo* m_cboStart;
  QRadioButton* m_rbNow;
  QRadioButton* m_rbVariable;
  TVariableCombo* m_cboEnd;
  QComboBox* m_cmbResultType;
  QComboBox* m_cmbTimeFormat;
  QLabel* m_lblExample;
  TVariableCombo* m_cboResult;
  QPointer<TOrvAction> m_action;
  TOrvPageBinder m_binder;
};
