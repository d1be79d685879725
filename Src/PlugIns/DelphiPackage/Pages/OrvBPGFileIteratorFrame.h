#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QLineEdit;
class QToolButton;
class TVariableCombo;

// The "Details" page of the BPG File Iterator: the group file and the variable.
class TBPGFileIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TBPGFileIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void BrowseBPG();

  QLineEdit* m_edtBPG;
  QToolButton* m_btnBPG;  // the edit's button
  TVariableCombo* m_cbVariables;
  TOrvPageBinder m_binder;
};
