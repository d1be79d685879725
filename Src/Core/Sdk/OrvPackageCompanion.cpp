/*
 * Registers a package in two steps. The catalogue rows go through a wrapper context that denies
 * design time; then, if the real host is a designer, the companion library is found beside the
 * package's own, loaded, and its entry point called with the real context. The rows are already
 * registered when a companion that cannot be loaded makes the call throw.
 */
#include "Core/Sdk/OrvPackageCompanion.h"

#include "Core/Sdk/OrvServices.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <stdexcept>

namespace {

// The host as a run-time host sees it: the package's own walk never registers pages.
class TRunTimeOnly : public IPackageLoadContext {
public:
  explicit TRunTimeOnly(IPackageLoadContext& host) : m_host(host) {}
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

}  // namespace

QString OrvLibraryFolder(const void* anchor) {
  // An address that lies in no loaded library gives an empty folder, which the caller reports as
  // not found.
  Dl_info info{};
  if (!dladdr(anchor, &info) || !info.dli_fname) return QString();
  // Symbolic links are resolved, so the companion is sought beside the real library file, not
  // beside a link to it.
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

void OrvRegisterPackageParts(IPackageLoadContext& context, const std::vector<TOrvCatalogueRow>& rows,
                             const void* anchor, const QString& companion) {
  TRunTimeOnly runTime(context);
  OrvRegisterCatalogue(runTime, rows, {});
  if (!context.IsDesignTime()) return;
  const QString folder = OrvLibraryFolder(anchor);
  const QString file = folder + QLatin1Char('/') + companion;
  QString error;
  TOrvRegisterProc entry = nullptr;
  // Without the folder test an empty folder would turn "design/x.so" into "/design/x.so", a path
  // at the root.
  if (folder.isEmpty() || !QFileInfo(file).isFile()) {
    error = file + QStringLiteral(" was not found");
  } else {
    // Never unloaded: its classes stay registered for the life of the process.
    QLibrary library(file);
    if (!library.load())
      error = library.errorString();
    else if (!(entry = reinterpret_cast<TOrvRegisterProc>(library.resolve("OrvRegisterDesign"))))
      error = file + QStringLiteral(" does not export OrvRegisterDesign");
  }
  if (!entry) throw std::runtime_error("the package's pages could not be loaded: " + error.toStdString());
  entry(&context);
}
