#pragma once

#include <QDialog>

class IOrvDiscEngine;
class QComboBox;
class QLineEdit;

// Defines a burner alias from the recorders of this machine.
class TDefineAliasForm : public QDialog {
  Q_OBJECT
public:
  explicit TDefineAliasForm(QWidget* parent = nullptr);

  // One burner string per recorder of the machine (OrvFindRecorders gives each its letter).
  void FillRecorders();
  void FillRecorders(IOrvDiscEngine& engine);
  // The burner to preselect (none when that recorder is absent) and the alias.
  void SetChoice(const QString& burner, const QString& alias);
  QString Burner() const;
  QString Alias() const;
  // OK's checks; the dialog closes only when they pass.
  void accept() override;

private:
  QComboBox* m_cbCDBurners;
  QLineEdit* m_edtAlias;
};
