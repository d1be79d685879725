/*
 * Declares a Qt settings page that is filled from an action by ReadActionData and stored back by
 * WriteActionData, so between the two calls the edited values live in the widgets. ValidatePage
 * answers with a bool and has a message string to fill for the user.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class TOrvAction;
class TVariableCombo;

// The "GetDateTime" page of Get DateTime, with a preview of the format.
class TGetDateTimeFrame : public QWidget, public IPropertyPage, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TGetDateTimeFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;
  bool ValidatePage(QString& message) override;

private:
  void UpdateControls();
  void UpdatePreview();
  void ShowSourceDate(int source, const QDateTime& stored);

  QRadioButton* m_rbCurrent;
  QRadioButton* m_rbSpecific;
  QRadioButton* m_rbVariable;
  QRadioButton* m_rbUtc;
  QDateEdit* m_dtpDate;
  QTimeEdit* m_dtpTime;
  TVariableCombo* m_cboInputVariable;
  QLineEdit* m_edtFormat;
  QLabel* m_lblExample;
  QCheckBox* m_chkForceSeparators;
  QComboBox* m_cmbManipulationType;
  QComboBox* m_cmbManipulationUnit;
  QLineEdit* m_edtManipulationValue;
  TVariableCombo* m_cboOutputVariable;
  QLabel* m_lblType;
  // A QPointer turns null by itself when the action object is destroyed, so test it before each
  // use; it does not keep the action alive.
  QPointer<TOrvAction> m_action;
  TOrvPageBinder m_binder;
};
