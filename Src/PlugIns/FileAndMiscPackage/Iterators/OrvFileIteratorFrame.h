/*
 * Declares a property page that edits a file iterator through a binder. ReadActionData loads the
 * widgets from an action and WriteActionData stores them back, while the private slots keep
 * dependent boxes and enabled states in step between the two.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TFileSetCombo;
class TVariableCombo;

// The "Details" page of the File/Fileset Iterator.
class TFileIteratorFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TFileIteratorFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateControls();
  void BrowseFileSpec();
  void RecurseToggled(bool on);
  void IncludePathToggled(bool on);
  void RelativePathToggled(bool on);

  // The constructor creates every widget below and Qt's parent-child ownership deletes them, so
  // these pointers are never null and must not be deleted here.
  TVariableCombo* m_cboVariable;
  QRadioButton* m_rbFileSpec;
  QRadioButton* m_rbFileSet;
  QLineEdit* m_txtFileSpec;
  QToolButton* m_btnFileSpec;
  QCheckBox* m_chkRecurse;
  QCheckBox* m_chkIncludePath;
  QCheckBox* m_chkFindAnyFile;
  QCheckBox* m_chkStrictExtension;
  QComboBox* m_cmbFilesAndDirectories;
  TFileSetCombo* m_cboFileSet;
  QCheckBox* m_chkRefreshBefore;
  QCheckBox* m_chkRefreshAfter;
  QCheckBox* m_chkRelativePath;
  QLabel* m_lblRelativeNote;
  TOrvPageBinder m_binder;
};
