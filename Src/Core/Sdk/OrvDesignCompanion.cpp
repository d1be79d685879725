#include "Core/Sdk/OrvDesignCompanion.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

namespace {

// The host's context as a run-time host sees it: the package's own walk never registers pages.
class TRunTimeContext : public IPackageLoadContext {
public:
  explicit TRunTimeContext(IPackageLoadContext& host) : m_host(host) {}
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

TOrvDesignRegisterProc ResolveCompanion(const void* anchor, const char* companion, QString& error) {
  Dl_info info{};
  if (!dladdr(anchor, &info) || !info.dli_fname) {
    error = QStringLiteral("the package's own file is unknown");
    return nullptr;
  }
  const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath() + QStringLiteral("/design/") +
                       QString::fromLatin1(companion);
  if (!QFileInfo(file).isFile()) {
    error = file + QStringLiteral(" was not found");
    return nullptr;
  }
  // Never unloaded: its code stays in use for the life of the process.
  QLibrary library(file);
  if (!library.load()) {
    error = library.errorString();
    return nullptr;
  }
  auto entry = reinterpret_cast<TOrvDesignRegisterProc>(library.resolve(kOrvDesignEntry));
  if (!entry) error = file + QStringLiteral(" does not export ") + QString::fromLatin1(kOrvDesignEntry);
  return entry;
}

}  // namespace

void OrvRegisterWithCompanion(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                              const void* anchor, const char* companion) {
  TRunTimeContext runTime(context);
  OrvRegisterCatalogue(runTime, rows, {});
  if (!context.IsDesignTime()) return;
  QString error;
  TOrvDesignRegisterProc entry = ResolveCompanion(anchor, companion, error);
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(&context);
}
