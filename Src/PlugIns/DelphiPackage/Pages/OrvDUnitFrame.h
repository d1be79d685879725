#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TVariableCombo;

// The one page of a test-runner action: the program, its report, what to do
// with the counts, and the CI import. The DUnit and Ostrak pages differ only
// in their name and the action they edit.
class TCustomDUnitFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  explicit TCustomDUnitFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

protected:
  virtual bool Edits(TOrvAction* action) const = 0;

private:
  void Browse(QLineEdit* edit, const QString& filter);
  void UpdateControls();

  QLineEdit* m_edtExecutable;
  QToolButton* m_btnExecutable;
  QLineEdit* m_edtReport;
  QToolButton* m_btnReport;
  QCheckBox* m_chkFailIfFailures;
  TVariableCombo* m_cbPassed;
  TVariableCombo* m_cbFailed;
  TVariableCombo* m_cbTime;
  QCheckBox* m_chkRegister;
  QCheckBox* m_chkFailIfFail;
  QCheckBox* m_chkFailIfError;
  QCheckBox* m_chkQuiet;
  QCheckBox* m_chkVerbose;
  QComboBox* m_cbLoggerType;
  TOrvPageBinder m_binder;
};

class TDUnitFrame : public TCustomDUnitFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TDUnitFrame(QWidget* parent = nullptr) : TCustomDUnitFrame(parent) {}
  QString PageName() const override { return QStringLiteral("Unit Test Project"); }

protected:
  bool Edits(TOrvAction* action) const override;
};

class TOstrakFrame : public TCustomDUnitFrame {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TOstrakFrame(QWidget* parent = nullptr) : TCustomDUnitFrame(parent) {}
  QString PageName() const override { return QStringLiteral("Ostrak Project"); }

protected:
  bool Edits(TOrvAction* action) const override;
};
