/*
 * Declares a page that keeps its fields bound to action properties and delays its class ID warning
 * with a timer.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The "COM Class" page of If COM Class Registered.
class TOrvIfCOMClassRegFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TOrvIfCOMClassRegFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;
  // The pending GUID warning (tests fire it without waiting).
  QTimer& WarningTimer() { return m_warningTimer; }

private:
  // Hides the warning at once for acceptable text, else starts the countdown if the warning is not
  // showing.
  void ClassIdChanged(const QString& text);
  // Words the fail option to match the Invert box.
  void UpdateFailCaption();

  QRadioButton* m_rbClassId;
  QLineEdit* m_edtClassId;
  QRadioButton* m_rbProgId;
  QLineEdit* m_edtProgId;
  QCheckBox* m_chkInvert;
  QCheckBox* m_chkFail;
  QLabel* m_lblWarning;
  QTimer m_warningTimer;
  TOrvPageBinder m_binder;
};
