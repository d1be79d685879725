#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TVariableCombo;

// Three type buttons and an editor per type for one value held as text; a
// change of type carries the value across.
class TIniValueEditor : public QWidget {
  Q_OBJECT
public:
  TIniValueEditor(const char* editName, const QString& editHint, QWidget* parent);

  int Type() const;
  void SetType(int type);
  QString Value() const;
  void SetValue(const QString& value);
  QRadioButton* Button(int type) const { return m_buttons[type]; }

signals:
  void TypeChanged();

private:
  void Switch(int from, int to);

  QRadioButton* m_buttons[3];
  QStackedWidget* m_stack;
  QLineEdit* m_edit;
  QCheckBox* m_check;
  QSpinBox* m_spin;
  int m_type = 0;
};

// The "Details" page of Read Ini File.
class TReadIniFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TReadIniFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

private:
  void UpdateEnabled();

  QLineEdit* m_txtIniFile;
  QLineEdit* m_txtSection;
  QLineEdit* m_txtValueName;
  TIniValueEditor* m_value;
  QCheckBox* m_chkExpandVariables;
  TVariableCombo* m_cboVariables;
  TOrvPageBinder m_binder;
};

// Browses for an INI file into edit.
void OrvBrowseForIniFile(QWidget* page, QLineEdit* edit);
