/*
 * Declares a widget that is also a property page, with a file name, two mode buttons and the
 * inputs of each mode. UpdateControls reads the mode buttons to decide which inputs are usable,
 * and the binder carries values to and from an action.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;
class QToolButton;
class TVariableCombo;

// The "Details" page of the Ini File Iterator.
class TIniFileIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TIniFileIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();
  void BrowseIni();

  QLineEdit* m_edtIni;
  QToolButton* m_btnIni;
  QRadioButton* m_rbSections;
  QRadioButton* m_rbValues;
  TVariableCombo* m_cbSectVar;
  QLineEdit* m_edtSection;
  TVariableCombo* m_cbVarForName;
  TVariableCombo* m_cbVarForValue;
  TOrvPageBinder m_binder;
};
