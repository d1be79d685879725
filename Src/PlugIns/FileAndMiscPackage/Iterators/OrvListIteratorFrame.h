/*
 * Declares a widget that is also a property page, holding the item text, the variable combo and
 * the blank option; the binder member moves their values, while the button takes no part in the
 * data.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TVariableCombo;

// The "Details" page of the List Iterator: the items and the variable.
class TListIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TListIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QPlainTextEdit* m_memItems;
  TVariableCombo* m_cbVars;
  QCheckBox* m_chkSkipBlank;
  QPushButton* m_btnAddVariable;
  TOrvPageBinder m_binder;
};
