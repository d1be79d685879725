/*
 * Declares the settings page for touching files, which adds its own controls and their enabling
 * rules to a shared file page base.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class TFileSetCombo;
class TVariableCombo;

// The "Details" page of Touch File(s).
class TTouchFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TTouchFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  void UpdateControls();

  // These widgets are owned through Qt's parent chain, so the page needs no destructor for them.
  QRadioButton* m_rbFileSpec;
  QRadioButton* m_rbFileSet;
  QLineEdit* m_edtFileSpec;
  QCheckBox* m_chkRecurse;
  QCheckBox* m_chkUseNow;
  TFileSetCombo* m_cboFileSet;
  TVariableCombo* m_cboVariable;
  QCalendarWidget* m_calendar;
  QTimeEdit* m_time;
};
