#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class TVariableCombo;

// "Files to check": the names tested and what happens when none is newer.
class TDependencyFileFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDependencyFileFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Files to check"); }

private:
  void AddFile();

  QPlainTextEdit* m_txtFileNames;
  QRadioButton* m_rbFail;
  QRadioButton* m_rbSkip;
  TOrvPageBinder m_binder;
};

// "Date to compare": where the comparison date comes from, the tolerance, the
// ways to force the children, and the kept last-run time (written on OK only).
class TDependencyDateFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDependencyDateFrame(QWidget* parent = nullptr);
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Date to compare"); }

  // The page's copy of the last-run time.
  const QDateTime& LastRun() const { return m_lastRun; }

private:
  void UpdateControls();
  void UpdateLastRunCaption();
  void UpdateToleranceCaption();

  QRadioButton* m_rbSpecificDate;
  QRadioButton* m_rbLastRun;
  QPushButton* m_btnReset;
  QPushButton* m_btnNow;
  QLabel* m_lblLastExecute;
  QDateEdit* m_edtSpecificDate;
  QTimeEdit* m_edtSpecificTime;
  QRadioButton* m_rbDateFileFolder;
  QLineEdit* m_txtFileFolder;
  QCheckBox* m_cbRecurse;
  QCheckBox* m_cbTolerance;
  QSpinBox* m_edtToleranceLength;
  QLabel* m_lblTolerances;
  QRadioButton* m_rbOldest;
  QRadioButton* m_rbNewest;
  QCheckBox* m_cbOverride;
  TVariableCombo* m_cmbVariables;
  QCheckBox* m_cbFileNotFound;
  QDateTime m_lastRun;
  TOrvAction* m_action = nullptr;  // for the browse's expansion
};
