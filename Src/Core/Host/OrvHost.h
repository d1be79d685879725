#pragma once

#include "Core/Base/OrvVariables.h"
#include "Core/Host/OrvCrypto.h"
#include "Core/Host/OrvHostExport.h"
#include "Core/Sdk/OrvServiceRegistry.h"
#include "Core/Sdk/OrvServices.h"

#include <QHash>

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QLibrary;
class TOrvRunContext;

// The host: owns the registries, the services, the system variables and the
// loaded packages, and hands itself to each package's OrvRegister as its load
// context. Its cipher is registered as IOrvSecretCipher from the start.
class ORVHOSTCORE_EXPORT TOrvHost : public IPackageLoadContext {
public:
  explicit TOrvHost(bool designTime = false);
  ~TOrvHost() override;
  TOrvHost(const TOrvHost&) = delete;
  TOrvHost& operator=(const TOrvHost&) = delete;

  bool IsDesignTime() override { return m_designTime; }
  TOrvActionService& ActionService() override { return m_actions; }
  TOrvOptionsService& OptionsService() override { return m_options; }
  TOrvScriptingService& CoreScriptingService() override { return m_scripting; }
  TOrvServiceRegistry& Services() override { return m_services; }
  void AddSystemVariable(const QString& name, const QVariant& value, const QString& description = {}) override;

  // The host's system variables (DOSCMD and those the packages added), all read-only.
  TOrvVariableStore& SystemVariables() { return m_systemVariables; }
  QString SystemVariableDescription(const QString& name) const;
  // Gives a run the host's services and system variables.
  void AttachTo(TOrvRunContext& context);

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
  TOrvServiceRegistry m_services;
  TOrvSecretCipher m_cipher;
  TOrvVariableStore m_systemVariables;
  QHash<QString, QString> m_descriptions;  // by lower-case name
  TOrvActionService m_actions;
  TOrvOptionsService m_options;
  TOrvScriptingService m_scripting;
  std::vector<std::unique_ptr<QLibrary>> m_libraries;
};
