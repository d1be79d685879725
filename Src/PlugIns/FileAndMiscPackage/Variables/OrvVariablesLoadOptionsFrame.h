/*
 * Declares a page whose widgets mirror the settings of a variable-loading action, with m_binder
 * moving the values both ways.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TPasswordEdit;

// The "Load Options" page of Load Variables from INI.
class TVariablesLoadOptionsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TVariablesLoadOptionsFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  QLineEdit* m_edtSection;
  QCheckBox* m_chkFailNotDefined;
  // These three share one group box, so Qt lets at most one be checked; together they encode two
  // flags of the action.
  QRadioButton* m_rbIgnore;
  QRadioButton* m_rbFail;
  QRadioButton* m_rbWrite;
  QCheckBox* m_chkFailFileNotFound;
  TPasswordEdit* m_edtKey;
  TOrvPageBinder m_binder;
};
