#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TVariableCombo;

// The "Details" page of Calculate File CRC32 and Calculate File MD5: the same
// controls, worded for the checksum, with a number base for the CRC only.
class TFileChecksumFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

protected:
  // checksum names it in the captions ("CRC32"); the two value settings differ by name.
  TFileChecksumFrame(QWidget* parent, const QString& checksum, const char* failIfDiffToValue,
                     const char* compareToValue, bool numberBase);

private:
  void UpdateControls();
  void Browse(QLineEdit* edit);

  QLineEdit* m_edtFileName;
  QToolButton* m_btnFileName;
  TVariableCombo* m_cboVariable;
  QCheckBox* m_chkFailIfDiffToFile;
  QLineEdit* m_edtCompareToFile;
  QToolButton* m_btnCompareToFile;
  QCheckBox* m_chkFailIfDiffToValue;
  QLineEdit* m_edtCompareToValue;
  QRadioButton* m_rbHexadecimal = nullptr;
  QRadioButton* m_rbDecimal = nullptr;
  TOrvPageBinder m_binder;
};

class TFileCRCFrame : public TFileChecksumFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileCRCFrame(QWidget* parent = nullptr);
};

class TFileMD5Frame : public TFileChecksumFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileMD5Frame(QWidget* parent = nullptr);
};
