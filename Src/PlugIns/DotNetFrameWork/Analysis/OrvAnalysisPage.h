#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFileSetCombo;
class TOrvAction;
class TOrvNameValueGrid;

// A page whose controls are bound to the action's properties, with the
// building blocks the tool pages share.
class TOrvAnalysisPage : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  QString PageName() const override { return m_pageName; }
  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;

protected:
  TOrvAnalysisPage(const QString& pageName, QWidget* parent);
  virtual void BeforeRead(TOrvAction*) {}
  // A labelled file edit with a browse button in the next rows of the grid.
  QLineEdit* FileEdit(QGridLayout* grid, const QString& label, const char* property, const QString& filter,
                      const QString& defaultExt = QString());
  // An edit with a browse button whose "+" appends its text to the list below and clears it.
  QListWidget* FileList(QGridLayout* grid, const QString& label, const char* property, const QString& filter,
                        QLineEdit** edit = nullptr);
  // The name/value grid with its "&Add" and "&Delete" buttons.
  TOrvNameValueGrid* Grid(QGridLayout* grid, const char* property, const QString& nameTitle = QStringLiteral("Name"),
                          const QString& valueTitle = QStringLiteral("Value"), bool uniqueNames = true);
  // The file dialog, starting at the text as the action expands it (at nothing when that fails).
  void BrowseFile(QLineEdit* edit, const QString& filter, const QString& defaultExt = QString());

  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;

private:
  QString m_pageName;
};

// The helpers the analysis pages share.
namespace OrvAnalysisPages {
QString ObjectName(const char* prefix, const char* property);
QToolButton* Button(QWidget* parent, const QString& text, const QString& name);
}  // namespace OrvAnalysisPages
