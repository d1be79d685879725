/*
 * Declares the page that carries a Pascal Analyzer action's properties into widgets and back. The
 * binder holds the link between property names and widgets, so the widgets must exist before
 * anything is bound. Read and write are given the action each time.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TOrvAction;

// "Command Options" of the Pascal Analyzer action.
class TPALActionFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TPALActionFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Command Options"); }

private:
  void BrowseProjectFile();
  void BrowseLimits();
  void EditFolders(QLineEdit* edit, const QString& caption);

  // QPointer does not keep the action alive and turns null by itself when the action is deleted.
  QPointer<TOrvAction> m_action;  // kept for the dialogs
  QLineEdit* m_edtProjectFile;
  QComboBox* m_cboCompiler;
  QRadioButton* m_rbAll;
  QRadioButton* m_rbMain;
  QRadioButton* m_rbUsed;
  QCheckBox* m_cxIncludeFormFiles;
  QCheckBox* m_cxQuietMode;
  QLineEdit* m_txtConditionals;
  QLineEdit* m_txtLimits;
  QLineEdit* m_txtReportsRoot;
  QComboBox* m_cboReportFormat;
  QLineEdit* m_txtSearchFolders;
  QLineEdit* m_txtExcludeFolders;
  TOrvPageBinder m_binder;
};
