#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include <QStringList>
#include <QTimer>

#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TCustomDelphiCompilerAction;

// The configuration names of a .bdsproj/.dproj, in document order, for the generation that
// wrote it: none below Delphi 2007 (the file is still loaded). Raises EOrvDelphiXmlError
// "Error loading project settings file : " + the reason for a file that does not load.
QStringList DelphiProjectConfigNames(TCompilerVersion version, const QString& settingsFile);

// The "Project" page of Build Delphi: the project, compiler version, platform and
// configuration, and which settings groups come from the project file. It tells the other
// pages (through the property dialog) when any of these change.
class TDelphiProjectPage : public TOrvDelphiEditFrame,
                           public IPropertyPage,
                           public IPropertyPageActivate,
                           public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TDelphiProjectPage(QWidget* parent = nullptr);

  TOrvUseProjectSettings GetFrameSettingType() const override { return 0; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Project"); }
  void PageActivated() override;
  void PageDeactivated() override {}
  bool ValidatePage(QString& message) override;

  // Where the open dialog's last file type is kept for the current user.
  static QString FilterRegistryKey() { return QStringLiteral("\\Software\\Pelmark\\Orvanto\\8.0\\Options\\BorlandDelphi"); }
  // The settings file found beside the project; empty when none was.
  QString DetectedSettingsFile() const { return m_settingsFile; }
  // The project's compiled resources of the last load (.rsb); empty when it has none.
  QString ResourceFile() const { return m_resourceFile; }

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The group boxes of "Load settings from project File :" and the settings each stands for.
  std::array<std::pair<QCheckBox*, TOrvUseProjectSetting>, 5> GroupBoxes() const;
  void FillVersionList();
  void FillPlatforms(int version);
  // The version of the selected item; the stored one when the list shows none.
  int SelectedVersion() const;
  TPlatform SelectedPlatform() const;
  bool SelectPlatform(TPlatform platform);
  QString Expand(const QString& text) const;
  QString GetConfigName() const;

  void VersionChanged();
  void ApplyVersionRules();
  void PlatformChanged();
  void ConfigChanged();
  void SettingsSourceClicked();
  void ApplySettingsSource();
  void UpdateRegenerateResource();
  void ProjectTextChanged();
  void DetectSettingsFile();
  void ReloadConfigNames(const QString& select = {});
  void LoadProject();
  void LoadResourceIcon(const QString& projectFolder);
  // False with the reason when the file is not a picture the preview can show.
  bool ShowIcon(const QString& fileName, QString* error);
  void ClearIcon();
  QString SubstituteProject(const QString& chosen);

  void BrowseProject();
  void BrowseIcon();
  void BrowseStartingDir();
  void BrowsePackage();
  void LoadProjectSettings();
  void RegenerateManifest();
  void Show(const QString& text);

  TCustomDelphiCompilerAction* m_action = nullptr;
  bool m_loading = false;
  int m_version = -1;
  TPlatform m_platform{};
  TOrvUseProjectSettings m_source = 0;
  QString m_settingsFile;
  QString m_resourceFile;
  QTimer m_sourceTimer;
  QTimer m_reloadTimer;

  QLineEdit* m_edtProject;
  QToolButton* m_btnProject;
  QComboBox* m_cbVersion;
  QComboBox* m_cbPlatform;
  QLabel* m_lblConfig;
  QComboBox* m_cbConfig;
  QCheckBox* m_chkBuildAll;
  QCheckBox* m_chkRegenerate;
  QCheckBox* m_chkUpdatePackage;
  QLineEdit* m_edtExtra;
  QLineEdit* m_edtIcon;
  QToolButton* m_btnIcon;
  QLabel* m_imgIcon;
  QLineEdit* m_edtStartingDir;
  QToolButton* m_btnStartingDir;
  QCheckBox* m_chkEurekaLog;
  QCheckBox* m_chkFastDCC;
  QCheckBox* m_chk64bit;
  QCheckBox* m_chkD5Bug;
  QCheckBox* m_chkUsePackages;
  QLineEdit* m_edtPackages;
  QToolButton* m_btnPackages;
  QCheckBox* m_chkLoadSettings;
  QCheckBox* m_chkPackages;
  QCheckBox* m_chkCompiler;
  QCheckBox* m_chkLinker;
  QCheckBox* m_chkDirectories;
  QCheckBox* m_chkVersionInfo;
  QCheckBox* m_chkUpdateDof;
  QToolButton* m_btnFromProject;
};
