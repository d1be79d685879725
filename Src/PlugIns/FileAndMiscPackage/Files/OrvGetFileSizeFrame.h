/*
 * Declares the page that edits a size request, keeping as members the three combos that are
 * refilled before each read.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QLineEdit;
class QRadioButton;
class TFileSetCombo;
class TVariableCombo;

// The "Options" page of Get File Size.
class TGetFileSizeFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TGetFileSizeFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  TFileSetCombo* m_cboFileSet;
  TVariableCombo* m_cboFormatted;
  TVariableCombo* m_cboBytes;
};
