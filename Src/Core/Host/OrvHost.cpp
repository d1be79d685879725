/*
 * Sets up the services that packages and runs share, and loads packages as shared libraries. The
 * constructor registers the services before any package can ask for them; each package then
 * receives the host itself and adds its own items through it. Scripting is reached through a
 * process-wide pointer, which the newest host takes over. Load problems are returned as texts, so
 * one bad package does not stop the rest.
 */
#include "Core/Host/OrvHost.h"

#include "Core/Host/OrvSystemVariables.h"
#include "Core/Sdk/OrvDynamicProperties.h"
#include "Core/Sdk/OrvRunContext.h"
#include "Core/Sdk/OrvScripting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

// Scripts see the script items of the packages this host registered.
TOrvHost::TOrvHost(bool designTime) : m_designTime(designTime) {
  SetOrvScriptingService(&m_scripting);
  m_services.Register<IOrvSecretCipher>(&m_cipher);
  // Actions find their global settings here at run time.
  m_services.Register<TOrvOptionsService>(&m_options);
  m_options.SetServices(&m_services);
  m_services.Register<TOrvDynamicPropertyService>(&OrvDynamicPropertyService());
  OrvDefineSystemVariables(m_systemVariables);
}

void TOrvHost::AddSystemVariable(const QString& name, const QVariant& value, const QString& description) {
  // A name of blanks only is refused as well. Thrown from a package's entry point, this reaches
  // LoadPackage, which turns it into a load error.
  if (name.trimmed().isEmpty()) throw std::invalid_argument("a system variable needs a name");
  m_systemVariables.Define(name, value, true);
  // Keyed in lower case, so the lookup finds the description however the name is written; a second
  // definition replaces the first text.
  m_descriptions.insert(name.toLower(), description);
}

QString TOrvHost::SystemVariableDescription(const QString& name) const { return m_descriptions.value(name.toLower()); }

void TOrvHost::AttachTo(TOrvRunContext& context) { context.AttachHost(m_services, m_systemVariables); }

// Libraries stay loaded to the end: registered meta-objects live in them.
TOrvHost::~TOrvHost() {
  // A host created later may have put its own service there, and that one must survive this host's
  // end.
  if (OrvScriptingService() == &m_scripting) SetOrvScriptingService(nullptr);
}

// Exceptions from the package pass through to the caller here, unlike in LoadPackage.
void TOrvHost::RegisterPackage(TOrvRegisterProc registerProc) { registerProc(this); }

bool TOrvHost::LoadPackage(const QString& fileName, QString* error) {
  auto library = std::make_unique<QLibrary>(fileName);
  if (!library->load()) {
    if (error) *error = library->errorString();
    return false;
  }
  // Looked up by its plain name, so the package has to export it with C linkage.
  auto proc = reinterpret_cast<TOrvRegisterProc>(library->resolve("OrvRegister"));
  if (!proc) {
    if (error) *error = QStringLiteral("%1 exports no OrvRegister").arg(fileName);
    return false;
  }
  // What it registered before failing stays usable, so the library stays loaded either way.
  QString failure;
  try {
    proc(this);
  } catch (const std::exception& e) {
    failure = QStringLiteral("%1 failed to register: %2").arg(fileName, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    failure = QStringLiteral("%1 failed to register").arg(fileName);
  }
  // Reached after a failed registration too. QLibrary does not unload in its destructor, so the
  // code also stays mapped when the host goes.
  m_libraries.push_back(std::move(library));
  if (failure.isEmpty()) return true;
  if (error) *error = failure;
  return false;
}

QStringList TOrvHost::LoadPackagesFrom(const QStringList& folders) {
  QStringList problems;
  // A folder named twice (the path variable and the default) must not register its actions twice.
  QStringList loaded;
  for (const QString& folder : folders) {
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
      // The canonical path follows symbolic links, so a library reached by two names is loaded
      // once. Failed files are remembered as well and are not tried again. The memory lasts for
      // this call only.
      const QString canonical = file.canonicalFilePath();
      if (loaded.contains(canonical)) continue;
      loaded << canonical;
      QString error;
      if (!LoadPackage(file.absoluteFilePath(), &error)) problems << error;
    }
  }
  return problems;
}

QStringList TOrvHost::DefaultPackageFolders() {
  QStringList folders;
  const QString fromEnv = qEnvironmentVariable("ORV_PLUGIN_PATH");
  // Empty parts are dropped: "/a::/b" gives two folders.
  if (!fromEnv.isEmpty()) folders += fromEnv.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // Qt knows the program's folder only once an application object exists.
  if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
  return folders;
}
