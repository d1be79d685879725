#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QComboBox;
class QRadioButton;
class TVariableCombo;

// The "Get Drive Free Space" page of Get Disk Free Space.
class TDiskFreeSpaceFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDiskFreeSpaceFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  void UpdateControls();

  QRadioButton* m_rbLetter;
  QComboBox* m_cboDrive;
  TVariableCombo* m_cboDriveVariable;
  TVariableCombo* m_cboVariable;
};
