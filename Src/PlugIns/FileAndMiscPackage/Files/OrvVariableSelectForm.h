#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class TOrvAction;

// The "Edit" dialog of one version-information pair: a name, typed or picked,
// and the variable that receives it.
class TVariableSelectForm : public QDialog {
  Q_OBJECT
public:
  explicit TVariableSelectForm(QWidget* parent = nullptr);

  // The names the drop-down offers, in its order.
  static const QStringList& StandardNames();

  QComboBox* NameCombo() const { return m_cbxName; }
  QComboBox* VariableCombo() const { return m_cbxVariable; }

private:
  QComboBox* m_cbxName;
  QComboBox* m_cbxVariable;
};

// Opens the dialog on the action's variables with name and variable
// preselected where the lists hold them. True on OK, with both written back;
// Cancel changes nothing.
bool SelectVariable(TOrvAction* action, QString& name, QString& variable, QWidget* parent = nullptr);
