/*
 * Declares the switch page, which overrides ReadActionData so that the Source editor and the Path
 * button follow the loaded Relocate value.
 */
#pragma once

#include "PlugIns/Subversion/OrvSubversionBaseActionFrame.h"

class QCheckBox;
class TOrvAction;
class TSvnButtonEdit;

class TSubversionSwitchFrame : public TSubversionBaseActionFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TSubversionSwitchFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;

private:
  void RelocateClicked();
  TSvnButtonEdit* m_edtSource;
  QCheckBox* m_cxRelocate;
};
