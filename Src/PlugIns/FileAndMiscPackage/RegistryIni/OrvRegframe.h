#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"
#include "Core/Designer/OrvPropertyEditors.h"
#include "Core/Sdk/OrvServices.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TVariableCombo;

// The "Registry" page, shared by the three registry actions; each sees only its own controls.
class TReadRegistryFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TReadRegistryFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  enum TKind : int { kRead, kSet, kDelete };
  void Arrange(TKind kind);
  void UpdateControls();

  QComboBox* m_cmbRoot;
  QLineEdit* m_edtKey;
  QLineEdit* m_edtValueName;
  QLabel* m_lblValueType;
  QComboBox* m_cmbValueType;
  QCheckBox* m_chk64Bit;
  QLabel* m_lblVariable;
  TVariableCombo* m_cboVariable;
  QCheckBox* m_chkCreateOrDelete;
  QLabel* m_lblValue;
  QLineEdit* m_edtValue;
  QCheckBox* m_chkRecursive;
  TKind m_kind = kRead;
  TOrvPageBinder m_binder;
};

// The root as one of the five names in the inspector.
class TRegRootPropertyEditor : public TOrvValueListPropertyEditor {
  Q_OBJECT
public:
  Q_INVOKABLE explicit TRegRootPropertyEditor(QObject* parent = nullptr);
  QString GetValueText(TOrvAction* action, const QString& propertyName) override;
  void SetValueText(TOrvAction* action, const QString& propertyName, const QString& text) override;
  void GetValues(TOrvAction* action, const QString& propertyName, QStringList& values) override;
};

// The registry actions' editors and page, registered by the design companion.
void RegisterRegistryPages(IPackageLoadContext& context);
