/*
 * Declares the page that edits the C++ output settings of a compiler action. It is reached through
 * two interfaces: the property page one moves values to and from the action, and the edit frame
 * one brings in project settings and news of version and platform.
 */
#pragma once

#include "Core/Designer/IPropertyPage.h"
#include "PlugIns/DelphiPackage/Pages/OrvDelphiBaseEditFrame.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

// The "CBuilder" page of Build Delphi: the compiler's C++ Builder output.
class TCBuilderOutputFrame : public TOrvDelphiEditFrame, public IPropertyPage {
  Q_OBJECT
  Q_INTERFACES(IPropertyPage)
public:
  Q_INVOKABLE explicit TCBuilderOutputFrame(QWidget* parent = nullptr);

  void ReadActionData(TOrvAction* action) override;
  void WriteActionData(TOrvAction* action) override;
  QString PageName() const override;

  // A bit mask: the base turns the page read-only when this bit is set in the value given to
  // SettingsSourceChanged.
  TOrvUseProjectSettings GetFrameSettingType() const override { return 1u << usLinker; }
  void LoadSettingsFromProject(const QString& ProjectFile, IDelphiCompilerOptions& Settings) override;
  void DelphiVersionChange(TCompilerVersion Version, TPlatform Platform, const QString& Config,
                           bool MustReload) override;
  void DelphiPlatformChange(TPlatform NewPlatform, TPlatform OldPlatform, bool MustReload) override;

private:
  void ReadOptions(const IDelphiCompilerOptions& options);
  void LinkerOutputChosen(int output);
  void BrowseFolder(QLineEdit* edit);
  void SetFoldersEnabled(bool enabled);

  // Taken from the action in ReadActionData and consulted by ReadOptions for the folders.
  TCompilerVersion m_version = Delphi7;
  QList<QRadioButton*> m_rbOutput;  // by LinkerOutput value
  QCheckBox* m_chkNamespaces;
  QCheckBox* m_chkExportAll;
  QCheckBox* m_chkHPP;
  // Reading and writing address these by position, so the order is fixed by the rows in the
  // constructor.
  QList<QLineEdit*> m_edtFolders;  // Obj/Lib, BPI, HPP
  QList<QToolButton*> m_btnFolders;
};
