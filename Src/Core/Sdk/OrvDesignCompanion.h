#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvRegistration.h"

#include <QString>

// A package whose pages live in a design companion (plugins/design) registers
// its run-time rows itself and hands the designer's part to the companion.

// The host's context as a run-time host sees it, so the package's own walk never registers pages.
class ORVCORE_EXPORT TOrvRunTimeContext : public IPackageLoadContext {
public:
  explicit TOrvRunTimeContext(IPackageLoadContext& host) : m_host(host) {}
  bool IsDesignTime() override { return false; }
  TOrvActionService& ActionService() override { return m_host.ActionService(); }
  TOrvOptionsService& OptionsService() override { return m_host.OptionsService(); }
  TOrvScriptingService& CoreScriptingService() override { return m_host.CoreScriptingService(); }
  TOrvServiceRegistry& Services() override { return m_host.Services(); }
  void AddSystemVariable(const QString& name, const QVariant& value, const QString& description) override {
    m_host.AddSystemVariable(name, value, description);
  }

private:
  IPackageLoadContext& m_host;
};

// Loads design/<companionFile> beside the library that holds anchor (never from
// a search path) and calls its OrvRegisterDesign; throws naming the reason
// when the companion cannot be found or loaded.
ORVCORE_EXPORT void OrvRegisterDesignCompanion(IPackageLoadContext& context, const void* anchor,
                                               const QString& companionFile);
