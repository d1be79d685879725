#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The catalogue of compiler warnings, Name=Caption|N a line; raises std::runtime_error naming
// the file when it is missing or cannot be read.
QStringList LoadCompilerWarningsCatalogue(const QString& fileName);

// The "Compiler" page of Build Delphi: code generation, syntax, messages and debugging
// switches of the option model, and the per-warning overrides.
class TDelphiCompilerFrame : public TOrvDelphiEditFrame, public IPropertyPage, public IPropertyPageActivate {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageActivate)
public:
  static constexpr const char* kCatalogueName = "DelphiCompilerWarnings.txt";
  // Reads the catalogue from beside the running program; raises when it cannot.
  Q_INVOKABLE explicit TDelphiCompilerFrame(QWidget* parent = nullptr);

  // Where the catalogue is looked for; empty (the default) is the running program's folder.
  static void SetCatalogueFolder(const QString& folder);
  static QString CatalogueFile();

  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usCompiler; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Compiler"); }
  void PageActivated() override;
  void PageDeactivated() override {}

  const QStringList& Catalogue() const { return m_catalogue; }
  // The overrides being edited, Name=N a line.
  const QStringList& WarningOverrides() const { return m_overrides; }

protected:
  void DoUpdateState() override;

private:
  // A Boolean of the option model and the check box that edits it.
  struct TOptionBox {
    QCheckBox* box;
    bool (IDelphiCompilerOptions::*get)() const;
    void (IDelphiCompilerOptions::*set)(const bool&);
  };
  void ReadOptions(IDelphiCompilerOptions& options);
  void EditWarnings();

  int m_version = -1;
  int m_helpContext = 0;
  QStringList m_catalogue;
  QStringList m_overrides;
  std::vector<TOptionBox> m_options;
  QCheckBox* m_chkOptimisation = nullptr;
  QCheckBox* m_chkAlignFields;
  QLabel* m_lblAlignment;
  QComboBox* m_cbAlignment;
  QComboBox* m_cbInlining;
  QCheckBox* m_chkReferenceInfo = nullptr;
  QCheckBox* m_chkDefinitionsOnly = nullptr;
  QPushButton* m_btnWarnings;
  QCheckBox* m_chkHintsAsError;
  QCheckBox* m_chkWarningsAsError;
  QCheckBox* m_chkAllowImplicitImport;
  QCheckBox* m_chkKeepCFG;
};
