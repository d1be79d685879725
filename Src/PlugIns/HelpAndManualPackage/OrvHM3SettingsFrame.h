#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Designer/OrvPageBinder.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// "Options" of both help-authoring actions: the project, log and variables
// files, the tool version and the kinds of help to build.
class THM3SettingsFrame : public QWidget, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit THM3SettingsFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  // Which outputs the version at this index of the list offers (-1: none selected).
  void ApplyVersionRules(int index);

  void BrowseProject();
  void BrowseErrorLog();
  void BrowseVariables();

private:
  void BrowseExpanded(QLineEdit* edit, const QString& filter, const QString& title);

  TOrvPageBinder m_binder;
  TOrvAction* m_action = nullptr;
  QString m_projectFilter = QStringLiteral("Help & Manual 5 Files (*.hmxz, *.hmxp)|*.hmxz;*.hmxp");
  QLineEdit* m_edtProject;
  QLineEdit* m_edtErrorLog;
  QLineEdit* m_edtVariables;
  QLabel* m_lblVersion;
  QComboBox* m_cmbVersion;
  QLabel* m_picture;
  QFrame* m_divider;
  QCheckBox* m_chkDontClose;
  QCheckBox* m_chkWinHelp;
  QCheckBox* m_chkHTMLHelp;
  QCheckBox* m_chkMSHelp2;
  QCheckBox* m_chkBrowserHelp;
  QCheckBox* m_chkPDF;
  QCheckBox* m_chkRTF;
  QCheckBox* m_chkMMH;
  QCheckBox* m_chkEPub;
  QCheckBox* m_chkMobi;
  QCheckBox* m_chkDocx;
  QCheckBox* m_chkKeepTemp;
  QCheckBox* m_chkFailOnWarnings;
};
