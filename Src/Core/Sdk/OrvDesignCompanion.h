#pragma once

#include "Core/Sdk/OrvCoreExport.h"
#include "Core/Sdk/OrvRegistration.h"

#include <QString>

#include <vector>

// A package keeps its pages in a design companion beside its own file, so a
// command-line run loads no widget library. These are the two walks.

// The host's context as a run-time host sees it (IsDesignTime False): the rows' own walk registers no pages.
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

// The companion's entry point, exported as extern "C" OrvRegisterDesign.
using TOrvDesignRegisterProc = void (*)(IPackageLoadContext* context);

// Registers the rows as a run-time host sees them (no pages). With the designer
// present it then loads the companion (companionPath, relative to the folder of
// the file that holds `anchor`) and calls its entry; a companion that cannot be
// loaded throws std::runtime_error, so the host reports it.
ORVCORE_EXPORT void OrvRegisterWithCompanion(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                                             const void* anchor, const QString& companionPath);
