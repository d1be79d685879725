/*
 * Declares a designer page that copies an action's settings into widgets and back through
 * m_binder.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TVariableCombo;

// The "Replace Variables" page of Replace Variables.
class TReplaceVariablesFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TReplaceVariablesFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();
  void Browse(QLineEdit* edit);

  // The widgets are raw pointers because Qt's parent-child tree owns them and deletes them with
  // the page.
  QRadioButton* m_rbSourceFile;
  QRadioButton* m_rbSourceVariable;
  QLineEdit* m_edtSourceFile;
  QToolButton* m_btnSourceFile;
  TVariableCombo* m_cboSourceVariable;
  QCheckBox* m_chkFail;
  QCheckBox* m_chkIgnoreDollar;
  QCheckBox* m_chkIgnorePercent;
  QCheckBox* m_chkWriteBack;
  // Must stay declared before the destination widgets: members are initialised in declaration
  // order, and those widgets take this group as their parent.
  QGroupBox* m_grpDestination;
  QRadioButton* m_rbDestFile;
  QRadioButton* m_rbDestVariable;
  QLineEdit* m_edtDestFile;
  QToolButton* m_btnDestFile;
  TVariableCombo* m_cboDestVariable;
  QCheckBox* m_chkWriteToLog;
  TOrvPageBinder m_binder;
};
