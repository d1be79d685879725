/*
 * Declares the designer page for an Ant action's build settings. ReadActionData comes first in
 * use: it fills the widgets and sets the action that the browse buttons work with.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TAntAction;

// The Ant action's build file, targets, properties, property file and Fail on Warnings.
class TAntFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TAntFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Ant Options"); }

  void AddRow();
  void DeleteRow();

private:
  void UpdateButtons();
  void BrowseFile(QLineEdit* field, const QString& title, const QString& filter);
  QString CellText(int row, int column) const;

  // Borrowed, not owned; null until ReadActionData accepts an Ant action.
  TOrvAction* m_action = nullptr;
  QLineEdit* m_buildFile;
  QLineEdit* m_targets;
  QTableWidget* m_grid;
  QPushButton* m_add;
  QPushButton* m_delete;
  QLineEdit* m_propFile;
  QCheckBox* m_failOnWarnings;
};
