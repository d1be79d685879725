/*
 * Declares a designer page whose controls are children of the widget, so Qt deletes them with it
 * and the raw pointers need no cleanup.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The "Log Variables" page of Log Variable Values.
class TLogVarFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TLogVarFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // Only changes ticks in the list; the action sees them when WriteActionData runs.
  void CheckAll(bool checked);

  QRadioButton* m_rbSelected;
  QRadioButton* m_rbAll;
  QListWidget* m_lstVariables;
  QCheckBox* m_chkFail;
  QPushButton* m_btnCheckAll;
  QPushButton* m_btnUncheckAll;
  TOrvPageBinder m_binder;
};
