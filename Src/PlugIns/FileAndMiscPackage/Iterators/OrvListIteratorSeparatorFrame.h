/*
 * Declares a widget that is also a property page, made of three separator buttons and one edit;
 * the binder member moves their values to and from the action passed to the two data methods.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;
class QRadioButton;

// The "List Separator" page of the List Iterator.
class TListIteratorSeparatorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TListIteratorSeparatorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QRadioButton* m_rbCrLf;
  QRadioButton* m_rbTab;
  QRadioButton* m_rbCustom;
  QLineEdit* m_edtSeparator;
  TOrvPageBinder m_binder;
};
