/*
 * Declares the widget that edits a sort action through the property page interface. The controls
 * are plain pointers to widgets that Qt's parent ownership deletes, and m_binder links them to the
 * action's properties for both reading and writing.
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
class TVariableCombo;

// The "Sort options" page of Sort Text List.
class TSortFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TSortFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateEnabled();

  QRadioButton* m_rbFile;
  QRadioButton* m_rbTextList;
  QLineEdit* m_edtFileOrDir;
  QPlainTextEdit* m_memText;
  QCheckBox* m_chkExpandVars;
  QComboBox* m_cbSort;
  QRadioButton* m_rbAscending;
  QRadioButton* m_rbDescending;
  TVariableCombo* m_cbxVariables;
  // Held by value, so its header is included while the widget classes are only declared.
  TOrvPageBinder m_binder;
};
