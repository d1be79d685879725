#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDelphiCompilerAction;

// The "Resource Compiler" page of Build Delphi: the compiler that builds the
// generated resource script, the manifest, custom VCL styles and project
// resources; it also takes the manifest out of the project's .res file.
class TDelphiResourceCompilerFrame : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TDelphiResourceCompilerFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  TOrvUseProjectSettings GetFrameSettingType() const override { return 0; }
  void RegenerateManifestFile(const QString& ProjectFile) override;
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;

private:
  void CompilerChanged(int index);
  void BrowseLocation();
  void BrowseManifest();
  void EditStyles();
  // The manifest edit's file, ticked for inclusion.
  void TakeManifest(const QString& fileName);

  TDelphiCompilerAction* m_action = nullptr;
  bool m_loading = false;
  QComboBox* m_cbCompiler;
  QLineEdit* m_edtLocation;
  QToolButton* m_btnLocation;
  QLineEdit* m_edtParameters;
  QCheckBox* m_chkIncludeManifest;
  QLineEdit* m_edtManifest;
  QToolButton* m_btnManifest;
  QLineEdit* m_edtVCLStyles;
  QToolButton* m_btnVCLStyles;
  QCheckBox* m_chkCompileProjectResources;
};
