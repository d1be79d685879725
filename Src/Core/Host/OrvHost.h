#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvServices.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLibrary;

// The host: owns the registries and the loaded packages, and hands itself to
// each package's OrvRegister as its load context.
class ORVCORE_EXPORT TOrvHost : public IPackageLoadContext {
public:
  explicit TOrvHost(bool designTime = false);
  ~TOrvHost() override;
  TOrvHost(const TOrvHost&) = delete;
  TOrvHost& operator=(const TOrvHost&) = delete;

  bool IsDesignTime() override { return m_designTime; }
  TOrvActionService& ActionService() override { return m_actions; }
  TOrvOptionsService& OptionsService() override { return m_options; }
  TOrvScriptingService& CoreScriptingService() override { return m_scripting; }

  // Calls a package's entry point directly (packages linked into a test).
  void RegisterPackage(TOrvRegisterProc registerProc);
  // Loads one package file and registers it. False with a reason otherwise.
  bool LoadPackage(const QString& fileName, QString* error = nullptr);
  // Loads every package (lib*.so) in the folders; returns the problems met.
  QStringList LoadPackagesFrom(const QStringList& folders);
  // The folders the runner searches: $ORV_PLUGIN_PATH (colon-separated), then
  // the plugins folder beside the program.
  static QStringList DefaultPackageFolders();

private:
  bool m_designTime;
  TOrvActionService m_actions;
  TOrvOptionsService m_options;
  TOrvScriptingService m_scripting;
  std::vector<std::unique_ptr<QLibrary>> m_libraries;
};
