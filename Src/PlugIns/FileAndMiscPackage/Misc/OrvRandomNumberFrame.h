/*
 * Declares the settings page for the random number action; its widgets hold the edited values, and
 * one binder moves them to and from the action.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QRadioButton;
class QSpinBox;
class TVariableCombo;

// The "Details" page of Generate Random Number.
class TRandomFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TRandomFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QRadioButton* m_rbInteger;
  QRadioButton* m_rbReal;
  QSpinBox* m_spnLower;
  QSpinBox* m_spnUpper;
  TVariableCombo* m_cboVariable;
  // Set up once in the constructor and then used by both ReadActionData and WriteActionData.
  TOrvPageBinder m_binder;
};
