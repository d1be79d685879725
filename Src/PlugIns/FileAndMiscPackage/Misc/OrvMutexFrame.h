/*
 * Declares the settings page for the file lock and mutex action. Reading and writing an action go
 * through one binder, and the private methods handle enabling the controls and browsing for a
 * file.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The "Lock/Mutex" page of the Mutex/Lock File Action.
class TMutexActionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TMutexActionFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  // Enables the fields of the selected kind of lock and disables those of the other.
  void UpdateControls();
  void BrowseFile();

  QRadioButton* m_rbFile;
  QRadioButton* m_rbMutex;
  QLabel* m_lblFile;
  QLineEdit* m_edtFile;
  QToolButton* m_btnFile;
  QCheckBox* m_chkCreateFile;
  QCheckBox* m_chkDeleteFile;
  QLabel* m_lblMutex;
  QLineEdit* m_edtMutex;
  QCheckBox* m_chkCreateMutex;
  TOrvPageBinder m_binder;
};
