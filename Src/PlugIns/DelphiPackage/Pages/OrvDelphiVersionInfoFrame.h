#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "Core/Sdk/OrvVersionInformation.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// The kind of the property sets that carry a Win32 version resource.
inline constexpr const char* OrvWin32VersionInfoKind = "Win32 Version Info";

// The "Version Info" page of Build Delphi: the version resource the build stamps into its
// output. It is also what "Load Project Settings" fills from the project's settings file.
class TDelphiVersionInfoFrame : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDelphiVersionInfoFrame(QWidget* parent = nullptr);

  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usVersionInfo; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;
  void DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) override;
  void DelphiConfigChange(const QString& Config, bool MustReload) override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Version Info"); }

  // The page as a version-information target. A filer fills a container: the page hands
  // out its controls as one and takes back what the filer changed. Only the fields the
  // page edits are written; the run-time ones (product version, compile date) stay.
  void GetVersionInformation(TVersionInfoContainer& info) const;
  void SetVersionInformation(const TVersionInfoContainer& info);
  // Sets one key of the grid; a new key is appended, an empty value removes the key.
  void SetVersionInfoKey(const QString& Key, const QString& Value);
  // Exactly one grid row per Key=Value line.
  void SetVersionInfoKeys(const QStringList& lines);
  void SetLocale(int lcid);

protected:
  void DoUpdateState() override { UpdateState(); }

private:
  // The container into the controls, with no rule or reaction running.
  void CopyIn(const TVersionInfoContainer& info);
  QStringList GridKeys() const;
  void FillGrid(const QStringList& lines, int minimumRows);
  void UpdateState();
  void UpdateNumberRule();
  void UpdateFileVersion();
  void UsePropertySetClicked();
  void LocaleChanged();
  QString Expand(const QString& text) const;

  TOrvAction* m_action = nullptr;
  TCompilerVersion m_version = Delphi10_3;
  TPlatform m_platform = Win32;
  QString m_config;
  bool m_loading = false;
  QStringList m_propertySets;       // every kind
  QStringList m_win32PropertySets;  // the version-info kind only

  QCheckBox* m_chkIncludeVerInfo;
  QGroupBox* m_pnlVersionInfo;
  QGroupBox* m_grpVersionNumber;
  QSpinBox* m_spnMajor;
  QSpinBox* m_spnMinor;
  QSpinBox* m_spnRelease;
  QSpinBox* m_spnBuild;
  QCheckBox* m_chkAutoIncBuild;
  QCheckBox* m_chkUseVersionFromDOF;
  QGroupBox* m_grpModuleAttributes;
  QCheckBox* m_chkDebug;
  QCheckBox* m_chkPreRelease;
  QCheckBox* m_chkPrivate;
  QCheckBox* m_chkSpecial;
  QCheckBox* m_chkDLL;
  QCheckBox* m_chkAutoUpdateFileVersion;
  QCheckBox* m_chkAutoUpdateProductVersion;
  QCheckBox* m_chkLinkProductVersion;
  QTableWidget* m_grdKeys;
  QComboBox* m_cbLocale;
  QLabel* m_lblLocaleNumber;
  QLineEdit* m_edtCodePage;
  QCheckBox* m_chkIncludeCompileDate;
  QCheckBox* m_chkUpdateDofFile;
  QCheckBox* m_chkUpdateVersionInfoKeys;
  QCheckBox* m_chkUsePropertySet;
  QComboBox* m_cbPropertySet;
};
