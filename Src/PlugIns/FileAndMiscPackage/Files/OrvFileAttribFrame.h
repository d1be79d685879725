/*
 * Declares the designer side of Set File Attributes: a page with all options and an inspector
 * editor for one attribute setting. The two do not call each other; both work on the action's
 * properties by name.
 */
#pragma once

#include "Core/Designer/OrvPropertyEditors.h"
#include "PlugIns/FileAndMiscPackage/Files/OrvFilePageBase.h"

class QRadioButton;
class QLineEdit;
class QCheckBox;
class TFileSetCombo;

// The "Details" page of Set File Attributes.
class TFileAttributeFrame : public TOrvFilePageBase {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileAttributeFrame(QWidget* parent = nullptr);

protected:
  void BeforeRead(TOrvAction* action) override;

private:
  // Reads the source buttons and enables the controls that belong to the checked one.
  void UpdateControls();

  QRadioButton* m_rbFileSpec;
  QRadioButton* m_rbFileSet;
  // Created in the constructor's body, not its initializer list, so it must exist before
  // UpdateControls first runs.
  QLineEdit* m_edtFileSpec;
  QCheckBox* m_chkRecurse;
  QCheckBox* m_chkFailIfNotFound;
  TFileSetCombo* m_cboFileSet;
};

// The inspector's editor of an attribute setting: "Don't Touch", "Set", "Clear".
class TFileAttributeEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TFileAttributeEditor(QObject* parent = nullptr);
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};
