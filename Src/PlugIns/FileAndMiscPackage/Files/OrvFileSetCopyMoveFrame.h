/*
 * Declares the page that edits a file set copy or move, keeping as members just the three widgets
 * its methods use after construction.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QCheckBox;
class QRadioButton;
class TFileSetCombo;

// The "FileSet Copy" page of FileSet Copy/Move.
class TFileSetCopyMoveFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileSetCopyMoveFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  void UpdateControls();

  TFileSetCombo* m_cboFileSet;
  QRadioButton* m_rbOverwrite;
  QCheckBox* m_chkReadOnly;
};
