#pragma once

#include "Core/Designer/OrvOptionsDialog.h"
#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QList>
#include <QWidget>

#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

// "General Options" of the Delphi settings: the default generation, the IDEs
// whose environment is imported at start-up, the version-resource language
// and the Microsoft resource compiler.
class TOrvDelphiOptFrame : public QWidget, public IOrvOptionPage {
  Q_OBJECT
  Q_INTERFACES(IOrvOptionPage)
public:
  Q_INVOKABLE explicit TOrvDelphiOptFrame(QWidget* parent = nullptr);

  QString GetPageName() const override { return QStringLiteral("General Options"); }
  void InitPage(IOrvOptionPageOwner* owner) override;
  void ReadOptions(TOrvOptionsObject* options) override;
  void WriteOptions(TOrvOptionsObject* options) override;
  void OnPageActivate() override {}

private:
  void ShowCodePage();
  void ShowLocaleId();
  void BrowseResourceCompiler();

  QComboBox* m_cboCompilerVersion;
  QList<std::pair<QCheckBox*, TCompilerVersion>> m_envChecks;
  QComboBox* m_cbLocale;
  QLabel* m_lblLocaleID;
  QSpinBox* m_neCodePage;
  QLabel* m_lblCodePage;
  QLineEdit* m_txtResourceCompiler;
  QToolButton* m_btnResourceCompiler;
};
