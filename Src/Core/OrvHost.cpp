/*
 * Loads plug-in packages from shared libraries and lets them register with this host.
 * LoadPackagesFrom passes the matches in the folders to LoadPackage, which resolves the
 * OrvRegister entry, calls it with the host and then keeps the library object in m_libraries.
 * RegisterPackage makes the same call for a procedure already at hand.
 */
#include "OrvHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

TOrvHost::TOrvHost(bool designTime) : m_designTime(designTime) {}

// Libraries stay loaded to the end: registered meta-objects live in them.
TOrvHost::~TOrvHost() = default;

void TOrvHost::RegisterPackage(TOrvRegisterProc registerProc) { registerProc(this); }

bool TOrvHost::LoadPackage(const QString& fileName, QString* error) {
  auto library = std::make_unique<QLibrary>(fileName);
  if (!library->load()) {
    if (error) *error = library->errorString();
    return false;
  }
  auto proc = reinterpret_cast<TOrvRegisterProc>(library->resolve("OrvRegister"));
  if (!proc) {
    if (error) *error = QStringLiteral("%1 exports no OrvRegister").arg(fileName);
    return false;
  }
  proc(this);
  m_libraries.push_back(std::move(library));
  return true;
}

// A library that fails adds its message and the scan goes on, so an empty result means no failure.
// Sorting by name keeps the load order within a folder stable.
QStringList TOrvHost::LoadPackagesFrom(const QStringList& folders) {
  QStringList problems;
  for (const QString& folder : folders) {
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
      QString error;
      if (!LoadPackage(file.absoluteFilePath(), &error)) problems << error;
    }
  }
  return problems;
}

QStringList TOrvHost::DefaultPackageFolders() {
  QStringList folders;
  const QString fromEnv = qEnvironmentVariable("ORV_PLUGIN_PATH");
  if (!fromEnv.isEmpty()) folders += fromEnv.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // applicationDirPath() needs an application object; without one only the environment's folders
  // are returned.
  if (QCoreApplication::instance())
    folders << QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
  return folders;
}
