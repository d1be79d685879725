/*
 * Declares a page whose overwrite box is enabled by UpdateControls only while the file button is
 * checked.
 */
#pragma once

#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QCheckBox;
class QRadioButton;

// The "Rename File or Directory" page.
class TRenameDirFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRenameDirFrame(QWidget* parent = nullptr);

private:
  void UpdateControls();

  QRadioButton* m_rbDirectory;
  QRadioButton* m_rbFile;
  QCheckBox* m_chkOverwrite;
};
