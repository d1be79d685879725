/*
 * Declares a page that edits the section name, the erase switch and the key, keeping the values in
 * its widgets.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class TPasswordEdit;

// The "Save Options" page of Save Variables to INI.
class TVariablesSaveOptionsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TVariablesSaveOptionsFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // The constructor makes these widgets children of the page, so Qt deletes them with it.
  QLineEdit* m_edtSection;
  QCheckBox* m_chkEraseSection;
  TPasswordEdit* m_edtKey;
  TOrvPageBinder m_binder;
};
