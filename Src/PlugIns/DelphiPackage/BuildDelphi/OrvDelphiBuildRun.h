#pragma once

#include "PlugIns/DelphiPackage/Environment/OrvDelphiTypes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <functional>

class TCustomDelphiCompilerAction;

// The message of the exception being handled: the host's action failures and
// expansion errors are no std::exception. Call only inside a catch block.
QString DelphiExceptionText();

// One run of the Build Delphi action, step by step. Each step logs its own
// failure and answers false, which ends the run; from the configuration file
// on, the project folder is put back however the run ends.
class TDelphiBuildRun {
public:
  explicit TDelphiBuildRun(TCustomDelphiCompilerAction& action);
  TDelphiBuildRun(const TDelphiBuildRun&) = delete;
  TDelphiBuildRun& operator=(const TDelphiBuildRun&) = delete;

  bool Execute();

  // The steps, in their order.
  bool PrepareProjectFiles();
  bool ExpandFolders();
  bool CheckOutputFolders();
  bool LoadProjectSettings();
  void LoadTarvelSettings();
  bool LoadVersionNumbers();
  bool SelectCompiler();
  bool LoadPropertySetVersion();
  bool RunVersionNumbersScript();
  bool BuildResourceScript();
  bool BuildProjectResources();
  bool WriteConfigurationFile();
  bool UpdatePackageSource();
  // The compiler with its rules, metrics and scripts; the result's outcome.
  bool Compile();
  bool WriteBackVersion();

private:
  // Puts the project folder back however the build ended: the generated
  // configuration file out (or kept as ".used"), the older one back from
  // ".cfb", the package source back from ".bak" with the rewrite as ".modified".
  struct TProjectFolderRestore {
    bool armed = false;
    QString cfgFile;
    bool keepCFG = false;
    bool hadOldCfg = false;
    QFile::Permissions oldPermissions;
    QString packageFile;  // set once the package source was rewritten
    ~TProjectFolderRestore();
  };

  bool Has(TOrvUseProjectSetting group) const { return (m_groups & (1u << group)) != 0; }
  std::function<QString(const QString&)> Expander();

  TCustomDelphiCompilerAction& m_action;
  QElapsedTimer m_started;
  bool m_updateDof = false;
  QString m_project;
  QString m_extension;  // as written, with its dot
  QString m_projectBase;  // the project path without its extension
  QString m_settingsFile;
  QString m_configName;
  QString m_extra;
  QString m_startingDir;
  TOrvUseProjectSettings m_groups = 0;
  QString m_compiler;
  QString m_wrappedCompiler;
  QString m_fastDCCOptions;
  TProjectFolderRestore m_restore;
};
