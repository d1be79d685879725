#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The "Directories" page of Build Delphi: output folders, search and library paths,
// conditional defines, unit aliases, namespace prefixes and the framework type.
class TDelphiDirFrame : public TOrvDelphiEditFrame,
                        public IPropertyPage,
                        public IPropertyPageActivate {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate)
public:
  Q_INVOKABLE explicit TDelphiDirFrame(QWidget* parent = nullptr);

  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usDirectories; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;
  void DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Directories"); }
  void PageActivated() override;
  void PageDeactivated() override {}

  // The hint shown for a control: its hint text through the Delphi path variables of
  // the announced generation.
  QString HintFor(const QWidget* control) const;
  // The library path a generation and platform start with: the IDE's, or the global options'.
  static QString DefaultLibraryPath(TCompilerVersion version, TPlatform platform);

protected:
  void DoUpdateState() override { UpdateState(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ReadOptions(const IDelphiCompilerOptions& options, bool withLibraryPath);
  void UpdateState();
  void BrowseOutputDir(QLineEdit* edit);
  void EditPathField(QLineEdit* edit, const QString& caption, const QString& title, bool hideBrowse);
  void ReloadLibraryPath();
  void ReplaceDefaultLibraryPath(TCompilerVersion oldVersion, TPlatform oldPlatform);
  void FrameworkChanged();
  void UpdateFrameworkVisibility();

  TOrvAction* m_action = nullptr;
  TCompilerVersion m_version = Delphi10_3;
  TPlatform m_platform = Win32;
  bool m_loading = false;
  QLineEdit* m_edtOutputDir;
  QLineEdit* m_edtUnitOutputDir;
  QLineEdit* m_edtBPLOutputDir;
  QLineEdit* m_edtDCPOutputDir;
  QLineEdit* m_edtSearchPath;
  QToolButton* m_btnSearchPath;
  QCheckBox* m_chkUseDOFSearchPath;
  QLineEdit* m_edtLibraryPath;
  QToolButton* m_btnLibraryPath;
  QToolButton* m_btnReloadLibraryPath;
  QCheckBox* m_chkUseDelphiLibraryPath;
  QLineEdit* m_edtConditionals;
  QCheckBox* m_chkUseDOFConditionals;
  QLineEdit* m_edtUnitAliases;
  QToolButton* m_btnUnitAliases;
  QLineEdit* m_edtNamespacePrefixes;
  QToolButton* m_btnNamespacePrefixes;
  QLineEdit* m_edtDefaultNamespace;
  QLabel* m_lblFramework;
  QComboBox* m_cbFramework;
};
