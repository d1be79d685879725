#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TVariableCombo;

// The "Replace" page of Text Find / Replace; it follows the source and
// matching chosen on the "Find String" page each time it is shown.
class TTextFindReplaceFrame : public QWidget, public IPropertyPage, public IPropertyPageActivate {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate)
public:
  Q_INVOKABLE explicit TTextFindReplaceFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;
  void PageActivated() override { UpdateEnabled(); }
  void PageDeactivated() override {}

private:
  void UpdateEnabled();

  QRadioButton* m_rbNone;
  QRadioButton* m_rbOriginal;
  QRadioButton* m_rbDestFile;
  QRadioButton* m_rbDestVariable;
  QLineEdit* m_edtDestinationFile;
  QWidget* m_btnDestinationFile;
  TVariableCombo* m_cmbDestVariable;
  QPlainTextEdit* m_txtReplaceString;
  QCheckBox* m_chkExpandVars;
  QCheckBox* m_chkSubstituteRegExp;
  QCheckBox* m_chkWriteBOM;
  TOrvPageBinder m_binder;
};
