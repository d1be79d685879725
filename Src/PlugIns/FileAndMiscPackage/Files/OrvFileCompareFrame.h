/*
 * Declares a page whose controls are built once in the constructor and then filled from, or
 * written to, an action through the binder.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The "File Compare" page of File Compare.
class TFileCompareFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TFileCompareFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void Browse(QLineEdit* edit);

  QLineEdit* m_edtFileA;
  QToolButton* m_btnFileA;
  QLineEdit* m_edtFileB;
  QToolButton* m_btnFileB;
  QCheckBox* m_chkCompareDate;
  QCheckBox* m_chkCompareSize;
  QCheckBox* m_chkCompareMD5;
  // Exactly one of these four is meant to be checked; together they encode the action's Fail and
  // Inverted flags.
  QRadioButton* m_rbFailIfSame;
  QRadioButton* m_rbFailIfDifferent;
  QRadioButton* m_rbRunIfDifferent;
  QRadioButton* m_rbRunIfSame;
  TOrvPageBinder m_binder;
};
