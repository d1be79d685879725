/*
 * Declares a widget page that moves a close-process action's settings between the action and its
 * input controls.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The "Close Process" page of Close Process.
class TCloseProcessFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCloseProcessFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // Qt's parent-child ownership deletes these widgets with the page, so there is no destructor.
  QLineEdit* m_edtProcessID;
  QCheckBox* m_chkTimeout;
  QSpinBox* m_spnTimeoutLimit;
  QRadioButton* m_rbClose;
  QRadioButton* m_rbQuit;
  TOrvPageBinder m_binder;
};
