/*
 * Declares a page that takes part in two exchanges: the action's data through the property page
 * interface, and version or platform changes through the Delphi edit frame interface. It belongs
 * to no group of project settings, so it reports 0 and ignores settings loaded from a project.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDelphiCompilerAction;

// The "Platform SDK" page of Build Delphi: where the SDK of a non-Windows
// target comes from.
class TPlatformSDKFrame : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TPlatformSDKFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  TOrvUseProjectSettings GetFrameSettingType() const override { return 0; }
  void LoadSettingsFromProject(const QString&, IDelphiCompilerOptions&) override {}
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;
  void DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) override;

private:
  bool TakesSDK() const;
  void ApplySourceRule();
  void BrowseSDKFile();
  void BrowseSysRoot();
  void EditPaths(QLineEdit* edit, const QString& caption, const QString& title);

  // Null until a Delphi compile action is read. Not owned, and used after reading only as context
  // for the dialogs.
  TDelphiCompilerAction* m_action = nullptr;
  // These hold the last values received, not the action's, so unsaved changes made elsewhere count
  // too.
  TCompilerVersion m_version = Delphi7;
  TPlatform m_platform = Win32;
  QComboBox* m_cbSource;
  QLineEdit* m_edtSDKFile;
  QToolButton* m_btnSDKFile;
  QLineEdit* m_edtSysRoot;
  QToolButton* m_btnSysRoot;
  QLineEdit* m_edtLibPath;
  QToolButton* m_btnLibPath;
  QLineEdit* m_edtFrameworkPath;
  QToolButton* m_btnFrameworkPath;
  QLabel* m_lblVersion;
  QLabel* m_lblPlatform;
};
