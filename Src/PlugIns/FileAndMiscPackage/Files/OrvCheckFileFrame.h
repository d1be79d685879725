/*
 * Declares a page that offers a path or a file set as input and enables one of the two at a time.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QLineEdit;
class QRadioButton;
class TFileSetCombo;
class TVariableCombo;

// The "Details" page of If File/Folder Exists.
class TCheckFileFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TCheckFileFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  void UpdateControls();

  // Created in the constructor with this page as parent, so Qt deletes them.
  QRadioButton* m_rbFileSpec;
  QLineEdit* m_edtFile;
  TFileSetCombo* m_cboFileSet;
  TVariableCombo* m_cboVariable;
};
