/*
 * Declares the page shared by the copy and move actions; the widgets are created in the
 * constructor, and the action is handed in for each read or write and not kept.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The "Details" page of Copy File(s) and Move File(s).
class TCopyFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCopyFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // Needed after any change to the source, Recurse or the overwrite choice.
  void UpdateControls();
  void BrowseSource();
  void BrowseTarget();

  QLineEdit* m_edtSource;
  QToolButton* m_btnSource;
  QLineEdit* m_edtTarget;
  QToolButton* m_btnTarget;
  QRadioButton* m_rbFail;
  QRadioButton* m_rbSkip;
  QRadioButton* m_rbOverwrite;
  QCheckBox* m_chkOverwriteReadOnly;
  QCheckBox* m_chkTargetIsDir;
  QCheckBox* m_chkForce;
  QCheckBox* m_chkClearAttributes;
  QCheckBox* m_chkRecurse;
  QCheckBox* m_chkFailIfZeroFiles;
  QCheckBox* m_chkLogFiles;
  // Set by each ReadActionData; when false, Recurse is hidden and counts as off.
  bool m_hasRecurse = true;
  TOrvPageBinder m_binder;
};
