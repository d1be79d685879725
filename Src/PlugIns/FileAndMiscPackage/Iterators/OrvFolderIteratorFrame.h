/*
 * A widget that doubles as a property page: it holds its controls as plain pointers beside a
 * binder held by value, and exchanges settings with an action through ReadActionData and
 * WriteActionData, which override the page interface.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;
class TVariableCombo;

// The "Details" page of the Folder Iterator.
class TFolderIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TFolderIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void Browse();

  TVariableCombo* m_cboVariable;
  QLineEdit* m_txtDir;
  QToolButton* m_btnDir;
  QCheckBox* m_chkRecurse;
  QCheckBox* m_chkIncludePath;
  QCheckBox* m_chkHidden;
  TOrvPageBinder m_binder;
};
