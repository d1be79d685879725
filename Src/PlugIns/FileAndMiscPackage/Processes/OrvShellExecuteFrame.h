/*
 * Declares a page that, besides reading and writing an action, can refuse its own input and
 * compute a live tooltip.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TOrvAction;

// The "Details" page of Shell Execute.
class TOrvShellExecuteFrame : public QWidget, public IPropertyPage, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TOrvShellExecuteFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;
  bool ValidatePage(QString& message) override;

  // What the file box shows on mouse-over: the expanded text.
  QString FileSpecHint() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BrowseFile();

  // Child widgets of the page, deleted by Qt with it.
  QLineEdit* m_edtFileSpec;
  QToolButton* m_btnBrowse;
  QComboBox* m_cmbAction;
  QLineEdit* m_edtParameters;
  QLineEdit* m_edtWorkingDir;
  QCheckBox* m_chkWait;
  // Becomes null when the action is destroyed, so the hint can still be asked for after that.
  QPointer<TOrvAction> m_action;  // expands the hint
  TOrvPageBinder m_binder;
};
