#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The "Linker" page of Build Delphi: map file, debug info, console, stack sizes,
// image base and description of the action's option model.
class TDelphiLinkerFrame : public TOrvDelphiEditFrame, public IPropertyPage, public IPropertyPageValidation {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage IPropertyPageValidation)
public:
  Q_INVOKABLE explicit TDelphiLinkerFrame(QWidget* parent = nullptr);

  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usLinker; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override { return QStringLiteral("Linker"); }
  bool ValidatePage(QString& message) override;

protected:
  void DoUpdateState() override { UpdateVersionRule(); }

private:
  void ReadOptions(const IDelphiCompilerOptions& options);
  void UpdateVersionRule();

  TCompilerVersion m_version = Delphi10_3;
  QButtonGroup* m_mapFile;
  QCheckBox* m_chkConsoleApp;
  QCheckBox* m_chkIncludeTD32;
  QCheckBox* m_chkExternalTD32;
  QCheckBox* m_chkRemoteSymbols;
  QLineEdit* m_edtMinStackSize;
  QLineEdit* m_edtMaxStackSize;
  QLineEdit* m_edtImageBase;
  QLineEdit* m_edtExeDescription;
};

// An integer as the user may type it: decimal with an optional sign, or hexadecimal after
// "$" or "0x"; 32 bits, so "$FFFFFFFF" is -1 and reaches an unsigned setting as 0xFFFFFFFF.
std::optional<qint32> DelphiStrToInt(const QString& text);
