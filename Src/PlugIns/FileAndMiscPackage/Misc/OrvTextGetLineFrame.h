/*
 * Declares a property page whose widgets are children of the page and whose traffic with the
 * action goes through one binder.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class TVariableCombo;

// The "Get Line Options" page of Get Text At Index.
class TOrvTextGetLineFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TOrvTextGetLineFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateEnabled();

  QRadioButton* m_rbFile;
  QRadioButton* m_rbTextList;
  QLineEdit* m_edtFileOrDir;
  QPlainTextEdit* m_memText;
  QComboBox* m_cmbLineToGet;
  QSpinBox* m_speIndexToGet;
  QCheckBox* m_chkExpandVars;
  TVariableCombo* m_cbxVariables;
  QComboBox* m_cmbLineSepType;
  QLineEdit* m_edtCustomChar;
  // Held by value, so it is destroyed before the QWidget base deletes the child widgets it was
  // bound to.
  TOrvPageBinder m_binder;
};
