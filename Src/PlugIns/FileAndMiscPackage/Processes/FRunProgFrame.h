#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Core/Designer/OrvPropertyEditors.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// The "Program" page of Execute Program; Run DOS Command shows it with the
// program row hidden.
class TRunProgramFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TRunProgramFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

protected:
  QLabel* m_lblProgramHeading;
  QWidget* m_programRow;
  QLabel* m_lblParamsHeading;
  QLabel* m_lblParams;
  QLineEdit* m_edtParams;

private:
  void UpdateControls();
  void ReadCodePage(int codePage);
  int WrittenCodePage() const;
  void BrowseProgram();
  void BrowseStartIn();

  QLineEdit* m_edtProgram;
  QToolButton* m_btnProgram;
  QLineEdit* m_edtStartIn;
  QToolButton* m_btnStartIn;
  QCheckBox* m_chkWait;
  QCheckBox* m_chkLogOutput;
  QCheckBox* m_chkHideWindow;
  QCheckBox* m_chkCheckReturnCode;
  QComboBox* m_cbComparator;
  QDoubleSpinBox* m_spnReturnCode;  // a double holds every unsigned 32-bit value exactly
  QComboBox* m_cbCodePage;
  QSpinBox* m_spnCodePage;
  TOrvPageBinder m_binder;
};

// Inspector editor of ProgramName.
class TRunProgEditor : public TFileNameEdit {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRunProgEditor(QObject* parent = nullptr);
};

// Inspector editor of StartInDir.
class TStartDirectoryEditor : public TSelectDirectoryEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TStartDirectoryEditor(QObject* parent = nullptr);
};
